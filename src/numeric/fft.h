// Radix-2 fast Fourier transforms of 1-based double arrays and a low-pass
// smoother built on them. Not shipped: built into quendar_unshipped, which only
// the tests link.
#pragma once

#include <cstdint>

namespace quendar {

// Routines of the family that nothing calls.
// Replaces the n complex values of data[1..2n] (real and imaginary parts
// interleaved) by their transform: value j becomes the sum over k of value k
// times exp(direction 2 pi i jk / n), unscaled. Leaves data unchanged when n is
// not a power of 2 or direction is neither 1 nor -1.
void complex_fft(double *data, int32_t n, int32_t direction);

// Direction 1: replaces the 2n real values of data[1..2n] by their
// half-spectrum (data[1] frequency 0, data[2] frequency n, data[2k+1], data[2k+2]
// frequency k); direction -1: turns a half-spectrum back into 2n real values
// times n. Leaves data unchanged when n is not a power of 2 or direction is
// neither 1 nor -1.
void real_fft(double *data, int32_t n, int32_t direction);

// Smooths y[1..n] in place by removing its linear trend, damping frequencies
// with the window of width w and restoring the trend; y[n+1..m] is work space,
// m the smallest power of 2, at least 2, not below n + 2w. Leaves y unchanged
// when n < 2 or w < 0 (or m would exceed 2^30).
void fft_smooth(double *y, int32_t n, int32_t w);

}  // namespace quendar
