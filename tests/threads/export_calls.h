// A table of export calls across the library's areas, each with inputs of its
// own made afresh on every run (some exports rewrite their inputs), returning
// everything the call gives back: its result and every slot it writes.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "quendar.h"

namespace threads_test {

using Outputs = std::vector<double>;

// One entry of the table. The test runs each entry once alone to get its reference, then again
// from eight threads, and compares the two results by bits. So a run may not depend on earlier
// runs, on uninitialized memory or on which random value is drawn next. The name appears only in
// the failure message.
struct ExportCall {
  const char *name;
  // A plain function pointer, so an entry is a function or a lambda without captures and can carry
  // no state from one run to the next.
  Outputs (*run)();
};

// Inputs shared by several calls, made the same way on every run.
inline std::vector<double> series(int count, double start, double drift, double swing) {
  // Prices stay above zero for a positive start, because each is start times an exponential. At i
  // = 0 the exponent is 0, so p[0] is start itself.
  std::vector<double> p(count);
  for (int i = 0; i < count; ++i) p[i] = start * std::exp(drift * i + swing * std::sin(0.37 * i) * std::cos(0.011 * i));
  return p;
}

inline std::vector<double> days(int count, double first) {
  std::vector<double> d(count);
  for (int i = 0; i < count; ++i) d[i] = first + i;
  return d;
}

// Means 0.05 + 0.01 i of six assets, then their covariance: variances
// 0.02 + 0.01 i, covariances 0.004.
inline std::vector<double> six_assets() {
  const int n = 6;
  // The vector ends with 6 + 36 = 42 values: mean i at index i, covariance (i, j) at 6 + 6 i + j.
  // For example, the variance of asset 2 is at index 20 and equals 0.04.
  std::vector<double> a;
  for (int i = 0; i < n; ++i) a.push_back(0.05 + 0.01 * i);
  // The matrix is 0.004 in every cell plus 0.016 + 0.01 i on the diagonal, hence positive
  // definite. Raising the covariances or lowering the variances can lose that property.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a.push_back(i == j ? 0.02 + 0.01 * i : 0.004);
  return a;
}

// A symmetric positive definite 4 x 4 matrix as 1-based row tables.
struct RowTable {
  // rows owns the numbers and table holds pointers into it, so the two must stay together: a
  // copied RowTable would have a table that still points into the source's rows.
  std::vector<std::vector<double>> rows;
  std::vector<double *> table;
  // Row 0 and column 0 are padding for the 1-based indices: they stay 0.0, and table[0] stays
  // null.
  explicit RowTable(int n) : rows(n + 1, std::vector<double>(n + 1, 0.0)), table(n + 1, nullptr) {
    for (int i = 1; i <= n; ++i) {
      // For n = 4 the diagonal is 5, 6, 7, 8 and the largest other element is 1/3, at (1, 2). Each
      // diagonal element exceeds the sum of the rest of its row, which with the symmetry makes the
      // matrix positive definite.
      for (int j = 1; j <= n; ++j) rows[i][j] = i == j ? 4.0 + i : 1.0 / (i + j);
      table[i] = rows[i].data();
    }
  }
  // Appends n x n values row by row and leaves out the padding, so a 4 x 4 table adds 16.
  void append_to(Outputs &out) const {
    for (size_t i = 1; i < rows.size(); ++i)
      for (size_t j = 1; j < rows.size(); ++j) out.push_back(rows[i][j]);
  }
};

// The six assets' weights for the target mean 0.075 and their variance, then
// their minimum-variance weights, by one family of weight exports.
template <class Weights, class Variance, class Minimum>
Outputs target_and_minimum(Weights weights, Variance variance, Minimum minimum) {
  std::vector<double> a = six_assets();
  // The target mean goes in at index 42, right behind the covariances.
  a.push_back(0.075);
  double w1[6], w2[6];
  // The three calls share one buffer and run from left to right. If one of them changes a, the
  // next sees that change in the same way on every run, so the order belongs to the expected
  // result.
  const double s1 = weights(a.data(), w1, 6), v = variance(a.data(), 6), s2 = minimum(a.data(), w2, 6);
  Outputs o{s1, v, s2};
  o.insert(o.end(), w1, w1 + 6);
  o.insert(o.end(), w2, w2 + 6);
  return o;
}

// Unlike the other inputs, these two arrays are shared by all threads and not rebuilt for each
// run, which works because they are const.
inline const double forward_times[5] = {0, 1, 2, 5, 10};
inline const double forward_rates[5] = {0.03, 0.035, 0.045, 0.05, 0.052};

// Discount factors e^(-0.05 t) at t = 0, 0.5, ..., 3.
inline void discount_curve(double *t, double *d) {
  // Both buffers must hold seven doubles. The first factor is exactly 1 and the last is e^(-0.15),
  // about 0.8607.
  for (int i = 0; i < 7; ++i) {
    t[i] = 0.5 * i;
    d[i] = std::exp(-0.05 * t[i]);
  }
}

// The result comes first and the six slots follow, so out[1] is element 2. The test of the option
// slots reads delta there and expects seven elements, so this order must stay.
inline Outputs gen_option_closed_form() {
  double out[6];
  const double v = ::GenOption(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0, 10, 0, out);
  return {v, out[0], out[1], out[2], out[3], out[4], out[5]};
}

// The test takes the number of calls from the array's size, so a new entry is picked up without
// further changes.
inline const ExportCall export_calls[] = {
    {"GenOption closed form", gen_option_closed_form},
    {"GenOption tree",
     [] {
       double out[6];
       const double v = ::GenOption(1, "P", "A", "B", 100, 110, 0.5, 0.3, 0.04, 0.01, 0, 100, out);
       return Outputs{v, out[0], out[1], out[2], out[3], out[4], out[5]};
     }},
    {"CapValue", [] { return Outputs{::CapValue(5, forward_times, forward_rates, 4, 0.04, 0.2, 10)}; }},
    {"FloorValue", [] { return Outputs{::FloorValue(5, forward_times, forward_rates, 4, 0.05, 0.2, 10)}; }},
    {"DiscFloorValue",
     [] {
       double t[7], d[7];
       discount_curve(t, d);
       return Outputs{::DiscFloorValue(7, t, d, 2, 0.06, 0.2, 3)};
     }},
    {"SwapValue", [] { return Outputs{::SwapValue(5, forward_times, forward_rates, 4, 0.045, 10)}; }},
    {"DiscSwapValue",
     [] {
       double t[7], d[7];
       discount_curve(t, d);
       return Outputs{::DiscSwapValue(7, t, d, 2, 0.05, 3)};
     }},
    {"bond price, yield, durations",
     [] {
       // The computed price is fed back into BondIY, so the second value also depends on the first
       // call's result.
       const double p = ::BondPrice(9.5, 0.3, 0, 2, 0.06, 0.055);
       return Outputs{p, ::BondIY(p, 9.5, 0.3, 0, 2, 0.06), ::BondMacDur(9.5, 0.3, 0, 2, 0.06, 0.055),
                      ::BondConvex(9.5, 0.3, 0, 2, 0.06, 0.055), ::BondBPV(9.5, 0.3, 0, 2, 0.06, 0.055),
                      ::BondMPower(9.5, 0.3, 0, 2, 0.06, 0.055, 3, 2.0)};
     }},
    {"date-driven bond",
     [] {
       const double clean = ::BondAustTreasuryPrice(40252, 42323, 0.06, 0.055, 0, 7, 2, 1);
       return Outputs{clean, ::BondAustTreasuryIY(40252, 42323, 0.06, clean, 0, 7, 2, 1),
                      ::BondAustTreasuryModDuration(40252, 42323, 0.06, 0.055, 0, 7, 2, 1),
                      ::CouponReinvestmentSum(40252, 42323, 41000, 0.06, 0.04, 2, 7)};
     }},
    {"vbBond",
     [] {
       // Three bonds of six values each, row by row, in the argument order of BondPrice above; out
       // takes three values per bond.
       const double rows[18] = {9.5, 0.3, 0, 2, 0.06, 0.055, 2, 0.5, 1, 4, 0.08, 0.07, 29, 1, 0, 1, 0.05, 0.045};
       double out[9];
       const double r = ::vbBond(rows, out, 3);
       Outputs o{r};
       o.insert(o.end(), out, out + 9);
       return o;
     }},
    {"BondIRR",
     [] {
       // Two bonds, column by column: T, frac, exInterest, frequency, coupon, yield, quantity.
       double a[15] = {2, 5, 9.5, 0.5, 0.3, 0, 0, 2, 4, 0.06, 0.07, 0.06, 0.065, 1, 2};
       // a holds a leading 2 and then seven pairs, 15 values. It is copied out after the call, so
       // whatever BondIRR leaves in it is compared too.
       const double y = ::BondIRR(a);
       Outputs o{y};
       o.insert(o.end(), a, a + 15);
       return o;
     }},
    {"par2zero and Par2Discount",
     [] {
       const double pt[4] = {1, 2, 5, 10}, pr[4] = {0.05, 0.055, 0.06, 0.062}, at[5] = {0.5, 1.5, 3, 7, 9.5};
       double z[4], d[5];
       const double s1 = ::par2zero(4, 2, pt, pr, z), s2 = ::Par2Discount(12, 4, 5, pt, pr, at, d);
       Outputs o{s1, s2};
       o.insert(o.end(), z, z + 4);
       o.insert(o.end(), d, d + 5);
       return o;
     }},
    {"zero-curve prices",
     [] {
       const double ct[5] = {0.5, 2, 5, 10, 20}, cz[5] = {0.04, 0.045, 0.05, 0.052, 0.053};
       return Outputs{::BondZero2Price(9.5, 0.3, 0.25, 0, 2, 0.06, 5, ct, cz, 1),
                      ::BondZero2PriceLinearInt(9.5, 0.3, 0, 2, 0.06, 5, ct, cz, 0),
                      ::BondZero2Par(9.5, 0.3, 0, 2, 5, ct, cz),
                      ::BondTreasuryZero2Price(40252, 42323, 0.06, 0.055, 0, 7, 2, 0, 0.5, 2, 5, ct, cz)};
     }},
    {"BondCoupon2Zero",
     [] {
       const int32_t mats[4] = {40678, 41043, 41958, 43784};
       const double coupons[4] = {0.05, 0.055, 0.06, 0.065}, yields[4] = {0.045, 0.05, 0.055, 0.06};
       // The -1 fill gives every slot a known value: one the call leaves alone compares equal on
       // each run, where uninitialized memory could differ.
       double z[4] = {-1, -1, -1, -1};
       const double r = ::BondCoupon2Zero(4, 40252, mats, coupons, yields, z, 0, 7, 2, 0, 1);
       return Outputs{r, z[0], z[1], z[2], z[3]};
     }},
    {"cash",
     [] {
       const double ct[4] = {0.5, 2, 5, 10}, cz[4] = {0.05, 0.05, 0.055, 0.06};
       const int16_t kinds[2] = {1, 1}, freqs[2] = {2, 4};
       const double notionals[2] = {1000, 500}, mats[2] = {42323, 43159}, coupons[2] = {0.06, 0.04};
       const double mults[2] = {0, 0}, fixed[2] = {5, 0};
       Outputs table(4 * 80, -1.0);
       const double sum = ::cash(2, 4, kinds, 41000, notionals, mats, freqs, coupons, mults, fixed, ct, cz,
                                 table.data(), 0);
       // Appended only after the call, since push_back may move the storage that table.data()
       // pointed to.
       table.push_back(sum);
       return table;
     }},
    {"no-short-sales weights", [] { return target_and_minimum(::vbWSSN, ::vbVSSN, ::WMVPSSN); }},
    {"growth weights",
     [] {
       const std::vector<double> a = six_assets();
       double w1[6], w2[6];
       const double s1 = ::WGrowthSSN(a.data(), w1, 6), s2 = ::WGrowthSSA(a.data(), w2, 6);
       Outputs o{s1, s2};
       o.insert(o.end(), w1, w1 + 6);
       o.insert(o.end(), w2, w2 + 6);
       return o;
     }},
    {"closed-form weights", [] { return target_and_minimum(::vbWSSA, ::vbVSSA, ::WMVPSSA); }},
    {"nearest-asset weights",
     [] {
       // Six attributes go with a count of 5, while w1 and w2 have exactly five slots.
       const double attributes[6] = {1, 2, 4, 7, 11, 5};
       double w1[5], w2[5];
       const double s1 = ::WNearestA(attributes, w1, 5, 1), s2 = ::WNearestN(attributes, w2, 5, 1);
       Outputs o{s1, s2};
       o.insert(o.end(), w1, w1 + 5);
       o.insert(o.end(), w2, w2 + 5);
       return o;
     }},
    {"covariance and correlation",
     [] {
       const int rows = 250, n = 8;
       std::vector<double> obs(rows * n);
       for (int t = 0; t < rows; ++t)
         for (int j = 0; j < n; ++j) obs[t * n + j] = std::sin(0.1 * t * (j + 1)) + 0.01 * t * j;
       // Observations are stored row by row: row 2, column 3 is at 2 * 8 + 3 = 19. The entry
       // returns 64 covariances, 64 correlations and the two results, 130 values.
       Outputs cov(n * n), cor(n * n);
       const double s1 = ::vbCovar(obs.data(), cov.data(), rows, n), s2 = ::vbCorrel(obs.data(), cor.data(), rows, n);
       cov.insert(cov.end(), cor.begin(), cor.end());
       cov.push_back(s1);
       cov.push_back(s2);
       return cov;
     }},
    {"regressions",
     [] {
       const int n = 200;
       std::vector<double> data(4 * n), x(n), y(n), xe = {0.5, 10, 150, 199.5};
       for (int i = 0; i < n; ++i) {
         const double r1 = std::sin(0.05 * i), r2 = std::cos(0.03 * i), r3 = 0.01 * i;
         data[n + i] = r1;
         data[2 * n + i] = r2;
         data[3 * n + i] = r3;
         // The first block of n values is the dependent variable, built from the three regressor
         // blocks behind it with weights 2, -1 and 0.5 plus a small ripple, so the fit is close
         // but not exact.
         data[i] = 2 * r1 - r2 + 0.5 * r3 + 0.01 * std::sin(1.3 * i);
         x[i] = i;
         y[i] = 1 + 0.02 * i - 0.0001 * i * i + 0.1 * std::sin(0.2 * i);
       }
       double coef[3], fit[4];
       const double s1 = ::LinearRegression(n, 3, data.data(), coef), s2 = ::PolyReg(n, 3, 4, x.data(), y.data(), xe.data(), fit);
       Outputs o{s1, s2, coef[0], coef[1], coef[2], fit[0], fit[1], fit[2], fit[3]};
       o.insert(o.end(), x.begin(), x.end());  // PolyReg leaves its abscissae scaled
       return o;
     }},
    {"moving averages and filter",
     [] {
       const std::vector<double> p = series(500, 100, 0.0005, 0.08), d = days(500, 36911);
       double r1[10], r2[10];
       const double s1 = ::TwoMA(500, 5, 20, d.data(), p.data(), 0.1, r1);
       const double s2 = ::FilterTrading(500, std::log(1.05), std::log(1.05), d.data(), p.data(), 0.1, r2);
       Outputs o{s1, s2};
       o.insert(o.end(), r1, r1 + 10);
       o.insert(o.end(), r2, r2 + 10);
       return o;
     }},
    {"MonthEndTrading",
     [] {
       const std::vector<double> p = series(500, 50, 0.0003, 0.05), d = days(500, 36911);
       Outputs r(71, -1.0);
       // The call finishes before push_back grows r, so the pointer it receives stays valid; its
       // result lands behind the 71 slots.
       r.push_back(::MonthEndTrading(500, 2, 3, d.data(), p.data(), 0.05, r.data()));
       return r;
     }},
    {"Vintrope",
     [] {
       const std::vector<double> p = series(500, 100, 0.001, 0.1), d = days(500, 0);
       Outputs r(6 + 500, -1.0);
       r.push_back(::Vintrope(500, 0.05, d.data(), p.data(), r.data()));
       return r;
     }},
    {"VintropeVariant",
     [] {
       // Doubling prices: whatever start the shared stream draws, it passes one step later.
       const double t[4] = {0, 7, 14, 21}, p[4] = {100, 200, 400, 800};
       // Only outputs that do not depend on the drawn start can be compared here, because other
       // threads move the shared stream between runs. Changing the prices above can break that.
       Outputs r(6 + 200, -1.0);
       r.push_back(::VintropeVariant(200, 4, 0.5, t, p, r.data()));
       return r;
     }},
    {"interpolation",
     [] {
       std::vector<double> xs(50), ys(50), xq(100);
       for (int i = 0; i < 50; ++i) {
         xs[i] = 0.5 * i + 0.01 * i * i;
         ys[i] = std::sin(xs[i]);
       }
       // The queries run from -1 to 38.6 while the knots run from 0 to 48.51, so the first three
       // (-1, -0.6, -0.2) lie below the first knot and the rest between knots.
       for (int i = 0; i < 100; ++i) xq[i] = -1 + 0.4 * i;
       Outputs lin(100), cub(100);
       const double s1 = ::LinInt(xs.data(), ys.data(), xq.data(), lin.data(), 50, 100);
       const double s2 = ::CubSpline(xs.data(), ys.data(), xq.data(), cub.data(), 50, 100, 0, 0);
       lin.insert(lin.end(), cub.begin(), cub.end());
       lin.push_back(s1);
       lin.push_back(s2);
       return lin;
     }},
    {"invert",
     [] {
       RowTable a(4), y(4);
       Outputs o{static_cast<double>(::invert(a.table.data(), y.table.data(), 4))};
       y.append_to(o);
       return o;
     }},
    {"jacobi and CharRoots",
     [] {
       RowTable a(4), v(4);
       double d[5] = {0, 0, 0, 0, 0};
       Outputs o{static_cast<double>(::jacobi(a.table.data(), 4, d, v.table.data()))};
       // d is 1-based like the tables, so d[0] is skipped.
       o.insert(o.end(), d + 1, d + 5);
       v.append_to(o);
       a.append_to(o);  // jacobi rewrites the strict upper triangle
       // A fresh matrix for CharRoots, because a no longer holds its starting values.
       const RowTable b(4);
       double in[16], out[20];
       // Packs the matrix column by column into a 0-based array: in[1] is row 2, column 1, which
       // is 1/3.
       for (int j = 0; j < 4; ++j)
         for (int i = 0; i < 4; ++i) in[j * 4 + i] = b.rows[i + 1][j + 1];
       o.push_back(::CharRoots(in, 4, out));
       o.insert(o.end(), out, out + 20);
       return o;
     }},
};

}  // namespace threads_test
