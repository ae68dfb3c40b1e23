// The vector units this processor runs, for the tests that compare them.
#pragma once

#include <vector>

#include "numeric/vector_unit.h"

namespace quendar_test {

inline std::vector<quendar::VectorUnit> available_vector_units() {
  std::vector<quendar::VectorUnit> units;
  for (quendar::VectorUnit u : {quendar::VectorUnit::sse2, quendar::VectorUnit::avx2, quendar::VectorUnit::avx512})
    if (quendar::vector_unit_available(u)) units.push_back(u);
  return units;
}

}  // namespace quendar_test
