// The roof's stepping lists: jack rafters along a hip or valley, regular and
// irregular, and the studs of a rake wall under a sloped top plate. Each
// press shows the next value; the list ends, goes on to its cuts, and starts
// again.
#pragma once

#include "Machine.h"

namespace rafterline {

// One step of a list: X (the increment) added to or taken from the running
// value (cell 14), which keeps the result; descending, a result under 0.0001
// is 0. A step that cannot move the value goes to the end at once: the top
// cell ascending, 0 descending. Returns the count text of RepeatCount: " 2",
// "12", and " X" from 100 on.
Text ListStep(Machine& m, bool ascending, int top);
Text countText(int count);

// Jack and Conv Jack ("IrJack").
void jackKey(Machine& m);
void irregularJackKey(Machine& m);
// Conv Rise ("R/Wall"), and Rise while the rake wall runs.
void rakeWallKey(Machine& m);
void rakeWallStep(Machine& m);

} // namespace rafterline
