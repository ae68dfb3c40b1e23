// The option engine and the cap, floor and swap valuations under arbitrary
// arguments: any codes (null, empty, unusual first characters), any doubles,
// steps and curve counts over their whole width, curves ascending or not.
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz_support.h"

using fuzz::count;
using fuzz::real;

namespace {

// One call's text argument: null, one of the codes and oddities, or a few raw bytes.
struct Text {
  std::string bytes;
  bool null = false;
  const char *get() const { return null ? nullptr : bytes.c_str(); }
  bool empty() const { return null || bytes.empty() || bytes[0] == '\0'; }
};

Text text(FuzzedDataProvider &in) {
  static const char *const known[] = {"", "A", "a", "B", "b", "C", "c", "E", "e", "F", "f", "P", "p",
                                      "S", "W", "w", "X", " ", "Bl", "\x01", "\x7f", "\x80", "\xff", "\xc3\x84"};
  Text t;
  switch (in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
      t.null = true;
      break;
    case 1:
      t.bytes = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 3));
      break;
    default:
      t.bytes = known[in.ConsumeIntegralInRange<size_t>(0, std::size(known) - 1)];
  }
  return t;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A double drawn as the fuzzer likes, or from an ordinary range of the argument.
double value_or(FuzzedDataProvider &in, double lo, double hi) {
  return in.ConsumeBool() ? in.ConsumeFloatingPointInRange<double>(lo, hi) : real(in);
}

void gen_option(FuzzedDataProvider &in) {
  const int32_t mode = in.ConsumeIntegral<int32_t>();
  const Text type = text(in), style = text(in), method = text(in);
  const double spot = value_or(in, 0, 200), strike = value_or(in, -10, 200), term = value_or(in, -1, 5);
  const double volatility = value_or(in, 0, 2), rate = value_or(in, -0.1, 0.2), yield = value_or(in, -0.1, 0.2);
  const int price_kind = in.ConsumeIntegralInRange<int>(0, 2);
  const double drawn_price = value_or(in, 0, 100), true_volatility = in.ConsumeFloatingPointInRange<double>(0, 5);
  const int16_t steps = count<int16_t>(in);
  const bool null_out = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  // The market price: none, as drawn, or the model's own price at a volatility
  // the search should find again.
  double market_price = price_kind == 0 ? 0.0 : drawn_price;
  if (price_kind == 2 && !type.empty() && !style.empty() && !method.empty()) {
    double model[6];
    market_price = GenOption(mode, type.get(), style.get(), method.get(), spot, strike, term, true_volatility, rate,
                             yield, 0.0, steps, model);
  }
  fuzz::Array<double> out(6);
  const double marker = -1234.5;
  for (int i = 0; i < 6; ++i) out[i] = marker;
  const double v = GenOption(mode, type.get(), style.get(), method.get(), spot, strike, term, volatility, rate,
                             yield, market_price, steps, null_out ? nullptr : out.data);
  const bool rejected = type.empty() || style.empty() || method.empty() || null_out;
  if (rejected) {
    // A rejection returns 0.0 and writes nothing.
    if (v != 0.0) __builtin_trap();
    for (int i = 0; i < 6; ++i)
      if (!same_bits(out[i], marker)) __builtin_trap();
    return;
  }
  if (!same_bits(v, out[0])) __builtin_trap();  // the result and out[0] are the same value

  // On ordinary prices, rates and terms (any starting volatility): the
  // sentinels 0 and 9.999 only at or beyond the values at volatility 0 and
  // 9.99; otherwise the volatility reprices the market price to within 1e-8,
  // or the price lies between the values 1e-8 either side of it (the value
  // may jump, as an American exercised at once does just above volatility 0).
  const double iv = out[5];
  const bool ordinary = spot > 1e-6 && spot <= 1e6 && strike > 1e-6 && strike <= 1e6 && term > 0 && term <= 100 &&
                        std::fabs(rate) <= 1 && std::fabs(yield) <= 1;
  if (!ordinary) return;
  // Ordinary inputs with a volatility of ordinary size: a finite value of at
  // least 0 and finite sensitivities.
  if (std::fabs(volatility) <= 10) {
    if (!(v >= 0 && std::isfinite(v))) __builtin_trap();
    for (int i = 1; i < 6; ++i)
      if (!std::isfinite(out[i])) __builtin_trap();
  }
  if (!(market_price > 0)) return;
  double scratch[6];
  auto price_at = [&](double sigma) {
    return GenOption(mode, type.get(), style.get(), method.get(), spot, strike, term, sigma, rate, yield, 0.0,
                     steps, scratch);
  };
  if (iv == 0 && market_price <= price_at(0) + 1e-8) return;
  if (iv == 9.999) {
    if (!(market_price >= price_at(9.99) - 1e-8)) __builtin_trap();
    return;
  }
  if (std::fabs(price_at(iv) - market_price) <= 1e-8) return;
  const double below = price_at(iv > 1.01e-8 ? iv - 1.01e-8 : 0.0), above = price_at(iv + 1.01e-8);
  const double slack = 1e-12 * std::fabs(market_price);
  if (!(below - slack <= market_price && market_price <= above + slack)) __builtin_trap();
}

