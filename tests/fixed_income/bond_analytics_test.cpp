// Durations, convexity, moments and the batch analytics, checked against the
// textbook sums over hand-listed flows, the closed-form Macaulay duration of a
// bond on a coupon date, and derivatives of the closed-form price.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fixed_income/bond_analytics.h"
#include "fixed_income/bond_price.h"
#include "quendar.h"

namespace {

struct Flow {
  double periods;  // time from settlement in coupon periods
  double amount;   // per 100 of face value
};

// Textbook measures of a list of flows at the periodic yield y = yield/f:
// PV = sum A (1+y)^-t, Macaulay = sum (t/f) PV / P in years, modified =
// Macaulay / (1+y), convexity = (1/P) d2P/dyield2 = sum t(t+1) PV / ((1+y)^2 f^2 P).
struct Textbook {
  double price, macaulay, modified, convexity;
};

Textbook textbook(const std::vector<Flow> &flows, double f, double yield) {
  const double v = 1 + yield / f;
  double p = 0, years_weighted = 0, second = 0;
  for (const Flow &fl : flows) {
    const double pv = fl.amount * std::pow(v, -fl.periods);
    p += pv;
    years_weighted += fl.periods / f * pv;
    second += fl.periods * (fl.periods + 1) * pv;
  }
  const double mac = years_weighted / p;
  return {p, mac, mac / v, second / (v * v * f * f) / p};
}

void expect_rel(double got, double want, double rel, const char *what) {
  EXPECT_NEAR(got, want, rel * std::fabs(want)) << what;
}

struct ListedCase {
  const char *name;
  double t, frac;
  int16_t ex, f;
  double coupon, yield;
  std::vector<Flow> flows;  // written out by hand from the schedule rules
};

const std::vector<ListedCase> &listed_cases() {
  static const std::vector<ListedCase> cases = {
      // T = 5, frac 0.5, semi-annual 6 %: coupons of 3 at 0.5 .. 9.5, redemption at 10.5.
      {"five years", 5, 0.5, 0, 2, 0.06, 0.08,
       {{0.5, 3}, {1.5, 3}, {2.5, 3}, {3.5, 3}, {4.5, 3}, {5.5, 3}, {6.5, 3}, {7.5, 3}, {8.5, 3},
        {9.5, 3}, {10.5, 103}}},
      // The same bond ex-interest: the coupon at 0.5 is dropped.
      {"five years ex-interest", 5, 0.5, 1, 2, 0.06, 0.08,
       {{1.5, 3}, {2.5, 3}, {3.5, 3}, {4.5, 3}, {5.5, 3}, {6.5, 3}, {7.5, 3}, {8.5, 3}, {9.5, 3},
        {10.5, 103}}},
      // T = 2.25, frequency 2: n = 4.5, coupons at frac + 0..4, the last flow half a period later.
      {"fractional periods", 2.25, 0.3, 0, 2, 0.05, 0.04,
       {{0.3, 2.5}, {1.3, 2.5}, {2.3, 2.5}, {3.3, 2.5}, {4.3, 2.5}, {4.8, 102.5}}},
      // 0 < n < 1: a coupon at frac and redemption plus coupon half a period later.
      {"under one period", 0.25, 0.6, 0, 2, 0.08, 0.05, {{0.6, 4}, {1.1, 104}}},
      // Quarterly, negative yield: v^t is used as it stands.
      {"negative yield", 1, 0.9, 0, 4, 0.04, -0.02,
       {{0.9, 1}, {1.9, 1}, {2.9, 1}, {3.9, 1}, {4.9, 101}}},
      // T = 0: one flow of redemption plus coupon, or redemption alone when ex-interest.
      {"last coupon", 0, 0.4, 0, 2, 0.06, 0.05, {{0.4, 103}}},
      {"last coupon ex-interest", 0, 0.4, 1, 2, 0.06, 0.05, {{0.4, 100}}},
      // Negative T is not priced at par: the single-flow case.
      {"negative term", -0.5, 0.7, 0, 1, 0.06, 0.05, {{0.7, 106}}},
      // exInterest of 2 counts as ex-interest.
      {"ex-interest flag 2", 1, 0.5, 2, 1, 0.1, 0.1, {{1.5, 110}}},
  };
  return cases;
}

TEST(BondAnalytics, MatchTextbookSumsOverTheSameFlows) {
  for (const ListedCase &c : listed_cases()) {
    const Textbook want = textbook(c.flows, c.f, c.yield);
    expect_rel(BondMacDur(c.t, c.frac, c.ex, c.f, c.coupon, c.yield), want.macaulay, 1e-13, c.name);
    expect_rel(BondModDur(c.t, c.frac, c.ex, c.f, c.coupon, c.yield), want.modified, 1e-13, c.name);
    expect_rel(BondConvex(c.t, c.frac, c.ex, c.f, c.coupon, c.yield), want.convexity, 1e-13, c.name);
  }
}

TEST(BondAnalytics, FiveYearBondOfTheWorkedExample) {
  // Semi-annual 6 % at 8 %, half a period to the next coupon: about 93.0, 4.47, 4.30 and 22.6.
  EXPECT_NEAR(BondMacDur(5, 0.5, 0, 2, 0.06, 0.08), 4.47, 0.005);
  EXPECT_NEAR(BondModDur(5, 0.5, 0, 2, 0.06, 0.08), 4.30, 0.005);
  EXPECT_NEAR(BondConvex(5, 0.5, 0, 2, 0.06, 0.08), 22.6, 0.05);
  EXPECT_NEAR(BondModDur(5, 0.5, 0, 2, 0.06, 0.08), BondMacDur(5, 0.5, 0, 2, 0.06, 0.08) / 1.04, 1e-13);
}

TEST(BondAnalytics, MacaulayClosedFormOnACouponDate) {
  // frac = 1 puts N = n + 1 whole periods of flows at 1..N. Closed form in periods:
  // D = (1+y)/y - (1 + y + N(c - y)) / (c((1+y)^N - 1) + y), with c, y periodic.
  struct Case {
    double t;
    int16_t f;
    double coupon, yield;
  } cases[] = {{5, 2, 0.06, 0.08}, {10, 1, 0.05, 0.05}, {3, 4, 0.02, 0.09}, {29.5, 2, 0.07, 0.03}};
  for (const Case &k : cases) {
    const double n_flows = k.f * k.t + 1, c = k.coupon / k.f, y = k.yield / k.f;
    const double periods =
        (1 + y) / y - (1 + y + n_flows * (c - y)) / (c * (std::pow(1 + y, n_flows) - 1) + y);
    expect_rel(BondMacDur(k.t, 1.0, 0, k.f, k.coupon, k.yield), periods / k.f, 1e-12, "closed form");
  }
}

TEST(BondAnalytics, ModifiedDurationAndConvexityAreDerivativesOfThePrice) {
  // For whole n the closed-form price has the same flows: ModDur = -P'/P and Convex = P''/P
  // with respect to the annual yield, here by fourth-order central differences of step h.
  struct Case {
    double t, frac;
    int16_t ex, f;
    double coupon, yield;
  } cases[] = {{5, 0.5, 0, 2, 0.06, 0.08}, {5, 0.5, 1, 2, 0.06, 0.08}, {7, 0.2, 0, 12, 0.04, 0.05},
               {2, 0.9, 0, 1, 0.1, 0.02}, {20, 0.35, 1, 4, 0.08, 0.11}};
  const double h = 1e-3;
  for (const Case &k : cases) {
    auto price = [&](double shift) { return quendar::BondPrice(k.t, k.frac, k.ex, k.f, k.coupon, k.yield + shift); };
    const double p = price(0), up = price(h), down = price(-h), up2 = price(2 * h), down2 = price(-2 * h);
    const double first = (-up2 + 8 * up - 8 * down + down2) / (12 * h);
    const double second = (-up2 + 16 * up - 30 * p + 16 * down - down2) / (12 * h * h);
    expect_rel(BondModDur(k.t, k.frac, k.ex, k.f, k.coupon, k.yield), -first / p, 1e-8, "modified duration");
    expect_rel(BondConvex(k.t, k.frac, k.ex, k.f, k.coupon, k.yield), second / p, 1e-6, "convexity");
  }
}

TEST(BondAnalytics, ZeroCouponAndSingleFlowDurations) {
  // A zero-coupon bond with whole n: one flow at n + frac, so MacDur = T + frac/f.
  EXPECT_NEAR(BondMacDur(4, 0.25, 0, 2, 0.0, 0.07), 4 + 0.25 / 2, 1e-13);
  EXPECT_NEAR(BondModDur(4, 0.25, 0, 2, 0.0, 0.07), (4 + 0.25 / 2) / 1.035, 1e-13);
  // n <= 0: MacDur = frac/f whatever coupon and exInterest are.
  for (int16_t ex : {0, 1})
    for (double coupon : {0.0, 0.05, 0.12}) EXPECT_DOUBLE_EQ(BondMacDur(0, 0.6, ex, 4, coupon, 0.05), 0.15);
}

TEST(BondAnalytics, FrequencyOrVBelowTheLimitGivesZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int16_t f;
    double yield;
  } cases[] = {{0, 0.05}, {-1, 0.05}, {-32768, 0.05}, {2, -2.0}, {2, -3.0}, {1, -1.5}, {2, nan}};
  for (const Case &k : cases) {
    EXPECT_EQ(BondMacDur(5, 0.5, 0, k.f, 0.06, k.yield), 0.0);
    EXPECT_EQ(BondModDur(5, 0.5, 0, k.f, 0.06, k.yield), 0.0);
    EXPECT_EQ(BondConvex(5, 0.5, 0, k.f, 0.06, k.yield), 0.0);
    EXPECT_EQ(BondMPower(5, 0.5, 0, k.f, 0.06, k.yield, 2, 3.0), 0.0);
  }
  // Just above v = 0 the flows are still summed.
  EXPECT_GT(BondMacDur(1, 0.5, 0, 2, 0.06, -1.9), 0.0);
}

