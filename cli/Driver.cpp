/*
 * Turns the command line into Options and then runs one calculator session without windows.
 * parseCommandLine checks the options alone, and run drives the session. The key tokens come from
 * the arguments or from standard input, and they are turned into key presses for the chosen model
 * before the session starts. The session then loads an optional tape and takes the presses (batch
 * lines, or a paste followed by keys). Output is gathered in string buffers and written to the
 * stream in blocks. The tape is printed if asked for, the session is shut down, and the tape is
 * saved last.
 */
#include "Driver.h"

#include "EchoedText.h"
#include "ProductInfo.h"
#include "SettingSchema.h"
#include "TapeFile.h"

#include <array>
#include <iostream>
#include <iterator>

namespace rafterline::cli {
namespace {

constexpr std::string_view kProgram = "rafterline-cli";
// Batch output is written in blocks this large; scripts run many lines.
constexpr size_t kFlushSize = 1 << 16;

// A line of 0 means the keys came from the arguments or from all of standard input, so no line
// number is printed. runBatch passes each input line's number, counted from 1.
void reportUnknown(std::ostream& err, const UnknownToken& unknown, Model model, int line) {
    err << kProgram << ": ";
    if (line > 0) err << "line " << line << ": ";
    err << "unknown key \"" << echoed(unknown.token) << "\" at position " << unknown.position;
    if (unknown.notOnModel) err << ": the " << modelNumber(model) << " has no such key";
    err << '\n';
}

// The model the keys are pressed on: the one chosen, else the stored one,
// the 7315 when none is stored. Read before the calculator starts, so that a
// mistyped key leaves the settings as they were.
Model modelToStart(const Options& options, SettingsStore* settings) {
    if (options.model) return *options.model;
    if (!settings) return Model::Pro;
    // A stored model name that modelNamed does not recognise falls back to the 7315 as well, the
    // same as a missing one.
    return modelNamed(StoredSettings(settings).readText(Setting::Model)).value_or(Model::Pro);
}

// Empties the buffer after writing it, so the same string can keep gathering output after a flush.
void write(std::ostream& out, std::string& buffer) {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
}

} // namespace

void appendDisplayLine(const CalculatorSession& session, std::string& out) {
    // The four texts between bars, written into the output as they are.
    out += '|';
    for (DisplayField field : kDisplayFields) {
        // The field's text is written as UTF-8 with its blanks kept. A line therefore reads
        // "|label|main|fraction|annunciator|" followed by a newline.
        appendUtf8(out, session.display(field));
        out += '|';
    }
    out += '\n';
}

void appendTape(const CalculatorSession& session, std::string& out) {
    const TapeGrid& tape = session.tape();
    // Each row becomes "|c0|c1|c2|c3|" on its own line, with its four cells copied as they are. An
    // empty tape writes nothing.
    for (int r = 0; r < tape.size(); ++r) {
        out += '|';
        for (int c = 0; c < 4; ++c) {
            out += tape.cell(r, c);
            out += '|';
        }
        out += '\n';
    }
}

namespace {

// The value of an option written "--name VALUE" or "--name=VALUE", stepping i
// over a separate value; nothing when args[i] is another argument.
std::optional<std::string_view> optionValue(std::string_view name, std::span<char* const> args,
                                            size_t& i) {
    std::string_view arg = args[i];
    // If the bare name is the last argument, an empty view is returned rather than nothing. The
    // caller's empty checks then report the missing value. The "=" form only matches when "="
    // comes right after the name, so "--models" is not taken for "--model". Only the separate form
    // moves i on.
    if (arg == name) return i + 1 < args.size() ? std::string_view(args[++i]) : std::string_view();
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<OutputMode> outputMode(bool trace, bool batch, const Options& options,
                                     std::ostream& err) {
    // Runs after every argument has been read, so these conflicts are found whatever order the
    // options were given in.
    if (trace && batch) {
        err << kProgram << ": --trace and --batch exclude each other\n";
        return std::nullopt;
    }
    if (batch && !options.keys.empty()) {
        err << kProgram << ": --batch reads its keys from standard input only\n";
        return std::nullopt;
    }
    if (batch && options.paste) {
        err << kProgram << ": --paste and --batch exclude each other\n";
        return std::nullopt;
    }
    // Batch and trace have already been shown above to exclude each other, so at most one of them
    // is set here.
    return batch ? OutputMode::Batch : trace ? OutputMode::Trace : OutputMode::Final;
}

} // namespace

std::optional<Options> parseCommandLine(std::span<char* const> args, std::ostream& err) {
    Options options;
    // trace and batch are only flags at this point. outputMode turns them into options.mode once
    // the whole list has been read.
    bool keysOnly = false; // after "--" every argument is a key token
    bool trace = false, batch = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A lone "-" does not start with an option, so it is taken as a key token (the minus key).
        // After "--", even text that looks like an option is a key.
        if (keysOnly || !arg.starts_with("-") || arg == "-") {
            options.keys.push_back(arg);
        } else if (arg == "--") {
            keysOnly = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--batch") {
            batch = true;
        } else if (auto number = optionValue("--model", args, i)) {
            auto model = modelNamed(*number);
            // The value must be exactly the model's number. Any other name that modelNamed might
            // accept is refused here, so "--model" takes only "7315" or "7355".
            if (!model || *number != modelNumber(*model)) {
                err << kProgram << ": --model takes 7315 or 7355, not \"" << echoed(*number)
                    << "\"\n";
                return std::nullopt;
            }
            options.model = model;
        } else if (auto file = optionValue("--settings", args, i)) {
            if (file->empty()) {
                err << kProgram << ": --settings takes the name of a settings file\n";
                return std::nullopt;
            }
            options.settingsFile = *file;
        } else if (arg == "--copy") {
            options.copy = true;
        } else if (arg == "--paste" && i + 1 == args.size()) {
            err << kProgram << ": --paste takes the text to paste\n";
            return std::nullopt;
        } else if (auto text = optionValue("--paste", args, i)) {
            // options.paste is optional, so a value that is already set means "--paste" appeared
            // twice.
            if (options.paste) {
                err << kProgram << ": --paste may be given once\n";
                return std::nullopt;
            }
            options.paste = *text;
        } else if (arg == "--tape") {
            options.tape = true;
        } else if (auto file = optionValue("--tape-in", args, i)) {
            if (file->empty()) {
                err << kProgram << ": --tape-in takes the name of a tape file\n";
                return std::nullopt;
            }
            options.tapeIn = *file;
        } else if (auto file = optionValue("--tape-out", args, i)) {
            if (file->empty()) {
                err << kProgram << ": --tape-out takes the name of a tape file\n";
                return std::nullopt;
            }
            options.tapeOut = *file;
        } else {
            err << kProgram << ": unknown option \"" << echoed(arg) << "\" (see --help)\n";
            return std::nullopt;
        }
    }
    auto mode = outputMode(trace, batch, options, err);
    if (!mode) return std::nullopt;
    options.mode = *mode;
    return options;
}

void printHelp(std::ostream& out) {
    out << R"(Usage: rafterline-cli [--model 7315|7355] [--trace | --batch] [--settings FILE]
                     [--tape] [--tape-in FILE] [--tape-out FILE]
                     [--paste TEXT] [--copy] [KEY ...]

Runs the Rafterline calculator without windows: switches it on, presses the
KEYs in order and prints the display as one line
  |label field|main field|fraction field|annunciator field|
with the four fields exactly as the calculator shows them, blanks kept.

Without KEYs the keys are read from standard input, separated by white space;
'#' starts a comment that runs to the end of the line.

Options:
  --model 7315|7355  the calculator to emulate (the 7355 has trig); without it
                     the model stored in the settings, the 7315 when none is
                     stored; with --settings the model given is stored
  --trace            print the display after every key, prefixed by the key
                     and a tab
  --batch            one calculation per line of standard input, each on a
                     cleared calculator (On/C twice); one display line per
                     calculation; blank and comment lines are skipped
  --settings FILE    keep the calculator's stored settings (preferences,
                     memories M1 to M3, stored constants, per model) in the
                     INI file FILE, created when missing: read at the start,
                     written as settings change, so runs that follow each other
                     share them; the memory M is empty at each start. Without
                     it every run is a first run. Not available in builds
                     without Qt.
  --tape             after the display line(s), print the expanded tape, one
                     row per line: |value|label|operator|note|; with --batch
                     the tape runs on across the lines and is printed once
  --tape-in FILE     before the first key, load the tape file FILE as the
                     tape window's Load does, and go on writing after it; a
                     file that cannot be read, is no regular file (a FIFO, a
                     device) or is no tape file stops the run: a message, no
                     key pressed, exit status 1
  --tape-out FILE    at the end, save the tape to FILE as the tape window's
                     Save does (written beside FILE, then renamed over it;
                     through a link, the file it points to); a FIFO, a
                     device or a file the user may not write is refused; a
                     failure is reported and the exit status is 1
  --paste TEXT       before the KEYs, key TEXT as the keypad window's Edit,
                     Paste does: the display cleared (On/C), then the first
                     line of TEXT, at most 100 characters of it, keyed as the
                     value it writes: the calculator's own copies ("5-6 1/2",
                     "1.5^ -3") and dimensions as people write them
                     (4'-8 3/8", 5 ft 6 in, 6½", 1.2 m, 1200 mm, 3 yd);
                     no tape rows. Standard input is then not read. A TEXT
                     that names a unit but writes no one dimension is
                     refused: a message, exit status 2. Given once only; not
                     with --batch
  --copy             after the display line, print "copy: " and the text the
                     keypad window's Edit, Copy puts on the clipboard; with
                     --batch after each display line
  -h, --help         this text
  --version          print the program's version
  --                 every further argument is a key

Keys (letters in any case), the keys of the chosen model's keypad:
  both models:
    0 .. 9, and numbers such as 108 or 12.5, pressed digit by digit
    + - / = . %    * or x (multiply)    \ or Frac (fraction bar)
    <== or BS (backspace)
    Conv Store Rcl M+ Pitch Rise Run Diag Hip/V Miter Stair Arc Circ Jack
    Meter Yds Feet Inch Off On/C
  the 7315 also: Length Width Height
  the 7355 also: Sin Cos Tan, the keys in the places of the 7315's Length,
    Width and Height (there Length, Width and Height name them too)
  key:N presses key code N as it is, even one the calculator lacks

Exit status: 0 success; 2 a bad option, a KEY that names no key (the
message gives the token and its position; no key is pressed, and in batch
mode the other lines still run) or a refused --paste; 1 an internal failure,
or a tape file that could not be loaded or saved.

Examples:
  rafterline-cli 5 Feet 3 Inch 7 \\ 16 + 2 Feet =
  echo '2 + 3 x 4 =' | rafterline-cli --model 7355 --trace
  rafterline-cli --batch < calculations.txt
  rafterline-cli --tape 2 + 3 =
  rafterline-cli --tape-in job.txt --tape-out job.txt 4 Feet + 6 Inch =
  rafterline-cli --paste "4'-8 3/8\"" + 2 Feet = --copy
)";
}

