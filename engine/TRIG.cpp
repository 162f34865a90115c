// The angle functions every solver shares. Angles are decimal degrees; the
// conversion constants are the calculator's own, not full double precision,
// which is why Sin 30 keeps 0.500000000001.
#include "TRIG.h"

#include "CGLOBAL.h"
#include "OPERATE.h"
#include "SUBRTN.h"

#include <cmath>

namespace rafterline {

namespace {
constexpr double kDegToRad = 0.01745329252;
constexpr double kRadToDeg = 57.295779512896175;
constexpr double kLargestSineArgument = 1e15;

bool wholeMultipleOf(double a, double m) {
    return a == std::trunc(a) && std::fmod(a, m) == 0;
}

// Beyond this an angle in degrees has no digits left below the full turn:
// every angle function refuses it alike.
void checkAngle(Machine& m, double a) {
    if (std::fabs(a) > kLargestSineArgument) raise(m, err::Trig);
}
} // namespace

double Sine(Machine& m, double a) {
    checkAngle(m, a);
    return std::sin(a * kDegToRad);
}

double Tangent(Machine& m, double a) {
    checkAngle(m, a);
    if (wholeMultipleOf(a, 180)) return 0;
    if (wholeMultipleOf(a, 90)) raise(m, err::Trig);
    return std::tan(a * kDegToRad);
}

double TangentZeroAt90(Machine& m, double a) {
    checkAngle(m, a);
    return wholeMultipleOf(a, 90) ? 0 : Tangent(m, a);
}

double Arctangent(double t) {
    return std::atan(t) * kRadToDeg;
}

double Arcsine(Machine& m, double s) {
    if (std::fabs(s) > 1) raise(m, err::Math);
    if (std::fabs(s) == 1) return s > 0 ? 90 : -90;
    double root = round12(std::sqrt(round12(1 - round12(s * s))));
    return Arctangent(round12(s / root));
}

double Arccosine(Machine& m, double c) {
    if (std::fabs(c) > 1) raise(m, err::Math);
    if (c == 1) return 0;
    if (c == -1) return 180;
    double root = round12(std::sqrt(round12(1 - round12(c * c))));
    return 90 + Arctangent(round12(-c / root));
}

void trigOperation(Machine& m, int code) {
    Register& x = m.R[reg::X];
    double a = x.value;
    switch (code) {
    case opcode::Sine: x.value = Sine(m, a); break;
    case opcode::Cosine: x.value = Cosine(m, a); break;
    case opcode::Tangent: x.value = Tangent(m, a); break;
    case opcode::Arcsine: x.value = Arcsine(m, a); break;
    case opcode::Arccosine: x.value = Arccosine(m, a); break;
    case opcode::Arctangent: x.value = Arctangent(a); break;
    default: raiseImpossible(m, "TrigOperate");
    }
    if (code >= opcode::Arcsine)
        setDegrees(m, reg::X);
    else
        setUnitless(m, reg::X);
}

void trigKey(Machine& m, int k) {
    int code = opcode::Sine + k + (convPending(m) ? opcode::Arcsine - opcode::Sine : 0);
    oneOperandKey(m, code);
}

} // namespace rafterline
