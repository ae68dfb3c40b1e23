// The complementary-pivot solver's log "LogC.txt" in the diagnostic folder:
// one record of the solver's state per call.
#pragma once

#include <cstdint>

namespace quendar {

// Writes one record (the header; the full dump of the state as well while
// iter <= 3). mode beginning with 'w' or 'W' starts the file anew, anything
// else appends. Changes nothing in the state. Result: 0 when the file was
// written and closed or could not be opened, -1 when writing or closing failed.
int32_t LogLcpState(int32_t iter, const char *label, const char *mode, int32_t N, const int32_t *ir,
                    const int32_t *izr, const int32_t *nl1, const int32_t *nl2, const int32_t *l1,
                    const int32_t *ne1, const int32_t *ne2, double **b, double **am, const double *a,
                    const double *q, const double *z, const int32_t *mbasis);

}  // namespace quendar