TEST(BondAnalytics, FlowCountBeyondAMillionGivesZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double t : {500000.5, 1e9, 1e300, inf, -inf, nan}) {
    EXPECT_EQ(BondMacDur(t, 0.5, 0, 2, 0.06, 0.05), 0.0) << t;
    EXPECT_EQ(BondModDur(t, 0.5, 0, 2, 0.06, 0.05), 0.0) << t;
    EXPECT_EQ(BondConvex(t, 0.5, 0, 2, 0.06, 0.05), 0.0) << t;
    EXPECT_EQ(BondMPower(t, 0.5, 0, 2, 0.06, 0.05, 1, 1.0), 0.0) << t;
  }
  // Exactly a million periods is still summed: a zero coupon at zero yield has
  // its one weight at n + frac, so MacDur = T + frac/f.
  EXPECT_DOUBLE_EQ(BondMacDur(500000, 0.5, 0, 2, 0.0, 0.0), 500000.25);
}

TEST(BondMPower, MomentsAboutTheHorizon) {
  // T = 2.25, f = 2 cuts to 4 whole periods: coupons at frac + 0..3, redemption at frac + 4.
  const std::vector<Flow> cut = {{0.3, 2.5}, {1.3, 2.5}, {2.3, 2.5}, {3.3, 2.5}, {4.3, 102.5}};
  const double v = 1.02, f = 2;
  // Horizon 2.3 years: H = trunc(4.6) = 4 periods.
  const double h = 4;
  double p = 0, m1 = 0, m2 = 0, m3 = 0;
  for (const Flow &fl : cut) {
    const double pv = fl.amount * std::pow(v, -fl.periods);
    p += pv;
    m1 += pv * (h - fl.periods);
    m2 += pv * (h - fl.periods) * (h - fl.periods);
    m3 += pv * (h - fl.periods) * (h - fl.periods) * (h - fl.periods);
  }
  EXPECT_NEAR(BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 0, 2.3), 1.0, 1e-15);
  EXPECT_NEAR(BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 1, 2.3), m1 / p / f, 1e-13);
  EXPECT_NEAR(BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 2, 2.3), m2 / p / (f * f), 1e-13);
  EXPECT_NEAR(BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 3, 2.3), m3 / p / (f * f * f), 1e-13);
  // k = 1 is H/f less the Macaulay duration of the cut schedule (the flows of T = 2).
  EXPECT_NEAR(BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 1, 2.3), 2.0 - BondMacDur(2.0, 0.3, 0, 2, 0.05, 0.04),
              1e-13);
  // A horizon of 2.4 years is 4.8 periods, also cut to 4.
  EXPECT_DOUBLE_EQ(BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 2, 2.4), BondMPower(2.25, 0.3, 0, 2, 0.05, 0.04, 2, 2.3));
}

