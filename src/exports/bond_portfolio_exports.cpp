// Export of the bond portfolio internal rate of return.
#include "exports/boundary.h"
#include "fixed_income/bond_portfolio.h"

extern "C" {

QUENDAR_API double QUENDAR_STDCALL BondIRR(double *portfolio) {
  if (!portfolio) return 0.0;
  return quendar::BondIRR(portfolio);
}

}  // extern "C"
