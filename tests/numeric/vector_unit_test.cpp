// The two readings of the processor's vector units agree: the C library's record
// (where the build reads it) and cpuid with the saved register state.
#include "numeric/vector_unit.h"

#include <gtest/gtest.h>

namespace {

using quendar::VectorUnit;

TEST(VectorUnit, BothReadingsAgree) {
  for (VectorUnit u : {VectorUnit::sse2, VectorUnit::avx2, VectorUnit::avx512})
    EXPECT_EQ(quendar::vector_unit_available(u), quendar::vector_unit_available_from_processor(u))
        << static_cast<int>(u);
  EXPECT_TRUE(quendar::vector_unit_available(VectorUnit::sse2));
  // The widest is available and no wider one is.
  const VectorUnit widest = quendar::widest_vector_unit();
  EXPECT_TRUE(quendar::vector_unit_available(widest));
  if (widest != VectorUnit::avx512) {
    EXPECT_FALSE(quendar::vector_unit_available(VectorUnit::avx512));
  }
  if (widest == VectorUnit::sse2) {
    EXPECT_FALSE(quendar::vector_unit_available(VectorUnit::avx2));
  }
}

}  // namespace
