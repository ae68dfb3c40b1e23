// Durations, convexity and moments of a bond's cash-flow times, and the batch
// analytics of many bonds. The flows are summed one by one, each discounted by
// v^t with v = 1 + yield/frequency and t in coupon periods from settlement.
#pragma once

#include <cstdint>

namespace quendar {

// Most coupon periods a routine sums flow by flow; a longer schedule gives 0.0.
inline constexpr double max_flow_periods = 1e6;

// Each of these gives 0.0 for a frequency below 1, for v = 1 + yield/frequency
// not above 0, and for a flow count frequency*T that is not finite or above
// max_flow_periods.
double BondMacDur(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield);
double BondModDur(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield);
double BondConvex(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield);

// k-th moment of the flow times about the horizon (years), over the schedule cut
// to whole periods; 0.0 also for a horizon that is not finite.
double BondMPower(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield, int16_t power, double horizon);

// Rows of six doubles (T, frac, exInterest, frequency, coupon, yield) in, rows of
// three (dirty price, modified duration, convexity) out. A row whose frequency is
// not above 0, whose v is not above 0 or whose flow count is not finite or above
// max_flow_periods gets three zeros. Always 0; nothing is written for a count below 1
// or a null array.
int16_t vbBond(const double *rows, double *out, int32_t count);

}  // namespace quendar
