// The memory keys: Store and Rcl prefixes, M+ and M-, the numbered memories.
#pragma once

#include "Machine.h"

namespace rafterline {

void storeKey(Machine& m);
void rclKey(Machine& m);
void mPlusKey(Machine& m);
void mMinusKey(Machine& m);
void memoryClearKey(Machine& m);
void memoryStatistics(Machine& m);
void memoryAdd(Machine& m, bool subtract);
void numberedMemory(Machine& m, int n);
void memoryDigit(Machine& m, int d); // Rcl or Store, then a digit
void saveMemory(Machine& m, int r);
// The memory M and its count: stored as 0 (they never outlive the program),
// and emptied here too.
void forgetStoredMemory(Machine& m);
void clearMemory(Machine& m);

} // namespace rafterline
