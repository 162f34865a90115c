// Number entry: the keys that build the number being keyed in, and its closing
// into a register.
#pragma once

#include "CGLOBAL.h"
#include "Machine.h"

namespace rafterline {

void digitKey(Machine& m, int d);
void doubleZeroKey(Machine& m);
void pointKey(Machine& m);
void fractionBarKey(Machine& m);
void backspaceKey(Machine& m);
void changeSignKey(Machine& m);
void exponentKey(Machine& m);
void convDigitKey(Machine& m, int d);
void degDmsKey(Machine& m);
void startEntry(Machine& m);
void resetEntry(Machine& m);
void closeEntry(Machine& m);
void endEntry(Machine& m);
int effectiveEntryDimension(const Machine& m);
void applyUnitToEntry(Machine& m, int u);
void startOrContinue(Machine& m);

inline bool clearedEntry(const Machine& m) {
    return m.number.EntryActive && !freshOperand(m);
}

} // namespace rafterline
