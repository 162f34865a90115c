// The leading significant digits of a double, correctly rounded, by exact
// integer arithmetic: the display shows a value and the arithmetic rounds one
// on nearly every key, and the library's general conversions cost ten times
// as much.
#pragma once

#include <cstdint>

namespace rafterline {

// The first `count` (at most 19) significant digits of v > 0, rounded to
// nearest with halves to even as printf rounds an exact tie, as a whole
// number of exactly `count` digits, and the decimal exponent of the first
// digit. False outside the range the arithmetic holds exactly (about 1e-10
// to 1e11 for twelve digits, and subnormal, infinite or NaN values): the
// caller then takes the library's way.
bool leadingDigits(double v, int count, std::uint64_t& digits, int& exp);

// The whole number n times 10^k as the double nearest to it, as from_chars
// reads "ne+k"; false where one correctly rounded operation cannot give it.
bool scaledByPowerOfTen(std::uint64_t n, int k, double& value);

} // namespace rafterline
