#include "portfolio/lcp_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "numeric/vector_units.h"
#include "portfolio/lcp_log.h"
#include "portfolio/lcp_units.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/no_short_sales_weights.h"
#include "portfolio/plain_lemke.h"
#include "portfolio/qp_reference.h"
#include "portfolio/test_folder.h"
#include "portfolio/weight_arrays.h"

namespace {

using portfolio_test::AbsentFolder;
using portfolio_test::same_bits;
using quendar_test::IntVector;
using quendar_test::Matrix;
using portfolio_test::TestFolder;
using quendar_test::Vector;
using Table = std::vector<std::vector<double>>;

// One solver state as a hand trace gives it.
struct State {
  int iter;
  const char *label;
  int ir, izr, nl1, nl2, l1, ne1, ne2;
  std::vector<int> mbasis;
  std::vector<double> q, a;
  Table b;
};

std::string crlf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The record of a state, built with the C library's printf formats.
std::string expected_record(const State &s, const Table &am) {
  char line[256];
  std::string out;
  auto add = [&](const char *format, auto value) {
    std::snprintf(line, sizeof line, format, value);
    out += line;
  };
  std::snprintf(line, sizeof line, "\n\t Variable states  %s :iter =  %3d \n\n", s.label, s.iter);
  out += line;
  if (s.iter <= 3) {
    add("\n\tint ir  =  %3d ", s.ir);
    add("\n\tint izr =  %3d ", s.izr);
    add("\n\tint nl1 =  %3d ", s.nl1);
    add("\n\tint nl2 =  %3d ", s.nl2);
    add("\n\tint l1  =  %3d ", s.l1);
    add("\n\tint ne1 =  %3d ", s.ne1);
    add("\n\tint ne2 =  %3d \n", s.ne2);
    out += "\n\tThe mbasis vector :\n";
    for (int k : s.mbasis) add("%15d\n", k);
    out += "\n\tThe q vector :\n";
    for (double v : s.q) add("%10.3f\n", v);
    out += "\n\tThe a vector :\n";
    for (double v : s.a) add("%10.3f\n", v);
    out += "\n\tThe z vector :\n";
    for (size_t i = 0; i < s.q.size(); ++i) add("%10.3f\n", 0.0);
    for (const auto *m : {&s.b, &am}) {
      out += m == &s.b ? "\n\tThe b matrix :\n" : "\n\tThe am matrix :\n";
      for (const auto &row : *m) {
        for (double v : row) add("%10.3f", v);
        out += "\n";
      }
    }
  }
  return crlf(out);
}

// Runs the solver on a problem given as tables; x is pre-filled with 9 to show it is set.
struct SolverRun {
  SolverRun(const std::vector<double> &rows, const std::vector<double> &q0, int32_t assets, int64_t limit = 0)
      : N(static_cast<int32_t>(q0.size())), am(N, rows), q(N, q0), x(assets, std::vector<double>(assets, 9.0)) {
    result = limit ? quendar::solve_lcp_with_pass_limit(N, assets, am.m, q.v, x.v, &objective, limit)
                   : quendar::SolveLcp(N, assets, am.m, q.v, x.v, &objective);
  }
  int32_t N;
  Matrix am;
  Vector q, x;
  double objective = -1.0;
  int32_t result = 0;
};

// am = (2, 1; 1, 2), q = (-1, -1), traced by hand:
// initia: row 1 (first of the two minima) takes the artificial variable, t = 1, q = (1, 0),
//   column 1 of b all -1.
// pass 1: z1 enters, a = -b am(.,1) = (2, 1); ratios 1/2 and 0/1, row 2 leaves (w2);
//   pivot on a2 = 1: b = (1, -2; -1, 1), q = (1, 0).
// pass 2: z2 enters, a = -b am(.,2) = (3, -1); only row 1 is a candidate; pivot on 3:
//   b = (1/3, -2/3; -2/3, 1/3), q = (1/3, 1/3); the artificial variable leaves.
// pass 3: newbas ends the run (status 1000). z = (1/3, 1/3): w = am z + q = 0.
const std::vector<double> small_am = {2, 1, 1, 2};
const Table small_am_table = {{2, 1}, {1, 2}};

std::vector<State> small_trace() {
  const Table b0 = {{-1, 0}, {-1, 1}}, b1 = {{1, -2}, {-1, 1}}, b2 = {{1.0 / 3, -2.0 / 3}, {-2.0 / 3, 1.0 / 3}};
  const std::vector<double> q2 = {1.0 / 3, 1.0 / 3};
  return {
      {0, "after initia", 1, 1, 1, 1, 1, 0, 0, {3, 1, 0, 2}, {1, 0}, {0, 0}, b0},
      {1, "after newbas ", 1, 1, 1, 1, 1, 2, 1, {3, 1, 0, 2}, {1, 0}, {2, 1}, b0},
      {1, "after sort ", 2, 1, 1, 1, 1, 2, 1, {3, 1, 0, 2}, {1, 0}, {2, 1}, b0},
      {1, "after pivot ", 2, 1, 1, 2, 2, 2, 1, {3, 2, 0, 1}, {1, 0}, {2, 1}, b1},
      {2, "after newbas ", 2, 1, 1, 2, 2, 2, 2, {3, 2, 0, 1}, {1, 0}, {3, -1}, b1},
      {2, "after sort ", 1, 1, 1, 2, 2, 2, 2, {3, 2, 0, 1}, {1, 0}, {3, -1}, b1},
      {2, "after pivot ", 1, 1, 3, 0, 3, 2, 2, {2, 2, 2, 1}, q2, {3, -1}, b2},
      {3, "after newbas ", 1000, 1, 3, 0, 3, 2, 2, {2, 2, 2, 1}, q2, {3, -1}, b2},
      {3, "after sort ", 1000, 1, 3, 0, 3, 2, 2, {2, 2, 2, 1}, q2, {3, -1}, b2},
      {3, "after pivot ", 1000, 1, 3, 0, 3, 2, 2, {2, 2, 2, 1}, q2, {3, -1}, b2},
  };
}

TEST(SolveLcp, SmallRunResultsAndExactLog) {
  TestFolder folder;
  folder.write("LogC.txt", "left by an earlier run\r\n");
  SolverRun run(small_am, {-1, -1}, 2);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.x.values(), (std::vector<double>{1.0 / 3, 1.0 / 3}));
  EXPECT_NEAR(run.objective, 2.0 / 3, 1e-15);  // (1/3, 1/3) (2, 1; 1, 2) (1/3, 1/3)'
  EXPECT_EQ(run.q.values(), (std::vector<double>{1.0 / 3, 1.0 / 3}));  // q is overwritten
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(run.am.m[i][j], small_am[(i - 1) * 2 + (j - 1)]);  // am is not

