#include "portfolio/diagnostic_file.h"

#include <charconv>
#include <cstring>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "numeric/exact_decimal.h"
#include "numeric/shared_state_lock.h"

namespace quendar {

namespace {

#if defined(QUENDAR_TEST_HOOKS)
// Test builds only: the folder set by set_diagnostic_folder, or null.
const char *folder_override = nullptr;
#endif

// The build's own folder: "c:\temp" on Windows; on Linux the build setting, none by default.
const char *build_folder() {
#if defined(_WIN32)
  return "c:\\temp";
#elif defined(QUENDAR_DIAGNOSTIC_FOLDER)
  return QUENDAR_DIAGNOSTIC_FOLDER[0] ? QUENDAR_DIAGNOSTIC_FOLDER : nullptr;
#else
  return nullptr;
#endif
}

#if defined(QUENDAR_TEST_HOOKS)
const char *current_folder() { return folder_override ? folder_override : build_folder(); }
#else
const char *current_folder() { return build_folder(); }
#endif

#if defined(_WIN32)
constexpr char path_separator = '\\';
#else
constexpr char path_separator = '/';
#endif

// folder + separator + name into path; false when it does not fit.
bool join_path(char *path, size_t capacity, const char *folder, const char *name) {
  const size_t lf = std::strlen(folder), ln = std::strlen(name);
  // Room is needed for the separator and the terminator: "/tmp" and "a.txt" take 4 + 1 + 5 + 1 =
  // 11 bytes. An empty folder is refused, since the path would otherwise start at the root.
  if (lf == 0 || lf + 1 + ln + 1 > capacity) return false;
  std::memcpy(path, folder, lf);
  path[lf] = path_separator;
  std::memcpy(path + lf + 1, name, ln + 1);
  return true;
}

// One lock for both files, held from a record's open to its close so that
// records of calls running at once reach the files whole.
void lock_files() { lock_shared_state(SharedState::diagnostic_files); }
void unlock_files() { unlock_shared_state(SharedState::diagnostic_files); }

#if defined(_WIN32)
// True when the token's user or its default owner (the owner of the files this
// process makes) is the SID owner.
bool token_owns(HANDLE token, PSID owner) {
  alignas(8) unsigned char user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  alignas(8) unsigned char default_owner[sizeof(TOKEN_OWNER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
      EqualSid(reinterpret_cast<TOKEN_USER *>(user)->User.Sid, owner))
    return true;
  return GetTokenInformation(token, TokenOwner, default_owner, sizeof default_owner, &size) &&
         EqualSid(reinterpret_cast<TOKEN_OWNER *>(default_owner)->Owner, owner);
}

// True when the open file's owner is the process's user. A volume that keeps
// no owners (FAT) has no file of another user to refuse.
bool owned_by_process(HANDLE h) {
  DWORD volume_flags = 0;
  if (GetVolumeInformationByHandleW(h, nullptr, 0, nullptr, nullptr, &volume_flags, nullptr, 0) &&
      !(volume_flags & FILE_PERSISTENT_ACLS))
    return true;
  alignas(8) unsigned char descriptor[256];
  DWORD size = 0;
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (!GetKernelObjectSecurity(h, OWNER_SECURITY_INFORMATION, descriptor, sizeof descriptor, &size) ||
      !GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) || !owner)
    return false;
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const bool owns = token_owns(token, owner);
  CloseHandle(token);
  return owns;
}

// Opens path for writing into file.handle, refusing what may not be written.
bool open_checked(DiagnosticFile &file, const char *path, bool rewrite) {
  // The reparse-point flag opens a link or junction itself, which is then refused.
  HANDLE h = CreateFileA(path, GENERIC_WRITE | READ_CONTROL, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
  BY_HANDLE_FILE_INFORMATION info;
  bool usable = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
  // A file that was there already is written only when it is the process's own and has no other name.
  if (usable && !made) usable = info.nNumberOfLinks == 1 && owned_by_process(h);
  if (usable) {
    if (rewrite) {
      usable = SetFilePointer(h, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(h);
    } else {
      LARGE_INTEGER zero;
      zero.QuadPart = 0;
      usable = SetFilePointerEx(h, zero, nullptr, FILE_END);
    }
  }
  if (!usable) {
    CloseHandle(h);
    return false;
  }
  file.handle = h;
  return true;
}
#else
int open_retrying(const char *path, int flags) {
  int fd;
  do {
    fd = ::open(path, flags, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens path for writing into file.fd, refusing what may not be written.
bool open_checked(DiagnosticFile &file, const char *path, bool rewrite) {
  // O_NONBLOCK keeps a FIFO planted at the name from blocking the open; it is refused below.
  // Nothing is truncated before the checks.
  const int flags = O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (rewrite ? 0 : O_APPEND);
  int fd = open_retrying(path, flags);
  // A file this open makes is the library's own; a name taken meanwhile skips the record.
  const bool made = fd < 0 && errno == ENOENT;
  if (made) fd = open_retrying(path, flags | O_CREAT | O_EXCL);
  if (fd < 0) return false;
  struct stat st;
  bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A file that was there already is written only when it is the process's own and has no other name.
  if (usable && !made) usable = st.st_nlink == 1 && st.st_uid == ::geteuid();
  if (!usable || (rewrite && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return false;
  }
  file.fd = fd;
  return true;
}
#endif

void flush(DiagnosticFile &file) {
  const char *p = file.buffer;
  size_t left = file.used;
  // Emptied before the failure test, so that put_char has room again even when the data is
  // dropped. Once failed is set, later output is discarded until the next open.
  file.used = 0;
  if (file.failed) return;
  while (left > 0) {
#if defined(_WIN32)
    DWORD done = 0;
    const DWORD chunk = left > 0x10000000u ? 0x10000000u : static_cast<DWORD>(left);
    if (!WriteFile(static_cast<HANDLE>(file.handle), p, chunk, &done, nullptr) || done == 0) {
      file.failed = true;
      return;
    }
#else
    const ssize_t done = ::write(file.fd, p, left);
    // An interrupted call wrote nothing, so the same bytes are tried again.
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      file.failed = true;
      return;
    }
#endif
    // A write may take fewer bytes than asked; the loop goes on from the first one not yet
    // written.
    p += done;
    left -= static_cast<size_t>(done);
  }
}

void put_char(DiagnosticFile &file, char c) {
  // The flush comes before the store, so a full buffer stays in memory until the next character or
  // the close.
  if (file.used == sizeof file.buffer) flush(file);
  file.buffer[file.used++] = c;
}

void put_chars(DiagnosticFile &file, const char *text, size_t length) {
  for (size_t i = 0; i < length; ++i) put_char(file, text[i]);
}

// Right-aligns text in width places, as printf does.
void put_field(DiagnosticFile &file, const char *text, size_t length, int width) {
  // Text longer than width gives a pad of zero or less and is written whole, never cut.
  for (int pad = width - static_cast<int>(length); pad > 0; --pad) put_char(file, ' ');
  put_chars(file, text, length);
}

// Non-finite values print as "nan" (whatever its sign bit), "inf" or "-inf",
// right-aligned in the field like a number.
bool put_non_finite(DiagnosticFile &file, double value, int width) {
  // NaN is the one value that differs from itself. It is tested first because the range
  // comparisons below are false for it.
  if (value != value) {
    put_field(file, "nan", 3, width);
    return true;
  }
  if (value > 1.7976931348623157e308 || value < -1.7976931348623157e308) {
    if (value > 0) put_field(file, "inf", 3, width);
    else put_field(file, "-inf", 4, width);
    return true;
  }
  return false;
}

}  // namespace

#if defined(QUENDAR_TEST_HOOKS)
void set_diagnostic_folder(const char *folder) { folder_override = folder; }
#endif

bool diagnostic_folder_present() {
  const char *folder = current_folder();
  if (!folder || !folder[0]) return false;
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesA(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
  struct stat st;
  return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

bool diagnostic_open(DiagnosticFile &file, const char *name, bool rewrite) {
  file.open = false;
  file.failed = false;
  file.used = 0;
  const char *folder = current_folder();
  char path[1024];
  if (!folder || !join_path(path, sizeof path, folder, name)) return false;
  lock_files();
  if (!open_checked(file, path, rewrite)) {
    unlock_files();
    return false;
  }
  file.open = true;
  return true;
}

void diagnostic_text(DiagnosticFile &file, const char *text) {
  for (; *text; ++text) {
    // Line ends become CR LF on each platform, so text should carry a bare newline.
    if (*text == '\n') put_char(file, '\r');
    put_char(file, *text);
  }
}

void diagnostic_int(DiagnosticFile &file, int32_t value, int width) {
  char digits[16];
  // to_chars adds no terminator, so the length comes from the end pointer. An int32_t needs at
  // most 11 of the 16 places.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  put_field(file, digits, static_cast<size_t>(end - digits), width);
}

void diagnostic_fixed(DiagnosticFile &file, double value, int width, int precision) {
  if (put_non_finite(file, value, width)) return;
  char digits[400];  // the widest double, 309 digits, with sign, point and decimals
  const size_t length = fixed_decimal_text(value, precision, digits, sizeof digits);
  if (length == 0) return;
  put_field(file, digits, length, width);
}

void diagnostic_exponent(DiagnosticFile &file, double value, int width, int precision) {
  if (put_non_finite(file, value, width)) return;
  char digits[64];
  const char *end = digits + scientific_decimal_text(value, precision, digits, sizeof digits);
  if (end == digits) return;
  // Mantissa, then 'E', the exponent's sign and at least three exponent digits.
  char text[72];
  size_t length = 0;
  const char *p = digits;
  while (p < end && *p != 'e') text[length++] = *p++;
  if (p == end) return;
  ++p;
  text[length++] = 'E';
  text[length++] = *p++;
  const size_t exponent_digits = static_cast<size_t>(end - p);
  for (size_t pad = exponent_digits; pad < 3; ++pad) text[length++] = '0';
  while (p < end) text[length++] = *p++;
  put_field(file, text, length, width);
}

int diagnostic_close(DiagnosticFile &file) {
  if (!file.open) return 0;
  flush(file);
  file.open = false;
#if defined(_WIN32)
  const bool closed = CloseHandle(static_cast<HANDLE>(file.handle));
#else
  const bool closed = ::close(file.fd) == 0;
#endif
  unlock_files();
  return closed && !file.failed ? 0 : -1;
}

}  // namespace quendar
