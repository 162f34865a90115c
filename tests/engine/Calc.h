// A calculator as the program starts it, with in-memory ports, pressed with
// the driver's key tokens ("5 Feet 3 Inch 7 \ 1 6 +"); its tape keeps the
// engine's entries as they are handed over, before the row writer's rules.
#pragma once

#include "CalculatorSession.h"
#include "KeyTokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace rafterline {
// A model in a test's message is its model number.
inline std::ostream& operator<<(std::ostream& os, Model model) {
    return os << modelNumber(model);
}
} // namespace rafterline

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
    explicit Calc(Model model = Model::Pro, SettingsStore* store = nullptr)
        : session_({.settings = store ? store : &settings,
                    .display = &display,
                    .indicators = &indicators,
                    .waits = &waits,
                    .entries = &tape}) {
        session_.start(model);
    }

    Calc& press(std::string_view keys) {
        std::vector<std::string_view> tokens;
        cli::splitTokens(keys, tokens);
        std::vector<cli::KeyPress> presses;
        auto unknown = cli::appendAllPresses(tokens, session_.model(), presses);
        if (unknown) ADD_FAILURE() << "unknown key token " << unknown->token;
        for (const auto& p : presses)
            session_.press(p.code);
        return *this;
    }

    Display shown() const {
        return {toUtf8(session_.display(DisplayField::Label)),
                toUtf8(session_.display(DisplayField::Main)),
                toUtf8(session_.display(DisplayField::Fraction)),
                words(session_.display(DisplayField::Annunciators))};
    }

    EngineHost& host() { return session_.host(); }
    CalculatorSession& session() { return session_; }
    // Sets or clears one of the board jumpers (jp::OneSecondDisplay, jp::IgnoreUnit).
    void setJumper(int jumper, bool on) { session_.engine().setJumper(jumper, on); }

    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    RecordingWaits waits;
    // The engine's tape entries as it hands them over, before any row rule.
    MemoryTape tape;

private:
    CalculatorSession session_;
};

// One row of a key-sequence table: keys in, the four display texts out.
struct KeyCase {
    const char* keys;
    Display expected;
    Model model = Model::Pro;
};

inline std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.keys;
}

// Key-sequence tables of every test file instantiate this one test: the
// keys pressed on a calculator as the program starts it, the four texts shown.
class KeySequence : public ::testing::TestWithParam<KeyCase> {};

} // namespace rafterline::test