  std::string want = "left by an earlier run\r\n";  // the file is extended, never replaced
  for (const State &s : small_trace()) want += expected_record(s, small_am_table);
  const std::string got = folder.read("LogC.txt");
  EXPECT_EQ(got, want);
  // A few lines spelled out: -1 in b in ten places, kind 3 in fifteen, the z block.
  EXPECT_NE(got.find("\r\n\tThe b matrix :\r\n    -1.000     0.000\r\n    -1.000     1.000\r\n"), std::string::npos);
  EXPECT_NE(got.find("\r\n\tThe mbasis vector :\r\n              3\r\n              1\r\n"), std::string::npos);
  EXPECT_NE(got.find("\r\n\tThe z vector :\r\n     0.000\r\n     0.000\r\n"), std::string::npos);
  const std::string first = "\r\n\t Variable states  after initia :iter =    0 \r\n\r\n";
  EXPECT_EQ(got.substr(24, first.size()), first);
}

TEST(SolveLcp, ResultsDoNotDependOnTheLog) {
  std::vector<double> x_with, x_without, q_with, q_without;
  double objective_with, objective_without;
  {
    TestFolder folder;
    SolverRun run(small_am, {-1, -1}, 2);
    x_with = run.x.values();
    q_with = run.q.values();
    objective_with = run.objective;
    EXPECT_TRUE(folder.exists("LogC.txt"));
  }
  {
    AbsentFolder absent;
    SolverRun run(small_am, {-1, -1}, 2);
    x_without = run.x.values();
    q_without = run.q.values();
    objective_without = run.objective;
    EXPECT_FALSE(quendar::diagnostic_folder_present());  // nothing was made, not even the folder
  }
  EXPECT_EQ(x_with, x_without);
  EXPECT_EQ(q_with, q_without);
  EXPECT_EQ(objective_with, objective_without);
}

