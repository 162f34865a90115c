// The settings file of --settings. Its store is built on Qt, and loading the
// Qt libraries costs a short run more than all its calculations; so the store
// lives in a module of its own, loaded only by a run that names a file. The
// driver without windows then starts as fast as the core-only one.
#pragma once

#include "Ports.h"

#include <iosfwd>
#include <string_view>

namespace rafterline::cli {

class SettingsFile {
public:
    virtual ~SettingsFile() = default; // writes what is not written yet
    virtual SettingsStore& store() = 0;
    // Changes made until writeHeld() reach the file together, once: the
    // start of a first run stores every setting, and one file replacement
    // per setting costs it a second. After it each change is written at once.
    virtual void holdWrites() = 0;
    virtual void writeHeld() = 0;
    // Said once, at the end: the run went on, but what it changed is not kept.
    virtual void reportUnsaved(std::ostream& err) = 0;
};

// The module's one entry point: the settings in the INI file `file`, created
// when missing. What it finds (a file that holds no settings and was put
// aside) goes to err; null, with a message, when the name cannot be used.
using OpenSettingsFile = SettingsFile* (*)(std::string_view file, std::ostream& err);
inline constexpr char kOpenSettingsFile[] = "rafterline_open_settings_file";

} // namespace rafterline::cli
