// Missing-value sentinels shared by the picture formatter and parser: shown as
// "N/A" under "@M", stored for the text "N/A".
#pragma once

#include <cstdint>

namespace quendar {

inline constexpr double missing_double = -99999.0;
inline constexpr float missing_float = -99999.0f;
inline constexpr int32_t missing_short = -999;  // the 16-bit types hold its low 16 bits
inline constexpr int32_t missing_long = -999;

}  // namespace quendar
