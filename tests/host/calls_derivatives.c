/* Option and rate-derivative exports called as a Visual Basic host binds them. */
#include "host_support.h"

typedef double(__stdcall *gen_option_fn)(int32_t, const char *, const char *, const char *, double, double, double,
                                         double, double, double, double, int16_t, double *);
typedef double(__stdcall *swap_fn)(int32_t, const double *, const double *, double, double, double);
typedef double(__stdcall *cap_fn)(int32_t, const double *, const double *, double, double, double, double);

int calls_derivatives(HMODULE dll) {
  int failures = 0;
  gen_option_fn gen = (gen_option_fn)host_bind(dll, "GenOption");
  swap_fn swap = (swap_fn)host_bind(dll, "SwapValue");
  swap_fn disc_swap = (swap_fn)host_bind(dll, "DiscSwapValue");
  cap_fn cap = (cap_fn)host_bind(dll, "CapValue");
  cap_fn floor_ = (cap_fn)host_bind(dll, "FloorValue");
  cap_fn disc_floor = (cap_fn)host_bind(dll, "DiscFloorValue");
  if (!gen || !swap || !disc_swap || !cap || !floor_ || !disc_floor) return 1;

  double out[6] = {0, 0, 0, 0, 0, 0}, v = 0;
  /* Term 0: the intrinsic value, delta 1, nothing else. */
  HOST_CALL_BALANCED(failures, "GenOption", v = gen(1, "C", "E", "A", 110, 100, 0, 0.2, 0.05, 0, 0, 50, out));
  failures += host_expect_near("GenOption intrinsic", v, 10, 0);
  failures += host_expect_near("GenOption delta", out[1], 1, 0);
  /* At the money, one year, 20 %, 5 %: Black-Scholes 10.4506, to the normal approximation's 2e-3. */
  HOST_CALL_BALANCED(failures, "GenOption", v = gen(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0, 0, 0, out));
  failures += host_expect_near("GenOption closed form", v, 10.4506, 2e-3);
  /* The tree's implied volatility of its own 25 % price comes back as 25 %. */
  double price = 0, back[6];
  HOST_CALL_BALANCED(failures, "GenOption", price = gen(1, "P", "A", "B", 100, 100, 1, 0.25, 0.05, 0, 0, 100, out));
  HOST_CALL_BALANCED(failures, "GenOption", gen(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, price, 100, back));
  failures += host_expect_near("GenOption implied volatility", back[5], 0.25, 1e-7);
  /* Rejected: a null text, nothing written. */
  out[0] = 7;
  HOST_CALL_BALANCED(failures, "GenOption", v = gen(1, "C", 0, "A", 100, 100, 1, 0.2, 0.05, 0, 0, 0, out));
  failures += host_expect_near("GenOption rejected", v, 0, 0);
  failures += host_expect_near("GenOption rejected out", out[0], 7, 0);

  const double t[3] = {0, 1, 5}, r[3] = {0.04, 0.045, 0.05};
  double s = 0, c = 0, f = 0;
  HOST_CALL_BALANCED(failures, "SwapValue", s = swap(3, t, r, 2, 0.045, 4));
  HOST_CALL_BALANCED(failures, "CapValue", c = cap(3, t, r, 2, 0.045, 0.2, 4));
  HOST_CALL_BALANCED(failures, "FloorValue", f = floor_(3, t, r, 2, 0.045, 0.2, 4));
  failures += host_expect_near("cap - floor = swap", c - f, s, 1e-6);
  HOST_CALL_BALANCED(failures, "SwapValue", s = swap(1, t, r, 2, 0.045, 4));
  failures += host_expect_near("SwapValue rejected", s, 0, 0);

  /* Discount factors e^(-0.05 t) at the period bounds: the swap at the period forward is worth 0. */
  double dt[5], d[5];
  for (int i = 0; i < 5; ++i) {
    dt[i] = 0.5 * i;
    d[i] = exp(-0.05 * dt[i]);
  }
  HOST_CALL_BALANCED(failures, "DiscSwapValue", s = disc_swap(5, dt, d, 2, 2 * (exp(0.025) - 1), 2));
  failures += host_expect_near("DiscSwapValue", s, 0, 1e-12);
  HOST_CALL_BALANCED(failures, "DiscFloorValue", f = disc_floor(5, dt, d, 2, 0.06, 0.2, 2));
  failures += f > 0 ? 0 : host_expect_near("DiscFloorValue positive", f, 1, 0);
  return failures;
}
