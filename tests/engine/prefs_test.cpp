// The preference list on the keypad: Conv Store opens it, Store steps through
// the twelve items, + and - change the item shown, every change is saved for
// the current model, and any other key leaves the list and acts normally.
#include "Calc.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace rafterline::test {
namespace {

// Conv Store opens the list at the fraction accuracy; each further Store
// moves one item on.
std::string item(int position, const std::string& then = "") {
    std::string keys = "Conv Store";
    for (int i = 0; i < position; ++i)
        keys += " Store";
    return then.empty() ? keys : keys + " " + then;
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i)
        keys += " " + key;
    return keys;
}

struct PrefCase {
    std::string keys;
    Display expected;
    Model model = Model::Pro;
};

std::ostream& operator<<(std::ostream& os, const PrefCase& c) {
    return os << c.keys;
}

class PreferenceDisplay : public ::testing::TestWithParam<PrefCase> {};

TEST_P(PreferenceDisplay, ShowsTheItemAndItsValue) {
    Calc calc(GetParam().model);
    calc.press(GetParam().keys);
    EXPECT_EQ(calc.shown(), GetParam().expected);
}

const std::string kNoFraction = "      ";

// Every item with each of its values, wrapping round at both ends.
const PrefCase kItems[] = {
    {item(0), {"FRAC", "0", "1 //16", "INCH"}},
    {item(0, "+"), {"FRAC", "0", "1 //32", "INCH"}},
    {item(0, "+ +"), {"FRAC", "0", "1 //64", "INCH"}},
    {item(0, "+ + +"), {"FRAC", "0", "1 / 2 ", "INCH"}},
    {item(0, "+ + + +"), {"FRAC", "0", "1 / 4 ", "INCH"}},
    {item(0, "-"), {"FRAC", "0", "1 / 8 ", "INCH"}},
    {item(0, "- - - -"), {"FRAC", "0", "1 //64", "INCH"}},
    {item(1), {"AREA", "  Std.  ", kNoFraction, ""}},
    {item(1, "+"), {"AREA", "0.", kNoFraction, "SQFEET"}},
    {item(1, "+ +"), {"AREA", "0.", kNoFraction, "SQ YD"}},
    {item(1, "+ + +"), {"AREA", "0.", kNoFraction, "SQ M"}},
    {item(1, "+ + + +"), {"AREA", "  Std.  ", kNoFraction, ""}},
    {item(1, "-"), {"AREA", "0.", kNoFraction, "SQ M"}},
    {item(1, "- -"), {"AREA", "0.", kNoFraction, "SQ YD"}},
    {item(2), {"VOL ", "  Std.  ", kNoFraction, ""}},
    {item(2, "+"), {"VOL ", "0.", kNoFraction, "CU YD"}},
    {item(2, "+ +"), {"VOL ", "0.", kNoFraction, "CU FEET"}},
    {item(2, "+ + +"), {"VOL ", "0.", kNoFraction, "CU M"}},
    {item(2, "+ + + +"), {"VOL ", "  Std.  ", kNoFraction, ""}},
    {item(2, "-"), {"VOL ", "0.", kNoFraction, "CU M"}},
    {item(3), {"HDRM", "6 - 8", kNoFraction, ""}},
    // After a change X holds the new head room, a feet-inch length.
    {item(3, "+"), {"HDRM", "6 - 9", kNoFraction, "FEET INCH"}},
    {item(3, "-"), {"HDRM", "6 - 7", kNoFraction, "FEET INCH"}},
    {item(3, "- +"), {"HDRM", "6 - 8", kNoFraction, "FEET INCH"}},
    {item(3, repeated("-", 80)), {"HDRM", "0 - 0", kNoFraction, "FEET INCH"}},
    {item(3, repeated("-", 81)), {"HDRM", "15 - 0", kNoFraction, "FEET INCH"}},
    {item(3, repeated("+", 100)), {"HDRM", "15 - 0", kNoFraction, "FEET INCH"}},
    {item(3, repeated("+", 101)), {"HDRM", "0 - 0", kNoFraction, "FEET INCH"}},
    {item(4), {"RAKE", "dESCEnd", kNoFraction, ""}},
    {item(4, "+"), {"RAKE", " ASCEnd", kNoFraction, ""}},
    {item(4, "+ +"), {"RAKE", "dESCEnd", kNoFraction, ""}},
    {item(4, "-"), {"RAKE", " ASCEnd", kNoFraction, ""}},
    {item(5), {"AW  ", "outSidE", kNoFraction, ""}},
    {item(5, "+"), {"AW  ", " inSidE", kNoFraction, ""}},
    {item(5, "- -"), {"AW  ", "outSidE", kNoFraction, ""}},
    {item(6), {"JACK", "dESCEnd", kNoFraction, ""}},
    {item(6, "-"), {"JACK", " ASCEnd", kNoFraction, ""}},
    {item(7), {"IRJK", " 0C-0C ", kNoFraction, ""}},
    {item(7, "+"), {"IRJK", "JAC-JAC", kNoFraction, ""}},
    {item(8), {"EXP ", "   0FF", kNoFraction, ""}},
    {item(8, "+"), {"EXP ", "    0n", kNoFraction, ""}},
    {item(8, "+ -"), {"EXP ", "   0FF", kNoFraction, ""}},
    {item(9), {"METR", "0.000", kNoFraction, "M"}},
    {item(9, "+"), {"METR", " FL0At ", kNoFraction, "M"}},
    {item(9, "+ +"), {"METR", "0.000", kNoFraction, "M"}},
    {item(10), {"DEG ", "0.00", "º     ", ""}},
    {item(10, "+"), {"DEG ", " FL0At ", kNoFraction, ""}},
    {item(10, "- +"), {"DEG ", "0.00", "º     ", ""}},
    {item(11), {"FRAC", "  Std. ", kNoFraction, ""}},
    {item(11, "+"), {"FRAC", " COnSt ", kNoFraction, ""}},
    // After the last item Store comes back to the first.
    {item(12), {"FRAC", "0", "1 //16", "INCH"}},
    {item(13), {"AREA", "  Std.  ", kNoFraction, ""}},
    // Both models share the list.
    {item(7, "+"), {"IRJK", "JAC-JAC", kNoFraction, ""}, Model::ProTrig},
    {item(0, "+"), {"FRAC", "0", "1 //32", "INCH"}, Model::ProTrig},
    // Conv Store inside the list moves on like Store.
    {item(0, "Conv Store"), {"AREA", "  Std.  ", kNoFraction, ""}},
    // A value changed and left shows again when the list is opened again.
    {item(0, "+ On/C ") + item(0), {"FRAC", "0", "1 //32", "INCH"}},
    {item(4, "+ On/C ") + item(4), {"RAKE", " ASCEnd", kNoFraction, ""}},
    {item(3, "+ + On/C ") + item(3), {"HDRM", "6 - 10", kNoFraction, ""}},
};
INSTANTIATE_TEST_SUITE_P(Items, PreferenceDisplay, ::testing::ValuesIn(kItems));