void appendCopyLine(const CalculatorSession& session, std::string& out) {
    out += "copy: ";
    out += session.copyText();
    out += '\n';
}

void runPresses(CalculatorSession& session, std::span<const KeyPress> presses, bool trace,
                std::string& out, bool copy) {
    // Each press goes straight to the session. In trace mode, every press adds its token label, a
    // tab and the display as it stands after that key.
    for (const KeyPress& press : presses) {
        session.press(press.code);
        if (trace) {
            out += press.label;
            out += '\t';
            appendDisplayLine(session, out);
        }
    }
    // Without trace, only the final display is written, once. When copy is asked for, the copy
    // line always comes after the display lines.
    if (!trace) appendDisplayLine(session, out);
    if (copy) appendCopyLine(session, out);
}

int runBatch(CalculatorSession& session, std::istream& in, std::ostream& out, std::ostream& err,
             bool copy) {
    int status = kExitOk;
    std::string line, buffer;
    std::vector<std::string_view> tokens;
    std::vector<KeyPress> presses;
    // Blank and comment-only lines still advance the number, so each message names the line as it
    // stands in the input.
    for (int number = 1; std::getline(in, line); ++number) {
        tokens.clear();
        presses.clear();
        splitTokens(line, tokens);
        if (tokens.empty()) continue;
        // A line with an unknown token presses none of its keys. The run remembers the usage
        // status and goes on with the next line, so one bad line does not stop a script.
        if (auto unknown = appendAllPresses(tokens, session.model(), presses)) {
            reportUnknown(err, *unknown, session.model(), number);
            status = kExitUsage;
            continue;
        }
        // Each calculation starts on a cleared display. The tape is not cleared, so its rows carry
        // on across lines.
        session.clear();
        runPresses(session, presses, false, buffer, copy);
        if (buffer.size() >= kFlushSize) write(out, buffer);
    }
    // Writes whatever is left below the flush size, including output from the last lines.
    write(out, buffer);
    return status;
}

