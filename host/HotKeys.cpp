#include "HotKeys.h"

namespace rafterline {

namespace {

// The key map's characters by key code; "?" is a key without a hot key.
constexpr char32_t kDefaultMap[HotKeyMap::kKeys + 1] =
    U"0123456789-+/*=.c???prudvtsaejmlwh%yfi\\b?o";

constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;
// Backspace's own entry: the key map's text box says "b", the map holds "k",
// and a typed "k" presses nothing, so only the Backspace key reaches it.
constexpr char32_t kBackspaceEntry = U'k';

} // namespace

HotKeyMap::HotKeyMap() {
    static_assert(sizeof kDefaultMap / sizeof kDefaultMap[0] == kKeys + 1);
    for (int k = 0; k < kKeys; ++k)
        map_[static_cast<std::size_t>(k)] = kDefaultMap[k];
    map_[Key::Backspace] = kBackspaceEntry;
}

std::vector<KeyCode> HotKeyMap::keysFor(char32_t c, int modelType) const {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (c == kEnter) c = U'=';
    if (c == kBackspaceEntry) return {};
    if (c == kBackspace) c = kBackspaceEntry;
    std::vector<KeyCode> keys;
    if (c == kNone) return keys;
    for (int k = 0; k < kKeys; ++k) {
        if (map_[static_cast<std::size_t>(k)] != c) continue;
        const bool trigKey = k == Key::Length || k == Key::Width || k == Key::Height;
        if (trigKey && modelType == model::ProTrig) continue;
        keys.push_back(k);
    }
    return keys;
}

} // namespace rafterline
