// The keypad's Edit menu without its window: the text Copy puts on the
// clipboard, and the keys a pasted text stands for. Only texts and key codes
// here: the window moves the text to and from the clipboard, and the session
// presses the keys.
#pragma once

#include "Codes.h"
#include "Text.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace rafterline {

// A pasted text is keyed up to its first line end and at most this many
// characters: a clipboard that holds a whole document would otherwise hold
// the window while it keys digits the calculator ignores anyway.
constexpr size_t kPasteCharacters = 100;

// The keys of one paste, in order, in a fixed array.
class PasteKeys {
public:
    // A character presses at most two keys, and an exponent minus, which is
    // read as three characters, at most three; the end adds a sign change.
    static constexpr size_t kCapacity = 3 * kPasteCharacters + 2;

    void push(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys)
            if (count_ < kCapacity) keys_[count_++] = k;
    }
    void clear() { count_ = 0; }
    std::span<const KeyCode> keys() const { return {keys_.data(), count_}; }

private:
    std::array<KeyCode, kCapacity> keys_{};
    size_t count_ = 0;
};

// A pasted text read: the keys to press after the clearing, or, when the
// text cannot be keyed as it means, no key and the reason in a few words.
struct PastePlan {
    PasteKeys keys;
    bool ok = true;
    std::string reason;
};

// The copied text (UTF-8) of the display's four fields (label, main,
// fraction, annunciators): the digits, a "-" for the minus marker of the
// label field, "^ " before exponent digits, and the fraction as "3/8".
// exponentKeyed: an exponent is being keyed in.
std::string copiedText(const std::array<Text, 4>& fields, bool exponentKeyed);

// The part of a pasted text that is keyed: its first line, at most
// kPasteCharacters characters of it.
Text pastedLine(std::string_view utf8);

// The keys a pasted text stands for. A text that writes a dimension the way
// people write one (feet and inch marks, unit words, vulgar fractions) is
// keyed as that dimension with the unit keys, or refused as a whole; any
// other text is keyed character by character as the calculator's own copies
// read: digits, ".", "/" (fraction bar), "-" (Feet, or a leading sign), "^"
// (exponent), and blanks that stand for Inch.
PastePlan pasteKeys(std::string_view utf8);

// A text for a message: control characters written as escapes ("\t",
// "\x1B"), so that an echoed clipboard cannot move the cursor of a terminal.
std::string echoed(TextView text);

} // namespace rafterline
