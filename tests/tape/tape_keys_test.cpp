// Keys in, tape rows out: every key goes through the host's key click into the
// real row writer, and the tape is read as the driver's --tape prints it.
#include "TapeHarness.h"

#include <cmath>
#include <cstdio>

namespace rafterline::test {
namespace {

// Driver tokens, and in brackets what the windows do besides keys:
// [Record] the record button, [Mark] the "_" button, [ClearTape] the tape
// window's Clear Tape.
std::vector<std::string> printedTape(CalculatorSession& session, const std::string& keys) {
    std::istringstream in(keys);
    for (std::string token; in >> token;) {
        if (token == "[Record]") {
            session.host().auxiliaryButton(AuxiliaryButton::Record);
        } else if (token == "[Mark]") {
            session.host().auxiliaryButton(AuxiliaryButton::DisplayTape);
        } else if (token == "[ClearTape]") {
            session.tape().clear();
        } else {
            tapeAfter(session, token);
        }
    }
    std::string out;
    cli::appendTape(session, out);
    std::vector<std::string> lines;
    std::istringstream rows(out);
    for (std::string line; std::getline(rows, line);)
        lines.push_back(line);
    return lines;
}

struct TapeKeysCase {
    const char* what;
    const char* keys;
    std::vector<std::string> rows; // the whole tape, row 0 first
    Model model = Model::Pro;
    int places = kTapeFloat;
    bool trailingZero = false;
};

std::ostream& operator<<(std::ostream& os, const TapeKeysCase& c) {
    return os << c.what << ": " << c.keys;
}

class TapeKeysRows : public testing::TestWithParam<TapeKeysCase> {};

TEST_P(TapeKeysRows, PrintAsThePartsWriteThem) {
    const TapeKeysCase& c = GetParam();
    StartedSession session(c.model);
    session.host().engine().setTapeDecimals(c.places, c.trailingZero);
    EXPECT_EQ(printedTape(session, c.keys), c.rows);
}

const char* const kEmpty = "|||||";

const TapeKeysCase kCases[] = {
    // Operands and operators, results and totals.
    {"operands", "2 + 3 =", {kEmpty, "|2.||+||", "|3.||=||", "|5.||||"}},
    {"operator on a total",
     "5 + 3 = + 2 =",
     {kEmpty, "|5.||+||", "|3.||=||", "|8.||+||", "|2.||=||", "|10.||||"}},
    {"percent in a chain",
     "200 + 10 %",
     {kEmpty, "|200.||+||", "|10.|%|=||", "|10.|%|=||", "|220.||||"}},
    // Unit conversions: 5 ft 6 in is 5.5 ft.
    {"unit key", "5 Feet 6 Inch Feet", {kEmpty, "|5- 6|FEET INCH|=||", "|5.5|FEET||CONV|"}},
    // Conv prefixes: the function's operand, then its result.
    {"Conv square root", "9 Conv BS", {kEmpty, "|9.|SQRT|=||", "|3.||||"}},
    // The root as the display shows it, fraction and all: the root of 3 sq ft
    // is 20.785 in, 1' 8 13/16"; the root of 10 sq in is 3.162 in, 3 3/16".
    {"square root with a fraction",
     "3 Feet Feet Conv BS",
     {kEmpty, "|3.|SQRT|=||", "|1- 8 13/16||||"}},
    {"square root in inches", "10 Inch Inch Conv BS", {kEmpty, "|10.|SQRT|=||", "|3 3/16||||"}},
    {"Conv square", "3 Conv %", {kEmpty, "|3.|SQUARED|=||", "|9.||||"}},
    {"Conv reciprocal", "4 Conv /", {kEmpty, "|4.|1/X|=||", "|0.25||||"}},
    {"Conv pi", "5 + Conv +", {kEmpty, "|5.||+||", "|3.141593||PI||"}},
    // Store and Rcl prefixes and the memory rows.
    {"Store and Rcl", "7 Store 1 On/C Rcl 1", {kEmpty, "|7.||M-1|STORE|", kEmpty, "|7.||M-1|RCL|"}},
    {"memory total", "5 M+ 3 M+ Rcl M+", {kEmpty, "|5.||M+||", "|3.||M+||", "|8.||TTL||"}},
    {"memory recall", "5 M+ 3 M+ Rcl Rcl", {kEmpty, "|5.||M+||", "|3.||M+||", "|8.||M+|RCL|"}},
    // The recall row is a row of the tape: the chain after it starts below
    // it and leaves it as it was.
    {"recall row first",
     "Rcl Rcl + 3 =",
     {kEmpty, "|0.||M+|RCL|", "|0.||+||", "|3.||=||", "|3.||||"}},
    // Errors: the error row, never the message read as a value.
    {"MATH", "5 / 0 =", {kEmpty, "|5.||÷||", "|0.||=||", "|MATH ERROR||||"}},
    {"DIM", "2 + 5 Feet =", {kEmpty, "|2.||+||", "|5.|FEET|=||", "|DIM ERROR||||"}},
    {"TRIG", "90 Height", {kEmpty, "|90.|TANGENT|=||", "|TRIG ERROR||||"}, Model::ProTrig},
    {"overflow", "9999999 x 9999999 =", {kEmpty, "|9999999.||×||", "|9999999.||=||", "|0FL0||||"}},
    // Clears: On/C twice and all clear leave one blank row.
    {"clears", "2 + 3 = On/C On/C Conv x", {kEmpty, "|2.||+||", "|3.||=||", "|5.||||", kEmpty}},
    // The record button's caption has no hot letter: it writes no row.
    {"record button", "2 + [Record] 3 = [Record]", {kEmpty, "|2.||+||", "|3.||=||", "|5.||||"}},
    // The "_" button writes the value shown; "_" alone is no negative mark.
    {"mark button", "5 [Mark]", {kEmpty, "|5.||||"}},
    // Both models: the 7355's trig keys write their operand first; sin 30° = 0.5.
    {"7355 sine", "30 Length", {kEmpty, "|30.|SINE|=||", "|0.5||||"}, Model::ProTrig},
    {"7315 length", "30 Length", {kEmpty, "|30.||LNTH||"}},
    // A function key inside a chain: Conv after Rcl names its function. No
    // key shows M+ or M- inside a pending chain (both finish the chain before
    // they show their label, and Rcl M+ shows TTL, AVG or CNT), so the memory
    // row of a chain has no key sequence.
    {"function in a chain", "5 + Rcl Conv", {kEmpty, "|5.||+||", "|||CONV|RCL|"}},
    // The tape's decimal places: 1.234 + 2 = 3.234.
    {"two places",
     "1.234 + 2 =",
     {kEmpty, "|1.23||+||", "|2.00||=||", "|3.23||||"},
     Model::Pro,
     2,
     true},
    // 7.5 x 3 = 22.5: halves round up.
    {"no places", "7.5 x 3 =", {kEmpty, "|8.||×||", "|3.||=||", "|23.||||"}, Model::Pro, 0},
    // 1.25 ft / 3 = 0.41666 ft: written in feet, never in the inches held.
    {"decimal feet",
     "1.25 Feet / 3 =",
     {kEmpty, "|1.25|FEET|÷||", "|3.||=||", "|.42|FEET|||"},
     Model::Pro,
     2},
    // A chain begun before the tape was cleared heads the empty tape with
    // its first operand as the display showed it.
    {"first row of an empty tape", "5 + 3 [ClearTape] =", {"|5. ||+||", "|3.||=||", "|8.||||"}},
    // An operator on a total shown when the tape is empty: the total heads
    // the tape, as the decimal places write it.
    {"operator on an empty tape", "6 x 2 = [ClearTape] +", {"|12.00||+||"}, Model::Pro, 2, true},
    // 1 in / 3 is shown to the nearest 1/16 as 5/16; the fraction heads the
    // tape as a fraction, not as small digits.
    {"fraction on an empty tape", "1 Inch / 3 = [ClearTape] x", {"|0 5/16|INCH|×||"}},
    // The version, build and segment-test screens are no values: a key
    // pressed on one writes no row of them, and "=" edits no other key's row.
    {"version screen", "Rcl x", {kEmpty}},
    {"build screen", "Rcl x Rcl x", {kEmpty}},
    {"operator on the version screen", "Rcl x + 5 =", {kEmpty, "|5.||=||", "|5.||||"}},
    {"equals on the build screen", "Rcl x Rcl x =", {kEmpty, "|-1.2||||"}},
    {"segment test",
     "Conv x = - - - 5 +",
     {kEmpty, "|0.||=||", "|0.||-||", "|0.||-||", "|5.||+||"}},
    {"equals after the segment test",
     "Conv x = - - - =",
     {kEmpty, "|0.||=||", "|0.||-||", "|0.||-||", "|0.||||"}},
    // The overflow digit of a negative total keeps its sign at any places:
    // -9,999,999 - 2,345,679 = -12,345,678.
    {"negative overflow",
     "0 - 9999999 - 2345679 =",
     {kEmpty, "|0.||-||", "|9999999.||-||", "|2345679.||=||", "|-12345678.||||"}},
    {"negative overflow, two places",
     "0 - 9999999 - 2345679 =",
     {kEmpty, "|0.00||-||", "|9999999.00||-||", "|2345679.00||=||", "|-12345678.00||||"},
     Model::Pro,
     2,
     true},
    {"positive overflow, two places",
     "9999999 + 2345679 =",
     {kEmpty, "|9999999.00||+||", "|2345679.00||=||", "|12345678.00||||"},
     Model::Pro,
     2,
     true},
    // Areas and volumes of feet-inch lengths are in square and cubic feet.
    {"area of feet-inch lengths",
     "12 Feet 6 Inch Length 10 Feet Width Width",
     {kEmpty, "|12- 6|FEET INCH|LNTH||", "|10- 0|FEET INCH|WDTH||", "|125.|SQ FEET|AREA||"}},
    {"volume of feet-inch lengths",
     "12 Feet Length 10 Feet Width 8 Feet Height Height",
     {kEmpty, "|12- 0|FEET INCH|LNTH||", "|10- 0|FEET INCH|WDTH||", "|8- 0|FEET INCH|HGHT||",
      "|960.|CU FEET|VOL||"}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TapeKeysRows, testing::ValuesIn(kCases));

// "5 ft 0 in" as the display writes whole feet and inches.
std::string feetInch(double feet) {
    double whole = std::floor(feet);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f- %.0f", whole, std::round((feet - whole) * 12));
    return text;
}

TEST(TapeKeysSolver, RiseRunAndDiagonalEachWriteTheirRow) {
    StartedSession session(Model::Pro);
    auto rows = printedTape(session, "5 Feet Rise 12 Feet Run Diag");
    double diagonal = std::hypot(5.0, 12.0);
    EXPECT_EQ(rows,
              (std::vector<std::string>{kEmpty, "|5- 0|FEET INCH|RISE||", "|12- 0|FEET INCH|RUN||",
                                        "|" + feetInch(diagonal) + "|FEET INCH|DIAG||"}));
}

// With feet and inches the preferred length unit, "=" writes its result row
// again from the display: in the same words as every other row.
TEST(TapeKeysTouchUp, TheResultRowRewrittenAfterEqualsReadsAsTheOthers) {
    MemorySettings settings;
    { StartedSession firstRun(Model::Pro, &settings); } // writes the first-run values
    settings.write("Settings", "gaixPreferredDisplayUnit1-7315", "8");
    StartedSession session(Model::Pro, &settings);
    EXPECT_EQ(printedTape(session, "5 Feet 6 Inch + 2 Feet ="),
              (std::vector<std::string>{kEmpty, "|5- 6|FEET INCH|+||", "|2.|FEET|=||",
                                        "|7- 6|FEET INCH|||"}));
}

TEST(TapeKeysRecord, TheRecordButtonTogglesRecordModeAndKeepsTheTape) {
    StartedSession session(Model::Pro);
    printedTape(session, "[Record]");
    EXPECT_TRUE(session.host().engine().recording());
    EXPECT_EQ(printedTape(session, "2 + 3 = [Record]"),
              (std::vector<std::string>{kEmpty, "|2.||+||", "|3.||=||", "|5.||||"}));
    EXPECT_FALSE(session.host().engine().recording());
}

// The tape's decimals as a settings file holds them for the model started:
// a yes/no reads true for "True" in any case and for any number but 0; a
// text that is neither, or places beyond 0 to 5, reads as the first run's:
// no trailing zeros, "Float".
TEST(StoredTapeDecimals, AreReadAsTheSettingsHoldThem) {
    struct {
        const char *places, *zeros; // nullptr: absent
        int placesRead;
        bool zerosRead;
    } const cases[] = {
        {"2", "True", 2, true},
        {"2", " true ", 2, true},
        {"2", "2", 2, true},
        {"2", "-1", 2, true},
        {"2", "0", 2, false},
        {"2", "False", 2, false},
        {"2", "yes", 2, false},
        {"2", nullptr, 2, false},
        {"0", "True", 0, true},
        {"5", "True", kTapeFloat, true},
        {"6", "True", kTapeFloat, true},
        {"two", "True", kTapeFloat, true},
        {nullptr, "True", kTapeFloat, true},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        settings.write("Settings", "Calc", "7315");
        if (c.places) settings.write("Settings", "TapeDecimalPlaces-7315", c.places);
        if (c.zeros) settings.write("Settings", "TapeTrailingZero-7315", c.zeros);
        StartedSession session(std::nullopt, &settings);
        const Engine& engine = session.host().engine();
        EXPECT_EQ(engine.tapeDecimalPlaces(), c.placesRead) << c.places;
        EXPECT_EQ(engine.tapeTrailingZero(), c.zerosRead) << (c.zeros ? c.zeros : "(absent)");
    }
}

// Two places with trailing zeros: 5 is written 5.00.
TEST(StoredTapeDecimals, ANumberOtherThanZeroTurnsTrailingZerosOn) {
    MemorySettings settings;
    settings.write("Settings", "Calc", "7315");
    settings.write("Settings", "TapeDecimalPlaces-7315", "2");
    settings.write("Settings", "TapeTrailingZero-7315", "2");
    StartedSession session(std::nullopt, &settings);
    EXPECT_EQ(printedTape(session, "2 + 3 =").back(), "|5.00||||");
}

} // namespace
} // namespace rafterline::test
