// The row writer of the expanded tape: turns the entries the calculator
// hands over into cleaned rows of four cells, rounds their values to the
// tape's decimal places, drops what must not be printed and widens the
// columns to the texts written.
#pragma once

#include "TapeDecimals.h"
#include "TapeGrid.h"

#include "Engine.h"
#include "Ports.h"

namespace rafterline {

// What the writer reads of the calculator at the moment it writes: the
// engine's display and key state, and the tape's decimal places.
class TapeCalculator {
public:
    virtual ~TapeCalculator() = default;
    // The parts named (TapeReadingPart) and every cheap one.
    virtual TapeReading reading(unsigned parts) = 0;
    virtual TapeDecimals decimals() const = 0;
    // A key has ended: while no number is keyed in, what the display shows
    // is what the first row of an emptied tape starts from.
    virtual void displayShown() {
        const TapeReading r = reading(0);
        if (!r.entryInProgress)
            kept_.keep({r.shownLabel, r.shownMain, r.fractionField, r.annunciators},
                       r.displayNegative);
    }
    // The shown value so kept.
    virtual Text displayTapeText() const { return kept_.text(); }

private:
    KeptDisplay kept_;
};

class EngineTapeCalculator : public TapeCalculator {
public:
    explicit EngineTapeCalculator(Engine& engine) : engine_(engine) {}
    TapeReading reading(unsigned parts) override { return engine_.tapeReading(parts); }
    // The engine keeps the display itself as each key ends: one copy serves
    // the engine and the tape.
    void displayShown() override {}
    Text displayTapeText() const override { return engine_.displayTapeText(); }
    TapeDecimals decimals() const override {
        return {engine_.tapeDecimalPlaces(), engine_.tapeTrailingZero()};
    }

private:
    Engine& engine_;
};

class TapeRowWriter : public ExpandedTape {
public:
    TapeRowWriter(TapeGrid& grid, const TextMeasure& measure) : grid_(grid), measure_(measure) {}
    // The calculator exists after its ports; until it is attached nothing is
    // written.
    void attach(TapeCalculator* calculator) { calculator_ = calculator; }

    // ExpandedTape
    void addTapeRow(TapeEntry entry) override;
    void appendRow(TapeEntry entry) override;
    void putTapeOperator(const Text& symbol) override;
    int rowCount() const override { return grid_.rowCount(); }
    Text cell(int column) const override;
    void setCell(int column, const Text& text, CellAlign align) override;

    // Pasted text is keyed in without writing the tape.
    void setPasteInProgress(bool on) { pasteInProgress_ = on; }
    // A key has finished: while no number is keyed in, what the display shows
    // is what the first row of an emptied tape starts from.
    void displayShown() override;
    Text displayTapeText() const;

    // The grid's tape emptied, as the Clear Tape button does.
    void clearTape() { grid_.clear(); }

    TapeGrid& grid() { return grid_; }

private:
    void writeCell(int column, TextView text, CellAlign align, bool centred = false);
    Text decimals(TextView text, TapeReading& shown) const;
    // False, the text as it was, while the places are "Float".
    bool roundToPlaces(Text& text, TapeReading& shown) const;
    // The number part of the reading, read once when a row needs it.
    const TapeReading& withNumber(TapeReading& shown) const;
    // The value cell as the overflow digit shows it: the display's digits,
    // and unless bare its fraction.
    void overflowCell(Text& c, bool minus, bool bare, TapeReading& shown) const;
    // The display's fraction after the value cell: after a blank when it has
    // a bar; one without a bar (small digits) joined to it when keepBarless.
    // False when nothing was added.
    bool appendFraction(Text& c, TextView field, bool keepBarless);
    void writeClearRow(TapeReading& shown);
    bool placesFixed() const { return calculator_->decimals().places < kTapeFloat; }

    TapeGrid& grid_;
    const TextMeasure& measure_;
    TapeCalculator* calculator_ = nullptr;
    bool pasteInProgress_ = false;
    // This key's row was not written: the display showed a test screen.
    bool testScreenDropped_ = false;
    // A row's value cell and fraction are built here, and a rule that
    // lengthens a text builds into the spare: their storage serves every row.
    Text cell_, fraction_, spare_;
};

} // namespace rafterline
