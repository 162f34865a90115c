// Engine initialisation and the board whose jumpers select the model.
#pragma once

#include "Machine.h"

namespace rafterline {

void initialise(Machine& m);      // engine initialisation; leaves the calculator off
void jumpersToModel(Machine& m);  // first step of the model set-up
int modelIndex(const Machine& m); // JP1 + 2 JP2 + 4 JP3 + 8 JP5

} // namespace rafterline