int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
        SettingsStore* settings, const std::function<void()>& started) {
    // Help is checked before version, so with both given only the help text is printed. Neither
    // one starts a calculator.
    if (options.help) {
        printHelp(out);
        return kExitOk;
    }
    if (options.version) {
        out << kProgram << ' ' << product::kVersion << '\n';
        return kExitOk;
    }
    std::string input;
    std::vector<std::string_view> tokens = options.keys;
    // A paste is the run's input: standard input is then not read.
    if (options.mode != OutputMode::Batch && tokens.empty() && !options.paste) {
        input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        splitTokens(input, tokens);
    }
    std::vector<KeyPress> presses;
    const Model model = modelToStart(options, settings);
    // Every token is translated before the session exists. An unknown key therefore exits with
    // status 2 before any key is pressed and before the stored settings are touched.
    if (auto unknown = appendAllPresses(tokens, model, presses)) {
        reportUnknown(err, *unknown, model, 0);
        return kExitUsage;
    }
    // Nobody sees a tape that is neither printed nor saved: it is not written.
    const bool tapeRead = options.tape || !options.tapeOut.empty();
    CalculatorSession session({.settings = settings}, tapeRead ? TapeUse::Kept : TapeUse::Unread);
    session.start(model);
    // Called only after the session has started, before any tape is loaded or key pressed.
    if (started) started();
    if (!options.tapeIn.empty()) {
        FileResult loaded =
            loadTapeFile(std::string(options.tapeIn), session.tape(), session.measure());
        // A tape file that fails to load ends the run with status 1 before any key is pressed. The
        // message is passed through echoed on its way to err.
        if (!loaded.ok) {
            err << kProgram << ": " << echoed(loaded.error) << '\n';
            return kExitFailure;
        }
    }
    int status = kExitOk;
    if (options.mode == OutputMode::Batch) {
        status = runBatch(session, in, out, err, options.copy);
    } else {
        std::string buffer;
        const bool trace = options.mode == OutputMode::Trace;
        if (options.paste) {
            const PasteResult pasted = session.paste(*options.paste);
            // A refused paste returns status 2 at once. Nothing is written to out, and the tape is
            // neither printed nor saved.
            if (!pasted.ok) {
                err << kProgram << ": --paste: " << pasted.reason << '\n';
                return kExitUsage;
            }
            if (trace) {
                // In trace mode the paste shows up as its own traced step, labelled "paste", ahead
                // of the keys that follow it.
                buffer += "paste\t";
                appendDisplayLine(session, buffer);
            }
        }
        runPresses(session, presses, trace, buffer, options.copy);
        write(out, buffer);
    }
    if (options.tape) {
        std::string buffer;
        appendTape(session, buffer);
        write(out, buffer);
    }
    // The session is shut down after the display and tape have been printed. The tape is saved
    // afterwards.
    session.shutDown();
    if (!options.tapeOut.empty()) {
        FileResult saved = saveTapeFile(std::string(options.tapeOut), session.tape());
        // A failed save turns the result into status 1 even when the batch lines all ran. Output
        // already written to out stays as it is.
        if (!saved.ok) {
            err << kProgram << ": " << echoed(saved.error) << '\n';
            return kExitFailure;
        }
    }
    // Returns kExitOk, or the usage status from a batch that had at least one bad line.
    return status;
}

} // namespace rafterline::cli
