// Fixed-income exports under arbitrary arguments.
#include "fuzz_support.h"

using fuzz::count;
using fuzz::real;
using fuzz::serial_day;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange<int>(0, 8)) {
    case 0:
      BondIY(real(in), real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in));
      break;
    case 1:
      BondPrice(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 2:
      BondBPV(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 3:
      BondWholeTerm(count<int16_t>(in), serial_day(in), serial_day(in));
      break;
    case 4:
      BondFraction(count<int16_t>(in), serial_day(in), serial_day(in));
      break;
    case 5:
      BondExInt(count<int16_t>(in), serial_day(in), serial_day(in));
      break;
    case 6: {
      double frac, years;
      int16_t ex, freq = count<int16_t>(in);
      const bool null_out = in.ConsumeIntegralInRange<int>(0, 7) == 0;
      BondTreasuryParametersIntRet(serial_day(in), serial_day(in), count<int16_t>(in), count<int16_t>(in),
                                   null_out ? nullptr : &frac, &years, &ex, &freq);
      break;
    }
    case 7:
      BondAustTreasuryPrice(serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                            count<int16_t>(in), count<int16_t>(in), count<int16_t>(in));
      break;
    case 8:
      BondAustTreasuryIY(serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                         count<int16_t>(in), count<int16_t>(in), count<int16_t>(in));
      break;
  }
  return 0;
}
