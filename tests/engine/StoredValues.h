// The stored settings as the tests see them: the store's keys as written,
// and what the calculator shows of them, a preference item or a value
// recalled.
#pragma once

#include "Calc.h"

#include <cctype>
#include <map>
#include <string>

namespace rafterline::test {

using Values = std::map<std::string, std::string>;

inline std::string lowered(const std::string& key) {
    std::string out = "settings/";
    for (char c : key)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

inline std::string stored(const MemorySettings& s, const std::string& key) {
    auto it = s.values().find(lowered(key));
    return it == s.values().end() ? "(absent)" : it->second;
}

inline void put(MemorySettings& s, const std::string& key, const std::string& value) {
    s.write("Settings", key, value);
}

// An item of the preference list as the calculator shows it, opened at the
// item without changing it and left again with On/C.
inline Display preference(Calc& calc, int position) {
    calc.press("On/C Conv Store");
    for (int i = 0; i < position; ++i)
        calc.press("Store");
    Display shown = calc.shown();
    calc.press("On/C");
    return shown;
}

// A value recalled, then cleared away.
inline Display recalled(Calc& calc, const char* keys) {
    calc.press(std::string("On/C ") + keys);
    Display shown = calc.shown();
    calc.press("On/C");
    return shown;
}

} // namespace rafterline::test
