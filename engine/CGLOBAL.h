// The register file's small operations, the key-state bits and the error trap
// that every other module uses.
#pragma once

#include "Machine.h"

namespace rafterline {

[[noreturn]] void raise(Machine& m, int code);
[[noreturn]] void raiseImpossible(Machine& m, const char* routine);

// The error trap without unwinding. Unwinding the key's frames after a
// throw costs more than a whole key, so the routines most errors come from
// (the four operations, unit conversion and the chain: 5 / 0 =, 2 + 5 Feet =)
// report theirs by returning false once fail() has set the code. Each caller
// returns at once, which skips the rest of the key as raise() would; rarer
// errors on those paths still raise.
[[nodiscard]] inline bool fail(Machine& m, int code) {
    m.key.ErrorCode = code;
    return false;
}
// The same in a key handler's own frame, which returns right after it.
inline void setKeyError(Machine& m, int code) {
    m.key.ErrorCode = code;
}
// Ends the key by raise() for a caller that cannot pass the failure on.
inline void raiseIfFailed(Machine& m, bool ok) {
    if (!ok) raise(m, m.key.ErrorCode);
}
// An empty register: no value, unit or operator. Inline, since the chain
// and the solvers clear dozens of them at every clear.
inline void clearRegister(Machine& m, int r) {
    m.R[r] = Register{.op = op::None};
}
void absolute(Machine& m, int r);
void push(Machine& m, int r);
void pop(Machine& m, int r);
void swapXY(Machine& m);
int effectiveDimension(const Machine& m, int r);
bool isMetric(int u);
bool sameFamily(int u1, int u2);

inline void copyRegister(Machine& m, int from, int to) {
    m.R[to] = m.R[from];
}
inline void setPlain(Machine& m, int r, double x) {
    m.R[r].value = x;
    m.R[r].dim = dim::Plain;
    m.R[r].unit = unit::None;
}
inline void setUnitless(Machine& m, int r) {
    m.R[r].dim = dim::Plain;
    m.R[r].unit = unit::None;
}
inline void setDegrees(Machine& m, int r) {
    m.R[r].dim = dim::Plain;
    m.R[r].unit = unit::Degree;
}
inline void negate(Machine& m, int r) {
    m.R[r].value = -m.R[r].value;
}
inline bool isPlain(const Machine& m, int r) {
    return m.R[r].dim == dim::Plain && m.R[r].unit == unit::None;
}
inline bool isAngle(const Machine& m, int r) {
    return m.R[r].unit == unit::Degree || m.R[r].unit == unit::Dms;
}
inline bool hasSpecialUnit(const Machine& m, int r) {
    return m.R[r].unit > unit::LastLengthBased;
}
inline bool isFeetFamily(int u) {
    return u == unit::Feet || u == unit::DecimalFeet || u == unit::FeetInch;
}
inline bool isInchFamily(int u) {
    return u == unit::Inch || u == unit::DecimalInch || u == unit::InchFraction;
}

// Key-state bits.
inline void setBits(Machine& m, int mask) {
    m.key.KeyState |= mask;
}
inline void clearBits(Machine& m, int mask) {
    m.key.KeyState &= ~mask;
}
inline bool testBits(const Machine& m, int mask) {
    return (m.key.KeyState & mask) != 0;
}
inline bool convPending(const Machine& m) {
    return testBits(m, ks::Conv);
}
inline bool rclPending(const Machine& m) {
    return testBits(m, ks::Rcl);
}
inline bool storePending(const Machine& m) {
    return testBits(m, ks::Store);
}
inline bool freshOperand(const Machine& m) {
    return testBits(m, ks::Fresh);
}

// Chain cells by depth, and the current one.
inline int chainCell(const Machine&, int n) {
    return reg::ChainBase + n;
}
inline int topCell(const Machine& m) {
    return reg::ChainBase + m.chain.ChainTop;
}

[[noreturn]] inline void dimError(Machine& m) {
    raise(m, err::Dim);
}
[[nodiscard]] inline bool failDim(Machine& m) {
    return fail(m, err::Dim);
}

} // namespace rafterline