// Curve points: as drawn, or ascending times with plausible rates or discount factors.
void fill_curve(FuzzedDataProvider &in, fuzz::Array<double> &times, fuzz::Array<double> &values) {
  if (in.ConsumeBool()) {
    fuzz::fill(in, times);
    fuzz::fill(in, values);
    return;
  }
  const bool discounts = in.ConsumeBool();
  double t = in.ConsumeFloatingPointInRange<double>(-1, 2);
  for (int64_t i = 0; i < times.size; ++i) {
    times[i] = t;
    const double r = in.ConsumeFloatingPointInRange<double>(-0.05, 0.25);
    values[i] = discounts ? std::exp(-r * t) : r;
    t += in.ConsumeBool() ? in.ConsumeFloatingPointInRange<double>(0, 5) : 1.0;
  }
}

void rate_derivative(FuzzedDataProvider &in) {
  const int which = in.ConsumeIntegralInRange<int>(0, 4);
  const int32_t n = count<int32_t>(in);
  if (2 * fuzz::size_of(n) > fuzz::max_elements) return;
  fuzz::Array<double> times(fuzz::size_of(n)), values(fuzz::size_of(n));
  fill_curve(in, times, values);
  static const double frequencies[] = {1, 2, 4, 12, 0.5, 365};
  const double f = in.ConsumeBool() ? frequencies[in.ConsumeIntegralInRange<size_t>(0, std::size(frequencies) - 1)]
                                    : real(in);
  const double maturity = value_or(in, -1, 40);
  const double strike = value_or(in, -0.05, 0.2), volatility = value_or(in, 0, 1);
  // A count of periods the export may accept needs a work vector of that many
  // doubles: beyond the harness's memory bound, skip (memory, not a finding).
  const double periods = std::trunc(f * maturity);
  if (f > 0 && periods >= 1 && periods <= 2147483648.0 && periods + 1 > static_cast<double>(fuzz::max_elements))
    return;
  const bool null_times = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  const bool null_values = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  const double *tp = null_times ? nullptr : times.data;
  const double *vp = null_values ? nullptr : values.data;

  // The caller's arrays are read only.
  fuzz::Array<double> times_before(times.size), values_before(values.size);
  if (times.size) std::memcpy(times_before.data, times.data, sizeof(double) * times.size);
  if (values.size) std::memcpy(values_before.data, values.data, sizeof(double) * values.size);

  using Swap = double(QUENDAR_STDCALL *)(int32_t, const double *, const double *, double, double, double);
  using Optionlets =
      double(QUENDAR_STDCALL *)(int32_t, const double *, const double *, double, double, double, double);
  const Swap swaps[] = {SwapValue, DiscSwapValue};
  const Optionlets optionlets[] = {CapValue, FloorValue, DiscFloorValue};
  const double v = which < 2 ? swaps[which](n, tp, vp, f, strike, maturity)
                             : optionlets[which - 2](n, tp, vp, f, strike, volatility, maturity);
  // Rejections: 0.0 (a count that is not finite is refused like one below 1, and curve
  // times that do not strictly ascend, NaN among them, like a short curve).
  bool ascending = true;
  for (int64_t i = 1; i < times.size; ++i) ascending = ascending && times[i] > times[i - 1];
  if ((n < 2 || !tp || !vp || !ascending || !(f > 0) || !(periods >= 1) || !std::isfinite(periods)) && v != 0.0)
    __builtin_trap();
  if (times.size && std::memcmp(times_before.data, times.data, sizeof(double) * times.size)) __builtin_trap();
  if (values.size && std::memcmp(values_before.data, values.data, sizeof(double) * values.size)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool())
    gen_option(in);
  else
    rate_derivative(in);
  return 0;
}