TEST(BondMPower, SingleFlowAndExInterest) {
  // m = trunc(0.8) = 0: one flow at frac, 100 when ex-interest; k = 2 about H = trunc(2*1.5) = 3.
  EXPECT_NEAR(BondMPower(0.4, 0.25, 1, 2, 0.06, 0.05, 2, 1.5), (3 - 0.25) * (3 - 0.25) / 4, 1e-13);
  // Ex-interest with two whole periods: the coupon at frac is dropped, leaving 3 at 1 + frac
  // and 103 at 2 + frac; k = 1 about H = 2 periods.
  const double v = 1.025, frac = 0.5;
  const double a = 3 * std::pow(v, -(1 + frac)), b = 103 * std::pow(v, -(2 + frac));
  const double want = (a * (2 - (1 + frac)) + b * (2 - (2 + frac))) / (a + b) / 2;
  EXPECT_NEAR(BondMPower(1, frac, 1, 2, 0.06, 0.05, 1, 1.0), want, 1e-14);
  EXPECT_EQ(BondMPower(1, frac, 1, 2, 0.06, 0.05, 1, std::numeric_limits<double>::infinity()), 0.0);
}

// ---- vbBond ----

TEST(VbBond, RowsEqualTheSingleBondExports) {
  // Whole n, integer frequencies, positive yields: price equals the closed form,
  // duration and convexity the single-bond exports.
  struct Row {
    double t, frac, ex, f, coupon, yield;
  } rows[] = {{5, 0.5, 0, 2, 0.06, 0.08}, {5, 0.5, 1, 2, 0.06, 0.08}, {10, 0.1, 0, 1, 0.04, 0.03},
              {3, 0.75, 0, 12, 0.05, 0.06}, {7.5, 0.3, 1, 4, 0.09, 0.12}};
  const int n = sizeof rows / sizeof rows[0];
  std::vector<double> in, out(3 * n, -1.0);
  for (const Row &r : rows) in.insert(in.end(), {r.t, r.frac, r.ex, r.f, r.coupon, r.yield});
  const std::vector<double> in_before = in;
  EXPECT_EQ(vbBond(in.data(), out.data(), static_cast<int16_t>(n)), 0);
  EXPECT_EQ(in, in_before);
  for (int b = 0; b < n; ++b) {
    const Row &r = rows[b];
    const auto ex = static_cast<int16_t>(r.ex), f = static_cast<int16_t>(r.f);
    expect_rel(out[3 * b], BondPrice(r.t, r.frac, ex, f, r.coupon, r.yield), 1e-12, "price");
    expect_rel(out[3 * b + 1], BondModDur(r.t, r.frac, ex, f, r.coupon, r.yield), 1e-14, "duration");
    expect_rel(out[3 * b + 2], BondConvex(r.t, r.frac, ex, f, r.coupon, r.yield), 1e-14, "convexity");
  }
}

