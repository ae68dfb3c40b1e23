// The complementary-pivot solver's log "LogC.txt" in the diagnostic folder:
// one record of the solver's state per call.
#pragma once

#include <cstdint>

namespace quendar {

struct LcpUnits;

// Writes one record (the header; the full dump of the state as well while
// iter <= 3). mode beginning with 'w' or 'W' starts the file anew, anything
// else appends. b is the solver's inverse, held by columns (b[j][i] is row i,
// column j), and is printed row by row. Changes nothing in the state. Result:
// 0 when the file was written and closed or could not be opened, -1 when
// writing or closing failed. Of the family that nothing calls: the solver
// writes its records through log_lcp_state_in_units.
int32_t LogLcpState(int32_t iter, const char *label, const char *mode, int32_t N, const int32_t *ir,
                    const int32_t *izr, const int32_t *nl1, const int32_t *nl2, const int32_t *l1,
                    const int32_t *ne1, const int32_t *ne2, double **b, double **am, const double *a,
                    const double *q, const double *z, const int32_t *mbasis);

// LogLcpState for a solver that works in units (lcp_units.h): q, a and b are
// in the solver's units and are printed in the caller's (am is the caller's
// own). a_pivot_row is the row of the last pivot while a is still expressed in
// the basis before it (the variable basic there then was nl1, nl2), else 0.
// Null units: LogLcpState itself.
int32_t log_lcp_state_in_units(int32_t iter, const char *label, const char *mode, int32_t N, const int32_t *ir,
                               const int32_t *izr, const int32_t *nl1, const int32_t *nl2, const int32_t *l1,
                               const int32_t *ne1, const int32_t *ne2, double **b, double **am, const double *a,
                               const double *q, const double *z, const int32_t *mbasis, const LcpUnits *units,
                               int32_t a_pivot_row);

}  // namespace quendar
