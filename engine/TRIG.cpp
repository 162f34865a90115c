// The angle functions every solver shares. Angles are decimal degrees; the
// conversion constants are the calculator's own, not full double precision,
// which is why Sin 30 keeps 0.500000000001.
#include "Engine.h"

#include <cmath>

namespace rafterline {

namespace {
constexpr double kDegToRad = 0.01745329252;
constexpr double kRadToDeg = 57.295779512896175;
constexpr double kLargestSineArgument = 1e15;

bool wholeMultipleOf(double a, double m) {
    return a == std::trunc(a) && std::fmod(a, m) == 0;
}
} // namespace

double Engine::Sine(double a) {
    if (std::fabs(a) > kLargestSineArgument) raise(err::Trig);
    return std::sin(a * kDegToRad);
}

double Engine::Tangent(double a) {
    if (wholeMultipleOf(a, 180)) return 0;
    if (wholeMultipleOf(a, 90)) raise(err::Trig);
    return std::tan(a * kDegToRad);
}

double Engine::TangentZeroAt90(double a) {
    return wholeMultipleOf(a, 90) ? 0 : Tangent(a);
}

double Engine::Arctangent(double t) {
    return std::atan(t) * kRadToDeg;
}

double Engine::Arcsine(double s) {
    if (std::fabs(s) > 1) raise(err::Math);
    if (std::fabs(s) == 1) return s > 0 ? 90 : -90;
    double root = round12(std::sqrt(round12(1 - round12(s * s))));
    return Arctangent(round12(s / root));
}

double Engine::Arccosine(double c) {
    if (std::fabs(c) > 1) raise(err::Math);
    if (c == 1) return 0;
    if (c == -1) return 180;
    double root = round12(std::sqrt(round12(1 - round12(c * c))));
    return 90 + Arctangent(round12(-c / root));
}

void Engine::trigOperation(int code) {
    Register& x = R[reg::X];
    double a = x.value;
    switch (code) {
    case 18: x.value = Sine(a); break;
    case 19: x.value = Cosine(a); break;
    case 20: x.value = Tangent(a); break;
    case 21: x.value = Arcsine(a); break;
    case 22: x.value = Arccosine(a); break;
    case 23: x.value = Arctangent(a); break;
    default: raiseImpossible("TrigOperate");
    }
    if (code >= 21)
        setDegrees(reg::X);
    else
        setUnitless(reg::X);
}

void Engine::trigKey(int k) {
    int code = 18 + k + (convPending() ? 3 : 0);
    oneOperandKey(code);
}

} // namespace rafterline