// What each preference changes in the displays that follow the list: the
// key after the last + leaves the list and is carried out.
const PrefCase kLaterDisplays[] = {
    {"1 Inch / 3 =", {"    ", "      0", "5 //16", "INCH"}},
    {item(0, "+ + + 1 Inch / 3 ="), {"    ", "      0", "1 / 2 ", "INCH"}},
    {item(0, "+ 1 Inch / 3 ="), {"    ", "      0", "11//32", "INCH"}},
    {"9 Feet x 1 Feet =", {"    ", "      9.", kNoFraction, "SQFEET"}},
    {item(1, "+ + 9 Feet x 1 Feet ="), {"    ", "      1.", kNoFraction, "SQ YD"}},
    {"1 Yds x 3 Feet x 3 Feet =", {"    ", "      1.", kNoFraction, "CU YD"}},
    {item(2, "+ + 1 Yds x 3 Feet x 3 Feet ="), {"    ", "     27.", kNoFraction, "CU FEET"}},
    {item(3, "+ x 1 ="), {"    ", "   6- 9", "", "FEET INCH"}},
    {item(8, "+ = 12345678 x 10 + 9 ="), {"    ", "1.23457 ", "08    ", ""}},
    {"1 Meter =", {"    ", "   1.000", kNoFraction, "M"}},
    {item(9, "+ 1 Meter ="), {"    ", "      1.", kNoFraction, "M"}},
    {"0.6 Conv Sin", {"    ", "   36.87", "º     ", ""}, Model::ProTrig},
    {item(10, "+ 0.6 Conv Sin"), {"    ", " 36.8699", "º     ", ""}, Model::ProTrig},
    {"1 Inch / 2 =", {"    ", "      0", "1 / 2 ", "INCH"}},
    {item(11, "+ 1 Inch / 2 ="), {"    ", "      0", "8 //16", "INCH"}},
};
INSTANTIATE_TEST_SUITE_P(LaterDisplays, PreferenceDisplay, ::testing::ValuesIn(kLaterDisplays));

