// The arc solver: any two of chord, segment rise and diameter, or one of them
// with the arc, give the others. Chord and rise are the run and the rise of
// the right triangle, so either solver can fill in what the other needs.
#pragma once

#include "Machine.h"

#include <initializer_list>

namespace rafterline {

// The arc's angle in degrees: the arc cell itself, or its length over the
// circle of the stored diameter. Sets MajorArc; an angle above a full turn
// is the entry error.
double ArcAngle(Machine& m);

// Solves the arc from ArcKnowns, then shows the target cell (-1: solve only).
// Nothing is written unless every result is.
void SolveArc(Machine& m, int target);

// The unit the arc's lengths are worked in: the first length unit among the
// cells, none when every one of them is a plain number.
int workingUnit(const Machine& m, std::initializer_list<int> cells);
// A register's length in inches (area in square inches by its dimension),
// as an absolute value; a plain number is read in the unit u (none: as is).
double inchesOf(const Machine& m, const Register& r, int u);
inline double inchesOf(const Machine& m, int cell, int u) {
    return inchesOf(m, m.R[cell], u);
}
// A measure of the dimension, given in inches, as a register in the unit u
// (none: a plain number), rounded as every result is.
Register measureIn(Machine& m, double inches, int dimension, int u);

} // namespace rafterline
