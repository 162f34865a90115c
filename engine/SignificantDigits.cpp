// Exact decimal digits of doubles for the display and the twelve-digit
// rounding.
//
// A double is m x 2^e exactly. For the values a display shows (about 1e-10
// to 1e11) the digits wanted are round(m x 10^k / 2^-e) for a k of at most
// 22, which unsigned 128-bit arithmetic holds exactly, so the rounding (halves
// to even, as to_chars and printf round an exact tie) is decided on the exact
// value.
#include "SignificantDigits.h"

#include <array>
#include <bit>
#include <cstddef>

namespace rafterline {

namespace {

using u128 = unsigned __int128;

constexpr int kMaxScale = 22; // 10^22 is the largest power of ten a double holds exactly

// The powers of ten from 10^0 to 10^22, as integers and as doubles.
template <class T> constexpr std::array<T, kMaxScale + 1> powersOfTen() {
    std::array<T, kMaxScale + 1> t{};
    T p = 1;
    for (T& x : t) {
        x = p;
        p *= 10;
    }
    return t;
}
constexpr auto kPow10 = powersOfTen<u128>();
constexpr auto kPow10Double = powersOfTen<double>();

} // namespace

bool leadingDigits(double v, int count, std::uint64_t& digits, int& exp) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false; // subnormal, infinite or NaN
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased; // v = m / 2^shift
    if (shift <= 0 || shift >= 127) return false;
    const u128 lowest = kPow10[static_cast<std::size_t>(count - 1)];
    const u128 past = kPow10[static_cast<std::size_t>(count)];
    // floor(log10(2^b)) for v in [2^b, 2^(b+1)): the exponent or one below it.
    int e10 = ((52 - shift) * 78913) >> 18;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = count - 1 - e10;
        if (k < 0 || k > kMaxScale) return false;
        const u128 scaled = u128{m} * kPow10[static_cast<std::size_t>(k)];
        u128 q = scaled >> shift;
        const u128 rest = scaled - (q << shift);
        const u128 half = u128{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
        if (q < lowest) {
            --e10;
            continue;
        }
        if (q > past) {
            ++e10;
            continue;
        }
        if (q == past) { // rounded up into the next decade
            q = lowest;
            ++e10;
        }
        digits = static_cast<std::uint64_t>(q);
        exp = e10;
        return true;
    }
    return false;
}

bool scaledByPowerOfTen(std::uint64_t n, int k, double& value) {
    // Both factors exact (n below 2^53, 10^|k| up to 10^22): the product or
    // quotient is rounded once, to the very value a correct parser gives.
    if (n >= (std::uint64_t{1} << 53) || k < -kMaxScale || k > kMaxScale) return false;
    const double whole = static_cast<double>(n);
    value = k >= 0 ? whole * kPow10Double[static_cast<std::size_t>(k)]
                   : whole / kPow10Double[static_cast<std::size_t>(-k)];
    return true;
}

} // namespace rafterline
