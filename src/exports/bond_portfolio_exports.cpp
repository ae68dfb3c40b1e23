// Export of the bond portfolio internal rate of return.
#include "fixed_income/bond_portfolio.h"
#include "quendar.h"

extern "C" {

QUENDAR_API double QUENDAR_STDCALL BondIRR(double *portfolio) { return quendar::BondIRR(portfolio); }

}  // extern "C"
