// Units in which the complementary-pivot solver works, so that its pivot
// tolerance means the same whatever the units of the caller's data.
//
// The problem w = M z + q is solved as the equivalent problem
// w' = M' z' + q' with M' = R M C, q' = R q, w' = R w, z = C z' for positive
// diagonal R (row factors) and C (column factors): complementarity and signs
// are unchanged, so both have the same solutions.
// - Rows and columns 1..n (the asset block) share one unit s from the largest
//   magnitude of the rows' data, the block of M and q[1..n] (c, whose unit is
//   that of Q x): R = 1/s, C = 1, so the weights keep their values.
// - Each row r above n (a constraint) has its own unit u_r from the largest
//   magnitude of its asset coefficients: R = 1/u_r; its column, the
//   constraint's multiplier, C = s/u_r, which keeps the mirrored column
//   mirrored.
// Only the ratios of the units shape the run (a common factor of all of them
// scales every number of it alike), so the largest magnitudes are all taken
// times the one factor that brings s down to a power of two: the asset block
// then scales exactly, and the ratios are those of the largest magnitudes.
// Every block has a largest magnitude near 1 whatever the units of the data,
// and data given in other units (a covariance times any factor, means in
// percent) give the same ratios, the same pivots and the same weights. A block
// of zeros, or one that is not finite, counts as magnitude 1.
// A problem already well scaled, every block's largest magnitude in [2^-5, 2)
// (annual covariances, means and budget rows), is solved as it stands, all
// units 1: its pivots and weights are those of the solver without units. Data
// outside that band take the units above, and all of them, whatever their
// units, take the same pivots; the weights are the same on both sides.
#pragma once

#include <cstdint>

namespace quendar {

struct LcpUnits {
  bool scaled;        // some unit differs from 1
  double artificial;  // unit of the artificial variable: s
  double *row;        // 1/R[1..N]: s or u_r, the unit of each w
  double *column;     // C[1..N]: 1 or s/u_r, the unit of each z
};

// Fills units (row and column of N + 1 elements, indices 1..N) for the
// problem of order N whose first n components are the assets.
void choose_lcp_units(int32_t N, int32_t n, double *const *am, const double *q, LcpUnits &units);

// am and q in the units: am[i][j] / row[i] * column[j] into scaled, q[i] / row[i] in place.
// Nothing in the library calls it (the solver reads am in its units as it goes):
// the tests and the benchmark's plain pivot make the scaled copy with it.
void scale_lcp(int32_t N, double *const *am, const LcpUnits &units, double *const *scaled, double *q);

// The unit of a variable in the caller's terms: kind 1 a w variable, 2 a z
// variable, 3 the artificial variable (index unused); 1 for anything else.
double lcp_variable_unit(const LcpUnits &units, int32_t kind, int32_t index);

}  // namespace quendar
