// A calculator as the program starts it, with in-memory ports, pressed with
// the driver's key tokens ("5 Feet 3 Inch 7 \ 1 6 +").
#pragma once

#include "EngineHost.h"
#include "KeyTokens.h"
#include "MemoryPorts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {

struct Display {
    std::string label, main, fraction, annunciators; // annunciator words, single blanks
    bool operator==(const Display&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Display& d) {
    return os << "|" << d.label << "|" << d.main << "|" << d.fraction << "|" << d.annunciators
              << "|";
}

// The lit annunciators as words: "SQ FEET" rather than their fixed positions.
inline std::string words(const Text& field) {
    std::istringstream in(toUtf8(field));
    std::string w, out;
    while (in >> w)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

class Calc {
public:
    explicit Calc(int modelCommand = 0, SettingsStore* store = nullptr)
        : host_({store ? store : &settings, &display, &indicators, &waits, &tape}) {
        host_.start(modelCommand);
    }

    Calc& press(std::string_view keys) {
        std::vector<std::string_view> tokens;
        cli::splitTokens(keys, tokens);
        std::vector<cli::KeyPress> presses;
        auto unknown = cli::appendAllPresses(tokens, presses);
        if (unknown) ADD_FAILURE() << "unknown key token " << unknown->token;
        for (const auto& p : presses)
            host_.keyClick(p.code);
        return *this;
    }

    Display shown() const {
        const Engine& e = host_.engine();
        return {toUtf8(e.displayText(0)), toUtf8(e.displayText(1)), toUtf8(e.displayText(2)),
                words(e.displayText(3))};
    }

    EngineHost& host() { return host_; }
    // Sets or clears one of the board jumpers (jp::OneSecondDisplay, jp::IgnoreUnit).
    void setJumper(int jumper, bool on) { host_.engine().setJumper(jumper, on); }

    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    NoWaits waits;
    MemoryTape tape;

private:
    EngineHost host_;
};

// One row of a key-sequence table: keys in, the four display texts out.
struct KeyCase {
    const char* keys;
    Display expected;
    int model = 0;
};

inline std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.keys;
}

// Key-sequence tables of every test file instantiate this one test: the
// keys pressed on a calculator as the program starts it, the four texts shown.
class KeySequence : public ::testing::TestWithParam<KeyCase> {};

} // namespace rafterline::test
