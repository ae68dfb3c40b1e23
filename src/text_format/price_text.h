// Prices shown in fractions (halves to 256ths) or decimals under a one-character
// price display code: '0'..'7' fractions, '8'..'D' 0 to 5 decimals, 'E' 32nds
// shown as a decimal number. A price is carried as its quote times 10^k.
#pragma once

#include <cstdint>

namespace quendar {

// Value of a display code: 0 to 13, 14 for 'E', -1 for an invalid code.
int32_t price_code_value(int16_t code);

// The quote times 10^k as an int32; -99999 for an invalid code.
int32_t scale_price(float price, int16_t code);

// Whole part, numerator, denominator and worth of a scaled price; returns k,
// or -2 for an invalid code (outputs zero). Null outputs are skipped.
int32_t split_price(int32_t scaled, int16_t code, int32_t *whole, int32_t *numerator,
                    uint16_t *denominator, float *value);

// Price text in `area` (width + 1 bytes); returns k, -2 for an invalid code,
// -3 for a null area, a width of 0 or above 30 or a fraction field too narrow.
int32_t format_price(char *area, int32_t scaled, uint16_t width, int16_t code);

}  // namespace quendar
