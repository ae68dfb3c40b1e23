// The engine behind GenOption: input checks and codes, the yield rule, the
// dividend routines, the tree path's sizes and vega, and the export's slots.
#include "derivatives/option_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "derivatives/closed_form.h"
#include "derivatives/fpu_control.h"
#include "derivatives/gen_option.h"
#include "quendar.h"
#include "reference_models.h"

namespace {

using quendar::DividendRecord;
using quendar::OptionResult;
using quendar::OptionValue;

std::vector<double> ones(int n) { return std::vector<double>(n + 1, 1.0); }

// OptionValue with no dividends, unit scales and every greek.
double engine(char style, char method, char type, double spot, double strike, double days, double vol_pct,
              double rate_pct, double yield_pct, int32_t steps, OptionResult *r, double market = 0) {
  return OptionValue(style, method, 15, 1, days, strike, type, spot, market, 0, vol_pct, rate_pct, yield_pct, 0,
                     nullptr, 1.0, steps, 1, 1, 1, 1, r);
}

TEST(GenOption, RejectsNullOrEmptyTextsAndANullOutWithoutWriting) {
  double out[6] = {9, 9, 9, 9, 9, 9};
  quendar::gen_option_result = OptionResult{1, 2, 3, 4, 5, 6, 7, 8};
  const OptionResult before = quendar::gen_option_result;
  const struct {
    const char *type, *style, *method;
    bool null_out;
  } cases[] = {{"", "A", "B", false},  {"C", "A", nullptr, false}, {nullptr, "A", "B", false},
               {"C", nullptr, "B", false}, {"C", "", "B", false},   {"C", "A", "", false},
               {"C", "A", "B", true}};
  for (const auto &c : cases) {
    double *o = c.null_out ? nullptr : out;
    EXPECT_EQ(::GenOption(1, c.type, c.style, c.method, 100, 100, 1, 0.2, 0.05, 0, 0, 50, o), 0.0);
    EXPECT_EQ(quendar::GenOption(1, c.type, c.style, c.method, 100, 100, 1, 0.2, 0.05, 0, 0, 50, o), 0.0);
    for (double x : out) EXPECT_EQ(x, 9);
    EXPECT_EQ(std::memcmp(&before, &quendar::gen_option_result, sizeof before), 0);
  }
}

TEST(GenOption, TermZeroIsTheIntrinsicValue) {
  double out[6];
  for (const char *method : {"A", "B", "C"}) {
    EXPECT_EQ(::GenOption(1, "C", "E", method, 110, 100, 0, 0.2, 0.05, 0, 0, 50, out), 10.0);
    const double want[6] = {10, 1, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], want[i]) << i;
    EXPECT_EQ(quendar::GenOption(1, "c", "e", method, 90, 100, 0, 0.2, 0.05, 0, 0, 50, out), 0.0);
    EXPECT_EQ(out[1], 0.0);
  }
  EXPECT_EQ(quendar::gen_option_result.value, 0.0);
  EXPECT_EQ(quendar::gen_option_result.note, 69);
}

TEST(GenOption, SlotsHoldThetaPerDayAndVegaPerPoint) {
  // European put by the closed form against Black-Scholes-Merton.
  double out[6];
  const double v = quendar::GenOption(1, "P", "E", "B", 100, 105, 0.75, 0.25, 0.04, 0.02, 0, 50, out);
  const reference::Greeks g = reference::bsm(false, 100, 105, 0.75, 0.25, 0.04, 0.02);
  EXPECT_NEAR(v, g.value, 3e-3);
  EXPECT_EQ(out[0], v);
  EXPECT_NEAR(out[1], g.delta, 2.4e-5);
  EXPECT_NEAR(out[2], g.gamma, 1e-9);
  EXPECT_NEAR(out[3], -g.theta / 365, 1e-7);
  EXPECT_NEAR(out[4], g.vega / 100, 1e-9);
  EXPECT_EQ(out[5], 0.0);
  EXPECT_EQ(quendar::gen_option_result.note, 69);  // European: closed form whatever the method says
  EXPECT_EQ(quendar::gen_option_result.value, v);
}

