// Builders of the no-short-sales quadratic programmes as complementarity
// problems w = M z + q (M of order N, bounded arrays from 1).
//
// For min 1/2 x'Qx + c'x subject to rows G x >= h and x >= 0: rows 1..n hold
// Q and c; each constraint row r > n holds its coefficients in M[r][1..n] and
// -h in q[r], column r mirrors it with the opposite sign, and the block above
// n is zero. An equality is two opposite rows. The stored covariance matrix is
// read column by column: M[i][j] = Sigma(j, i).
#pragma once

#include <cstdint>

namespace quendar {

// Full investment and target mean (order n + 4) from the mean-covariance
// array with the target. 0, with the problem unfinished, when the target lies
// outside [smallest mean, largest mean]; else 1.
int32_t SetupSSN(int32_t n, const double *array, double **M, double *q);
// SetupSSN's rows, then k equality pairs and m inequality rows (order n + 2k + m + 4).
int32_t SetupRSSN(int32_t n, int32_t k, int32_t m, const double *array, double **M, double *q);
// The k equality pairs and m inequality rows alone over the covariance-constraint
// array (order n + 2k + m).
int32_t SetupGSSN(int32_t n, int32_t k, int32_t m, const double *array, double **M, double *q);
// Identity Q, full investment and the m constraints of the asset-major array (order a + 2m + 2).
int32_t SetupWRMLN(int32_t a, int32_t m, const double *array, double **M, double *q);
// Identity Q and the m constraints only (order a + 2m).
int32_t SetupQRMLN(int32_t a, int32_t m, const double *array, double **M, double *q);

// Q = lambda Sigma, c = -mu (or c = 0 when mu is null), full investment
// (order n + 2), from the n x n covariance matrix sigma stored row by row.
void build_budget_problem(int32_t n, const double *mu, const double *sigma, double lambda, double **M,
                          double *q);

// Does nothing: a stop for a debugger between building a system and solving it,
// which vbVSSN, vbVRSSN and vbVRSSA pass their systems through.
void NoopSystemHook(int32_t N, double **M, double *q);

// Routines of the family that nothing calls (WMVPSSN builds its problem with
// build_budget_problem).
// Covariance and full investment alone (order n + 2); the means are not read.
int32_t SetupMVPSSN(int32_t n, const double *array, double **M, double *q);

}  // namespace quendar
