// The headless driver: a calculator without windows that takes key tokens and
// prints the display as text. main() only wires it to the process.
#pragma once

#include "KeyTokens.h"

#include "EngineHost.h"
#include "MemoryPorts.h"
#include "TapeRowWriter.h"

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

// The model command that starts the model the settings name, as the program
// does (the 7315 when none is named).
constexpr int kStoredModel = -1;

// A calculator as the program starts it, with in-memory ports.
class Session {
public:
    // modelCommand: 0 chooses the 7315, 2 the 7355, kStoredModel the stored
    // one. A settings store, when given, replaces the in-memory one and must
    // outlive the session.
    explicit Session(int modelCommand, SettingsStore* settings = nullptr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void press(int code);
    // Back to a cleared calculator between calculations: On/C twice.
    void clear();
    // Appends "|label|main|fraction|annunciators|" and a line end.
    void appendDisplayLine(std::string& out) const;
    // What the program does on exit.
    void shutDown() { host_.shutDown(); }
    EngineHost& host() { return host_; }
    // The expanded tape the keys write, as the tape window holds it.
    TapeGrid& tape() { return grid_; }
    const TextMeasure& measure() const { return measure_; }
    // Appends "|cell 0|cell 1|cell 2|cell 3|" and a line end for every row.
    void appendTape(std::string& out) const;

private:
    MemorySettings memorySettings_;
    MemoryDisplay display_;
    MemoryIndicators indicators_;
    NoWaits waits_;
    TapeGrid grid_;
    FixedWidthMeasure measure_;
    TapeRowWriter tape_{grid_, measure_};
    EngineHost host_;
    EngineTapeCalculator calculator_{host_.engine()};
};

enum class OutputMode { Final, Trace, Batch };

struct Options {
    int modelCommand = kStoredModel;
    OutputMode mode = OutputMode::Final;
    bool help = false;
    std::vector<std::string_view> keys; // from the command line; none: read stdin
    std::string_view settingsFile;      // --settings FILE; empty: a first run every time
    bool tape = false;                  // --tape: print the expanded tape at the end
    std::string_view tapeIn, tapeOut;   // --tape-in FILE, --tape-out FILE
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
