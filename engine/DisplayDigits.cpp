// The twelve significant digits of a shown value, correctly rounded, without
// the general printf machinery: every key shows a value. Values beyond the
// range of the exact arithmetic take the library's way.
#include "DisplayText.h"

#include "SignificantDigits.h"

#include <cstdint>

namespace rafterline::display {

namespace {

Digits12 digits12ByLibrary(double v) {
    Digits12 r{};
    char buf[40];
    // "d.ddddddddddde+XX", correctly rounded like printf's "%.11e".
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 11);
    *res.ptr = '\0';
    int k = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e' && k < 12; ++p)
        if (*p >= '0' && *p <= '9') r.d[k++] = *p;
    while (k < 12)
        r.d[k++] = '0';
    const char* e = std::strchr(buf, 'e');
    r.exp = e ? std::atoi(e + 1) : 0;
    return r;
}

} // namespace

Digits12 digits12(double v) {
    v = std::fabs(v);
    Digits12 r;
    std::uint64_t n = 0;
    if (v == 0) {
        std::memset(r.d, '0', sizeof r.d);
        r.exp = 0;
        return r;
    }
    if (!leadingDigits(v, 12, n, r.exp)) return digits12ByLibrary(v);
    for (int i = 11; i >= 0; --i) {
        r.d[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return r;
}

} // namespace rafterline::display
