// The right-triangle solver: the mode of a solver key's press, storing and
// recalling a variable, the known-value record, and solving any two of pitch,
// rise, run and diagonal for the other two.
#pragma once

#include "Machine.h"

namespace rafterline {

// Decides SolverMode from the pending prefixes, the percent mark and a fresh
// operand, and returns it.
int pressMode(Machine& m);
inline bool storing(const Machine& m) {
    return (m.solver.SolverMode & solve::Store) != 0;
}

// The storing step: in store mode the chain is finished as = does and X goes
// into the cell, otherwise the cell comes into X. A value the cell cannot hold
// (an angle or more than maxDim for a length) restores the cell and is the
// DIM error.
void StoreOrRecall(Machine& m, int cell, int maxDim);
// The same with the pitch's test: angles pass, special units do not.
void StorePitch(Machine& m, int cell, int maxDim = dim::Linear);

// X into the cell, and the cell into the record as its newest entry.
void MarkKnown(Machine& m, int cell, KnownRecord& record);
void noteKnown(KnownRecord& record, int cell);
void emptyKnowns(KnownRecord& record);

// Solves the triangle from its two newest known variables, then shows the
// target cell (-1: solve only). Nothing is written unless every result is.
void SolveTriangle(Machine& m, int target);

} // namespace rafterline
