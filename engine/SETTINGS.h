// The stored settings as the engine reads and writes them: those of the
// current model, named by the settings schema.
#pragma once

#include "Machine.h"
#include "SettingSchema.h"

#include <string>

namespace rafterline {

// The settings of the model the board names (CalcModel).
StoredSettings storedSettings(const Machine& m);
// A stored register saved from its cell, or as the given value.
void saveStoredRegister(Machine& m, Setting s);
void saveStoredRegister(Machine& m, Setting s, const StoredRegister& r);
// Fifteen significant digits without the locale's decimal mark: the text of
// a stored value, and of a value the tape writes from a register.
std::string realText(double value);
void writeModelDefaults(Machine& m, const std::string& model);
void loadModelSettings(Machine& m);

} // namespace rafterline
