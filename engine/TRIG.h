// The angle functions and the trig keys.
#pragma once

#include "Machine.h"

namespace rafterline {

void trigOperation(Machine& m, int code);
void trigKey(Machine& m, int k); // 0 Sin, 1 Cos, 2 Tan; Conv pending gives the inverse
double Sine(Machine& m, double a);
double Tangent(Machine& m, double a);
double TangentZeroAt90(Machine& m, double a);
double Arctangent(double t);
double Arcsine(Machine& m, double s);
double Arccosine(Machine& m, double c);

inline double Cosine(Machine& m, double a) {
    return Sine(m, 90 - a);
}

} // namespace rafterline
