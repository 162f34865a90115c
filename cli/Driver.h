// The headless driver: a calculator without windows that takes key tokens and
// prints the display as text. main() only wires it to the process.
#pragma once

#include "KeyTokens.h"

#include "CalculatorSession.h"

#include <functional>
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

// Appends "|label|main|fraction|annunciators|" and a line end.
void appendDisplayLine(const CalculatorSession& session, std::string& out);
// Appends "|cell 0|cell 1|cell 2|cell 3|" and a line end for every row of the tape.
void appendTape(const CalculatorSession& session, std::string& out);

enum class OutputMode { Final, Trace, Batch };

struct Options {
    std::optional<Model> model; // none: the stored one
    OutputMode mode = OutputMode::Final;
    bool help = false;
    std::vector<std::string_view> keys;    // from the command line; none: read stdin
    std::string_view settingsFile;         // --settings FILE; empty: a first run every time
    bool tape = false;                     // --tape: print the expanded tape at the end
    std::string_view tapeIn, tapeOut;      // --tape-in FILE, --tape-out FILE
    std::optional<std::string_view> paste; // --paste TEXT: keyed before the keys
    bool copy = false;                     // --copy: the copied text after the display
    bool version = false;                  // --version: the program's version, nothing else
};

// Reads the command line (without the program name); on a mistake writes a
// message to err and returns nothing.
std::optional<Options> parseCommandLine(std::span<char* const> args, std::ostream& err);
void printHelp(std::ostream& out);

// Presses the keys, appending the final display line, or with trace a line
// per key prefixed by its label and a tab; with copy, then the line
// "copy: " and the text the Edit menu's Copy gives.
void runPresses(CalculatorSession& session, std::span<const KeyPress> presses, bool trace,
                std::string& out, bool copy = false);
// Appends "copy: ", the copied text of the display and a line end.
void appendCopyLine(const CalculatorSession& session, std::string& out);

// One calculation per input line, each on a cleared calculator, one display
// line each. Lines with an unknown token are reported to err and skipped; the
// result is then kExitUsage.
int runBatch(CalculatorSession& session, std::istream& in, std::ostream& out, std::ostream& err,
             bool copy = false);

// The whole driver after the command line has been read.
// settings: the store of --settings, opened by the caller; none: an empty
// in-memory store. started: called once the calculator is on, its settings
// read (and on a first run written), before the first key.
int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
        SettingsStore* settings = nullptr, const std::function<void()>& started = {});

} // namespace rafterline::cli
