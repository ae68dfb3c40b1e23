// Shared pieces of the export boundary.
#pragma once

#include "quendar.h"

namespace quendar {

// Runs an export's body so that no C++ exception reaches the host: anything
// thrown becomes the export's own rejected value.
template <class R, class F>
inline R guarded(R rejected, F &&body) noexcept {
  try {
    return body();
  } catch (...) {
    return rejected;
  }
}

}  // namespace quendar
