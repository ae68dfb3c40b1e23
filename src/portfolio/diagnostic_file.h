// The portfolio routines' two diagnostic text files, written byte for byte the
// same on every build: the writer puts CR LF for each line break and writes
// exponents as a sign and three digits itself.
//
// Where the files go:
// - Windows: the folder "c:\temp", never created; a missing folder skips the
//   record silently.
// - Linux: the folder the build sets (QUENDAR_DIAGNOSTIC_FOLDER); by default
//   none, which behaves as a machine without the folder: no file is made.
// A symbolic link, junction or anything but a regular file at the file's name
// is never followed or written, nor is a file that was there already unless it
// has a single link and is owned by the process's user: the record is skipped.
// One process-wide lock is held from each open to its close, so records of
// calls running at once reach the files whole.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quendar {

#if defined(QUENDAR_TEST_HOOKS)
// Test builds only: writes the files into folder instead (nullptr restores the
// build's own folder). The text is kept by pointer, not copied; process-wide,
// so set it while no other thread is in the library.
void set_diagnostic_folder(const char *folder);
#endif

// True when a diagnostic folder is configured and exists as a folder. Callers
// that write many records ask once and skip all file work when it is false.
bool diagnostic_folder_present();

// One open diagnostic file with its output buffer (no heap: records are
// written through a fixed block and flushed when it fills).
struct DiagnosticFile {
#if defined(_WIN32)
  void *handle;
#else
  int fd;
#endif
  bool open;
  bool failed;
  size_t used;
  char buffer[4096];
};

// Opens name in the diagnostic folder: rewrite true starts the file anew,
// false appends. False (and nothing made) when it cannot be opened safely.
// On true the caller holds the files' lock until diagnostic_close, so a thread
// keeps one diagnostic file open at a time; on false the lock is not held.
bool diagnostic_open(DiagnosticFile &file, const char *name, bool rewrite);

// Text in which every '\n' reaches the file as CR LF.
void diagnostic_text(DiagnosticFile &file, const char *text);
// printf's "%<width>d".
void diagnostic_int(DiagnosticFile &file, int32_t value, int width);
// printf's "%<width>.<precision>f".
void diagnostic_fixed(DiagnosticFile &file, double value, int width, int precision);
// printf's "%<width>.<precision>E" with a three-digit exponent ("1.5000E+001").
void diagnostic_exponent(DiagnosticFile &file, double value, int width, int precision);

// Flushes, closes and releases the lock: 0, or -1 when a write or the close
// failed. A file that is not open: 0, nothing done.
int diagnostic_close(DiagnosticFile &file);

}  // namespace quendar
