// Key tokens: the words that name calculator keys on the driver's command line
// and in its scripts ("5", "Feet", "+", "key:41"), and how a text splits into
// them.
#pragma once

#include "Model.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rafterline::cli {

// One key press: its KeyCode and the text that stands for it in a trace (the
// whole token for a named key, the one character for a digit of a number).
struct KeyPress {
    int code = 0;
    std::string_view label;
    bool operator==(const KeyPress&) const = default;
};

// A named key of the token table.
struct NamedKey {
    std::string_view name; // lower case; tokens compare without regard to case
    int code;
};

// The named keys, in key-code order.
std::span<const NamedKey> namedKeys();

// Whether a named key is on the keypad of a model, and the key it presses
// there: the 7355's Sin, Cos and Tan are the keys in the places of the
// 7315's Length, Width and Height; the 7315 has no Sin, Cos or Tan, and no
// model has the double-zero key. None when the model has no such key.
std::optional<int> keypadKey(int code, Model model);

// Appends the presses of one token on a model's keypad; false, appending
// nothing, when the token names no key of that model. The labels point into
// the token's text.
bool appendPresses(std::string_view token, Model model, std::vector<KeyPress>& out);

// Appends the white-space separated tokens of a text to out; '#' starts a
// comment that runs to the end of its line.
void splitTokens(std::string_view text, std::vector<std::string_view>& out);

struct UnknownToken {
    std::string_view token;
    int position; // 1-based among the tokens
    // The token names a key, but not one the model's keypad has.
    bool notOnModel = false;
};

// Appends the presses of all tokens on a model's keypad, or appends nothing
// and names the first token that is not a key of that model.
std::optional<UnknownToken> appendAllPresses(std::span<const std::string_view> tokens, Model model,
                                             std::vector<KeyPress>& out);

} // namespace rafterline::cli
