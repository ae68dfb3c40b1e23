/*
 * Cross-build agreement: runs a fixed table of export calls and either prints
 * each result's bit pattern ("print FILE") or compares its own results with a
 * file printed by the other build ("compare FILE"). Results made only of
 * + - * / and sqrt must agree bit for bit. Results that pass through pow, exp
 * or log (whose last bits differ between C libraries) agree to a few units in
 * the last place; a difference of two such prices (the basis-point value) to a
 * few units of the prices' last place, and a yield found by the root search to
 * 1e-12, far inside the search's own tolerance.
 */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "quendar.h"

#define MAX_RESULTS 70000

struct result {
  char name[48];
  int exact;
  double value;
  double tolerance; /* absolute; 0 with exact */
};

static struct result results[MAX_RESULTS];
static int count;

/* The spacing of doubles at x. */
static double ulp_at(double x) { return nextafter(fabs(x), INFINITY) - fabs(x); }

static void record_within(const char *name, int exact, double value, double tolerance) {
  if (count >= MAX_RESULTS) return;
  snprintf(results[count].name, sizeof results[count].name, "%s", name);
  results[count].exact = exact;
  results[count].value = value;
  results[count].tolerance = exact ? 0.0 : tolerance;
  ++count;
}

static void record(const char *name, int exact, double value) { record_within(name, exact, value, 8 * ulp_at(value)); }

static void run_table(void) {
  static const double years[] = {0, 0.5, 2.25, 5, 10, 29.5, -0.5};
  static const double fracs[] = {0, 0.25, 1.0 / 3, 1};
  static const double coupons[] = {0, 0.05, 0.0625, 0.12};
  static const double yields[] = {-0.01, 0, 1e-9, 0.03, 0.07, 0.35};
  static const int16_t freqs[] = {1, 2, 4, 12};
  for (size_t a = 0; a < sizeof years / sizeof *years; ++a)
    for (size_t b = 0; b < sizeof fracs / sizeof *fracs; ++b)
      for (size_t c = 0; c < sizeof coupons / sizeof *coupons; ++c)
        for (size_t f = 0; f < sizeof freqs / sizeof *freqs; ++f)
          for (int16_t ex = 0; ex <= 1; ++ex)
            for (size_t y = 0; y < sizeof yields / sizeof *yields; ++y) {
              const double T = years[a], fr = fracs[b], cp = coupons[c], yl = yields[y];
              const int16_t fq = freqs[f];
              /* Zero and negative yields, and T < 0, are pure arithmetic. */
              const int exact = yl <= 0 || T < 0;
              const double p = BondPrice(T, fr, ex, fq, cp, yl);
              record("BondPrice", exact, p);
              record_within("BondBPV", exact, BondBPV(T, fr, ex, fq, cp, yl), 16 * ulp_at(p));
              record_within("BondIY", 0, BondIY(p, T, fr, ex, fq, cp), 1e-12);
            }
  /* Coupon-period decompositions over many settlement dates: divisions only. */
  for (int32_t s = 36000; s < 48000; s += 37) {
    static const int32_t maturities[] = {42323, 43159, 45000, 46387};
    for (size_t m = 0; m < sizeof maturities / sizeof *maturities; ++m) {
      record("BondWholeTerm", 1, BondWholeTerm(2, s, maturities[m]));
      record("BondFraction", 1, BondFraction(2, s, maturities[m]));
      record("BondExInt", 1, BondExInt(2, s, maturities[m]));
      for (int16_t basis = 0; basis <= 5; ++basis) {
        double frac = 0, yan = 0;
        int16_t exi = 0, freq = (int16_t)(1 + (s / 37) % 12);
        record("IntRet", 1, BondTreasuryParametersIntRet(s, maturities[m], basis, 7, &frac, &yan, &exi, &freq));
        record("IntRet.frac", 1, frac);
        record("IntRet.years", 1, yan);
        record("IntRet.exInterest", 1, exi);
        record("IntRet.frequency", 1, freq);
      }
      record("BondAustTreasuryPrice", 0, BondAustTreasuryPrice(s, maturities[m], 0.06, 0.055, 0, 7, 2, 1));
    }
  }
  /* Edge inputs whose answers are fixed values: par without coupon dates, refused
     curves, lambda of equal durations; and the portfolio yield with its yield column. */
  {
    static const double ct[4] = {0.5, 2, 5, 10}, cz[4] = {0.05, 0.05, 0.05, 0.05};
    static const double rt[4] = {0, 1, 1, 2}, rr[4] = {0.05, 0.05, 0.06, 0.06};
    static const double dt[4] = {2, 1, 0.5, 0};
    for (int16_t m = 1; m <= 2; ++m)
      record("BondTreasuryZero2Price.noDate", 1,
             BondTreasuryZero2Price(40252, 1132619, 0.06, 0, 0, 7, 2, 0, 0, m, 4, ct, cz));
    record("SwapValue.repeated", 1, SwapValue(4, rt, rr, 2, 0.05, 3));
    record("SwapValue.descending", 1, SwapValue(4, dt, rr, 2, 0.05, 3));
    record("CapValue.repeated", 1, CapValue(4, rt, rr, 2, 0.05, 0.2, 3));
    record("DiscSwapValue.descending", 1, DiscSwapValue(4, dt, rr, 2, 0.05, 3));
    double times[7], prices[7], r[12];
    for (int k = 0; k < 7; ++k) {
      times[k] = 11.0 * k;
      prices[k] = (double)(1 << k);
    }
    record("Vintrope.count", 1, Vintrope(7, 0.5, times, prices, r));
    record("Vintrope.lambda", 1, r[4]);
    double a[8] = {1, 5, 0.5, 0, 2, 0.06, 0.06, 1};
    const double irr = BondIRR(a);
    record_within("BondIRR", 0, irr, 1e-12);
    record("BondIRR.column", 1, a[6] - irr);
  }
}

