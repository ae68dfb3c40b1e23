/* Helpers of the host check: host_check.c reads the export directory, calls_every_export.c calls the exports. */
#ifndef HOST_SUPPORT_H
#define HOST_SUPPORT_H

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <windows.h>

/* Calls every export by name and by ordinal with known results; returns the failures. */
int calls_every_export(HMODULE dll);

/* Reads the stack pointer: a stdcall callee must leave it where the caller had it. */
#define HOST_ESP(var) __asm__ volatile("movl %%esp, %0" : "=r"(var))

/* Wraps a call: counts a failure when the callee left the stack unbalanced. */
#define HOST_CALL_BALANCED(failures, what, call) \
  do {                                            \
    uintptr_t before_, after_;                    \
    HOST_ESP(before_);                            \
    call;                                         \
    HOST_ESP(after_);                             \
    if (before_ != after_) {                      \
      printf("FAIL %s: stack moved by %ld bytes\n", what, (long)(after_ - before_)); \
      ++(failures);                               \
    }                                             \
  } while (0)

/* Counts a failure when got is not within tol of want. */
int host_expect_near(const char *what, double got, double want, double tol);

#endif
