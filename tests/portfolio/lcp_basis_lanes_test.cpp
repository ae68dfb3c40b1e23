// The solver's basis steps on every vector unit against the plain loops they stand for.
#include "portfolio/lcp_basis_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "numeric/vector_units.h"
#include "portfolio/qp_reference.h"

namespace {

using quendar::LcpColumn;
using quendar::VectorUnit;

// A basis inverse by columns, a and q of order N with values of mixed signs and sizes.
struct Tableau {
  explicit Tableau(int32_t N, uint64_t seed) : N(N), b(N), am(N), a(N), q(N), row(N) {
    portfolio_test::Random r{seed};
    for (int32_t i = 1; i <= N; ++i) {
      a.v[i] = r.uniform(-2, 2);
      q.v[i] = r.uniform(-1, 1);
      row.v[i] = r.uniform(0.1, 10);
      for (int32_t j = 1; j <= N; ++j) {
        b.m[i][j] = r.uniform(-3, 3);
        am.m[i][j] = r.uniform(-1, 1);
      }
    }
  }
  int32_t N;
  quendar_test::Matrix b, am;  // b by columns
  quendar_test::Vector a, q, row;
};

bool same_bits(const double *x, const double *y, int32_t N) { return std::memcmp(x + 1, y + 1, N * sizeof(double)) == 0; }

TEST(LcpBasisLanes, EnteringColumnIsThePlainRunningSum) {
  for (int32_t N : {1, 2, 3, 7, 8, 9, 17, 40}) {
    for (bool units : {false, true}) {
      const Tableau t(N, 7 + N);
      const LcpColumn m = {t.am.m, N > 2 ? 3 : 1, units ? t.row.v : nullptr, units ? 0.37 : 1.0};
      std::vector<double> want(N + 1);
      for (int32_t i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= N; ++j) {
          const double mj = units ? t.am.m[j][m.col] / t.row.v[j] * 0.37 : t.am.m[j][m.col];
          s -= t.b.m[j][i] * mj;  // b by columns: b(i, j) is b[j][i]
        }
        want[i] = s;
      }
      for (VectorUnit unit : quendar_test::available_vector_units()) {
        quendar_test::Vector got(N);
        quendar::lcp_entering_column(unit, t.b.m, m, N, got.v);
        EXPECT_TRUE(same_bits(got.v, want.data(), N)) << N << " unit " << static_cast<int>(unit);
      }
    }
  }
}

// Every third column has a zero in row r (its multiplier row r / p is 0), so the
// columns that may be left alone come in every position of the groups of four.
// The pivot is positive in even seeds, negative in odd ones (then 0 / p is -0).
void zero_row_entries(Tableau &t, int32_t r, bool negative_pivot) {
  for (int32_t j = 1; j <= t.N; j += 3) t.b.m[j][r] = 0.0;
  t.a.v[r] = (negative_pivot ? -1 : 1) * (0.5 + std::fabs(t.a.v[r]));
}

TEST(LcpBasisLanes, EliminationIsThePlainPivotAndFormsTheNextColumn) {
  for (int32_t N : {1, 2, 5, 8, 13, 33}) {
    for (int32_t r : {1, (N + 1) / 2, N}) {
      const bool negative_pivot = (N + r) % 2 == 1;
      Tableau start(N, 100 + N * 7 + r);
      zero_row_entries(start, r, negative_pivot);
      // The plain pivot on row r over the inverse held by rows, then the next entering column.
      std::vector<std::vector<double>> b(N + 1, std::vector<double>(N + 1));
      for (int32_t i = 1; i <= N; ++i)
        for (int32_t j = 1; j <= N; ++j) b[i][j] = start.b.m[j][i];
      std::vector<double> q(start.q.v, start.q.v + N + 1), next(N + 1);
      const double p = start.a.v[r];
      for (int32_t j = 1; j <= N; ++j) b[r][j] /= p;
      q[r] /= p;
      for (int32_t i = 1; i <= N; ++i) {
        if (i == r) continue;
        q[i] -= q[r] * start.a.v[i];
        for (int32_t j = 1; j <= N; ++j) b[i][j] -= b[r][j] * start.a.v[i];
      }
      const int32_t col = 1;
      for (int32_t i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= N; ++j) s -= b[i][j] * start.am.m[j][col];
        next[i] = s;
      }
      for (VectorUnit unit : quendar_test::available_vector_units()) {
        for (int variant = 0; variant < 4; ++variant) {
          const bool fused = variant & 1, no_minus_zero = variant & 2;
          Tableau t(N, 100 + N * 7 + r);
          zero_row_entries(t, r, negative_pivot);
          quendar_test::Vector got_next(N);
          EXPECT_EQ(quendar::lcp_eliminate(unit, t.b.m, t.q.v, t.a.v, N, r, {t.am.m, col, nullptr, 1.0},
                                           fused ? got_next.v : nullptr, no_minus_zero),
                    no_minus_zero && !negative_pivot);  // a -0 multiplier is stored in row r
          EXPECT_TRUE(same_bits(t.q.v, q.data(), N)) << N << " " << r;
          for (int32_t i = 1; i <= N; ++i)
            for (int32_t j = 1; j <= N; ++j) ASSERT_EQ(t.b.m[j][i], b[i][j]) << N << " " << r << " " << i << j;
          if (fused) {
            EXPECT_TRUE(same_bits(got_next.v, next.data(), N)) << N << " " << r;
          }
        }
      }
    }
  }
}

}  // namespace
