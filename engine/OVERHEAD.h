// Engine initialisation and the board whose jumpers select the model.
#pragma once

#include "Machine.h"

#include <string_view>

namespace rafterline {

void initialise(Machine& m);      // engine initialisation; leaves the calculator off
void jumpersToModel(Machine& m);  // first step of the model set-up
int modelIndex(const Machine& m); // JP1 + 2 JP2 + 4 JP3 + 8 JP5
// Names the model the next set-up chooses and stores it as the program's model.
void storeModel(Machine& m, std::string_view model);
// The model command: sets the model jumpers (0 the 7315, 2 the 7355), sets
// the model up and loads its stored settings.
void chooseModel(Machine& m, int command);

} // namespace rafterline
