// The solver's units: chosen from the blocks of the problem, and the pivots and
// weights they give whatever the units of the caller's data.
#include "portfolio/lcp_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "portfolio/lcp_solver.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/no_short_sales_weights.h"
#include "portfolio/qp_reference.h"
#include "portfolio/test_folder.h"
#include "portfolio/weight_arrays.h"

namespace {

using quendar_test::Matrix;
using portfolio_test::Rows;
using portfolio_test::TestFolder;
using portfolio_test::Vec;
using quendar_test::Vector;

struct Units {
  explicit Units(int32_t N) : row(N), column(N), units{false, 0.0, row.v, column.v} {}
  Vector row, column;
  quendar::LcpUnits units;
};

TEST(LcpUnits, LargestMagnitudeOfEachBlock) {
  // SetupSSN's problem on daily data: Sigma (largest 9e-6) with c = 0, the two
  // budget rows (1), the mean rows (largest 0.10). All three magnitudes are taken
  // times 2^-17 / 9e-6, the factor that brings the asset block's down to the
  // power of two 2^-17.
  const Vec array = [] {
    Vec a = portfolio_test::mean_covariance({0.05, 0.10}, {{0.04e-4, -0.01e-4}, {-0.01e-4, 0.09e-4}});
    a.push_back(0.075);
    return a;
  }();
  Matrix M(6);
  Vector q(6);
  ASSERT_EQ(quendar::SetupSSN(2, array.data(), M.m, q.v), 1);
  Units u(6);
  quendar::choose_lcp_units(6, 2, M.m, q.v, u.units);
  const double s = std::ldexp(1.0, -17), common = s / 0.09e-4, budget = common * 1.0, mean = common * 0.10;
  EXPECT_TRUE(u.units.scaled);
  EXPECT_EQ(u.units.artificial, s);
  EXPECT_EQ(u.row.values(), (std::vector<double>{s, s, budget, budget, mean, mean}));
  EXPECT_EQ(u.column.values(), (std::vector<double>{1, 1, s / budget, s / budget, s / mean, s / mean}));
  EXPECT_EQ(quendar::lcp_variable_unit(u.units, 1, 5), mean);       // a w variable: its row's unit
  EXPECT_EQ(quendar::lcp_variable_unit(u.units, 2, 5), s / mean);   // a z variable: its column's
  EXPECT_EQ(quendar::lcp_variable_unit(u.units, 3, 0), s);          // the artificial variable: s
  // c counts in the asset block's magnitude: with q[1..2] = -(0.5, 3) the block's is 3, s = 2.
  q.v[1] = -0.5, q.v[2] = -3;
  quendar::choose_lcp_units(6, 2, M.m, q.v, u.units);
  EXPECT_EQ(u.units.artificial, 2.0);
  EXPECT_EQ(u.row.v[3], 2.0 / 3.0);
}

TEST(LcpUnits, WellScaledProblemsAreSolvedAsTheyStand) {
  // Every block's largest magnitude in [2^-5, 2): all units 1. One block outside
  // the band, however slightly, puts the whole problem in units.
  const struct {
    double sigma, mean;  // largest magnitudes of the asset block and of the mean rows
    bool scaled;
  } cases[] = {
      {0.09, 0.10, false},                            // annual data
      {0.03125, 0.03125, false},                      // both at the band's lower end, 2^-5
      {1.9999999999999998, 1.0, false},               // just inside its upper end
      {std::nextafter(0.03125, 0.0), 0.10, true},     // the asset block just below
      {2.0, 0.10, true},                              // at the upper end, outside
      {0.09, 0.02, true},                             // means of 2 %: the mean rows below
      {0.09e-4, 0.10, true},                          // daily covariances
  };
  for (const auto &c : cases) {
    Vec a = portfolio_test::mean_covariance({c.mean / 2, c.mean}, {{c.sigma / 2, 0.0}, {0.0, c.sigma}});
    a.push_back(0.75 * c.mean);
    Matrix M(6);
    Vector q(6);
    ASSERT_EQ(quendar::SetupSSN(2, a.data(), M.m, q.v), 1);
    Units u(6);
    quendar::choose_lcp_units(6, 2, M.m, q.v, u.units);
    EXPECT_EQ(u.units.scaled, c.scaled) << c.sigma << " " << c.mean;
    if (!c.scaled) {
      EXPECT_EQ(u.units.artificial, 1.0);
      EXPECT_EQ(u.row.values(), std::vector<double>(6, 1.0));
      EXPECT_EQ(u.column.values(), std::vector<double>(6, 1.0));
    }
  }
}

TEST(LcpUnits, BlocksAlreadyInUnitsZeroOrNotFiniteKeepOne) {
  const struct {
    std::vector<double> rows;  // 3 x 3, two assets and one constraint row
    bool scaled;
  } cases[] = {
      {{1, 0.5, -1, 0.5, -1, 1, 1, -1, 0}, false},   // largest magnitudes exactly 1
      {{0, 0, -1, 0, 0, -1, 1, 1, 0}, false},        // a zero asset block keeps 1
      {{0.5, 0, 0, 0, 0.25, 0, 0, 0, 0}, false},     // well scaled: 0.5, and a zero constraint row counts as 1
      {{0.01, 0, 0, 0, 0.005, 0, 0, 0, 0}, true},    // the block 0.01 is scaled
      {{1, NAN, -1, 0, 1, 1, 1, 1, 0}, false},       // a block that is not finite keeps 1
  };
  for (const auto &c : cases) {
    Matrix M(3, c.rows);
    Vector zero_q(3);
    Units u(3);
    quendar::choose_lcp_units(3, 2, M.m, zero_q.v, u.units);
    EXPECT_EQ(u.units.scaled, c.scaled) << c.rows[0];
    if (!c.scaled) {
      EXPECT_EQ(u.row.values(), (std::vector<double>{1, 1, 1}));
    }
  }
}

// The pivot rows of a run, in order, as the log's full dumps and the count of
// pivot records show them.
std::string pivots_of_run(const Vec &array, int32_t n) {
  TestFolder folder;
  std::vector<double> w(n);
  quendar::vbWSSN(array.data(), w.data(), static_cast<int16_t>(n));
  const std::string log = folder.read("LogC.txt");
  std::string out;
  for (size_t at = log.find("int ir  = "); at != std::string::npos; at = log.find("int ir  = ", at + 1))
    out += log.substr(at + 10, 6);
  size_t records = 0;
  for (size_t at = log.find("after pivot"); at != std::string::npos; at = log.find("after pivot", at + 1)) ++records;
  return out + " records " + std::to_string(records);
}

TEST(LcpUnits, PivotsAndWeightsDoNotDependOnTheUnitsOfTheData) {
  // The same portfolios with the covariance in other units (daily against annual,
  // percent squared) and the means in percent: the same pivots and the same weights.
  portfolio_test::Random random{4242};
  for (int trial = 0; trial < 12; ++trial) {
    const size_t n = 3 + trial % 6;
    const Rows sigma = portfolio_test::random_covariance(random, n);
    Vec mu(n);
    for (double &m : mu) m = random.uniform(0.02, 0.20);
    const double lo = *std::min_element(mu.begin(), mu.end()), hi = *std::max_element(mu.begin(), mu.end());
    const double target = lo + random.uniform(0.2, 0.8) * (hi - lo);
    auto in_units = [&](double covariance_factor, double mean_factor) {
      Rows s = sigma;
      for (auto &row : s)
        for (double &v : row) v *= covariance_factor;
      Vec m = mu;
      for (double &v : m) v *= mean_factor;
      Vec a = portfolio_test::mean_covariance(m, s);
      a.push_back(target * mean_factor);
      return a;
    };
    const Vec base = in_units(1.0, 1.0);
    std::vector<double> w_base(n);
    quendar::vbWSSN(base.data(), w_base.data(), static_cast<int16_t>(n));
    const std::string pivots = pivots_of_run(base, static_cast<int32_t>(n));
    for (const auto &[cf, mf] : std::vector<std::pair<double, double>>{
             {1e-8, 1}, {1.0 / 252, 1.0 / 252}, {1e-4, 1}, {3, 1}, {1e4, 100}, {1e4, 1}}) {
      const Vec other = in_units(cf, mf);
      std::vector<double> w(n);
      EXPECT_EQ(quendar::vbWSSN(other.data(), w.data(), static_cast<int16_t>(n)), 1);
      EXPECT_EQ(pivots_of_run(other, static_cast<int32_t>(n)), pivots) << trial << " " << cf << " " << mf;
      for (size_t i = 0; i < n; ++i) EXPECT_NEAR(w[i], w_base[i], 1e-13) << trial << " " << cf;
    }
  }
}

TEST(LcpUnits, SolvingTheScaledCopyGivesTheSameBits) {
  // The solver reads am in its units as it goes; the problem scaled once beforehand is
  // already in units (every block's largest magnitude 1) and is solved as it stands.
  portfolio_test::Random random{99};
  const int32_t n = 6, N = n + 4;
  const Rows sigma = portfolio_test::random_covariance(random, n);
  Vec array = portfolio_test::mean_covariance({0.03, 0.05, 0.07, 0.09, 0.11, 0.13}, sigma);
  for (double *v = array.data() + n; v < array.data() + n + n * n; ++v) *v *= 1e-5;
  array.push_back(0.08);
  Matrix M(N), S(N), unused(N);
  Vector q(N), qs(N), x(n), xs(n);
  Units u(N);
  ASSERT_EQ(quendar::SetupSSN(n, array.data(), M.m, q.v), 1);
  quendar::choose_lcp_units(N, n, M.m, q.v, u.units);
  ASSERT_TRUE(u.units.scaled);
  for (int32_t i = 1; i <= N; ++i) qs.v[i] = q.v[i];
  quendar::scale_lcp(N, M.m, u.units, S.m, qs.v);
  Units again(N);
  quendar::choose_lcp_units(N, n, S.m, qs.v, again.units);
  EXPECT_FALSE(again.units.scaled);
  double objective = 0, objective_scaled = 0;
  ASSERT_EQ(quendar::SolveLcp(N, n, M.m, q.v, x.v, &objective), 1);
  ASSERT_EQ(quendar::SolveLcp(N, n, S.m, qs.v, xs.v, &objective_scaled), 1);
  EXPECT_EQ(x.values(), xs.values());
}

}  // namespace
