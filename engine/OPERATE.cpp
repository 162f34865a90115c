// The arithmetic unit: operation codes on X and Y, adoption of units, and the
// twelve-digit rounding that follows every operation.
#include "OPERATE.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "SCALE.h"
#include "SignificantDigits.h"
#include "TRIG.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rafterline {

double round12(double x) {
    if (x == 0 || !std::isfinite(x)) return x == 0 ? 0.0 : x;
    // Most values are lengths in 64ths of an inch or whole numbers: below a
    // million, such a value has at most six digits before the point and six
    // after it, so its twelve digits are exact and the rounding keeps it.
    if (const double in64ths = x * 64; std::fabs(x) < 1e6 && in64ths == std::trunc(in64ths))
        return x;
    // The others by exact integer arithmetic where it holds them: the twelve
    // digits times a power of ten, rounded once, are what from_chars reads.
    std::uint64_t digits = 0;
    int exp = 0;
    if (double v = 0; leadingDigits(std::fabs(x), 13, digits, exp) &&
                      scaledByPowerOfTen(digits / 10, exp - 11, v))
        return x < 0 ? -v : v;
    // Thirteen significant digits, correctly rounded as printf's "%.12e"
    // rounds them; then the thirteenth is cut off. to_chars and from_chars
    // give the very digits and value of snprintf and strtod, without the
    // locale and the formatting machinery, on every arithmetic key.
    char buf[40];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 12);
    if (ec != std::errc()) return x;
    char* e = std::find(buf, end, 'e');
    if (e == end) return x;
    std::memmove(e - 1, e, static_cast<size_t>(end - e));
    --end;
    double v = 0;
    if (std::from_chars(buf, end, v, std::chars_format::scientific).ec != std::errc()) return x;
    return x < 0 ? -v : v;
}

bool tryRoundX(Machine& m) {
    double v = m.R[reg::X].value;
    if (!std::isfinite(v)) return fail(m, err::Overflow);
    m.R[reg::X].value = round12(v);
    return true;
}

void roundX(Machine& m) {
    raiseIfFailed(m, tryRoundX(m));
}

void adoptUnit(Machine& m, int into, int from) {
    Register& a = m.R[into];
    const Register& b = m.R[from];
    if (a.unit != unit::None || b.unit == unit::None) return;
    a.unit = b.unit;
    a.dim = b.dim;
    if (isFeetFamily(a.unit)) a.value *= feetFactor(a.dim); // the number is read as feet
}

// Loads X and Y from registers p and q, letting one adopt the other's unit
// as the code's bits 128 and 64 ask.
void loadOperands(Machine& m, int p, int q, int code) {
    copyRegister(m, p, reg::X);
    copyRegister(m, q, reg::Y);
    if (code & opcode::AdoptIntoFirst) {
        adoptUnit(m, reg::X, reg::Y);
        copyRegister(m, reg::X, p);
    }
    if (code & opcode::AdoptIntoSecond) {
        adoptUnit(m, reg::Y, reg::X);
        copyRegister(m, reg::Y, q);
    }
}

bool tryOperate(Machine& m, int p, int q, int code) {
    loadOperands(m, p, q, code);
    return tryOperateXY(m, code & opcode::Mask);
}

void operate(Machine& m, int p, int q, int code) {
    raiseIfFailed(m, tryOperate(m, p, q, code));
}

void operateAbsolute(Machine& m, int p, int q, int code) {
    loadOperands(m, p, q, code);
    absolute(m, reg::X);
    absolute(m, reg::Y);
    operateXY(m, code & opcode::Mask);
}

namespace {

// X² and Y² by the multiply rules, then X = X² ± Y² by the add rules.
[[nodiscard]] bool sumOfSquares(Machine& e, int addOrSub) {
    push(e, reg::Y);
    copyRegister(e, reg::X, reg::Y);
    if (!tryMultiplyXY(e)) return false; // X = X²
    pop(e, reg::Y);
    push(e, reg::X);
    copyRegister(e, reg::Y, reg::X);
    if (!tryMultiplyXY(e)) return false; // X = Y²
    copyRegister(e, reg::X, reg::Y);
    pop(e, reg::X);
    return tryAddOrSubtract(e, addOrSub);
}

// The operation itself; the rounding that follows every operation is the
// caller's.
[[nodiscard]] bool applyOperation(Machine& m, int code) {
    Register& x = m.R[reg::X];
    switch (code) {
    case op::Sub:
    case op::Add: return tryAddOrSubtract(m, code);
    case op::Div: return tryDivideXY(m);
    case op::Mul: return tryMultiplyXY(m);
    case opcode::SquareRootOfSquarePlusOne:
        if (!isPlain(m, reg::X)) return failDim(m);
        x.value = std::sqrt(x.value * x.value + 1);
        return true;
    case opcode::Reciprocal:
        copyRegister(m, reg::X, reg::Y);
        setPlain(m, reg::X, 1);
        return tryDivideXY(m);
    case opcode::Hypotenuse:
    case opcode::SumOfSquares:
        if (!sumOfSquares(m, op::Add)) return false;
        return code != opcode::Hypotenuse || trySquareRoot(m);
    case opcode::Leg:
    case opcode::DifferenceOfSquares:
    case opcode::LegOrZero:
        if (!sumOfSquares(m, op::Sub)) return false;
        if (code == opcode::DifferenceOfSquares) return true;
        if (m.R[reg::X].value < 0) {
            if (code == opcode::Leg && m.R[reg::X].value < -0.0001) return fail(m, err::Math);
            setPlain(m, reg::X, 0);
        }
        return trySquareRoot(m);
    case opcode::Square: copyRegister(m, reg::X, reg::Y); return tryMultiplyXY(m);
    case opcode::SquareRoot: return trySquareRoot(m);
    case opcode::Sine:
    case opcode::Cosine:
    case opcode::Tangent:
    case opcode::Arcsine:
    case opcode::Arccosine:
    case opcode::Arctangent:
        if (effectiveDimension(m, reg::X) != dim::Plain) return fail(m, err::Trig);
        trigOperation(m, code);
        return true;
    case opcode::AddNormalised: setNormalisationBits(m); return tryAddOrSubtract(m, op::Add);
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: raiseImpossible(m, "KeyOperate");
    default: return true; // 4, 5, 7 and the other models' 16, 17 only round
    }
}

} // namespace

bool tryOperateXY(Machine& m, int code) {
    return applyOperation(m, code) && tryRoundX(m);
}

void operateXY(Machine& m, int code) {
    raiseIfFailed(m, tryOperateXY(m, code));
}

} // namespace rafterline
