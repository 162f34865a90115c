// The chain of pending operands and operators.
#pragma once

#include "Machine.h"

namespace rafterline {

void closeIntoChain(Machine& m, int o);
bool reduceDue(const Machine& m);
void combine(Machine& m);
void chainOperator(Machine& m, int o);
void finishChain(Machine& m);
// The same, reporting an error of the arithmetic by returning false.
[[nodiscard]] bool tryCombine(Machine& m);
[[nodiscard]] bool tryChainOperator(Machine& m, int o);
[[nodiscard]] bool tryFinishChain(Machine& m);
// The result of "=": the chain closed and a repeated or changed result
// worked out as "=" again does; the display is the key's to refresh. False
// when the arithmetic failed and the error code is set.
[[nodiscard]] bool chainEquals(Machine& m);
void afterOperatorNormalisation(Machine& m);
void normaliseResultUnit(Machine& m);
void bringXToPreferredUnit(Machine& m);
void clearChain(Machine& m);
void pushChainCellIfNeeded(Machine& m);

} // namespace rafterline
