// The headless driver: a calculator without windows that takes key tokens and
// prints the display as text. main() only wires it to the process.
#pragma once

#include "KeyTokens.h"

#include "EngineHost.h"
#include "MemoryPorts.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rafterline::cli {

// Exit statuses of the driver.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1; // the engine failed
constexpr int kExitUsage = 2;   // a bad option or a token that names no key

// A calculator as the program starts it, with in-memory ports.
class Session {
public:
    // modelCommand: 0 chooses the 7315, 2 the 7355, -1 the stored model (the
    // 7315 when none is stored). A settings store, when given, replaces the
    // in-memory one and must outlive the session.
    explicit Session(int modelCommand, SettingsStore* settings = nullptr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void press(int code) { host_.keyClick(code); }
    // Back to a cleared calculator between calculations: On/C twice.
    void clear();
    // Appends "|label|main|fraction|annunciators|" and a line end.
    void appendDisplayLine(std::string& out) const;
    // What the program does on exit.
    void shutDown() { host_.shutDown(); }
    EngineHost& host() { return host_; }

private:
    MemorySettings memorySettings_;
    MemoryDisplay display_;
    MemoryIndicators indicators_;
    NoWaits waits_;
    MemoryTape tape_;
    EngineHost host_;
};

enum class OutputMode { Final, Trace, Batch };

struct Options {
    int modelCommand = -1; // -1: the stored model
    OutputMode mode = OutputMode::Final;
    bool help = false;
    std::vector<std::string_view> keys; // from the command line; none: read stdin
    std::string_view settingsFile;      // --settings FILE; empty: a first run every time
};

// Reads the command line (without the program name); on a mistake writes a
// message to err and returns nothing.
std::optional<Options> parseCommandLine(std::span<char* const> args, std::ostream& err);
void printHelp(std::ostream& out);

// Presses the keys, appending the final display line, or with trace a line
// per key prefixed by its label and a tab.
void runPresses(Session& session, std::span<const KeyPress> presses, bool trace, std::string& out);

// One calculation per input line, each on a cleared calculator, one display
// line each. Lines with an unknown token are reported to err and skipped; the
// result is then kExitUsage.
int runBatch(Session& session, std::istream& in, std::ostream& out, std::ostream& err);

// The whole driver after the command line has been read.
// settings: the store of --settings, opened by the caller; none: an empty
// in-memory store.
int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
        SettingsStore* settings = nullptr);

} // namespace rafterline::cli