// Leaving the list: the key acts on the value the last item left in X.
const PrefCase kLeaving[] = {
    {item(0, "5"), {"    ", "      5", kNoFraction, ""}},
    {item(6, "+ 7"), {"    ", "      7", kNoFraction, ""}},
    {item(0, "+ ="), {"    ", "      0", "1 //32", "INCH"}},
    {item(2, "- x 2 ="), {"    ", "      0.", kNoFraction, "CU M"}},
    {item(4, "Off On/C"), {"    ", "      0.", kNoFraction, ""}},
    {item(4, "Off"), {"", "", "", ""}},
};
INSTANTIATE_TEST_SUITE_P(Leaving, PreferenceDisplay, ::testing::ValuesIn(kLeaving));

// Conv, Store, + and - keep the list, and Store then moves to the next item;
// every other key leaves it, and Store then only arms the store prefix.
const PrefCase kStays[] = {
    {"Conv Store Store", {"AREA", "  Std.  ", kNoFraction, ""}},
    {"Conv Store Conv Store", {"AREA", "  Std.  ", kNoFraction, ""}},
    {"Conv Store Store Store", {"VOL ", "  Std.  ", kNoFraction, ""}},
    {"Conv Store + - Store", {"AREA", "  Std.  ", kNoFraction, ""}},
    {"Conv Store Off On/C Store", {"STOR", "      0.", kNoFraction, ""}},
    {"Conv Store 5 Store", {"STOR", "      5", kNoFraction, ""}},
    {"Conv Store = Store", {"STOR", "      0", "1 //16", "INCH"}},
    {"Conv Store x Store", {"STOR", "      0", "1 //16", "INCH"}},
    {"Conv Store Feet Store", {"STOR", "   0- 0", "1 //16", "FEET INCH"}},
    {"Conv Store On/C Store", {"STOR", "      0.", kNoFraction, ""}},
    // studs on centre of the 1/16 shown: a length under one space is one stud
    {"Conv Store Conv 5 Store", {"STOR", "      1.", kNoFraction, ""}},
    {"Conv Store Store BS Store", {"STOR", "      0.", kNoFraction, ""}},
    {"Conv Store + Rcl Store", {"STOR", "      0", "1 //32", "INCH"}},
    {"Conv Store Rcl Rcl Store", {"STOR", "      0.", kNoFraction, ""}},
    {"Conv Store Conv x Store", {"STOR", "      0.", kNoFraction, ""}},
};
INSTANTIATE_TEST_SUITE_P(StaysOrLeaves, PreferenceDisplay, ::testing::ValuesIn(kStays));

struct SavedCase {
    std::string keys;
    std::vector<std::pair<std::string, std::string>> stored; // key without the model
    Model model = Model::Pro;
};

std::ostream& operator<<(std::ostream& os, const SavedCase& c) {
    return os << c.keys;
}

class PreferenceSaved : public ::testing::TestWithParam<SavedCase> {};

std::string storedValue(const MemorySettings& s, const std::string& key) {
    std::string lowered = "settings/";
    for (char c : key)
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = s.values().find(lowered);
    return it == s.values().end() ? "(absent)" : it->second;
}

// Every change is saved at once under the current model's key.
TEST_P(PreferenceSaved, WritesTheModelsKeys) {
    const auto& c = GetParam();
    Calc calc(c.model);
    calc.press(c.keys);
    std::string model(modelNumber(c.model));
    for (const auto& [key, value] : c.stored)
        EXPECT_EQ(storedValue(calc.settings, key + model), value) << key;
}

