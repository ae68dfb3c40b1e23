#include "fixed_income/bond_analytics.h"

#include <cmath>

namespace quendar {

namespace {

struct FlowSums {
  double s0, s1, s2;  // sums of pv, t*pv and t*t*pv
};

// Whether a schedule of `periods` coupon periods can be summed flow by flow.
bool summable(double periods) {
  return std::isfinite(periods) && periods <= max_flow_periods;
}

// Visits the flows (t in periods, amount per 100): a single flow at frac when
// periods <= 0; otherwise the coupon at frac unless dropped, the coupon at
// i + frac for whole 1 <= i < periods, and redemption plus coupon at periods + frac.
template <class Visit>
void for_each_flow(double periods, double frac, bool drop_first, double single_amount,
                   double coupon_amount, Visit &&visit) {
  if (periods <= 0) {
    visit(frac, single_amount);
    return;
  }
  if (!drop_first) visit(frac, coupon_amount);
  for (int32_t i = 1; i < periods; ++i) visit(i + frac, coupon_amount);
  visit(periods + frac, 100 + coupon_amount);
}

FlowSums flow_sums(double periods, double frac, bool drop_first, double single_amount,
                   double coupon_amount, double v) {
  FlowSums s{0, 0, 0};
  for_each_flow(periods, frac, drop_first, single_amount, coupon_amount, [&](double t, double amount) {
    const double pv = amount / std::pow(v, t);
    s.s0 += pv;
    s.s1 += t * pv;
    s.s2 += t * t * pv;
  });
  return s;
}

// The single-bond schedule: false (the routine gives 0.0) for the inputs it cannot sum.
struct SingleBond {
  double periods, coupon_amount, v;
  bool ex;
};

bool single_bond(double years_after_next, int16_t ex_interest, int16_t frequency, double coupon,
                 double yield, SingleBond *b) {
  if (frequency < 1) return false;
  b->v = 1 + yield / frequency;
  if (!(b->v > 0)) return false;
  b->periods = frequency * years_after_next;
  if (!summable(b->periods)) return false;
  b->coupon_amount = 100 * coupon / frequency;
  b->ex = ex_interest >= 1;
  return true;
}

FlowSums single_bond_sums(const SingleBond &b, double frac) {
  // The lone flow of a bond at its last coupon loses the coupon when ex-interest.
  const double single = b.ex ? 100.0 : 100 + b.coupon_amount;
  return flow_sums(b.periods, frac, b.ex, single, b.coupon_amount, b.v);
}

}  // namespace

double BondMacDur(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield) {
  SingleBond b;
  if (!single_bond(years_after_next, ex_interest, frequency, coupon, yield, &b)) return 0.0;
  const FlowSums s = single_bond_sums(b, frac);
  return s.s1 / s.s0 / frequency;
}

double BondModDur(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield) {
  SingleBond b;
  if (!single_bond(years_after_next, ex_interest, frequency, coupon, yield, &b)) return 0.0;
  const FlowSums s = single_bond_sums(b, frac);
  return s.s1 / (s.s0 * frequency * b.v);
}

double BondConvex(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield) {
  SingleBond b;
  if (!single_bond(years_after_next, ex_interest, frequency, coupon, yield, &b)) return 0.0;
  const FlowSums s = single_bond_sums(b, frac);
  const int32_t frequency_squared = frequency * frequency;  // the integer product
  return (s.s2 + s.s1) / (s.s0 * (b.v * b.v)) / frequency_squared;
}

double BondMPower(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                  double coupon, double yield, int16_t power, double horizon) {
  SingleBond b;
  if (!single_bond(years_after_next, ex_interest, frequency, coupon, yield, &b)) return 0.0;
  if (!std::isfinite(horizon)) return 0.0;
  // Both the schedule and the horizon are cut to whole periods, toward zero,
  // and kept in doubles so that no value meets an integer conversion.
  const double whole_periods = std::trunc(b.periods);
  const double h = std::trunc(frequency * horizon);
  const double single = b.ex ? 100.0 : 100 + b.coupon_amount;
  double s0 = 0, moment = 0;
  for_each_flow(whole_periods, frac, b.ex, single, b.coupon_amount, [&](double t, double amount) {
    const double pv = amount / std::pow(b.v, t);
    s0 += pv;
    moment += pv * std::pow(h - t, power);
  });
  return (moment / s0) / std::pow(static_cast<double>(frequency), power);
}

int16_t vbBond(const double *rows, double *out, int32_t count) {
  if (count < 1 || !rows || !out) return 0;
  for (int32_t b = 0; b < count; ++b) {
    const double *row = rows + 6 * static_cast<int64_t>(b);
    double *o = out + 3 * static_cast<int64_t>(b);
    const double years_after_next = row[0], frac = row[1], ex_interest = row[2], frequency = row[3],
                 coupon = row[4], yield = row[5];
    o[0] = o[1] = o[2] = 0.0;
    if (!(frequency > 0)) continue;
    const double v = 1 + yield / frequency;
    if (!(v > 0)) continue;
    const double periods = frequency * years_after_next;
    if (!summable(periods)) continue;
    const double coupon_amount = 100 * coupon / frequency;
    // The lone flow pays redemption and coupon here, whatever exInterest is.
    const FlowSums s =
        flow_sums(periods, frac, ex_interest >= 1.0, 100 + coupon_amount, coupon_amount, v);
    o[0] = s.s0;
    o[1] = s.s1 / (s.s0 * v) / frequency;
    o[2] = (s.s2 / (s.s0 * v) + s.s1 / (s.s0 * v)) / v / (frequency * frequency);
  }
  return 0;
}

}  // namespace quendar
