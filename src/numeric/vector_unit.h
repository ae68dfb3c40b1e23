// The processor's vector units, for routines that keep one code per unit and
// choose at run time. Every unit gives the same bits: the routines only spread
// independent elements across lanes.
#pragma once

#include <cstdint>

namespace quendar {

enum class VectorUnit : int32_t { sse2, avx2, avx512 };

// True when this processor and its operating system run the unit (read from
// the processor on each call: nothing is kept between calls).
bool vector_unit_available(VectorUnit unit);

// The widest available unit.
VectorUnit widest_vector_unit();

}  // namespace quendar
