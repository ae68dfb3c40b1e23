/* Trading-rule back-test exports called as a Visual Basic host binds them. */
#include "host_support.h"

/* Runs six back-test exports over short price series whose trades can be followed by hand, and
   returns the number of failures. All of them report through the same result array r, each with
   its own slot layout, so the checks for a call must come before the next call. The day numbers in
   dates are shared by the calls that need dates, apart from the month-end rule, which needs real
   calendar serials. */
typedef int16_t(__stdcall *two_ma_fn)(int16_t, int16_t, int16_t, const double *, const double *, double, double *);
typedef int16_t(__stdcall *velmoras_fn)(int16_t, int16_t, int16_t, const double *, double *, double *, double *,
                                        int16_t *, double, int16_t, double *);
typedef int16_t(__stdcall *filter_fn)(int16_t, double, double, const double *, const double *, double, double *);
typedef int16_t(__stdcall *vintrope_fn)(int16_t, double, const double *, const double *, double *);
typedef int16_t(__stdcall *variant_fn)(int16_t, int16_t, double, const double *, const double *, double *);
typedef int16_t(__stdcall *month_end_fn)(int16_t, int16_t, int16_t, const double *, const double *, double,
                                         double *);

int calls_trading(HMODULE dll) {
  int failures = 0;
  two_ma_fn two_ma = (two_ma_fn)host_bind(dll, "TwoMA");
  velmoras_fn velmoras = (velmoras_fn)host_bind(dll, "VelmorasTwoMA");
  filter_fn filter = (filter_fn)host_bind(dll, "FilterTrading");
  month_end_fn month_end = (month_end_fn)host_bind(dll, "MonthEndTrading");
  vintrope_fn vintrope = (vintrope_fn)host_bind(dll, "Vintrope");
  variant_fn variant = (variant_fn)host_bind(dll, "VintropeVariant");
  if (!two_ma || !velmoras || !filter || !month_end || !vintrope || !variant) return 1;

  /* Lengths 1 and 2, cost 0.2: one short 11 -> 10 and one long 10 -> 11 are closed. */
  const double prices[9] = {10, 11, 12, 11, 9, 10, 12, 11, 10};
  /* The month-end call uses the highest slots: month m is counted in r[58 + m], so December needs
     index 70. */
  double dates[9], r[71];
  for (int i = 0; i < 9; ++i) dates[i] = i;
  int16_t status = 0;
  /* The one-day price crosses its two-day average on days 3, 5 and 7. Half the cost falls on each
     side: the short sells at 10.9 and buys at 10.1, and the long earns 11 - 10 - 0.2 = 0.8. */
  HOST_CALL_BALANCED(failures, "TwoMA", status = two_ma(9, 1, 2, dates, prices, 0.2, r));
  failures += host_expect_near("TwoMA status", status, 1, 0);
  failures += host_expect_near("TwoMA short closes", r[0], 1, 0);
  failures += host_expect_near("TwoMA short log", r[4], log(10.9 / 10.1), 1e-12);
  failures += host_expect_near("TwoMA long profit", r[8], 0.8, 1e-12);

  double sa[9], la[9], eq[9];
  int16_t sig[9];
  /* The longer length comes first here, the reverse of TwoMA. */
  HOST_CALL_BALANCED(failures, "VelmorasTwoMA", status = velmoras(9, 2, 1, prices, sa, la, eq, sig, 0.2, 0, r));
  failures += host_expect_near("VelmorasTwoMA status", status, 1, 0);
  /* The two closed trades give 0.8 each. The short opened at 11 on day 7 stands at 10 with half
     the cost paid, adding 0.9. */
  failures += host_expect_near("VelmorasTwoMA equity day 8", eq[8], 2.5, 1e-12);
  failures += host_expect_near("VelmorasTwoMA signal day 5", sig[5], 1, 0);
  failures += host_expect_near("VelmorasTwoMA long average day 5", la[5], 9.5, 0);

  /* Filters of 10 %: bought at 105 on day 2, sold at 94 on day 4. */
  const double fp[5] = {100, 95, 105, 104, 94};
  /* Thresholds are passed as logarithms. The rise counts from the low: 105 / 95 exceeds 1.1 while
     105 / 100 does not. The fall from 105 to 94 is also large enough, for 94 - 105 = -11. */
  HOST_CALL_BALANCED(failures, "FilterTrading", status = filter(5, log(1.1), log(1.1), dates, fp, 0, r));
  failures += host_expect_near("FilterTrading status", status, 1, 0);
  failures += host_expect_near("FilterTrading long gain", r[0], -11, 0);
  failures += host_expect_near("FilterTrading long days", r[1], 2, 0);

  /* Daily from 20 January 2001 (serial 36911) for 22 days: 30 January -> 3 February. */
  double md[22], mp[22];
  for (int i = 0; i < 22; ++i) {
    /* Consecutive serials put 30 January at index 10 and 3 February at index 14, hence the 4 days
       held. */
    md[i] = 36911 + i;
    mp[i] = 100 + i;
  }
  HOST_CALL_BALANCED(failures, "MonthEndTrading", status = month_end(22, 2, 2, md, mp, 0.5, r));
  failures += host_expect_near("MonthEndTrading status", status, 1, 0);
  failures += host_expect_near("MonthEndTrading trades", r[6], 1, 0);
  failures += host_expect_near("MonthEndTrading days", r[2], 4, 0);
  /* The trade is counted under the month in which it is sold. */
  failures += host_expect_near("MonthEndTrading February trades", r[58 + 2], 1, 0);

  /* Gain 10 %: passages after 2 and 3 days; mean 2.5, standard deviation 0.5. */
  const double vp[7] = {100, 105, 111, 112, 116, 124, 130};
  /* From 100 the goal of 110 is passed at 111 on day 2; from 111 the goal of 122.1 is passed at
     124 on day 5. The next goal, 136.4, is never reached, so the status, which counts passages, is
     2. */
  HOST_CALL_BALANCED(failures, "Vintrope", status = vintrope(7, 0.1, dates, vp, r));
  failures += host_expect_near("Vintrope passages", status, 2, 0);
  failures += host_expect_near("Vintrope mean", r[0], 2.5, 0);
  failures += host_expect_near("Vintrope sd", r[1], 0.5, 0);
  failures += host_expect_near("Vintrope second duration", r[7], 3, 0);

  /* Doubling prices: whatever the drawn starts, each passes one day later. */
  const double doubling[4] = {100, 200, 400, 800};
  HOST_CALL_BALANCED(failures, "VintropeVariant", status = variant(5, 4, 0.5, dates, doubling, r));
  failures += host_expect_near("VintropeVariant passages", status, 5, 0);
  failures += host_expect_near("VintropeVariant mean", r[0], 1, 0);
  /* Durations start at r[6], so the fifth is in r[10]. */
  failures += host_expect_near("VintropeVariant last duration", r[10], 1, 0);
  return failures;
}