TEST(SolveLcp, NoNegativeComponentEndsInTheStartStep) {
  TestFolder folder;
  SolverRun run({5, -3, 2, 7}, {1, 0}, 2);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.x.values(), (std::vector<double>{0, 0}));
  EXPECT_EQ(run.objective, 0.0);
  // The start record only, showing the starting basis (w_i in row i).
  const State start = {0, "after initia", 1000, 0, 0, 0, 0, 0, 0, {1, 1, 1, 2}, {1, 0}, {0, 0}, {{1, 0}, {0, 1}}};
  EXPECT_EQ(folder.read("LogC.txt"), expected_record(start, {{5, -3}, {2, 7}}));
}

TEST(SolveLcp, RayEndsWithZeroAndMinusOne) {
  // w = -z - 1 >= 0 has no z >= 0: z1 enters with a = -1, no candidate, artificial at 1.
  SolverRun run({-1}, {-1}, 1);
  EXPECT_EQ(run.result, -1);
  EXPECT_EQ(run.x.values(), (std::vector<double>{0}));
  EXPECT_EQ(run.objective, 0.0);
}

TEST(SolveLcp, DiagonalProblemReturnsMinusQ) {
  // am = I: z = -q for a q <= 0, w = 0. The artificial variable passes through every row.
  const int32_t N = 6;
  std::vector<double> rows(N * N, 0.0), q0(N);
  for (int i = 0; i < N; ++i) {
    rows[i * N + i] = 1.0;
    q0[i] = -(i + 1.0);
  }
  SolverRun run(rows, q0, 4);  // only the first four components are returned
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.x.values(), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(run.objective, 1.0 + 4 + 9 + 16);
}

TEST(SolveLcp, BasicAssetDriftedBelowZeroIsReturnedAsZero) {
  // am = (1, -2, 3; 3, 1e-6, 2; 2, 0, 2), q = (0, -2, -2): the solution is z = (0, 1.5, 1)
  // (rows 1 and 3 give -2 z2 + 3 z3 = 0 and 2 z3 = 2; w2 = 1.5e-6). Pass 1 pivots on row 1 while
  // row 3 (q 0, a 1e-6, no candidate) is pushed to -1e-6; z1 ends basic in row 3 slightly below 0.
  TestFolder folder;
  SolverRun run({1, -2, 3, 3, 1e-6, 2, 2, 0, 2}, {0, -2, -2}, 3);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.x.v[1], 0.0);
  EXPECT_NEAR(run.x.v[2], 1.5, 1e-5);
  EXPECT_NEAR(run.x.v[3], 1.0, 1e-5);
  EXPECT_LT(run.q.v[3], 0.0);
  EXPECT_NE(folder.read("LogC.txt").find("\r\n\tThe q vector :\r\n     1.500\r\n     1.000\r\n    -0.000\r\n"),
            std::string::npos);
}