const SavedCase kSaved[] = {
    {item(0, "+"), {{"gixPermanentDenominatorAccuracy-", "4"}, {"gixDenominatorAccuracy-", "4"}}},
    {item(0, "-"), {{"gixPermanentDenominatorAccuracy-", "2"}, {"gixDenominatorAccuracy-", "2"}}},
    {item(1, "+ +"), {{"gaixPreferredDisplayUnit2-", "3"}, {"gaixPreferredDisplayUnit3-", "0"}}},
    {item(2, "-"), {{"gaixPreferredDisplayUnit3-", "6"}, {"gaixPreferredDisplayUnit2-", "0"}}},
    {item(3, "+"), {{"HDRM-", "81"}, {"HDRM unit-", "8"}, {"HDRM dim-", "1"}}},
    {item(3, repeated("-", 81)), {{"HDRM-", "180"}}},
    {item(4, "+"), {{"gbIsRakeAscending-", "True"}}},
    {item(4, "+ +"), {{"gbIsRakeAscending-", "False"}}},
    {item(4), {{"gbIsRakeAscending-", "False"}}},
    {item(5, "+"), {{"gbIsArchStudInside-", "True"}}},
    {item(6, "+"), {{"gbIsRafterAscending-", "True"}, {"gbIsRakeAscending-", "False"}}},
    {item(7, "+"), {{"gbIsRafterAlignmentDifferent-", "True"}}},
    {item(8, "+"), {{"gbIsPermExponentEnabled-", "True"}, {"gbIsExponentEnabled-", "True"}}},
    {item(9, "+"), {{"gbIsLinearMetricFloat-", "True"}}},
    {item(10, "+"), {{"gbIsDegreeFloat-", "True"}}},
    {item(11, "+"), {{"gbFixedFraction-", "True"}}},
    {item(11, "+"), {{"gbFixedFraction-", "True"}}, Model::ProTrig},
    {item(0, "+ +"), {{"gixPermanentDenominatorAccuracy-", "5"}}, Model::ProTrig},
};
INSTANTIATE_TEST_SUITE_P(Keys, PreferenceSaved, ::testing::ValuesIn(kSaved));

TEST(PreferenceSaved, OnlyTheCurrentModelsKeysChange) {
    Calc calc;
    calc.press(item(0, "+") + " " + item(8, "+"));
    EXPECT_EQ(storedValue(calc.settings, "gixPermanentDenominatorAccuracy-7355"), "3");
    EXPECT_EQ(storedValue(calc.settings, "gbIsPermExponentEnabled-7355"), "False");
}

// The exponent item puts its setting in force at once and for the clears that
// follow; the accuracy item likewise. Rcl and the fraction bar show each
// accuracy as one over its denominator.
const PrefCase kInForce[] = {
    {item(8, "+ = 123456 x 1000 ="), {"    ", "1.23456 ", "08    ", ""}},
    {item(8, "+ On/C 123456 x 1000 ="), {"    ", "1.23456 ", "08    ", ""}},
    {item(8, "+ - = 123456 x 1000 ="), {"    ", " 0FL0  ", kNoFraction, ""}},
    {item(0, "- 1 Inch / 3 ="), {"    ", "      0", "3 / 8 ", "INCH"}},
    {item(0, "- On/C 1 Inch / 3 ="), {"    ", "      0", "3 / 8 ", "INCH"}},
    {item(0, "+ + + On/C Rcl \\"), {"STD ", "      0", "1 / 2 ", "INCH"}},
    {item(0, "- - On/C Rcl \\"), {"STD ", "      0", "1 / 4 ", "INCH"}},
    {item(0, "- On/C Rcl \\"), {"STD ", "      0", "1 / 8 ", "INCH"}},
    {"Rcl \\", {"STD ", "      0", "1 //16", "INCH"}},
    {item(0, "+ On/C Rcl \\"), {"STD ", "      0", "1 //32", "INCH"}},
    {item(0, "+ + On/C Rcl \\"), {"STD ", "      0", "1 //64", "INCH"}},
    {item(0, "- On/C Rcl \\ x 2 ="),
     {"    ", "      0", "1 / 4 ", "INCH"}}, // a value to go on with
};
INSTANTIATE_TEST_SUITE_P(InForce, PreferenceDisplay, ::testing::ValuesIn(kInForce));

} // namespace
} // namespace rafterline::test
