// The key table: one row per key code with everything that names or runs the
// key: the engine host's captions, the unit-key flags, the handlers, the
// driver's tokens, the legend printed on the key, its hot key and what it
// writes on the expanded tape. The engine, the driver, the keypad window and
// the face renderer all read this one table.
#pragma once

#include "Codes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace rafterline {

struct Machine;
using KeyHandler = void (*)(Machine&);

// How a legend is drawn where it is no text.
enum class LegendGlyph { Text, Minus, Backspace };

// What a key's tape label does beyond its columns.
enum class TapeLabelRule : std::uint8_t {
    Columns,          // nothing: the columns alone
    ConvOnTrigOnly,   // the Conv column is the 7355's only
    RclOnProOnly,     // the Rcl column is the 7315's only
    ConvAngle,        // with Conv: the other angle form of the value shown
    MemoryStatistics, // with Rcl or Store: named after the key has run
    NoPrefixNote,     // no " RCL" or " STORE" after it
};

// The label a key hands to the tape's display step. Each column, where not
// null, replaces what the columns before it gave: the plain key, the 7355,
// Conv pending, Rcl pending. A null plain column keeps the key's caption.
struct TapeLabel {
    const char32_t* plain;
    const char32_t* trig;
    const char32_t* conv;
    const char32_t* rcl;
    TapeLabelRule rule;
};

// When a key writes its display-tape step, while neither Rcl nor Store is
// pending (with either pending every key runs first and writes its step after).
// A step written after the key takes the label the key left shown.
enum class TapeSteps : std::uint8_t {
    Before,           // the step with the key's label, then the key
    After,            // the key, then the step
    AfterWhenDone,    // the key, then the step unless a number is being keyed
    KeyAlone,         // the key and no step: a digit keyed or converted
    AfterWithConv,    // with Conv After, without it Before
    BlankWithConv,    // with Conv the key, then a blank row; without it Before
    OwnLabelWithConv, // with Conv the key, then the step with the key's own label;
                      // without it Before
};

// The row a key writes before it runs, while neither Rcl nor Store is
// pending: the operand it is about to work on, with the function's name.
struct OperandRow {
    const char32_t* kind;  // the entry's kind; null: no row
    const char32_t* plain; // the name without Conv; null: no row
    const char32_t* conv;  // the name with Conv pending; null: no row
    bool trigOnly;         // on the 7355 only
};

// The row a key writes last, after its step.
enum class ClosingRow : std::uint8_t {
    None,
    BoardFeetWithConv,  // with Conv pending: the board feet shown, with their label
    PercentResult,      // the value shown, with its unit
    SquareRootWithConv, // with Conv pending: the root as the display shows it
};

// A key no typed character presses.
constexpr char32_t kNoHotLetter = 0;

struct KeyRow {
    KeyCode code;
    // The engine host's caption ("&" before the hot letter) and second-function label.
    const char32_t* caption;
    const char32_t* secondCaption;
    // The 7355's second-function label where it differs; null where it does not.
    const char32_t* trigSecondCaption;
    bool unitKey;       // a unit key when pressed on its own
    bool secondUnitKey; // a unit key after Conv or when repeated
    KeyHandler primary; // what the key does; null for a key without a function yet
    KeyHandler second;  // what it does after Conv
    // The driver's names of the key, lower case; empty where none.
    std::array<std::string_view, 2> tokens;
    // The face: legend (UTF-8), the index of the letter its hot-key mark
    // underlines (-1 none), how it is drawn, and a small line above it.
    const char* legend;
    int hot;
    LegendGlyph glyph;
    const char* above;
    // The character typed on the keypad window that presses the key, lower
    // case; kNoHotLetter where none does.
    char32_t hotLetter;
    // The expanded tape: the key's label, when it writes its step, and the
    // rows it writes before the key runs and last.
    TapeLabel tapeLabel;
    TapeSteps tapeSteps;
    OperandRow operandRow;
    ClosingRow closingRow;
};

// The rows by key code, 0 to Key::Count - 1.
std::span<const KeyRow> keyRows();

// The row a key of the given model type shows and runs: the 7355's Length,
// Width and Height are its Sin, Cos and Tan.
const KeyRow& modelKeyRow(int modelType, KeyCode k);

// The second-function label a key of the given model type carries.
const char32_t* secondCaption(int modelType, KeyCode k);

} // namespace rafterline
