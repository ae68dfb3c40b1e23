/*
 * Formats one snapshot of the pivoting state as text, opening, filling and closing the log within
 * a single call, so no file stays open between records. The helpers lay out labelled numbers,
 * columns and square matrices, reading arrays from index 1 as the solver does.
 */
#include "portfolio/lcp_log.h"

#include "portfolio/diagnostic_file.h"

namespace quendar {

namespace {

void put_named_int(DiagnosticFile &f, const char *name, int32_t value, const char *after) {
  diagnostic_text(f, name);
  diagnostic_int(f, value, 3);
  diagnostic_text(f, after);
}

void put_column(DiagnosticFile &f, const char *title, const double *v, int32_t N) {
  diagnostic_text(f, title);
  for (int32_t i = 1; i <= N; ++i) {
    diagnostic_fixed(f, v[i], 10, 3);
    diagnostic_text(f, "\n");
  }
}

void put_matrix(DiagnosticFile &f, const char *title, double **m, int32_t N) {
  diagnostic_text(f, title);
  for (int32_t i = 1; i <= N; ++i) {
    // No separator is written: the width alone keeps columns apart, so a value of ten or more
    // characters, such as -12345.678, touches the one before it.
    for (int32_t j = 1; j <= N; ++j) diagnostic_fixed(f, m[i][j], 10, 3);
    diagnostic_text(f, "\n");
  }
}

}  // namespace

int32_t LogLcpState(int32_t iter, const char *label, const char *mode, int32_t N, const int32_t *ir,
                    const int32_t *izr, const int32_t *nl1, const int32_t *nl2, const int32_t *l1,
                    const int32_t *ne1, const int32_t *ne2, double **b, double **am, const double *a,
                    const double *q, const double *z, const int32_t *mbasis) {
  DiagnosticFile f;
  // A null mode appends.
  const bool rewrite = mode && (mode[0] == 'w' || mode[0] == 'W');
  if (!diagnostic_open(f, "LogC.txt", rewrite)) return 0;
  diagnostic_text(f, "\n\t Variable states  ");
  diagnostic_text(f, label);
  diagnostic_text(f, " :iter =  ");
  diagnostic_int(f, iter, 3);
  diagnostic_text(f, " \n\n");
  // The state pointers and arrays are read only in this branch; later records need just iter and
  // label.
  if (iter <= 3) {
    put_named_int(f, "\n\tint ir  =  ", *ir, " ");
    put_named_int(f, "\n\tint izr =  ", *izr, " ");
    put_named_int(f, "\n\tint nl1 =  ", *nl1, " ");
    put_named_int(f, "\n\tint nl2 =  ", *nl2, " ");
    put_named_int(f, "\n\tint l1  =  ", *l1, " ");
    put_named_int(f, "\n\tint ne1 =  ", *ne1, " ");
    put_named_int(f, "\n\tint ne2 =  ", *ne2, " \n");
    diagnostic_text(f, "\n\tThe mbasis vector :\n");
    // Entries 1..N give the kind of the basic variable in each row, N+1..2N its index.
    for (int32_t i = 1; i <= 2 * N; ++i) {
      diagnostic_int(f, mbasis[i], 15);
      diagnostic_text(f, "\n");
    }
    put_column(f, "\n\tThe q vector :\n", q, N);
    put_column(f, "\n\tThe a vector :\n", a, N);
    put_column(f, "\n\tThe z vector :\n", z, N);
    put_matrix(f, "\n\tThe b matrix :\n", b, N);
    put_matrix(f, "\n\tThe am matrix :\n", am, N);
  }
  return diagnostic_close(f);
}

}  // namespace quendar
