/*
 * A small host: prices a Treasury bond from its dates through
 * BondAustTreasuryPrice, dirty and clean, as a spreadsheet would.
 */
#include <stdio.h>

#include "quendar.h"

int main(void) {
  /* Serial days count from 30 December 1899. */
  const int32_t settlement = 40252; /* 15 March 2010 */
  const int32_t maturity = 42323;   /* 15 November 2015 */
  const double coupon = 0.06, yield = 0.055;
  const int16_t basis = 0, ex_interest_days = 7, frequency = 2;

  double dirty = BondAustTreasuryPrice(settlement, maturity, coupon, yield, basis,
                                       ex_interest_days, frequency, 0);
  double clean = BondAustTreasuryPrice(settlement, maturity, coupon, yield, basis,
                                       ex_interest_days, frequency, 1);
  printf("6%% bond, 15 Mar 2010 to 15 Nov 2015, yield 5.5%%, semi-annual\n");
  printf("dirty price %.6f\nclean price %.6f\naccrued     %.6f\n", dirty, clean, dirty - clean);
  return dirty > 0.0 && clean > 0.0 ? 0 : 1;
}
