// Exports of the option engine and of the cap, floor and swap valuations. Each
// is one call of its routine, which checks what it reads.
#include "derivatives/gen_option.h"
#include "derivatives/rate_derivatives.h"
#include "quendar.h"

extern "C" {

// type, style and method are passed on as plain char pointers, so a caller holding wide strings
// has to convert them first. out is the one writable pointer, and results can also come back as
// the double. The seven doubles from spot to market_price are told apart by position alone.
QUENDAR_API double QUENDAR_STDCALL GenOption(int32_t mode, const char *type, const char *style,
                                             const char *method, double spot, double strike, double term,
                                             double volatility, double rate, double yield,
                                             double market_price, int16_t steps, double *out) {
  return quendar::GenOption(mode, type, style, method, spot, strike, term, volatility, rate, yield, market_price,
                            steps, out);
}

// n is a full 32-bit count, unlike the 16-bit curve counts in the bond exports, so a caller must
// supply all four bytes.
QUENDAR_API double QUENDAR_STDCALL SwapValue(int32_t n, const double *times, const double *rates,
                                             double frequency, double fixed_rate, double maturity) {
  return quendar::SwapValue(n, times, rates, frequency, fixed_rate, maturity);
}

// The signature is the same as FloorValue's. Compared with SwapValue, volatility is inserted
// before maturity, so maturity moves from sixth to seventh place.
QUENDAR_API double QUENDAR_STDCALL CapValue(int32_t n, const double *times, const double *rates,
                                            double frequency, double strike_rate, double volatility,
                                            double maturity) {
  return quendar::CapValue(n, times, rates, frequency, strike_rate, volatility, maturity);
}

QUENDAR_API double QUENDAR_STDCALL FloorValue(int32_t n, const double *times, const double *rates,
                                              double frequency, double strike_rate, double volatility,
                                              double maturity) {
  return quendar::FloorValue(n, times, rates, frequency, strike_rate, volatility, maturity);
}

// The parameter types match SwapValue exactly, but the third argument holds discount factors
// instead of rates. The compiler cannot tell the arrays apart, and this export does no conversion
// between them.
QUENDAR_API double QUENDAR_STDCALL DiscSwapValue(int32_t n, const double *times, const double *discounts,
                                                 double frequency, double fixed_rate, double maturity) {
  return quendar::DiscSwapValue(n, times, discounts, frequency, fixed_rate, maturity);
}

// Differs from FloorValue in the meaning of the third array alone, which again holds discounts.
// strike_rate stays a rate and is passed on as given.
QUENDAR_API double QUENDAR_STDCALL DiscFloorValue(int32_t n, const double *times, const double *discounts,
                                                  double frequency, double strike_rate, double volatility,
                                                  double maturity) {
  return quendar::DiscFloorValue(n, times, discounts, frequency, strike_rate, volatility, maturity);
}

}  // extern "C"
