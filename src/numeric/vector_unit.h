// The processor's vector units, for routines that keep one code per unit and
// choose at run time. Every unit gives the same bits: the routines only spread
// independent elements across lanes.
#pragma once

#include <cstdint>

namespace quendar {

enum class VectorUnit : int32_t { sse2, avx2, avx512 };

// True when this processor and its operating system run the unit. Nothing is
// kept between calls: each call reads the C library's record of the processor
// where it has one (glibc's, filled by the loader before the library runs), and
// otherwise asks the processor itself.
bool vector_unit_available(VectorUnit unit);

// The widest available unit.
VectorUnit widest_vector_unit();

// Whether the question above costs next to nothing (a read of the C library's
// record). Asking the processor takes cpuid instructions, which trap under a
// hypervisor: some 15 us a question, which small routines do not ask.
// QUENDAR_GLIBC_CPU_RECORD is 1 where the build reads glibc's record (64-bit
// glibc 2.33 on), else 0.
#if defined(__x86_64__) && defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#define QUENDAR_GLIBC_CPU_RECORD 1
#else
#define QUENDAR_GLIBC_CPU_RECORD 0
#endif
inline constexpr bool vector_unit_question_is_cheap = QUENDAR_GLIBC_CPU_RECORD != 0;

// The same question put to the processor (cpuid and the saved register state),
// for the tests that compare the two readings.
bool vector_unit_available_from_processor(VectorUnit unit);

}  // namespace quendar