// The hand-traced start of a run: q = (1, -2, -2).
TEST(SolveLcpSteps, InitiaTakesTheFirstOfEqualMinima) {
  const int32_t N = 3;
  Matrix b(N, {1, 0, 0, 0, 1, 0, 0, 0, 1}), am(N);
  Vector q(N, {1, -2, -2}), a(N), z(N);
  IntVector mbasis(2 * N);
  int32_t ir = 0, izr = 0, nl1 = 0, nl2 = 0, l1 = 0, ne1 = 0, ne2 = 0;
  EXPECT_EQ(quendar::initia(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a.v, z.v, b.m, am.m, q.v, mbasis.v), 1);
  EXPECT_EQ(ir, 2);
  EXPECT_EQ(izr, 2);
  EXPECT_EQ(q.values(), (std::vector<double>{3, 2, 0}));
  EXPECT_EQ(mbasis.values(), (std::vector<int32_t>{1, 3, 1, 1, 0, 3}));
  EXPECT_EQ(l1, 1);
  EXPECT_EQ(nl1, 1);
  EXPECT_EQ(nl2, 2);
  // The inverse is held by columns: b.m[j][i] is row i, column j. Column 2 is all -1.
  for (int i = 1; i <= N; ++i) {
    EXPECT_EQ(b.m[2][i], -1.0);
    EXPECT_EQ(b.m[1][i], i == 1 ? 1.0 : 0.0);
    EXPECT_EQ(b.m[3][i], i == 3 ? 1.0 : 0.0);
  }
}

TEST(SolveLcpSteps, RatioTestToleranceAndTies) {
  const struct {
    std::vector<double> a, q;
    int32_t izr, want;
  } cases[] = {
      {{1e-5, -1}, {5, 1e-5}, 2, 1000},        // a of exactly 1e-5 is no candidate; artificial at 1e-5: solution
      {{1e-5, -1}, {5, 2e-5}, 2, 1001},        // artificial above the tolerance: ray
      {{1e-5, 2e-5}, {0, 1}, 1, 2},            // row 1's ratio 0 does not count
      {{0.5, 1, 2}, {1, 2, 4}, 3, 1},          // equal ratios: the lowest row, the artificial's row no preference
      {{1, 2, 1}, {3, 4, 2}, 1, 2},            // a later row needs a strictly smaller ratio (2 < 3, then 2 = 2)
  };
  for (const auto &c : cases) {
    const int32_t N = static_cast<int32_t>(c.a.size());
    Matrix b(N), am(N);
    Vector q(N, c.q), a(N, c.a), z(N);
    IntVector mbasis(2 * N);
    int32_t ir = 0, izr = c.izr, nl1 = 0, nl2 = 0, l1 = 0, ne1 = 0, ne2 = 0;
    quendar::sort(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a.v, z.v, b.m, am.m, q.v, mbasis.v);
    EXPECT_EQ(ir, c.want) << c.a[0] << " " << c.q[0];
  }
}

// am = (-1, 1, 0; 2, -2, -2; -2, 1, -2), q = (-2, -2, 1). Traced by hand: after pass 1 the
// basis is (artificial, w2, z1); pass 4 meets a tie of ratio 3 between rows 2 and 3 and the
// lowest-row rule brings back the basis and values of pass 1, so passes 2 to 5 repeat without end.
const std::vector<double> cycling_am = {-1, 1, 0, 2, -2, -2, -2, 1, -2};
const std::vector<double> cycling_q = {-2, -2, 1};

