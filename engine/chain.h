// The chain of pending operands and operators.
#pragma once

#include "Machine.h"

namespace rafterline {

void closeIntoChain(Machine& m, int o);
bool reduceDue(const Machine& m);
void combine(Machine& m);
void operatorKey(Machine& m, int o);
void chainOperator(Machine& m, int o);
void finishChain(Machine& m);
void equalsKey(Machine& m);
void afterOperatorNormalisation(Machine& m);
void normaliseResultUnit(Machine& m);
void bringXToPreferredUnit(Machine& m);
void clearChain(Machine& m);
void pushChainCellIfNeeded(Machine& m);

} // namespace rafterline
