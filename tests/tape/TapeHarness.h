// A calculator as the driver starts it, with its expanded tape, and a
// calculator reading of one's own making for the row writer's pure rules.
#pragma once

#include "Driver.h"
#include "TapeFile.h"
#include "TapeRowWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {

using Row = std::array<std::string, 4>;

// A calculator as the driver starts it with --tape: its tape is kept.
class StartedSession : public CalculatorSession {
public:
    // Without a model, the stored one, as the driver starts without --model.
    explicit StartedSession(std::optional<Model> model, SettingsStore* settings = nullptr)
        : CalculatorSession({.settings = settings}) {
        start(model);
    }
};

inline std::vector<Row> cellsOf(const TapeGrid& grid) {
    std::vector<Row> rows;
    for (int r = 0; r < grid.size(); ++r)
        rows.push_back({std::string(grid.cell(r, 0)), std::string(grid.cell(r, 1)),
                        std::string(grid.cell(r, 2)), std::string(grid.cell(r, 3))});
    return rows;
}

// Presses driver tokens ("2 + 3 =") on a calculator started as the driver
// starts it, and returns its tape.
inline std::vector<Row> tapeAfter(CalculatorSession& session, const std::string& keys) {
    std::vector<std::string_view> tokens;
    std::vector<cli::KeyPress> presses;
    cli::splitTokens(keys, tokens);
    EXPECT_FALSE(cli::appendAllPresses(tokens, session.model(), presses).has_value()) << keys;
    for (const cli::KeyPress& p : presses)
        session.press(p.code);
    return cellsOf(session.tape());
}

class FixedCalculator : public TapeCalculator {
public:
    TapeReading reading(unsigned) override {
        TapeReading r = shown;
        r.numberRead = true;
        return r;
    }
    TapeDecimals decimals() const override { return places; }
    TapeReading shown;
    TapeDecimals places;
};

} // namespace rafterline::test