TEST(SolveLcp, CyclingRunEndsAtThePassLimitAsARay) {
  EXPECT_EQ(quendar::lcp_pass_limit(3), 1000);
  EXPECT_EQ(quendar::lcp_pass_limit(20), 1000);
  EXPECT_EQ(quendar::lcp_pass_limit(21), 1050);
  TestFolder folder;
  SolverRun run(cycling_am, cycling_q, 3);
  EXPECT_EQ(run.result, -1);
  EXPECT_EQ(run.x.values(), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(run.objective, 0.0);
  // The log's last record is that of pass 1000, max(1000, 50 * 3).
  const std::string log = folder.read("LogC.txt");
  const std::string last = "\r\n\t Variable states  after pivot  :iter =  1000 \r\n\r\n";
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
  EXPECT_EQ(log.find(":iter =  1001 "), std::string::npos);
}

TEST(SolveLcp, PassLimitIsTheCallersChoice) {
  // The small run needs three passes: two are not enough.
  SolverRun short_run(small_am, {-1, -1}, 2, 2);
  EXPECT_EQ(short_run.result, -1);
  EXPECT_EQ(short_run.x.values(), (std::vector<double>{0, 0}));
  EXPECT_EQ(short_run.objective, 0.0);
  SolverRun enough(small_am, {-1, -1}, 2, 3);
  EXPECT_EQ(enough.result, 1);
}

TEST(SolveLcp, NewbasRecordsStopAfterPass100) {
  // am = I and q_i = -i over 120 rows: the run needs more than 100 passes.
  const int32_t N = 120;
  std::vector<double> rows(N * N, 0.0), q0(N);
  for (int i = 0; i < N; ++i) {
    rows[i * N + i] = 1.0;
    q0[i] = -(i + 1.0);
  }
  TestFolder folder;
  SolverRun run(rows, q0, N);
  ASSERT_EQ(run.result, 1);
  for (int i = 1; i <= N; ++i) ASSERT_EQ(run.x.v[i], i);
  const std::string log = folder.read("LogC.txt");
  auto has = [&](const char *label, int iter) {
    char header[96];
    std::snprintf(header, sizeof header, "\r\n\t Variable states  %s :iter =  %3d \r\n\r\n", label, iter);
    return log.find(header) != std::string::npos;
  };
  int passes = 0;
  while (has("after pivot ", passes + 1)) ++passes;
  ASSERT_GT(passes, 101);
  for (int iter = 1; iter <= passes; ++iter) {
    EXPECT_EQ(has("after newbas ", iter), iter <= 100) << iter;
    EXPECT_TRUE(has("after sort ", iter)) << iter;
  }
  // Full dumps in the start record and passes 1 to 3 only: 1 + 3 * 3 blocks.
  size_t dumps = 0;
  for (size_t at = log.find("The am matrix"); at != std::string::npos; at = log.find("The am matrix", at + 1)) ++dumps;
  EXPECT_EQ(dumps, 10u);
}

TEST(LogLcpState, HeaderAndModes) {
  TestFolder folder;
  const int32_t N = 1;
  Matrix b(N, {-1}), am(N, {0.5});
  Vector q(N, {2}), a(N, {-0.0004}), z(N);
  IntVector mbasis(2 * N);
  mbasis.v[1] = 3;
  int32_t v = 0;
  EXPECT_EQ(quendar::LogLcpState(7, "after sort ", "a", N, &v, &v, &v, &v, &v, &v, &v, b.m, am.m, a.v, q.v, z.v,
                                 mbasis.v),
            0);
  // Two blanks between sort and the colon, four between the equals sign and the 7.
  EXPECT_EQ(folder.read("LogC.txt"), "\r\n\t Variable states  after sort  :iter =    7 \r\n\r\n");
  // A mode beginning with w or W starts the file anew.
  quendar::LogLcpState(3, "x", "W", N, &v, &v, &v, &v, &v, &v, &v, b.m, am.m, a.v, q.v, z.v, mbasis.v);
  const std::string got = folder.read("LogC.txt");
  const std::string header = "\r\n\t Variable states  x :iter =    3 \r\n\r\n";
  EXPECT_EQ(got.substr(0, header.size()), header);
  EXPECT_NE(got.find("\r\n\tThe mbasis vector :\r\n              3\r\n              0\r\n"), std::string::npos);
  EXPECT_NE(got.find("\r\n\tThe a vector :\r\n    -0.000\r\n"), std::string::npos);
  EXPECT_NE(got.find("\r\n\tThe b matrix :\r\n    -1.000\r\n"), std::string::npos);
}

// The whole run on every vector unit, and through vbWSSN on the unit it picks,
// gives bit for bit the weights of Lemke's steps written as plain scalar loops
// (plain_lemke.h) over the problem in the solver's units: annual data (solved as
// given) and daily-return variances (1e-4 down to 1e-6, solved in units), at
// orders around the four-column groups and the small-order threshold and up to
// 200, where most of the work is the fused pivot and entering column.
TEST(SolveLcp, EveryUnitGivesThePlainScalarPivotsBits) {
  const std::vector<quendar::VectorUnit> units = quendar_test::available_vector_units();
  portfolio_test::Random r{31337};
  for (int n : {3, 17, 59, 60, 61, 62, 196}) {
    for (double scale : {1.0, 1e-2, 1e-4}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " variance scale " << scale);
      // Volatilities 10 % to 40 % a year, or 1 % to 4 % a day (times 1e-2) and 0.1 % to 0.4 %.
      const double vol = std::sqrt(scale);
      const portfolio_test::Rows sigma = portfolio_test::factor_covariance(r, n, 0.10 * vol, 0.40 * vol);
      portfolio_test::Vec mu(n);
      for (double &m : mu) m = r.uniform(0.02, 0.20) * scale;
      const double target = 0.5 * (*std::min_element(mu.begin(), mu.end()) + *std::max_element(mu.begin(), mu.end()));
      const portfolio_test::Vec array = portfolio_test::with_target(mu, sigma, target);
      const int32_t N = n + 4;
      Matrix M(N), S(N);
      Vector q(N), row(N), column(N);
      ASSERT_EQ(quendar::SetupSSN(n, array.data(), M.m, q.v), 1);
      quendar::LcpUnits in_units = {false, 1.0, row.v, column.v};
      quendar::choose_lcp_units(N, n, M.m, q.v, in_units);
      if (scale != 1.0) {
        EXPECT_TRUE(in_units.scaled);  // daily data are solved in units
      }
      quendar::scale_lcp(N, M.m, in_units, S.m, q.v);
      portfolio_test::PlainProblem plain{N, Table(N + 1, std::vector<double>(N + 1)), std::vector<double>(N + 1)};
      for (int32_t i = 1; i <= N; ++i) {
        plain.q[i] = q.v[i];
        for (int32_t j = 1; j <= N; ++j) plain.M[i][j] = S.m[i][j];
      }
      bool solved = false;
      const std::vector<double> want = portfolio_test::plain_pivots(plain, n, &solved);
      ASSERT_TRUE(solved);
      // A real answer, not the zeros of a failed run: fully invested at the target mean.
      double sum = 0.0, mean = 0.0;
      for (int i = 0; i < n; ++i) sum += want[i], mean += want[i] * mu[i];
      EXPECT_NEAR(sum, 1.0, 1e-9);
      EXPECT_NEAR(mean, target, 1e-9 * scale);
      for (quendar::VectorUnit unit : units) {
        SCOPED_TRACE(static_cast<int>(unit));
        ASSERT_EQ(quendar::SetupSSN(n, array.data(), M.m, q.v), 1);
        Vector x(n);
        double objective = 0.0;
        ASSERT_EQ(quendar::solve_lcp_on_unit(unit, N, n, M.m, q.v, x.v, &objective, quendar::lcp_pass_limit(N)), 1);
        EXPECT_TRUE(same_bits(x.values(), want));
      }
      std::vector<double> w(n, 7.0);
      EXPECT_EQ(quendar::vbWSSN(array.data(), w.data(), static_cast<int16_t>(n)), 1);
      EXPECT_TRUE(same_bits(w, want));
    }
  }
}

}  // namespace
