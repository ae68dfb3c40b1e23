// The record the option engine fills, the cash-dividend record it reads, and
// the one process-wide record kept by GenOption.
#pragma once

#include <cstdint>

namespace quendar {

// Engine units: theta is value lost per year, vega per unit of volatility,
// the implied volatility in percent; note is a character code.
struct OptionResult {
  double value;
  double delta;
  double gamma;
  double theta;
  double vega;
  double note;
  double reserved;  // always 0
  double implied_volatility;
};

// One cash dividend on the engine's day scale, amount in price units.
struct DividendRecord {
  uint32_t day;
  double amount;
};

// Note codes held in OptionResult::note.
inline constexpr double note_plain = 32;             // ' '
inline constexpr double note_european = 69;          // 'E'
inline constexpr double note_dividend_exercise = 39;  // '\''
inline constexpr double note_immediate_exercise = 105;  // 'i'

// Greek flags of the engine; delta is always computed.
inline constexpr int32_t greek_gamma = 1;
inline constexpr int32_t greek_theta = 2;
inline constexpr int32_t greek_vega = 4;

// Values below this are reported as 0.
inline constexpr double option_value_floor = 1e-9;

// GenOption's kept record: overwritten, whole and under its lock, by every
// accepted GenOption call; the cap and floor valuations leave it alone.
extern OptionResult gen_option_result;

}  // namespace quendar