TEST(VbBond, LastCouponRowPaysRedemptionAndCouponEvenWhenExInterest) {
  // T = 0, ex-interest, semi-annual 6 % at 5 %: the row prices (100 + 3)/v^frac, while the
  // modified duration of one flow is frac/(f v) either way.
  const double in[6] = {0, 0.4, 1, 2, 0.06, 0.05};
  double out[3];
  vbBond(in, out, 1);
  EXPECT_NEAR(out[0], 103 / std::pow(1.025, 0.4), 1e-12);
  EXPECT_NEAR(out[1], 0.4 / (2 * 1.025), 1e-15);
  EXPECT_NEAR(out[1], BondModDur(0, 0.4, 1, 2, 0.06, 0.05), 1e-15);
  // One flow at t: convexity t(t+1)/(v^2 f^2).
  EXPECT_NEAR(out[2], 0.4 * 1.4 / (1.025 * 1.025 * 4), 1e-15);
}

TEST(VbBond, FractionalFrequencyIsUsedAsItStands) {
  // Frequency 2.5, T = 2: n = 5, coupons of 100*0.05/2.5 = 2 at frac + 0..4, 102 at frac + 5.
  const double in[6] = {2, 0.2, 0, 2.5, 0.05, 0.06};
  const std::vector<Flow> flows = {{0.2, 2}, {1.2, 2}, {2.2, 2}, {3.2, 2}, {4.2, 2}, {5.2, 102}};
  const Textbook want = textbook(flows, 2.5, 0.06);
  double out[3];
  vbBond(in, out, 1);
  expect_rel(out[0], want.price, 1e-14, "price");
  expect_rel(out[1], want.modified, 1e-13, "duration");
  expect_rel(out[2], want.convexity, 1e-13, "convexity");
}

