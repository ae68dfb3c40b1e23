/*
 * Writes one text record of the pivoting state to the log, turning scaled numbers into the
 * caller's units as they are printed. The record function opens the file, writes a header and, in
 * early passes, the full dump through the column and matrix helpers, which take each conversion as
 * a callback. No array is altered, so a record can be taken between any two steps.
 */
#include "portfolio/lcp_log.h"

#include "portfolio/diagnostic_file.h"
#include "portfolio/lcp_units.h"

namespace quendar {

namespace {

void put_named_int(DiagnosticFile &f, const char *name, int32_t value, const char *after) {
  diagnostic_text(f, name);
  diagnostic_int(f, value, 3);
  diagnostic_text(f, after);
}

// Converts the solver's numbers to the caller's units; the identity without units.
struct CallerUnits {
  const LcpUnits *units;
  // Kinds sit in 1..N and indices in N+1..2N: with N = 3, row 2 is described by mbasis[2] and
  // mbasis[5].
  const int32_t *mbasis;
  int32_t N;

  // Unit of the variable basic in row r.
  double basic(int32_t r) const { return units ? lcp_variable_unit(*units, mbasis[r], mbasis[N + r]) : 1.0; }
  // Unit of the problem's row c.
  double row(int32_t c) const { return units ? units->row[c] : 1.0; }
};

// Each row's value times factor(r).
template <class Factor>
void put_column(DiagnosticFile &f, const char *title, const double *v, int32_t N, Factor &&factor) {
  diagnostic_text(f, title);
  for (int32_t i = 1; i <= N; ++i) {
    diagnostic_fixed(f, v[i] * factor(i), 10, 3);
    diagnostic_text(f, "\n");
  }
}

// Row i of a matrix whose element (i, j) is at(i, j).
template <class Element>
void put_matrix(DiagnosticFile &f, const char *title, int32_t N, Element &&at) {
  diagnostic_text(f, title);
  for (int32_t i = 1; i <= N; ++i) {
    for (int32_t j = 1; j <= N; ++j) diagnostic_fixed(f, at(i, j), 10, 3);
    diagnostic_text(f, "\n");
  }
}

}  // namespace

int32_t log_lcp_state_in_units(int32_t iter, const char *label, const char *mode, int32_t N, const int32_t *ir,
                               const int32_t *izr, const int32_t *nl1, const int32_t *nl2, const int32_t *l1,
                               const int32_t *ne1, const int32_t *ne2, double **b, double **am, const double *a,
                               const double *q, const double *z, const int32_t *mbasis, const LcpUnits *units,
                               int32_t a_pivot_row) {
  DiagnosticFile f;
  // Only the first character counts, and a null mode appends.
  const bool rewrite = mode && (mode[0] == 'w' || mode[0] == 'W');
  if (!diagnostic_open(f, "LogC.txt", rewrite)) return 0;
  diagnostic_text(f, "\n\t Variable states  ");
  diagnostic_text(f, label);
  diagnostic_text(f, " :iter =  ");
  diagnostic_int(f, iter, 3);
  diagnostic_text(f, " \n\n");
  // The solver's start record has iter 0, so it is dumped in full as well as passes 1 to 3.
  if (iter <= 3) {
    put_named_int(f, "\n\tint ir  =  ", *ir, " ");
    put_named_int(f, "\n\tint izr =  ", *izr, " ");
    put_named_int(f, "\n\tint nl1 =  ", *nl1, " ");
    put_named_int(f, "\n\tint nl2 =  ", *nl2, " ");
    put_named_int(f, "\n\tint l1  =  ", *l1, " ");
    put_named_int(f, "\n\tint ne1 =  ", *ne1, " ");
    put_named_int(f, "\n\tint ne2 =  ", *ne2, " \n");
    diagnostic_text(f, "\n\tThe mbasis vector :\n");
    for (int32_t i = 1; i <= 2 * N; ++i) {
      diagnostic_int(f, mbasis[i], 15);
      diagnostic_text(f, "\n");
    }
    // q in the units of the basic variables, a also over the entering one's, b as U b' R
    // (R holds the inverse units of the rows).
    const CallerUnits caller = {units, mbasis, N};
    // Before the first newbas ne1 is 0, a kind whose unit is 1.0, so the division by entering
    // below leaves a unchanged.
    const double entering = units ? lcp_variable_unit(*units, *ne1, *ne2) : 1.0;
    const double left = units ? lcp_variable_unit(*units, *nl1, *nl2) : 1.0;
    // After a pivot, mbasis already names the entering variable in that row while a still belongs
    // to the old basis. With a leaving unit of 4 and an entering unit of 2 the factor must be 4 /
    // 2 = 2; mbasis would give 2 / 2 = 1.
    auto a_basic = [&](int32_t r) { return r == a_pivot_row ? left : caller.basic(r); };
    put_column(f, "\n\tThe q vector :\n", q, N, [&](int32_t r) { return caller.basic(r); });
    put_column(f, "\n\tThe a vector :\n", a, N, [&](int32_t r) { return a_basic(r) / entering; });
    put_column(f, "\n\tThe z vector :\n", z, N, [](int32_t) { return 1.0; });
    // The callback swaps the indices because b is stored by columns.
    put_matrix(f, "\n\tThe b matrix :\n", N,
               [&](int32_t i, int32_t j) { return caller.basic(i) * b[j][i] / caller.row(j); });
    put_matrix(f, "\n\tThe am matrix :\n", N, [&](int32_t i, int32_t j) { return am[i][j]; });
  }
  // Results of the single writes are not looked at above; the close alone reports failure.
  return diagnostic_close(f);
}

int32_t LogLcpState(int32_t iter, const char *label, const char *mode, int32_t N, const int32_t *ir,
                    const int32_t *izr, const int32_t *nl1, const int32_t *nl2, const int32_t *l1,
                    const int32_t *ne1, const int32_t *ne2, double **b, double **am, const double *a,
                    const double *q, const double *z, const int32_t *mbasis) {
  // Rows start at 1, so a pivot row of 0 matches none and every factor is 1.0.
  return log_lcp_state_in_units(iter, label, mode, N, ir, izr, nl1, nl2, l1, ne1, ne2, b, am, a, q, z, mbasis,
                                nullptr, 0);
}

}  // namespace quendar
