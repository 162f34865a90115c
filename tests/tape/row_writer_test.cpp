// The row writer on entries made by hand, and on keys pressed.
#include "TapeHarness.h"

#include <cmath>
#include <cstdio>

namespace rafterline::test {
namespace {

// Each test attaches the writer to a FixedCalculator whose reading it sets field by field. The
// writer writes into a grid whose measure gives every character a width of 100.
class RowWriter : public testing::Test {
protected:
    // Attaching in the constructor lets each test change calc.shown and calc.places afterwards.
    // FixedCalculator::reading returns a copy of shown with numberRead set, so every addTapeRow
    // sees the fields as they stand at that call.
    RowWriter() { writer.attach(&calc); }
    // The defaulted label, operator and note let a test give only a kind and a value. The five
    // texts go into the entry in the order the TapeEntry braces take them.
    void add(const char32_t* kind, const char32_t* value, const char32_t* label = U"",
             const char32_t* op = U"", const char32_t* note = U"") {
        writer.addTapeRow({kind, value, label, op, note});
    }
    // Converts the whole grid through cellsOf and keeps only its final row, the one the last call
    // wrote or rewrote.
    Row last() const { return cellsOf(grid).back(); }

    // Members are built in declaration order, and writer takes grid and measure, so both must be
    // declared above it. calc comes later because the constructor body only takes its address.
    TapeGrid grid;
    // With 100 per character, widths become plain arithmetic: the 17-character label further down
    // needs 17 × 100 + 300 = 2000.
    FixedWidthMeasure measure{100};
    TapeRowWriter writer{grid, measure};
    FixedCalculator calc;
};

// Pairs a hand-made entry (kind, value, label, operator, note) with the four cells expected in the
// grid: value, label, operator and note.
struct EntryCase {
    TapeEntry entry;
    Row row;
};

TEST_F(RowWriter, CleansEachKindOfEntry) {
    calc.shown.entryInProgress = true; // the texts as given, not the register
    // Traced examples: "12  5" loses a blank and gains no point, "feet" becomes "FEET", and the
    // operator "MET" is dropped. "3//8" reads as "3/8", "M+ M1" keeps only "M1", and kind "18"
    // writes a row of blank cells whatever its texts.
    const std::vector<EntryCase> cases = {
        {{U"7", U"2", U"", U"+", U""}, {"2.", "", "+", ""}},
        {{U"9", U"12  5", U"feet", U"MET", U"RCL"}, {"12 5", "FEET", "", "RCL"}},
        // The display's negative mark "_" as a label: the value carries its sign.
        {{U"9", U"-4 DMS", U"", U"_", U""}, {"-4.", "", "", ""}},
        // The "_" button's caption: no sign of its own.
        {{U"9", U"4", U"", U"_", U""}, {"4.", "", "", ""}},
        {{U"6", U"5_", U"HGH_", U"M+ _", U""}, {"-5.", "HGHT", "M+", ""}},
        {{U"8", U"3//8", U"M+ M1", U"", U""}, {"3/8", "M1", "", ""}},
        {{U"12", U"7M-2", U"SQ FEET STORED", U"", U""}, {"7.", "SQ FEET", "", ""}},
        {{U"3", U"39 3/8", U"_ INCH CON_", U"", U"CONV "}, {"39 3/8", "_ INCH", "", "CONV"}},
        {{U"14", U"MATH ERROR xyz", U"", U"", U""}, {"MATH ERROR", "", "", ""}},
        {{U"13", U"8", U"4 BDFT 3", U"=", U""}, {"8.", "BDFT", "=", ""}},
        {{U"18", U"9", U"X", U"Y", U""}, {"", "", "", ""}},
        {{U"2", U"1.5¯3", U"_ M", U"=", U""}, {"1.5^ -3", "M", "=", ""}},
        // "STORED" is dropped before the label is upper-cased, not after.
        {{U"12", U"7", U"sq feet stored", U"", U""}, {"7.", "SQ FEET STORED", "", ""}},
        // The operator's "_" signs the value before its long form is shortened.
        {{U"6", U"5", U"", U"hgh_", U""}, {"-5.", "", "HGHT", ""}},
        {{U"9", U"8", U"FE\nET", U"", U"  R\rCL "}, {"8.", "FEET", "", "RCL"}},
        {{U"15", U"12/", U"$ FT", U"", U""}, {"12.", "FT", "", ""}},
        // Lower case is upper-cased only after "DMS" is looked for.
        {{U"9", U"12 dms", U"", U"", U""}, {"12 DMS", "", "", ""}},
        {{U"8", U"3", U"m+ m1", U"", U""}, {"3.", "M1", "", ""}},
        {{U"14", U"math error xyz", U"", U"", U""}, {"MATH ERROR", "", "", ""}},
    };
    // All cases write onto the same grid in turn, and each is checked on the row it has just
    // added. The message names the kind and value so a failure points to its case.
    for (const EntryCase& c : cases) {
        writer.addTapeRow(c.entry);
        EXPECT_EQ(last(), c.row) << toUtf8(c.entry.kind) << " " << toUtf8(c.entry.value);
    }
    // Every case, including the blank kind-18 one, adds exactly one row.
    EXPECT_EQ(writer.rowCount(), static_cast<int>(cases.size()));
}

// Besides the entry and its expected row, holds the display fields copied into calc.shown before
// the entry is added; the defaults leave a field unset.
struct ShownCase {
    TapeEntry entry;
    Row row;
    bool exponentEntry = false, overflowDigit = false, displayNegative = false;
    const char32_t* mainText = U"";
    const char32_t* fraction = U"";
};

TEST_F(RowWriter, ReadsTheDisplayWhereTheRulesAskForIt) {
    // Examples: with overflowDigit, main text "1 2345.6" and value "-5" give "-102345.6", and "1
    // 5" with fraction "3/8" gives "105 3/8". The fraction " 09" is appended as "3.509" for kind 7
    // but not for kind 12, which keeps "3.5".
    const std::vector<ShownCase> cases = {
        {.entry = {U"7", U"2.¯3", U"", U"+", U""},
         .row = {"2^ -3", "", "+", ""},
         .exponentEntry = true},
        {.entry = {U"12", U"-5", U"", U"", U""},
         .row = {"-102345.6", "", "", ""},
         .overflowDigit = true,
         .mainText = U"1 2345.6",
         .fraction = U"  "},
        {.entry = {U"7", U"5", U"", U"", U""},
         .row = {"105 3/8", "", "", ""},
         .overflowDigit = true,
         .mainText = U"1 5",
         .fraction = U"3/8"},
        {.entry = {U"2", U"5", U"_ INCH", U"", U""},
         .row = {"-5.", "INCH", "", ""},
         .displayNegative = true},
        {.entry = {U"12", U"-5", U"", U"", U""},
         .row = {"-5.", "", "", ""},
         .displayNegative = true},
        // Breaks go first, then "//" reads as "/", then the blanks go.
        {.entry = {U"7", U"3", U"", U"+", U""},
         .row = {"3 5/16", "", "+", ""},
         .fraction = U" 5 //\n16"},
        {.entry = {U"7", U"3", U"", U"+", U""},
         .row = {"3 1//4", "", "+", ""},
         .fraction = U"1/ /4"},
        {.entry = {U"7", U"3", U"", U"+", U""},
         .row = {"3 1/2", "", "+", ""},
         .fraction = U"1/\n/2"},
        {.entry = {U"7", U"3.5", U"", U"+", U""},
         .row = {"3.509", "", "+", ""},
         .fraction = U" 09"},
        {.entry = {U"12", U"3.5", U"", U"", U""}, .row = {"3.5", "", "", ""}, .fraction = U" 09"},
    };
    calc.shown.entryInProgress = true;
    // Every display field is assigned on each pass, so no case inherits the flags or texts of the
    // one before.
    for (const ShownCase& c : cases) {
        calc.shown.exponentEntry = c.exponentEntry;
        calc.shown.overflowDigit = c.overflowDigit;
        calc.shown.displayNegative = c.displayNegative;
        calc.shown.mainText = c.mainText;
        calc.shown.fractionField = c.fraction;
        writer.addTapeRow(c.entry);
        EXPECT_EQ(last(), c.row) << toUtf8(c.entry.kind) << " " << toUtf8(c.entry.value);
    }
}

TEST_F(RowWriter, DropsWhatMustNotBePrinted) {
    // None of the first five adds writes a row: the operators "MATH", "dim" and "°", then a
    // display label of "BLD ", then a paste in progress.
    add(U"7", U"2", U"", U"MATH");
    add(U"7", U"2", U"", U"dim");
    add(U"9", U"45", U"", U"°");
    calc.shown.displayLabel = U"BLD ";
    add(U"7", U"2", U"", U"+");
    // Blanking the label leaves the paste as the only reason the next entry is dropped.
    calc.shown.displayLabel = U"    ";
    writer.setPasteInProgress(true);
    add(U"7", U"2", U"", U"+");
    // The grid still holds one row while the writer counts none written, so the two counts differ
    // by that row.
    EXPECT_EQ(writer.rowCount(), 0);
    EXPECT_EQ(grid.size(), 1);
    writer.setPasteInProgress(false);
    // Two blank entries (On/C, then all clear) give one blank row.
    add(U"7", U"2", U"", U"+");
    add(U"17", U"");
    add(U"18", U"");
    add(U"", U"");
    // Four adds give two rows, the kind-7 row and one blank row; the second blank entry and the
    // empty-kind entry add nothing.
    EXPECT_EQ(writer.rowCount(), 2);
    EXPECT_EQ(last(), (Row{"", "", "", ""}));
}

TEST_F(RowWriter, ColumnsWidenToTheirTextsAndNeverNarrow) {
    add(U"7", U"2", U"A LONG LABEL TEXT", U"+", U"RCL");
    // 17 characters of 100 twips and the cell's margin of 300.
    EXPECT_EQ(grid.columnWidth(1), 17 * 100 + 300);
    // The value "2" fits the value column's start width, so that column is left as it was.
    EXPECT_EQ(grid.columnWidth(0), TapeGrid::kStartWidths[0]);
    // Only the label column grew, from 1150 to 2000, so the grid grows by those 850.
    EXPECT_EQ(grid.gridWidth(), TapeGrid::kStartGridWidth + (2000 - 1150));
    add(U"7", U"3", U"M", U"+");
    // The shorter label "M" leaves the width at 2000, since a column is never made narrower.
    EXPECT_EQ(grid.columnWidth(1), 2000);
    // A blank row's value is not written, yet its column widens to it.
    add(U"18", U"1234567890123");
    EXPECT_EQ(last(), (Row{"", "", "", ""}));
    // 13 digits give 13 × 100 + 300 = 1600.
    EXPECT_EQ(grid.columnWidth(0), 13 * 100 + 300);
}

TEST_F(RowWriter, ChainBegunBeforeTheTapeWasClearedHeadsItsFirstRow) {
    // A pending × chain on 12 FEET is shown first, then the keyed 3. The tape is expected to start
    // from the first display and not from the keyed one.
    calc.shown.pendingOperator = U"×";
    calc.shown.unitText = U" FEET";
    calc.shown.shownMain = U"         12";
    writer.displayShown();
    calc.shown.entryInProgress = true;
    calc.shown.shownMain = U"          3"; // keyed in: not what the tape starts from
    writer.displayShown();
    add(U"6", U"3", U"", U"=");
    auto rows = cellsOf(grid);
    ASSERT_EQ(rows.size(), 2u);
    // The heading row is not cleaned like an entry row: its value ends in a blank, and the label
    // keeps its leading blank.
    EXPECT_EQ(rows[0], (Row{"12 ", " FEET", "×", ""}));
    // Only the operator cell of the heading row is checked for centring.
    EXPECT_TRUE(grid.row(0).centred[2]);
    EXPECT_EQ(rows[1], (Row{"3.", "", "=", ""}));
}

// One rewrite: the decimal places to use, the text given to setCell, and the cell expected back.
struct TouchUpCase {
    int places;
    const char32_t* given;
    const char* cell;
};

TEST_F(RowWriter, TheValueRewrittenInPlaceIsRoundedLikeAnyOther) {
    calc.shown.entryInProgress = true; // rounded from the text, not the register
    const TouchUpCase cases[] = {
        {kTapeFloat, U" 3.14159 ", "3.14159"},
        {2, U" 3.14159 ", "3.14"},
        {2, U"7", "7"}, // no point: not rounded
        {2, U"1.5^ 3", "1.5^ 3"},
        {2, U"", ""},
    };
    // One row is written first, so setCell has a current row to rewrite; every case then
    // overwrites column 0 of that same row.
    add(U"12", U"5");
    for (const TouchUpCase& c : cases) {
        // Trailing zeros stay off here, so only the number of places changes from case to case.
        calc.places = {c.places, false};
        writer.setCell(0, c.given, CellAlign::Right);
        EXPECT_EQ(last()[0], c.cell) << toUtf8(c.given) << " places " << c.places;
    }
}

TEST_F(RowWriter, OperatorGoesIntoTheCurrentRowAfterEquals) {
    // After Equals, putTapeOperator writes into the row already written rather than starting one.
    // "sqrt" is no operator symbol, and with a recall pending "-" is refused, so the cell keeps
    // "+" both times.
    add(U"12", U"5");
    calc.shown.lastKey = Key::Equals;
    writer.putTapeOperator(U"+");
    EXPECT_EQ(last()[2], "+");
    writer.putTapeOperator(U"sqrt"); // no operator symbol
    EXPECT_EQ(last()[2], "+");
    calc.shown.rclPending = true;
    writer.putTapeOperator(U"-");
    EXPECT_EQ(last()[2], "+");
}

struct DecimalCase {
    const char32_t* text;
    int places;
    bool trailingZero;
    const char* expected;
};

// With the entry in progress the digits of the text are rounded, not the register. For example,
// 9.96 at one place gives "10.", or "10.0" with trailing zeros. -0.04 gives "0." without a sign,
// and 1.5E-3 at four places is written out as "0.0015". Non-numbers, exponent forms and "1.2.3"
// pass unchanged, and "°" survives rounding.
TEST(TapeDecimals, RoundsTheWrittenDigits) {
    TapeReading keyed;
    keyed.entryInProgress = true;
    const DecimalCase cases[] = {
        {U"3.14", 1, false, "3.1"},
        {U"3.14", 0, false, "3."},
        {U"3.14", kTapeFloat, false, "3.14"},
        {U"9.96", 1, false, "10."},
        {U"9.96", 1, true, "10.0"},
        {U"1.26", 1, false, "1.3"},
        {U"1.2", 2, true, "1.20"},
        {U"7.5", 0, false, "8."},
        {U"-7.5", 0, false, "-8."},
        {U"-0.96", 1, false, "-1."},
        {U"-0.04", 1, false, "0."},
        {U"12.", 2, true, "12.00"},
        {U"0.", 3, false, "0."},
        {U"99.999", 2, false, "100."},
        {U"1.5E-3", 4, false, "0.0015"},
        {U"2.5E+20", 1, false, "2.5E+20"},
        {U"MATH ERROR", 1, false, "MATH ERROR"},
        {U"1.5^ 3", 1, false, "1.5^ 3"},
        {U"1.2.3", 1, false, "1.2.3"},
        {U"$1.25", 1, false, "$1.25"},
        {U"45.25°", 1, false, "45.3°"},
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(toUtf8(formatTapeDecimals(c.text, {c.places, c.trailingZero}, keyed)), c.expected)
            << toUtf8(c.text) << " places " << c.places;
}

TEST(TapeDecimals, ShownValuesAreRebuiltFromTheRegister) {
    // With no entry in progress the digits come from value, not from the text: text "3.333333"
    // with value 10/3 at four places must match printf's "%.4f" of the same double.
    TapeReading shown;
    shown.mainText = U"  3.333333";
    shown.value = 10.0 / 3.0;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.4f", 10.0 / 3.0);
    EXPECT_EQ(toUtf8(formatTapeDecimals(U"3.333333", {4, false}, shown)), expected);
    shown.value = 0.25;
    // Text "-0.25" with value 0.25 at one place gives "-.3": the sign comes from the text, the
    // digits from the register, and the "0" before the point is dropped.
    shown.mainText = U"0.25";
    EXPECT_EQ(toUtf8(formatTapeDecimals(U"-0.25", {1, false}, shown)), "-.3");
}

// ------------------------------------------------------------ keys pressed

class TapeKeys : public testing::Test {
protected:
    // Started as the driver starts it, with its tape kept, on Model::Pro.
    StartedSession session{Model::Pro};
};

TEST_F(TapeKeys, ResultRowsOfSequencesThatExistToday) {
    auto rows = tapeAfter(session, "2 + 3 =");
    EXPECT_EQ(rows.back(), (Row{"5.", "", "", ""}));
    // Clearing the tape lets the second sequence be read on a tape of its own.
    session.tape().clear();
    rows = tapeAfter(session, "On/C On/C 1 Meter = Inch");
    // 1 m = 1000 / 25.4 inches = 39.37 inches, shown to the nearest 1/16 as 39 3/8.
    double inches = 1000 / 25.4;
    int sixteenths = static_cast<int>(std::lround((inches - 39) * 16));
    // lround((39.3700… − 39) × 16) = lround(5.92) = 6, and 6/16 reduces to the 3/8 of the expected
    // cell.
    ASSERT_EQ(sixteenths, 6);
    EXPECT_EQ(rows.back(), (Row{"39 3/8", "INCH", "", "CONV"}));
}

TEST_F(TapeKeys, DecimalPlacesPreferenceRoundsTheTapeNotTheDisplay) {
    // Two places with trailing zeros turn the result 5 into "5.00".
    session.host().engine().setTapeDecimals(2, true);
    auto rows = tapeAfter(session, "2 + 3 =");
    EXPECT_EQ(rows.back()[0], "5.00");
    // Three places without trailing zeros; the leading On/C clears the earlier result before 10 /
    // 7 is keyed.
    session.host().engine().setTapeDecimals(3, false);
    // 10 / 7 is written from the register, to three places.
    rows = tapeAfter(session, "On/C 10 / 7 =");
    char expected[32];
    // snprintf formats the same double the engine holds, so the expected text follows C's own
    // rounding and not a typed literal.
    std::snprintf(expected, sizeof expected, "%.3f", 10.0 / 7.0);
    EXPECT_EQ(rows.back()[0], expected);
}

TEST_F(TapeKeys, DecimalFeetAreWrittenInFeetNotInTheInchesHeld) {
    session.host().engine().setTapeDecimals(2, false);
    auto rows = tapeAfter(session, "1.25 Feet / 3 =");
    // 1.25 ft / 3 = 0.41666 ft: two places, the "0" before the point dropped.
    double feet = 1.25 / 3;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", feet);
    // printf writes "0.42"; substr(1) removes the leading "0", as the tape writes ".42".
    EXPECT_EQ(rows.back()[0], std::string(expected).substr(1));
    EXPECT_EQ(rows.back()[1], "FEET");
}

TEST(TapeDecimalsSetting, IsReadWithTheModelAndStoredPerModel) {
    MemorySettings settings;
    { StartedSession firstRun(Model::ProTrig, &settings); } // writes the first-run values
    EXPECT_EQ(settings.read("Settings", "TapeDecimalPlaces-7355"), "5");
    // The places and the trailing-zero flag are stored per model, under keys with a model suffix.
    settings.write("Settings", "TapeDecimalPlaces-7355", "1");
    settings.write("Settings", "TapeTrailingZero-7355", "True");
    {
        // The inner block ends this session before the stored places are read back below, so the 4
        // set in it must be stored by then.
        StartedSession session(Model::ProTrig, &settings);
        EXPECT_EQ(session.host().engine().tapeDecimalPlaces(), 1);
        EXPECT_TRUE(session.host().engine().tapeTrailingZero());
        EXPECT_EQ(tapeAfter(session, "2 + 3 =").back()[0], "5.0");
        session.host().engine().setTapeDecimals(4, false);
    }
    EXPECT_EQ(settings.read("Settings", "TapeDecimalPlaces-7355"), "4");
    // The Pro model's key still reads 5: changing ProTrig's setting leaves it alone.
    EXPECT_EQ(settings.read("Settings", "TapeDecimalPlaces-7315"),
              "5");                                            // the other model keeps its own
    settings.write("Settings", "TapeDecimalPlaces-7355", "9"); // foreign: Float
    StartedSession again(Model::ProTrig, &settings);
    // A stored 9 comes back as kTapeFloat, and trailing zeros read as off.
    EXPECT_EQ(again.host().engine().tapeDecimalPlaces(), kTapeFloat);
    EXPECT_FALSE(again.host().engine().tapeTrailingZero());
}

} // namespace
} // namespace rafterline::test