TEST(GenOption, YieldsUpToOneTenthOfAPercentCountAsNone) {
  double out[6];
  const double none = ::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0, 0, 0, out);
  EXPECT_EQ(::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0.001, 0, 0, out), none);
  EXPECT_EQ(::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0.0005, 0, 0, out), none);
  const double some = ::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0.0011, 0, 0, out);
  EXPECT_NEAR(some, reference::bsm(true, 100, 100, 1, 0.2, 0.05, 0.0011).value, 3e-3);
  EXPECT_LT(some, none);
  // Any negative yield is the futures-style case: the undiscounted Black value.
  const double fut = ::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, -0.0001, 0, 0, out);
  EXPECT_EQ(::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, -0.3, 0, 0, out), fut);
  EXPECT_NEAR(fut, reference::bsm(true, 100, 100, 1, 0.2, 0.05, 0, true).value, 3e-3);
}

TEST(GenOption, MethodCodes) {
  double out[6];
  OptionResult cf{};
  // American call, method "C": the closed form (immediate-exercise test included).
  const double call = ::GenOption(1, "C", "A", "x", 100, 95, 0.5, 0.3, 0.05, 0.01, 0, 40, out);
  EXPECT_EQ(call, quendar::ClosedFormOptionValue('A', 15, 182.5, 95, 'C', 100, 0, 0, 0.3, 0.05, 0.01, 1, &cf));
  // American put, method "C": the tree with steps + 2 layers.
  const double put = ::GenOption(1, "P", "a", "x", 100, 95, 0.5, 0.3, 0.05, 0.01, 0, 40, out);
  EXPECT_NEAR(put, reference::crr(true, 100, 95, 182.5, 0.3, 0.05, 0.01, 42, ones(42)).value, 1e-11);
  // Method "b": the tree for the call too.
  const double tree_call = ::GenOption(1, "C", "A", "b", 100, 95, 0.5, 0.3, 0.05, 0.01, 0, 40, out);
  EXPECT_NEAR(tree_call, reference::crr(false, 100, 95, 182.5, 0.3, 0.05, 0.01, 42, ones(42)).value, 1e-11);
  // Type texts other than "P"/"p" are calls.
  EXPECT_EQ(::GenOption(1, "Z", "A", "b", 100, 95, 0.5, 0.3, 0.05, 0.01, 0, 40, out), tree_call);
}

TEST(GenOption, TreeStepsBelowOneGiveTwelveLayersAndAtMost200) {
  double out[6];
  const double r12 = reference::crr(true, 100, 100, 365, 0.2, 0.05, 0, 12, ones(12)).value;
  EXPECT_NEAR(::GenOption(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, 0, 0, out), r12, 1e-11);
  EXPECT_NEAR(::GenOption(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, 0, -7, out), r12, 1e-11);
  const double r200 = reference::crr(true, 100, 100, 365, 0.2, 0.05, 0, 200, ones(200)).value;
  EXPECT_NEAR(::GenOption(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, 0, 198, out), r200, 1e-11);
  EXPECT_NEAR(::GenOption(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, 0, 32767, out), r200, 1e-11);
  EXPECT_NEAR(::GenOption(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, 0, 197, out),
              reference::crr(true, 100, 100, 365, 0.2, 0.05, 0, 199, ones(199)).value, 1e-11);
}

TEST(OptionValue, TreeVegaByRepricingAndItsZeroCases) {
  OptionResult r{};
  const double v = engine('A', 'B', 'P', 100, 100, 365, 20, 5, 0, 48, &r);
  const double up = reference::crr(true, 100, 100, 365, 0.2 * 1.00025, 0.05, 0, 50, ones(50)).value;
  EXPECT_NEAR(r.vega, (up - v) * 100 / (0.025 * 0.2), 1e-5);
  EXPECT_GT(r.vega, 30);  // near the closed form's 37.5
  engine('A', 'B', 'P', 100, 100, 365, 0, 5, 0, 48, &r);  // volatility 0
  EXPECT_EQ(r.vega, 0);
  EXPECT_EQ(engine('A', 'B', 'C', 100, 400, 30, 20, 5, 0, 48, &r), 0.0);  // worth nothing
  EXPECT_EQ(r.vega, 0);
  // Without flag 4 no repricing.
  OptionValue('A', 'B', 3, 0, 365, 100, 'P', 100, 0, 0, 20, 5, 0, 0, nullptr, 1, 48, 1, 1, 1, 1, &r);
  EXPECT_EQ(r.vega, 0);
}