TEST(VbBond, RejectedRowsAreZeroAndOthersUnaffected) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double good[6] = {5, 0.5, 0, 2, 0.06, 0.08};
  double alone[3];
  vbBond(good, alone, 1);
  const double bad_rows[][6] = {
      {5, 0.5, 0, 0.0, 0.06, 0.08},    // frequency 0
      {5, 0.5, 0, -2, 0.06, 0.08},     // negative frequency
      {5, 0.5, 0, nan, 0.06, 0.08},    // frequency not a number
      {5, 0.5, 0, 2.5, 0.06, -2.5},    // v = 0
      {5, 0.5, 0, 2, 0.06, -3.0},      // v < 0
      {600000, 0.5, 0, 2, 0.06, 0.08}, // 1.2 million periods
      {nan, 0.5, 0, 2, 0.06, 0.08},    // flow count not finite
  };
  for (const auto &bad : bad_rows) {
    std::vector<double> in(good, good + 6);
    in.insert(in.end(), bad, bad + 6);
    in.insert(in.end(), good, good + 6);
    std::vector<double> out(9, -1.0);
    EXPECT_EQ(vbBond(in.data(), out.data(), 3), 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(out[i], alone[i]);
      EXPECT_EQ(out[3 + i], 0.0);
      EXPECT_EQ(out[6 + i], alone[i]);
    }
  }
}

TEST(VbBond, NoRowsOrNoArraysWriteNothing) {
  const double in[6] = {5, 0.5, 0, 2, 0.06, 0.08};
  double out[3] = {-1, -1, -1};
  for (int16_t count : {0, -1, -32768}) EXPECT_EQ(vbBond(in, out, count), 0);
  EXPECT_EQ(vbBond(nullptr, out, 1), 0);
  EXPECT_EQ(vbBond(in, nullptr, 1), 0);
  for (double o : out) EXPECT_EQ(o, -1.0);
}

}  // namespace
