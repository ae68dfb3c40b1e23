#include "numeric/vector_unit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if QUENDAR_GLIBC_CPU_RECORD
// glibc's header spells its results with C's _Bool, which g++ takes in C++ and
// clang++ does not: there it is C++'s bool for the header's inline functions.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

namespace quendar {

namespace {

struct WideUnits {
  bool avx2, avx512;
};

// Both wide units from one reading of the processor: three cpuid instructions
// and the register state the operating system saves on a switch (XCR0).
WideUnits units_from_processor() {
  WideUnits units{false, false};
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return units;
  __cpuid(1, a, b, c, d);
  const bool osxsave = (c >> 27) & 1, avx = (c >> 28) & 1;
  if (!osxsave || !avx) return units;
  uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  const uint64_t state = (static_cast<uint64_t>(hi) << 32) | lo;
  __cpuid_count(7, 0, a, b, c, d);
  units.avx2 = (state & 0x6) == 0x6 && ((b >> 5) & 1);
  // AVX-512 also needs the mask and upper register state saved.
  units.avx512 = (state & 0xE6) == 0xE6 && ((b >> 16) & 1);
#endif
  return units;
}

WideUnits wide_units() {
#if QUENDAR_GLIBC_CPU_RECORD
  // "Active": the processor has it and the operating system saves its state.
  return WideUnits{CPU_FEATURE_ACTIVE(AVX2) != 0, CPU_FEATURE_ACTIVE(AVX512F) != 0};
#else
  return units_from_processor();
#endif
}

// The entry of units for avx2 or avx512 (the callers answer sse2 without a reading).
bool wide_unit_in(const WideUnits &units, VectorUnit unit) {
  return unit == VectorUnit::avx2 ? units.avx2 : units.avx512;
}

}  // namespace

bool vector_unit_available(VectorUnit unit) { return unit == VectorUnit::sse2 || wide_unit_in(wide_units(), unit); }

bool vector_unit_available_from_processor(VectorUnit unit) {
  return unit == VectorUnit::sse2 || wide_unit_in(units_from_processor(), unit);
}

VectorUnit widest_vector_unit() {
  const WideUnits units = wide_units();
  return units.avx512 ? VectorUnit::avx512 : units.avx2 ? VectorUnit::avx2 : VectorUnit::sse2;
}

}  // namespace quendar
