// The key table: one row per key code with everything that names or runs the
// key: the engine host's captions, the unit-key flags, the handlers, the
// driver's tokens and the legend printed on the key. The engine, the driver
// and the face renderer all read this one table.
#pragma once

#include "Codes.h"

#include <array>
#include <span>
#include <string_view>

namespace rafterline {

struct Machine;
using KeyHandler = void (*)(Machine&);

// How a legend is drawn where it is no text.
enum class LegendGlyph { Text, Minus, Backspace };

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
};

// The rows by key code, 0 to Key::Count - 1.
std::span<const KeyRow> keyRows();

// The row a key of the given model type shows and runs: the 7355's Length,
// Width and Height are its Sin, Cos and Tan.
const KeyRow& modelKeyRow(int modelType, KeyCode k);

// The second-function label a key of the given model type carries.
const char32_t* secondCaption(int modelType, KeyCode k);

} // namespace rafterline
