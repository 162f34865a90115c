// The stored settings this engine reads and writes.
#pragma once

#include "Machine.h"
#include <optional>
#include <string>
#include <string_view>

namespace rafterline {

void writeSetting(Machine& m, std::string_view key, std::string_view value);
void writeModelSetting(Machine& m, std::string_view prefix, std::string_view value);
void writeModelBool(Machine& m, std::string_view prefix, bool value);
void writeModelInt(Machine& m, std::string_view prefix, int value);
std::optional<std::string> readSetting(Machine& m, std::string_view key);
void saveStoredRegister(Machine& m, std::string_view name, int r);
void saveStoredRegister(Machine& m, std::string_view name, double value, int unit, int dim);
std::string realText(double value);
void writeModelDefaults(Machine& m, const std::string& model);
void loadModelSettings(Machine& m);

} // namespace rafterline