static uint64_t bits_of(double d) {
  uint64_t u;
  memcpy(&u, &d, sizeof u);
  return u;
}

/* Distance in units in the last place, on the ordered integer line of doubles. */
static uint64_t ulps_between(double a, double b) {
  int64_t ia = (int64_t)bits_of(a), ib = (int64_t)bits_of(b);
  if (ia < 0) ia = INT64_MIN - ia;
  if (ib < 0) ib = INT64_MIN - ib;
  return ia > ib ? (uint64_t)(ia - ib) : (uint64_t)(ib - ia);
}

int main(int argc, char **argv) {
  if (argc != 3 || (strcmp(argv[1], "print") != 0 && strcmp(argv[1], "compare") != 0)) {
    fprintf(stderr, "usage: agreement print|compare FILE\n");
    return 2;
  }
  run_table();
  if (strcmp(argv[1], "print") == 0) {
    FILE *out = fopen(argv[2], "w");
    if (!out) return 2;
    for (int i = 0; i < count; ++i)
      fprintf(out, "%s %d %016llx\n", results[i].name, results[i].exact,
              (unsigned long long)bits_of(results[i].value));
    fclose(out);
    printf("agreement: %d results printed\n", count);
    return 0;
  }
  FILE *in = fopen(argv[2], "r");
  if (!in) {
    fprintf(stderr, "agreement: cannot read %s\n", argv[2]);
    return 2;
  }
  int failures = 0, inexact_differ = 0, i = 0;
  uint64_t worst = 0;
  double worst_gap = 0;
  char name[48];
  int exact;
  unsigned long long bits;
  while (i < count && fscanf(in, "%47s %d %llx", name, &exact, &bits) == 3) {
    double theirs;
    memcpy(&theirs, &bits, sizeof theirs);
    const double mine = results[i].value;
    const int same = bits_of(mine) == bits || (isnan(mine) && isnan(theirs));
    if (strcmp(name, results[i].name) != 0) {
      printf("FAIL line %d: %s against %s\n", i + 1, results[i].name, name);
      ++failures;
    } else if (!same) {
      const uint64_t d = ulps_between(mine, theirs);
      const double gap = fabs(mine - theirs);
      if (d > worst) worst = d;
      if (gap > worst_gap) worst_gap = gap;
      ++inexact_differ;
      if (exact || results[i].exact || !(gap <= results[i].tolerance)) {
        printf("FAIL %s (line %d): %.17g here, %.17g there, %llu ulps apart%s\n", name, i + 1, mine, theirs,
               (unsigned long long)d, exact ? ", must be identical" : "");
        ++failures;
      }
    }
    ++i;
  }
  fclose(in);
  if (i != count) {
    printf("FAIL: %d results here, %d there\n", count, i);
    ++failures;
  }
  printf("agreement: %d results compared, %d differ in their last bits (at most %llu ulps, %.3g apart), %d failures\n",
         count, inexact_differ, (unsigned long long)worst, worst_gap, failures);
  return failures ? 1 : 0;
}
