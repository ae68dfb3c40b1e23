// A temporary folder owned by one test, and the diagnostic writer pointed at it.
#pragma once

#include <cstdio>
#include <string>

#include "portfolio/diagnostic_file.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace portfolio_test {

#if defined(_WIN32)
inline const char separator = '\\';
#else
inline const char separator = '/';
#endif

// Creates a fresh folder under the system's temporary folder; removes it and
// everything in it (one level deep) at the end. With point_writer, the
// diagnostic files go there for the folder's lifetime.
class TestFolder {
 public:
  explicit TestFolder(bool point_writer = true) : points_writer_(point_writer) {
#if defined(_WIN32)
    char base[MAX_PATH + 1];
    GetTempPathA(sizeof base, base);
    static unsigned counter = 0;
    for (;;) {
      path_ = std::string(base) + "quendar_portfolio_" + std::to_string(GetCurrentProcessId()) + "_" +
              std::to_string(++counter);
      if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    }
#else
    char pattern[] = "/tmp/quendar_portfolio_XXXXXX";
    const char *made = mkdtemp(pattern);
    path_ = made ? made : "";
#endif
    if (points_writer_) quendar::set_diagnostic_folder(path_.c_str());
  }
  ~TestFolder() {
    if (points_writer_) quendar::set_diagnostic_folder(nullptr);
    remove_all();
  }
  TestFolder(const TestFolder &) = delete;
  TestFolder &operator=(const TestFolder &) = delete;

  const std::string &path() const { return path_; }
  std::string file(const char *name) const { return path_ + separator + name; }
  // A folder name inside this one that does not exist.
  std::string missing() const { return file("absent"); }

  bool exists(const char *name) const {
    std::FILE *f = std::fopen(file(name).c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }
  std::string read(const char *name) const {
    std::string bytes;
    std::FILE *f = std::fopen(file(name).c_str(), "rb");
    if (!f) return bytes;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
    std::fclose(f);
    return bytes;
  }
  void write(const char *name, const std::string &bytes) const {
    std::FILE *f = std::fopen(file(name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

 private:
  void remove_all() {
    if (path_.empty()) return;
#if defined(_WIN32)
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string full = file(name.c_str());
        if (!DeleteFileA(full.c_str())) RemoveDirectoryA(full.c_str());
      } while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(path_.c_str());
#else
    if (DIR *d = opendir(path_.c_str())) {
      while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = file(name.c_str());
        if (unlink(full.c_str()) != 0) rmdir(full.c_str());
      }
      closedir(d);
    }
    rmdir(path_.c_str());
#endif
  }

  std::string path_;
  bool points_writer_;
};

// Points the diagnostic writer at a folder that does not exist, for its lifetime.
class AbsentFolder {
 public:
  AbsentFolder() : folder_(false), missing_(folder_.missing()) { quendar::set_diagnostic_folder(missing_.c_str()); }
  ~AbsentFolder() { quendar::set_diagnostic_folder(nullptr); }

 private:
  TestFolder folder_;
  std::string missing_;
};

}  // namespace portfolio_test
