// The register file's small operations and the error trap that every other
// module uses.
#include "CGLOBAL.h"

#include "SCALE.h"

#include <cmath>

namespace rafterline {

void raise(Machine& m, int code) {
    m.key.ErrorCode = code;
    throw KeyAbort{};
}

void raiseImpossible(Machine& m, const char* routine) {
    m.key.RuntimeErrorText = fromAscii(routine);
    raise(m, err::Impossible);
}

void absolute(Machine& m, int r) {
    m.R[r].value = std::fabs(m.R[r].value);
}

void push(Machine& m, int r) {
    // The stack runs from register 48 up to the entry register; a handler that
    // went deeper would overwrite the entry, so the depth is checked.
    if (reg::TempBase + m.TempDepth >= reg::Entry) raiseImpossible(m, "Push");
    m.R[reg::TempBase + m.TempDepth] = m.R[r];
    ++m.TempDepth;
}

void pop(Machine& m, int r) {
    if (m.TempDepth <= 0) raiseImpossible(m, "Pop");
    --m.TempDepth;
    m.R[r] = m.R[reg::TempBase + m.TempDepth];
}

void swapXY(Machine& m) {
    push(m, reg::X);
    copyRegister(m, reg::Y, reg::X);
    pop(m, reg::Y);
}

int effectiveDimension(const Machine& m, int r) {
    int u = m.R[r].unit;
    return u > unit::LastLengthBased ? unitEntry(m, u).unitClass : m.R[r].dim;
}

bool isMetric(int u) {
    switch (u) {
    case unit::Millimeter:
    case unit::Centimeter:
    case unit::Meter:
    case unit::OtherMetric12:
    case unit::MetricTon:
    case unit::Kilogram:
    case unit::OtherMetric61:
    case unit::OtherMetric65:
    case unit::OtherMetric66:
    case unit::OtherMetric90: return true;
    default: return false;
    }
}

bool sameFamily(int u1, int u2) {
    return (isFeetFamily(u1) && isFeetFamily(u2)) || (isInchFamily(u1) && isInchFamily(u2)) ||
           u1 == u2;
}

} // namespace rafterline
