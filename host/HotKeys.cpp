#include "HotKeys.h"

#include "KeyTable.h"

namespace rafterline {

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;

} // namespace

HotKeyMap::HotKeyMap() {
    for (int k = 0; k < kKeys; ++k) {
        const char32_t letter = keyRows()[static_cast<std::size_t>(k)].hotLetter;
        map_[static_cast<std::size_t>(k)] = letter == kNoHotLetter ? kNone : letter;
    }
}

std::vector<KeyCode> HotKeyMap::keysFor(char32_t c, Model model) const {
    const int modelType = model == Model::ProTrig ? model::ProTrig : model::Pro;
    // Backspace's letter is reached by the Backspace key alone: typed, it
    // presses nothing.
    const char32_t backspaceEntry = map_[Key::Backspace];
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (c == kEnter) c = U'=';
    if (c == backspaceEntry) return {};
    if (c == kBackspace) c = backspaceEntry;
    std::vector<KeyCode> keys;
    if (c == kNone) return keys;
    for (int k = 0; k < kKeys; ++k) {
        // A key that runs another key's row on this model (the 7355's Length
        // is its Sin) is typed as that key, which has no letter.
        if (map_[static_cast<std::size_t>(k)] == c && modelKeyRow(modelType, k).code == k)
            keys.push_back(k);
    }
    return keys;
}

} // namespace rafterline