TEST(OptionValue, ScalesApplyToBothPaths) {
  OptionResult plain{}, scaled{};
  for (char method : {'A', 'B'}) {
    engine('A', method, 'P', 100, 100, 200, 25, 5, 0, 30, &plain);
    OptionValue('A', method, 15, 0, 200, 100, 'P', 100, 0, 0, 25, 5, 0, 0, nullptr, 1, 30, 2, 3, -1.0 / 365, 0.01,
                &scaled);
    EXPECT_EQ(scaled.delta, 2 * plain.delta);
    EXPECT_EQ(scaled.gamma, 3 * plain.gamma);
    EXPECT_EQ(scaled.theta, plain.theta * (-1.0 / 365));
    EXPECT_EQ(scaled.vega, plain.vega * 0.01);
  }
}

TEST(OptionValue, LinearPositionsUnknownTypesAndExpiredOptions) {
  OptionResult r{};
  for (char type : {'S', 'F'}) {
    EXPECT_EQ(OptionValue('A', 'B', 15, 1, 100, 90, type, 123, 0, 0, 20, 5, 0, 0, nullptr, 1, 20, 7, 7, 7, 7, &r), 123);
    EXPECT_EQ(r.delta, 1);  // no scaling
    EXPECT_EQ(r.note, 32);
  }
  r = OptionResult{1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(engine('A', 'B', 'X', 100, 90, 100, 20, 5, 0, 20, &r), 0.0);
  const OptionResult reset{0, 0, 0, 0, 0, 32, 0, 0};
  EXPECT_EQ(std::memcmp(&r, &reset, sizeof r), 0);
  // Expired: the intrinsic value with the unscaled delta.
  EXPECT_EQ(OptionValue('A', 'B', 15, 1, 10, 100, 'P', 90, 0, 20, 20, 5, 0, 0, nullptr, 1, 20, 7, 7, 7, 7, &r), 10);
  EXPECT_EQ(r.delta, -1);
  EXPECT_EQ(OptionValue('A', 'A', 15, 1, 10, 100, 'C', 90, 0, 20, 20, 5, 0, 0, nullptr, 1, 20, 7, 7, 7, 7, &r), 0);
  EXPECT_EQ(r.delta, 0);
  // Expiring today with a strike or spot at or below 0: 0.
  EXPECT_EQ(OptionValue('A', 'A', 15, 1, 20, 0, 'C', 90, 0, 20, 20, 5, 0, 0, nullptr, 1, 20, 1, 1, 1, 1, &r), 0);
  EXPECT_EQ(OptionValue('A', 'A', 15, 1, 20, 10, 'P', -1, 0, 20, 20, 5, 0, 0, nullptr, 1, 20, 1, 1, 1, 1, &r), 0);
}

TEST(OptionValue, EuropeanStyleUsesTheClosedFormWithNote69) {
  OptionResult r{};
  const double v = engine('E', 'B', 'P', 100, 110, 365, 30, 5, 0, 20, &r);
  EXPECT_NEAR(v, reference::bsm(false, 100, 110, 1, 0.3, 0.05, 0).value, 3e-3);
  EXPECT_EQ(r.note, 69);
}

TEST(OptionValue, ForwardStyle) {
  OptionResult r{};
  // ln(1.05) continuous over a year is 5 % annual: 100 * 1.05 - 100.
  EXPECT_NEAR(OptionValue('F', 'B', 15, 1, 365, 100, 'C', 100, 0, 0, 20, 5, 0, 0, nullptr, 1, 20, 9, 9, 9, 9, &r), 5,
              1e-12);
  EXPECT_EQ(r.delta, 1);
  const DividendRecord d[1] = {{182, 2.0}};
  EXPECT_NEAR(quendar::ForwardLessStrike(100, 1, d, 100, 365, 0, 5),
              (100 - 2 * std::pow(1.05, -182.0 / 365)) * 1.05 - 100, 1e-12);
}

TEST(DividendPresentValue, OnlyDividendsInTheOptionsLifeCount) {
  EXPECT_NEAR(quendar::DividendPresentValue(100, 2, 0, 365, 0.05), 2 * std::exp(-100 * 0.05 / 365), 1e-15);
  EXPECT_NEAR(quendar::DividendPresentValue(365, -1, 0, 365, 0.05), -std::exp(-0.05), 1e-15);  // negative counts
  EXPECT_EQ(quendar::DividendPresentValue(0, 2, -10, 365, 0.05), 0.0);   // day 0 is no dividend
  EXPECT_EQ(quendar::DividendPresentValue(100, 0, 0, 365, 0.05), 0.0);
  EXPECT_EQ(quendar::DividendPresentValue(50, 2, 50, 365, 0.05), 0.0);   // on the value day
  EXPECT_EQ(quendar::DividendPresentValue(366, 2, 0, 365, 0.05), 0.0);   // after expiry
}

TEST(IntrinsicAndUnderlyingValue, ValuesDeltasAndUntouchedSlots) {
  OptionResult r{9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(quendar::IntrinsicValue(100, 90, 'P', &r), 10);
  EXPECT_EQ(r.delta, -1);
  EXPECT_EQ(r.gamma, 0);
  EXPECT_EQ(r.note, 32);
  EXPECT_EQ(r.reserved, 9);
  EXPECT_EQ(r.implied_volatility, 9);
  EXPECT_EQ(quendar::IntrinsicValue(100, 110, 'P', &r), 0);
  EXPECT_EQ(r.delta, 0);
  EXPECT_EQ(quendar::IntrinsicValue(100, 110, 'W', &r), 10);
  EXPECT_EQ(r.delta, 1);
  EXPECT_EQ(quendar::IntrinsicValue(100, 100, 'C', &r), 0);
  EXPECT_EQ(r.delta, 0);

  r = OptionResult{9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(quendar::UnderlyingValue(42, 'C', &r), 42);
  EXPECT_EQ(r.delta, 1);
  EXPECT_EQ(r.implied_volatility, 0);
  EXPECT_EQ(r.note, 32);
  EXPECT_EQ(quendar::UnderlyingValue(42, 'P', &r), 0);
  EXPECT_EQ(r.delta, 0);
}

TEST(AmericanOptionValue, IsTheEngineWithStyleA) {
  OptionResult r{};
  const double v = quendar::AmericanOptionValue('B', 15, 0, 200, 100, 'P', 95, 0, 0, 30, 6, 0, 1, 28, 1, 1, 1, 1, &r);
  EXPECT_NEAR(v, reference::crr(true, 95, 100, 200, 0.3, 0.06, 0, 30, ones(30)).value, 1e-11);
  EXPECT_EQ(r.value, v);
}

// A call with dividends: the larger of the call to expiry on the spot less
// every dividend's present value and the call expiring on the latest dividend
// day, on the spot less the dividends listed before that one.
TEST(OptionValue, DividendExerciseAlternative) {
  const double r = 0.05;
  for (double amount : {10.0, 0.5}) {
    // The day-300 record is the latest; of the others only the one listed before it
    // counts for the early alternative (the day-200 one is listed after it).
    const DividendRecord d[3] = {{100, 0.5}, {300, amount}, {200, 0.5}};
    OptionResult res{};
    const double v = OptionValue('A', 'A', 15, 0, 365, 95, 'C', 100, 0, 0, 25, 5, 0, 3, d, 1, 0, 1, 1, 1, 1, &res);
    const double pv = 0.5 * std::exp(-100 * r / 365) + amount * std::exp(-300 * r / 365) + 0.5 * std::exp(-200 * r / 365);
    const double hold = reference::bsm(true, 100 - pv, 95, 1, 0.25, r, 0).value;
    const double early = reference::bsm(true, 100 - 0.5 * std::exp(-100 * r / 365), 95, 300.0 / 365, 0.25, r, 0).value;
    // By the exact normal distribution: 8.478 against 13.397 for the large dividend, 14.037 against 13.397 for the small.
    EXPECT_NEAR(v, std::max(hold, early), 2e-3);
    EXPECT_EQ(res.note, amount > 1 ? 39 : 32);
  }
  // A European option ignores the alternative; a put never takes it.
  const DividendRecord big[1] = {{300, 10.0}};
  OptionResult res{};
  OptionValue('E', 'A', 15, 0, 365, 95, 'C', 100, 0, 0, 25, 5, 0, 1, big, 1, 0, 1, 1, 1, 1, &res);
  EXPECT_EQ(res.note, 69);
  OptionValue('A', 'A', 15, 0, 365, 95, 'P', 100, 0, 0, 25, 5, 0, 1, big, 1, 0, 1, 1, 1, 1, &res);
  EXPECT_NE(res.note, 39);
}

TEST(OptionValue, TreePathPlacesDividendsOnThePriceFactors) {
  // Dividends of 3 on day 100 and 2 on day 250 over 365 days and 40 layers:
  // layer k lies (k - 2) * 365 / 38 days after the value day.
  const DividendRecord d[2] = {{100, 3.0}, {250, 2.0}};
  std::vector<double> f(41, 1.0);
  f[static_cast<int>(100 * 38.0 / 365) + 2] *= 1 - 3.0 / 100;
  f[static_cast<int>(250 * 38.0 / 365) + 2] *= 1 - 2.0 / 100;
  for (int i = 1; i <= 39; ++i) f[i] *= f[i - 1];
  OptionResult r{};
  for (char type : {'C', 'P'}) {
    const double v = OptionValue('A', 'B', 15, 0, 365, 100, type, 100, 0, 0, 25, 5, 0, 2, d, 1, 38, 1, 1, 1, 1, &r);
    EXPECT_NEAR(v, reference::crr(type == 'P', 100, 100, 365, 0.25, 0.05, 0, 40, f).value, 1e-11) << type;
  }
}

TEST(GenOption, OddInputsEndWithoutCrashing) {
  const double inf = INFINITY, nan = NAN;
  const double inputs[][6] = {
      // spot, strike, term, volatility, rate, market price
      {nan, 100, 1, 0.2, 0.05, 5},  {inf, 100, 1, 0.2, 0.05, 5}, {100, inf, 1, 0.2, 0.05, 5},
      {100, 100, 1e300, 0.2, 0.05, 5}, {100, 100, 1, 1e300, 0.05, 5}, {100, 100, 1, nan, 0.05, 5},
      {100, 100, 1, 0.2, inf, 5},   {100, 100, 1, 0.2, -50, 5},  {100, 100, 1, 0.2, 0.05, inf},
      {100, 100, 1, 0.2, 0.05, nan}, {100, 100, nan, 0.2, 0.05, 5}, {1e-300, 1e300, 1, 0.2, 0.05, 1e-300},
  };
  for (const auto &in : inputs)
    for (const char *method : {"A", "B", "C"})
      for (const char *type : {"C", "P"}) {
        double out[6];
        quendar::GenOption(1, type, "A", method, in[0], in[1], in[2], in[3], in[4], 0, in[5], 32767, out);
        // Reaching here is the check; a result, when finite, is never negative.
        if (std::isfinite(out[0])) {
          EXPECT_GE(out[0], 0.0);
        }
      }
}

TEST(MaskFpuExceptions, MasksAllSixExceptions) {
  const uint32_t before = quendar::fpu_control_word(0, 0);
  const uint32_t word = quendar::MaskFpuExceptions();
  EXPECT_EQ(word & quendar::fpu_exception_masks, quendar::fpu_exception_masks);
  EXPECT_EQ(quendar::fpu_control_word(0, 0), word);
  quendar::fpu_control_word(before, quendar::fpu_exception_masks);
  EXPECT_EQ(quendar::fpu_control_word(0, 0), before);
}

}  // namespace
