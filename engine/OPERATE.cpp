// The arithmetic unit: operation codes on X and Y, adoption of units, and the
// twelve-digit rounding that follows every operation.
#include "Engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rafterline {

double Engine::round12(double x) {
    if (x == 0 || !std::isfinite(x)) return x == 0 ? 0.0 : x;
    // Thirteen significant digits, the platform rounding the thirteenth; then
    // the thirteenth is cut off.
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%.12e", std::fabs(x));
    char* e = std::strchr(buf, 'e');
    if (!e || n <= 0) return x;
    std::memmove(e - 1, e, std::strlen(e) + 1);
    double v = std::strtod(buf, nullptr);
    return x < 0 ? -v : v;
}

void Engine::roundX() {
    double v = R[reg::X].value;
    if (!std::isfinite(v)) raise(err::Overflow);
    R[reg::X].value = round12(v);
}

void Engine::adoptUnit(int into, int from) {
    Register& a = R[into];
    const Register& b = R[from];
    if (a.unit != 0 || b.unit == 0) return;
    a.unit = b.unit;
    a.dim = b.dim;
    if (isFeetFamily(a.unit)) a.value *= feetFactor(a.dim); // the number is read as feet
}

// Loads X and Y from registers p and q, letting one adopt the other's unit
// as the code's bits 128 and 64 ask.
void Engine::loadOperands(int p, int q, int code) {
    copyRegister(p, reg::X);
    copyRegister(q, reg::Y);
    if (code & 128) {
        adoptUnit(reg::X, reg::Y);
        copyRegister(reg::X, p);
    }
    if (code & 64) {
        adoptUnit(reg::Y, reg::X);
        copyRegister(reg::Y, q);
        if (q == reg::MemoryCount) saveMemory(q);
    }
}

void Engine::operate(int p, int q, int code) {
    loadOperands(p, q, code);
    operateXY(code & 31);
}

void Engine::operateAbsolute(int p, int q, int code) {
    loadOperands(p, q, code);
    absolute(reg::X);
    absolute(reg::Y);
    operateXY(code & 31);
}

namespace {

// X² and Y² by the multiply rules, then X = X² ± Y² by the add rules.
void sumOfSquares(Engine& e, int addOrSub) {
    e.push(reg::Y);
    e.copyRegister(reg::X, reg::Y);
    e.multiplyXY(); // X = X²
    e.pop(reg::Y);
    e.push(reg::X);
    e.copyRegister(reg::Y, reg::X);
    e.multiplyXY(); // X = Y²
    e.copyRegister(reg::X, reg::Y);
    e.pop(reg::X);
    e.addOrSubtract(addOrSub);
}

} // namespace

void Engine::operateXY(int code) {
    Register& x = R[reg::X];
    switch (code) {
    case 0:
    case 1: addOrSubtract(code); break;
    case 2: divideXY(); break;
    case 3: multiplyXY(); break;
    case 6:
        if (!isPlain(reg::X)) dimError();
        x.value = std::sqrt(x.value * x.value + 1);
        break;
    case 8:
        copyRegister(reg::X, reg::Y);
        setPlain(reg::X, 1);
        divideXY();
        break;
    case 9:
    case 13:
        sumOfSquares(*this, 1);
        if (code == 9) squareRoot();
        break;
    case 10:
    case 14:
    case 15:
        sumOfSquares(*this, 0);
        if (code == 14) break;
        if (R[reg::X].value < 0) {
            if (code == 10 && R[reg::X].value < -0.0001) raise(err::Math);
            setPlain(reg::X, 0);
        }
        squareRoot();
        break;
    case 11:
        copyRegister(reg::X, reg::Y);
        multiplyXY();
        break;
    case 12: squareRoot(); break;
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
        if (effectiveDimension(reg::X) != 0) raise(err::Trig);
        trigOperation(code);
        break;
    case 24:
        setNormalisationBits();
        addOrSubtract(1);
        break;
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: raiseImpossible("KeyOperate");
    default: break; // 4, 5, 7 and the other models' 16, 17 only round
    }
    roundX();
}

} // namespace rafterline
