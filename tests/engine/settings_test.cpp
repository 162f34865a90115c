// The stored settings: what the first run writes, what each run reads back,
// the two models' separate settings, the memories that outlive a run and the
// loading that stops at the first value it cannot read.
#include "Calc.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rafterline::test {
namespace {

using Values = std::map<std::string, std::string>;

std::string lowered(const std::string& key) {
    std::string out = "settings/";
    for (char c : key)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string stored(const MemorySettings& s, const std::string& key) {
    auto it = s.values().find(lowered(key));
    return it == s.values().end() ? "(absent)" : it->second;
}

void put(MemorySettings& s, const std::string& key, const std::string& value) {
    s.write("Settings", key, value);
}

// The keys every model gets on the first run, with their values.
Values firstRunKeys(const std::string& m) {
    Values v = {
        {"TapeDecimalFtIn-", "False"},
        {"TapeTrailingZero-", "False"},
        {"TapeDecimalPlaces-", "5"},
        {"gbIsPermExponentEnabled-", "False"},
        {"gbIsDegreeFloat-", "False"},
        {"gbIsRafterAscending-", "False"},
        {"gbIsRafterAlignmentDifferent-", "False"},
        {"gbIsRakeAscending-", "False"},
        {"gbIsArchStudInside-", "False"},
        {"gbIsLinearMetricFloat-", "False"},
        {"gbFixedFraction-", "False"},
        {"gixPermanentDenominatorAccuracy-", "3"},
        {"gixCurrentWeightPerCubic-", "53"},
        {"gaixPreferredDisplayUnit1-", "0"},
        {"gaixPreferredDisplayUnit2-", "0"},
        {"gaixPreferredDisplayUnit3-", "0"},
    };
    struct Stored {
        const char *name, *value, *unit, *dim;
    };
    const Stored registers[] = {
        {"eMem1", "0", "0", "0"},  {"eMemoryCount", "0", "0", "0"}, {"M1", "0", "0", "0"},
        {"M2", "0", "0", "0"},     {"M3", "0", "0", "0"},           {"WTVol", "1.5", "53", "1"},
        {"F-AR", "264", "1", "2"}, {"R-HT", "7.5", "10", "1"},      {"OC", "16", "10", "1"},
        {"B-AR", "128", "1", "2"}, {"SPRG", "45", "58", "0"},       {"B-LN", "16", "10", "1"},
        {"HDRM", "80", "8", "1"},  {"T-WD", "10", "10", "1"},       {"FLOR", "10", "10", "1"},
    };
    for (const auto& r : registers) {
        std::string n = r.name;
        v[n + "-"] = r.value;
        v[n + " unit-"] = r.unit;
        v[n + " dim-"] = r.dim;
        v[n + " dec-"] = "";
    }
    Values out;
    for (const auto& [prefix, value] : v)
        out[prefix + m] = value;
    return out;
}

TEST(StoredSettings, FirstRunWritesBothModelsAndTheSelectedModelsCurrentValues) {
    Calc calc(0);
    Values expected = firstRunKeys("7315");
    expected.merge(firstRunKeys("7355"));
    expected.insert({{"Calc", "7315"},
                     {"AlwaysOnTop", "False"},
                     {"ViewTape", "False"},
                     {"GridView", "False"},
                     {"Hotkeys", "False"},
                     {"CompanyInfo", "Company name or project name (optional)"},
                     {"gixDenominatorAccuracy-7315", "3"},
                     {"gbIsExponentEnabled-7315", "False"}});
    Values lowerExpected;
    for (const auto& [key, value] : expected)
        lowerExpected[lowered(key)] = value;
    EXPECT_EQ(Values(calc.settings.values().begin(), calc.settings.values().end()), lowerExpected);
}

TEST(StoredSettings, FirstRunLeavesTheResetValuesInTheEngine) {
    Calc calc(2);
    const Engine& e = calc.engine();
    EXPECT_EQ(e.CalcModel, "7355");
    EXPECT_EQ(e.PermanentDenominatorAccuracy, 3);
    EXPECT_EQ(e.R[reg::HeadRoom].value, 80);
    EXPECT_EQ(e.R[reg::WtVol].unit, 53);
    EXPECT_EQ(stored(calc.settings, "gbIsExponentEnabled-7355"), "False");
    EXPECT_EQ(stored(calc.settings, "gbIsExponentEnabled-7315"), "(absent)");
}

// Runs of the program one after the other on the same store.
class Runs : public ::testing::Test {
protected:
    Calc& run(int model = 0) {
        if (calc_) calc_->host().shutDown();
        calc_.reset(); // the earlier run ends before the next starts
        calc_ = std::make_unique<Calc>(model, &store);
        return *calc_;
    }
    MemorySettings store;

private:
    std::unique_ptr<Calc> calc_;
};

TEST_F(Runs, APreferenceSetInOneRunHoldsInTheNext) {
    run().press("Conv Store + On/C");
    Calc& next = run();
    next.press("1 Inch / 3 =");
    EXPECT_EQ(next.shown(), (Display{"    ", "      0", "11//32", "INCH"}));
    next.press("Conv Store");
    EXPECT_EQ(next.shown(), (Display{"FRAC", "0", "1 //32", "INCH"}));
}

TEST_F(Runs, EveryPreferenceIsReadBack) {
    // 1/64, square feet, cubic feet, 6 - 9, and every yes/no item switched.
    std::string keys = "Conv Store + + Store + Store + + Store +";
    for (int position = 4; position < 12; ++position)
        keys += " Store +";
    run().press(keys);
    const Engine& e = run().engine();
    EXPECT_EQ(e.PermanentDenominatorAccuracy, 5);
    EXPECT_EQ(e.PreferredDisplayUnit[2], 2);
    EXPECT_EQ(e.PreferredDisplayUnit[3], 2);
    EXPECT_EQ(e.R[reg::HeadRoom].value, 81);
    for (bool flag :
         {e.RakeAscending, e.ArchStudInside, e.RafterAscending, e.RafterAlignmentDifferent,
          e.PermExponentEnabled, e.LinearMetricFloat, e.DegreeFloat, e.FixedFraction})
        EXPECT_TRUE(flag);
    // The accuracy and exponent in force take the permanent ones at the first clear.
    EXPECT_EQ(e.DenominatorAccuracy, 5);
    EXPECT_TRUE(e.ExponentEnabled);
}

TEST_F(Runs, MemoryMStartsEmptyWhileM1ToM3Survive) {
    run().press("5 M+ 7 Store 1 8 Store 2 9 Store 3");
    EXPECT_EQ(stored(store, "eMem1-7315"), "5");
    EXPECT_EQ(stored(store, "eMemoryCount-7315"), "1");
    Calc& next = run();
    EXPECT_EQ(next.reg(reg::Memory).value, 0);
    EXPECT_EQ(next.reg(reg::MemoryCount).value, 0);
    EXPECT_EQ(stored(store, "eMem1-7315"), "0");
    EXPECT_EQ(stored(store, "eMemoryCount-7315"), "0");
    for (auto [r, value] : {std::pair{reg::M1, 7.0}, {reg::M2, 8.0}, {reg::M3, 9.0}})
        EXPECT_EQ(next.reg(r).value, value);
    next.press("Rcl 2");
    EXPECT_EQ(next.shown().main, "      8.");
}

// Each run raises the head room by an inch from the stored 6- 8 and shows it:
// a loaded value brings no pending operator (such as a subtraction) along.
TEST_F(Runs, AStoredValueCarriesNoOperatorIntoTheChain) {
    const char* keys = "Conv Store Store Store Store + =";
    for (int model : {0, 2}) {
        EXPECT_EQ(run(model).press(keys).shown().main, "   6- 9") << model;
        EXPECT_EQ(run(model).press(keys).shown(), (Display{"    ", "   6-10", "", "FEET INCH"}))
            << model;
        Calc& next = run(model);
        for (int r : {reg::Memory, reg::MemoryCount, reg::M1, reg::M2, reg::M3, reg::WtVol,
                      reg::FootingArea, reg::RiserHeight, reg::StudSpacing, reg::BlockArea,
                      reg::Spring, reg::BlockLength, reg::HeadRoom, reg::TreadWidth, reg::Floor})
            EXPECT_EQ(next.reg(r).op, op::None) << model << ": register " << r;
        EXPECT_EQ(next.press(keys).shown().main, "   6-11") << model;
    }
}

TEST_F(Runs, TheTwoModelsKeepTheirOwnPreferencesAndMemories) {
    run(0).press("Conv Store + On/C 7 Store 1");
    Calc& trig = run(2);
    EXPECT_EQ(trig.engine().PermanentDenominatorAccuracy, 3);
    EXPECT_EQ(trig.reg(reg::M1).value, 0);
    trig.press("Conv Store - On/C 4 Store 1");
    EXPECT_EQ(stored(store, "gixPermanentDenominatorAccuracy-7315"), "4");
    EXPECT_EQ(stored(store, "gixPermanentDenominatorAccuracy-7355"), "2");
    EXPECT_EQ(stored(store, "M1-7315"), "7");
    EXPECT_EQ(stored(store, "M1-7355"), "4");
}

// The keypad window's model switch: off without emptying the memory, the
// model number, the host's model command, On/C on the blank display.
void switchModel(Calc& calc, const char* model, int command) {
    calc.engine().powerOff();
    calc.engine().CalcModel = model;
    calc.host().modelCommand(command);
    calc.press("On/C");
}

TEST_F(Runs, SwitchingTheModelLoadsTheOtherModelsSettings) {
    run(2).press("Conv Store - On/C 4 Store 1");
    Calc& calc = run(0);
    calc.press("Conv Store + + On/C 6 Store 1");
    switchModel(calc, "7355", 2);
    EXPECT_EQ(calc.engine().ModelType, 1);
    EXPECT_EQ(calc.reg(reg::M1).value, 4);
    calc.press("Conv Store");
    EXPECT_EQ(calc.shown(), (Display{"FRAC", "0", "1 / 8 ", "INCH"}));
    switchModel(calc, "7315", 0);
    EXPECT_EQ(calc.engine().ModelType, 0);
    EXPECT_EQ(calc.reg(reg::M1).value, 6);
    calc.press("1 Inch / 3 =");
    EXPECT_EQ(calc.shown(), (Display{"    ", "      0", "21//64", "INCH"}));
}

TEST_F(Runs, AResetWritesTheResetValuesOfTheCurrentModelOnly) {
    Calc& calc = run(0);
    calc.press("Conv Store + On/C 7 Store 1");
    calc.host().auxiliaryButton(14);
    EXPECT_EQ(stored(store, "gixPermanentDenominatorAccuracy-7315"), "3");
    EXPECT_EQ(stored(store, "M1-7315"), "0");
    EXPECT_EQ(calc.engine().CalcModel, "7315");
}

// Loading reads in a fixed order and stops at the first value it cannot
// read; what comes after keeps its reset value, and the store keeps it all.
TEST_F(Runs, ForeignTextStopsTheLoadingThere) {
    run();
    put(store, "gixCurrentWeightPerCubic-7315", "55");
    put(store, "gbIsPermExponentEnabled-7315", "True");
    put(store, "gbIsDegreeFloat-7315", "sometimes");
    put(store, "gbIsRakeAscending-7315", "True");
    put(store, "gixPermanentDenominatorAccuracy-7315", "5");
    put(store, "M1-7315", "9");
    const Engine& e = run().engine();
    EXPECT_EQ(e.CurrentWeightPerCubic, 55);
    EXPECT_TRUE(e.PermExponentEnabled);
    EXPECT_FALSE(e.DegreeFloat);
    EXPECT_FALSE(e.RakeAscending);
    EXPECT_EQ(e.PermanentDenominatorAccuracy, 3);
    EXPECT_EQ(e.R[reg::M1].value, 0);
    EXPECT_EQ(stored(store, "gbIsDegreeFloat-7315"), "sometimes");
    EXPECT_EQ(stored(store, "gbIsRakeAscending-7315"), "True");
    EXPECT_EQ(stored(store, "M1-7315"), "9");
}

struct ValueCase {
    const char* key;  // without the model
    const char* text; // its stored text
    bool readable;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
    return os << c.key << "=\"" << c.text << "\"";
}

class StoredValue : public ::testing::TestWithParam<ValueCase> {};

// The value is read when the loading goes on past it: the last value read,
// the preferred volume unit, arrives only then.
TEST_P(StoredValue, IsReadOrEndsTheLoading) {
    MemorySettings store;
    { Calc first(0, &store); }
    put(store, "gaixPreferredDisplayUnit3-7315", "6");
    put(store, std::string(GetParam().key) + "7315", GetParam().text);
    Calc calc(0, &store);
    EXPECT_EQ(calc.engine().PreferredDisplayUnit[3], GetParam().readable ? 6 : 0);
}

const ValueCase kValues[] = {
    {"gbFixedFraction-", "True", true},
    {"gbFixedFraction-", "false", true},
    {"gbFixedFraction-", " TRUE ", true},
    {"gbFixedFraction-", "-1", true},
    {"gbFixedFraction-", "0", true},
    {"gbFixedFraction-", "2.5", true},
    {"gbFixedFraction-", "", false},
    {"gbFixedFraction-", "yes", false},
    {"gbFixedFraction-", "Tru", false},
    {"gixPermanentDenominatorAccuracy-", "5", true},
    {"gixPermanentDenominatorAccuracy-", "+2", true},
    {"gixPermanentDenominatorAccuracy-", "6", false},
    {"gixPermanentDenominatorAccuracy-", "-1", false},
    {"gixPermanentDenominatorAccuracy-", "2.5", false},
    {"gixPermanentDenominatorAccuracy-", "three", false},
    {"HDRM-", "96", true},
    {"HDRM-", "7.25E1", true},
    {"HDRM-", "1,5", false},
    {"HDRM-", "inf", false},
    {"HDRM-", "nan", false},
    {"HDRM-", "0x10", false},
    {"HDRM unit-", "8", true},
    {"HDRM unit-", "999", false},
    {"HDRM dim-", "4", false},
    {"M3 dim-", "", false},
    {"gaixPreferredDisplayUnit2-", "x", false},
};
INSTANTIATE_TEST_SUITE_P(Texts, StoredValue, ::testing::ValuesIn(kValues));

// A register is taken whole or not at all: a value without its unit would
// be read in the wrong unit.
TEST_F(Runs, AStoredRegisterWithAForeignUnitKeepsItsResetValue) {
    run();
    put(store, "HDRM-7315", "2");
    put(store, "HDRM unit-7315", "meters");
    const Engine& e = run().engine();
    EXPECT_EQ(e.R[reg::HeadRoom].value, 80);
    EXPECT_EQ(e.R[reg::HeadRoom].unit, 8);
}

TEST(StoredSettings, AMissingKeyEndsTheLoadingLikeForeignText) {
    MemorySettings store;
    { Calc first(0, &store); }
    MemorySettings copy;
    for (const auto& [key, value] : store.values())
        if (key != lowered("gbIsRakeAscending-7315")) copy.write("Settings", key.substr(9), value);
    put(copy, "gbIsRafterAscending-7315", "True");
    put(copy, "gbIsArchStudInside-7315", "True");
    Calc calc(0, &copy);
    EXPECT_TRUE(calc.engine().RafterAscending);
    EXPECT_FALSE(calc.engine().ArchStudInside);
}

TEST(StoredSettings, ValuesAreWrittenInAFixedForm) {
    MemorySettings store;
    Calc calc(0, &store);
    Engine& e = calc.engine();
    struct {
        double value;
        const char* text;
    } const cases[] = {{1.5, "1.5"},
                       {80, "80"},
                       {-0.0, "0"},
                       {1.0 / 3, "0.333333333333333"},
                       {123456789012345678.0, "1.23456789012346e+17"},
                       {-2.5e-7, "-2.5e-07"}};
    for (const auto& c : cases) {
        e.saveStoredRegister("OC", c.value, 10, 1);
        EXPECT_EQ(stored(store, "OC-7315"), c.text);
    }
}

TEST(StoredSettings, AStoredRegisterCopiesTheStoredDecimalsAndNeedsAModel) {
    MemorySettings store;
    Calc calc(0, &store);
    Engine& e = calc.engine();
    put(store, "temp dec", "2");
    e.saveStoredRegister("OC", 12, 10, 1);
    EXPECT_EQ(stored(store, "OC dec-7315"), "2");
    e.CalcModel.clear();
    int writes = store.writes;
    e.saveStoredRegister("OC", 14, 10, 1);
    e.writeModelDefaults("");
    EXPECT_EQ(store.writes, writes);
}

TEST(StoredSettings, AnUnknownModelNumberLoadsNothingOfIt) {
    MemorySettings store;
    put(store, "Calc", "9999");
    put(store, "gixPermanentDenominatorAccuracy-9999", "5");
    Calc calc(0, &store);
    EXPECT_EQ(calc.engine().CalcModel, "7315");
    EXPECT_EQ(calc.engine().PermanentDenominatorAccuracy, 3);
    EXPECT_EQ(stored(store, "Calc"), "7315");
}

TEST(StoredSettings, AForeignModelNumberWritesNoDefaultsOverTheStoredOnes) {
    MemorySettings store;
    {
        Calc first(2, &store);
        first.press("7 Store 1 Conv Store +");
    }
    put(store, "Calc", "73 55");
    Calc calc(2, &store);
    EXPECT_EQ(stored(store, "M1-7355"), "7");
    EXPECT_EQ(calc.engine().R[reg::M1].value, 7);
    EXPECT_EQ(calc.engine().PermanentDenominatorAccuracy, 4);
}

} // namespace
} // namespace rafterline::test
