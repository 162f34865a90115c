// The keypad window's hot keys: one character per key, the key table's hot
// letters, read once when the window loads. A typed character presses every
// key whose entry holds it.
#pragma once

#include "Codes.h"
#include "Model.h"

#include <array>
#include <cstddef>
#include <vector>

namespace rafterline {

class HotKeyMap {
public:
    static constexpr char32_t kNone = U'?';
    static constexpr int kKeys = Key::KeypadCount;

    HotKeyMap(); // the map the program ships with
    char32_t character(KeyCode k) const { return map_[static_cast<std::size_t>(k)]; }
    // The keys a character typed on the keypad window presses, in key-code
    // order; none for a character without an entry. On the 7355 Length,
    // Width and Height are Sin, Cos and Tan and have no hot keys.
    std::vector<KeyCode> keysFor(char32_t c, Model model) const;

private:
    std::array<char32_t, kKeys> map_;
};

} // namespace rafterline
