// Files planted at a diagnostic file's name by someone else: a second link to
// another file, or a file handed to another user.
#pragma once

#include <string>

// The platform headers come with the test folder.
#include "portfolio/test_folder.h"

namespace portfolio_test {

// Makes link a second name of the existing file target.
inline bool make_hard_link(const std::string &target, const std::string &link) {
#if defined(_WIN32)
  return CreateHardLinkA(link.c_str(), target.c_str(), nullptr) != 0;
#else
  return ::link(target.c_str(), link.c_str()) == 0;
#endif
}

// The number of names of the file at path; 0 when it cannot be read.
inline unsigned link_count(const std::string &path) {
#if defined(_WIN32)
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info;
  const bool read = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  return read ? info.nNumberOfLinks : 0;
#else
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_nlink) : 0;
#endif
}

#if defined(_WIN32)
// True when the file's owner is the process token's user.
inline bool owned_by_token_user(const std::string &path) {
  alignas(8) unsigned char descriptor[256];
  alignas(8) unsigned char user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  HANDLE token = nullptr;
  if (!GetFileSecurityA(path.c_str(), OWNER_SECURITY_INFORMATION, descriptor, sizeof descriptor, &size) ||
      !GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) || !owner ||
      !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return true;
  const bool owns = GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
                    EqualSid(reinterpret_cast<TOKEN_USER *>(user)->User.Sid, owner);
  CloseHandle(token);
  return owns;
}
#endif

// Hands the file to another user (uid 65534) and makes it writable by all.
// Needs root on Linux. On Windows only under wine run as root, through the
// host's chown and chmod; false (nothing to test) where it cannot be done.
inline bool give_to_other_user(const std::string &path) {
#if defined(_WIN32)
  using UnixName = char *(__cdecl *)(const wchar_t *);
  const auto unix_name = reinterpret_cast<UnixName>(
      reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unix_name) return false;
  wchar_t wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return false;
  char *name = unix_name(wide);
  if (!name) return false;
  const std::string file = std::string("'") + name + "'";
  HeapFree(GetProcessHeap(), 0, name);
  std::string command = "/bin/sh -c \"chmod 0666 " + file + " && chown 65534 " + file + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine neither waits for a host program nor reports its exit status: watch the owner, 10 s at most.
  for (int wait = 0; wait < 1000; ++wait) {
    if (!owned_by_token_user(path)) return true;
    Sleep(10);
  }
  return false;
#else
  struct stat st;
  return ::geteuid() == 0 && ::chown(path.c_str(), 65534, static_cast<gid_t>(-1)) == 0 &&
         ::chmod(path.c_str(), 0666) == 0 && ::stat(path.c_str(), &st) == 0 && st.st_uid == 65534;
#endif
}

}  // namespace portfolio_test
