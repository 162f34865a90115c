// The stored settings: what the first run writes, what each run reads back,
// the two models' separate settings, the memories that outlive a run, and
// values missing or foreign, which read as their first-run values.
#include "BareEngine.h"
#include "Calc.h"
#include "SolverShown.h"
#include "StoredValues.h"

#include <cmath>
#include <memory>
#include <string>

namespace rafterline::test {
namespace {

const Display kSixteenths{"FRAC", "0", "1 //16", "INCH"};
const Display kHeadRoom80{"HDRM", "6 - 8", "      ", ""};
const Display kModel7315{"3_20", "7315   ", "      ", ""};
const Display kModel7355{"3_20", "7355   ", "      ", ""};

Display memory(const char* main) {
    return {"M-1 ", main, "      ", "STORED"};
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
    Calc calc(Model::Pro);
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
    Calc calc(Model::ProTrig);
    EXPECT_EQ(recalled(calc, "Rcl x"), kModel7355);
    EXPECT_EQ(preference(calc, 0), kSixteenths);
    EXPECT_EQ(preference(calc, 3), kHeadRoom80);
    // 1.5 tons per cubic yard
    EXPECT_EQ(recalled(calc, "2 Yds Yds Yds Conv 6"),
              (Display{"    ", "      3.", "      ", "Ton"}));
    EXPECT_EQ(stored(calc.settings, "gbIsExponentEnabled-7355"), "False");
    EXPECT_EQ(stored(calc.settings, "gbIsExponentEnabled-7315"), "(absent)");
}

// Runs of the program one after the other on the same store.
class Runs : public ::testing::Test {
protected:
    Calc& run(Model model = Model::Pro) {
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
    Calc& next = run();
    // The accuracy and exponent in force take the permanent ones at the first clear.
    EXPECT_EQ(recalled(next, "1 Inch / 3 ="), (Display{"    ", "      0", "21//64", "INCH"}));
    EXPECT_EQ(recalled(next, "123456 x 1000 ="), (Display{"    ", "1.23456 ", "08    ", ""}));
    const Display expected[] = {
        {"FRAC", "0", "1 //64", "INCH"},     {"AREA", "0.", "      ", "SQFEET"},
        {"VOL ", "0.", "      ", "CU FEET"}, {"HDRM", "6 - 9", "      ", ""},
        {"RAKE", " ASCEnd", "      ", ""},   {"AW  ", " inSidE", "      ", ""},
        {"JACK", " ASCEnd", "      ", ""},   {"IRJK", "JAC-JAC", "      ", ""},
        {"EXP ", "    0n", "      ", ""},    {"METR", " FL0At ", "      ", "M"},
        {"DEG ", " FL0At ", "      ", ""},   {"FRAC", " COnSt ", "      ", ""},
    };
    for (int position = 0; position < 12; ++position)
        EXPECT_EQ(preference(next, position), expected[position]) << position;
}

TEST_F(Runs, MemoryMStartsEmptyWhileM1ToM3Survive) {
    run().press("5 M+ 7 Store 1 8 Store 2 9 Store 3");
    EXPECT_EQ(stored(store, "eMem1-7315"), "5");
    EXPECT_EQ(stored(store, "eMemoryCount-7315"), "1");
    Calc& next = run();
    EXPECT_EQ(stored(store, "eMem1-7315"), "0");
    EXPECT_EQ(stored(store, "eMemoryCount-7315"), "0");
    EXPECT_EQ(recalled(next, "Rcl M+"), (Display{"TTL  ", "      0.", "      ", "STORED"}));
    EXPECT_EQ(recalled(next, "Rcl M+ M+ M+"), (Display{"CNT ", "      0.", "      ", ""}));
    EXPECT_EQ(recalled(next, "Rcl 1"), memory("      7."));
    EXPECT_EQ(recalled(next, "Rcl 2"), (Display{"M-2 ", "      8.", "      ", "STORED"}));
    EXPECT_EQ(recalled(next, "Rcl 3"), (Display{"M-3 ", "      9.", "      ", "STORED"}));
}

// Constants stored with Store and a digit are kept under their names and
// feed the estimators of the next run; a refused value changes nothing kept.
TEST_F(Runs, StoredConstantsHoldInTheNextRun) {
    run().press("2 4 Inch Store 5 8 Inch Store 4 2 Feet x 1 Feet = Store 6 9 Inch Store 9 "
                "1 6 Feet Store 8 On/C Conv 0 0 4 0 0 0 Store 0");
    EXPECT_EQ(stored(store, "OC-7315"), "24");
    EXPECT_EQ(stored(store, "B-LN-7315"), "8");
    EXPECT_EQ(stored(store, "F-AR-7315"), "288");
    EXPECT_EQ(stored(store, "F-AR dim-7315"), "2");
    EXPECT_EQ(stored(store, "FLOR-7315"), "10");
    EXPECT_EQ(stored(store, "WTVol-7315"), "4000");
    EXPECT_EQ(stored(store, "gixCurrentWeightPerCubic-7315"), "54");
    Calc& next = run();
    EXPECT_EQ(recalled(next, "Rcl 5"), (Display{"OC  ", "     24", "      ", "STORED INCH"}));
    EXPECT_EQ(recalled(next, "Rcl 9"), (Display{"T-WD", "      9", "      ", "STORED INCH"}));
    EXPECT_EQ(recalled(next, "Rcl 8"), (Display{"FLOR", "     10", "      ", "STORED INCH"}));
    EXPECT_EQ(recalled(next, "Rcl 0"),
              (Display{"    ", "   4000.", "      ", "STORED LB PerCU YD"}));
    // 120 / 24 = 5 spaces, 6 studs; 240 / 8 = 30 blocks; 10 feet by 2 square feet
    EXPECT_EQ(recalled(next, "1 0 Feet Conv 5").main, "      6.");
    EXPECT_EQ(recalled(next, "2 0 Feet Conv Length").main, "     30.");
    EXPECT_EQ(recalled(next, "1 0 Feet Conv Width Conv Feet").main, "     20.");
    // a cubic yard of the stored 4000 pounds per cubic yard
    EXPECT_EQ(recalled(next, "1 Yds x 1 Yds x 1 Yds = Conv 4").main, "   4000.");
    // the other model keeps its own constants
    EXPECT_EQ(recalled(run(Model::ProTrig), "Rcl 5"),
              (Display{"OC  ", "     16", "      ", "STORED INCH"}));
}

TEST_F(Runs, AResetRestoresTheConstants) {
    run().press("2 4 Inch Store 5 Conv 0 0 Conv x");
    EXPECT_EQ(stored(store, "OC-7315"), "16");
    EXPECT_EQ(stored(store, "gixCurrentWeightPerCubic-7315"), "53");
    EXPECT_EQ(recalled(run(), "Rcl 5"), (Display{"OC  ", "     16", "      ", "STORED INCH"}));
}

// Each run raises the head room by an inch from the stored 6- 8 and shows it:
// a loaded value brings no pending operator (such as a subtraction) along.
TEST_F(Runs, AStoredValueCarriesNoOperatorIntoTheChain) {
    const char* keys = "Conv Store Store Store Store + =";
    for (Model model : kModels) {
        EXPECT_EQ(run(model).press(keys).shown().main, "   6- 9") << model;
        EXPECT_EQ(run(model).press(keys).shown(), (Display{"    ", "   6-10", "", "FEET INCH"}))
            << model;
        EXPECT_EQ(run(model).press(keys).shown().main, "   6-11") << model;
    }
}

// Every stored register, not only the head room, is loaded as a value alone.
TEST(StoredRegisters, LoadWithoutAPendingOperator) {
    for (int command : {model::ProCommand, model::ProTrigCommand}) {
        BareEngine bare;
        storeModel(bare.e, command == model::ProCommand ? "7315" : "7355");
        for (int r = 0; r < reg::Count; ++r)
            bare.e.R[r].op = op::Sub;
        chooseModel(bare.e, command);
        for (int r : {reg::Memory, reg::MemoryCount, reg::M1, reg::M2, reg::M3, reg::WtVol,
                      reg::FootingArea, reg::RiserHeight, reg::StudSpacing, reg::BlockArea,
                      reg::Spring, reg::BlockLength, reg::HeadRoom, reg::TreadWidth, reg::Floor})
            EXPECT_EQ(bare.e.R[r].op, op::None) << command << ": register " << r;
    }
}

TEST_F(Runs, TheTwoModelsKeepTheirOwnPreferencesAndMemories) {
    run(Model::Pro).press("Conv Store + On/C 7 Store 1");
    Calc& trig = run(Model::ProTrig);
    EXPECT_EQ(preference(trig, 0), kSixteenths);
    EXPECT_EQ(recalled(trig, "Rcl 1"), memory("      0."));
    trig.press("Conv Store - On/C 4 Store 1");
    EXPECT_EQ(stored(store, "gixPermanentDenominatorAccuracy-7315"), "4");
    EXPECT_EQ(stored(store, "gixPermanentDenominatorAccuracy-7355"), "2");
    EXPECT_EQ(stored(store, "M1-7315"), "7");
    EXPECT_EQ(stored(store, "M1-7355"), "4");
}

// The keypad window's model switch: the calculator switched off and the other
// model set up, which loads that model's settings.
void switchModel(Calc& calc, Model model) {
    calc.session().switchModel(model);
}

TEST_F(Runs, SwitchingTheModelLoadsTheOtherModelsSettings) {
    run(Model::ProTrig).press("Conv Store - On/C 4 Store 1");
    Calc& calc = run(Model::Pro);
    calc.press("Conv Store + + On/C 6 Store 1");
    switchModel(calc, Model::ProTrig);
    EXPECT_EQ(recalled(calc, "Rcl x"), kModel7355);
    EXPECT_EQ(recalled(calc, "Rcl 1"), memory("      4."));
    calc.press("Conv Store");
    EXPECT_EQ(calc.shown(), (Display{"FRAC", "0", "1 / 8 ", "INCH"}));
    switchModel(calc, Model::Pro);
    EXPECT_EQ(recalled(calc, "Rcl x"), kModel7315);
    EXPECT_EQ(recalled(calc, "Rcl 1"), memory("      6."));
    calc.press("1 Inch / 3 =");
    EXPECT_EQ(calc.shown(), (Display{"    ", "      0", "21//64", "INCH"}));
}

TEST_F(Runs, AResetWritesTheResetValuesOfTheCurrentModelOnly) {
    Calc& calc = run(Model::Pro);
    calc.press("Conv Store + On/C 7 Store 1");
    calc.host().auxiliaryButton(AuxiliaryButton::HardwareReset);
    EXPECT_EQ(stored(store, "gixPermanentDenominatorAccuracy-7315"), "3");
    EXPECT_EQ(stored(store, "M1-7315"), "0");
    EXPECT_EQ(recalled(calc, "Rcl x"), kModel7315);
}

// Loading reads each value on its own: one it cannot read takes its
// first-run value, the values after it are read all the same, and the store
// keeps what it held.
TEST_F(Runs, ForeignTextReadsAsTheFirstRunValueAndTheLoadingGoesOn) {
    run().press(
        "Conv Store Store Store Store Store Store Store Store Store Store +"); // degrees float
    put(store, "gixCurrentWeightPerCubic-7315", "55");
    put(store, "gbIsPermExponentEnabled-7315", "True");
    put(store, "gbIsDegreeFloat-7315", "sometimes");
    put(store, "gbIsRakeAscending-7315", "True");
    put(store, "gixPermanentDenominatorAccuracy-7315", "5");
    put(store, "M1-7315", "9");
    Calc& next = run();
    EXPECT_EQ(preference(next, 8), (Display{"EXP ", "    0n", "      ", ""}));
    EXPECT_EQ(preference(next, 10), (Display{"DEG ", "0.00", "º     ", ""}));
    EXPECT_EQ(preference(next, 4), (Display{"RAKE", " ASCEnd", "      ", ""}));
    EXPECT_EQ(preference(next, 0), (Display{"FRAC", "0", "1 //64", "INCH"}));
    EXPECT_EQ(recalled(next, "Rcl 1"), memory("      9."));
    EXPECT_EQ(stored(store, "gbIsDegreeFloat-7315"), "sometimes");
    EXPECT_EQ(stored(store, "gbIsRakeAscending-7315"), "True");
    EXPECT_EQ(stored(store, "M1-7315"), "9");
}

struct ValueCase {
    const char* key;  // without the model
    const char* text; // its stored text
    const char* keys; // what shows the value read
    Display shown;
    const char* besideKey = ""; // another value stored with it
    const char* besideText = "";
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
    return os << c.key << "=\"" << c.text << "\"";
}

class StoredValue : public ::testing::TestWithParam<ValueCase> {};

// A text is read as the value it spells; one that spells none, or a value
// out of the setting's range, reads as the first-run value.
TEST_P(StoredValue, IsReadOrTakesItsFirstRunValue) {
    const ValueCase& c = GetParam();
    MemorySettings store;
    { Calc first(Model::Pro, &store); }
    if (*c.besideKey) put(store, std::string(c.besideKey) + "7315", c.besideText);
    put(store, std::string(c.key) + "7315", c.text);
    Calc calc(Model::Pro, &store);
    EXPECT_EQ(recalled(calc, c.keys), c.shown);
}

const char* const kFractionItem =
    "Conv Store Store Store Store Store Store Store Store Store Store Store Store";
const Display kFixed{"FRAC", " COnSt ", "      ", ""};
const Display kReduced{"FRAC", "  Std. ", "      ", ""};
const Display kSixtyFourths{"FRAC", "0", "1 //64", "INCH"};
const Display kEighths{"FRAC", "0", "1 / 8 ", "INCH"};
const Display kHeadRoom96{"HDRM", "8 - 0", "      ", ""};
const Display kM3Empty{"M-3 ", "      0.", "      ", "STORED"};
const Display kM3Nine{"M-3 ", "      9.", "      ", "STORED"};

const ValueCase kValues[] = {
    {"gbFixedFraction-", "True", kFractionItem, kFixed},
    {"gbFixedFraction-", "false", kFractionItem, kReduced},
    {"gbFixedFraction-", " TRUE ", kFractionItem, kFixed},
    {"gbFixedFraction-", "-1", kFractionItem, kFixed},
    {"gbFixedFraction-", "0", kFractionItem, kReduced},
    {"gbFixedFraction-", "2.5", kFractionItem, kFixed},
    {"gbFixedFraction-", "", kFractionItem, kReduced},
    {"gbFixedFraction-", "yes", kFractionItem, kReduced},
    {"gbFixedFraction-", "Tru", kFractionItem, kReduced},
    {"gixPermanentDenominatorAccuracy-", "5", "Conv Store", kSixtyFourths},
    {"gixPermanentDenominatorAccuracy-", "+2", "Conv Store", kEighths},
    {"gixPermanentDenominatorAccuracy-", "6", "Conv Store", kSixteenths},
    {"gixPermanentDenominatorAccuracy-", "-1", "Conv Store", kSixteenths},
    {"gixPermanentDenominatorAccuracy-", "2.5", "Conv Store", kSixteenths},
    {"gixPermanentDenominatorAccuracy-", "three", "Conv Store", kSixteenths},
    {"HDRM-", "96", "Conv Store Store Store Store", kHeadRoom96},
    {"HDRM-", "9.6E1", "Conv Store Store Store Store", kHeadRoom96},
    {"HDRM-", "1,5", "Conv Store Store Store Store", kHeadRoom80},
    {"HDRM-", "inf", "Conv Store Store Store Store", kHeadRoom80},
    {"HDRM-", "nan", "Conv Store Store Store Store", kHeadRoom80},
    {"HDRM-", "0x10", "Conv Store Store Store Store", kHeadRoom80},
    {"HDRM unit-", "8", "Conv Store Store Store Store", kHeadRoom96, "HDRM-", "96"},
    {"HDRM unit-", "999", "Conv Store Store Store Store", kHeadRoom80, "HDRM-", "96"},
    {"HDRM dim-", "4", "Conv Store Store Store Store", kHeadRoom80, "HDRM-", "96"},
    {"M3 dim-", "0", "Rcl 3", kM3Nine, "M3-", "9"},
    {"M3 dim-", "", "Rcl 3", kM3Empty, "M3-", "9"},
    {"gaixPreferredDisplayUnit2-", "2", "Conv Store Store", {"AREA", "0.", "      ", "SQFEET"}},
    {"gaixPreferredDisplayUnit2-", "x", "Conv Store Store", {"AREA", "  Std.  ", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(Texts, StoredValue, ::testing::ValuesIn(kValues));

// A register is taken whole or not at all: a value without its unit would
// be read in the wrong unit.
TEST_F(Runs, AStoredRegisterWithAForeignUnitKeepsItsResetValue) {
    run();
    put(store, "HDRM-7315", "2");
    put(store, "HDRM unit-7315", "meters");
    EXPECT_EQ(preference(run(), 3), kHeadRoom80);
}

// Read before it and after it, the values around a missing one are read.
TEST(StoredSettings, AMissingKeyReadsAsItsFirstRunValueLikeForeignText) {
    MemorySettings store;
    { Calc first(Model::Pro, &store); }
    MemorySettings copy;
    for (const auto& [key, value] : store.values())
        if (key != lowered("gbIsRakeAscending-7315")) copy.write("Settings", key.substr(9), value);
    put(copy, "gbIsRafterAscending-7315", "True");
    put(copy, "gbIsArchStudInside-7315", "True");
    Calc calc(Model::Pro, &copy);
    EXPECT_EQ(preference(calc, 6), (Display{"JACK", " ASCEnd", "      ", ""}));
    EXPECT_EQ(preference(calc, 5), (Display{"AW  ", " inSidE", "      ", ""}));
    EXPECT_EQ(preference(calc, 4), (Display{"RAKE", "dESCEnd", "      ", ""}));
}

// Up to fifteen significant digits: a metre converted to inches is not cut to
// twelve digits, 1 / 3 is; large and small values take an exponent.
// The in-memory store finds a key written again without looking for it;
// a copy and its original still keep their own values, and a key spelt in
// another case is still the same key.
TEST(MemoryStore, AKeyWrittenAgainStaysOneEntryOfItsOwnStore) {
    MemorySettings store;
    store.write("Settings", "KeyedDecimals", "1");
    store.write("Settings", "KeyedDecimals", "2");
    MemorySettings copy = store;
    copy.write("Settings", "KeyedDecimals", "3");
    store.write("Settings", "KeyedDecimals", "4");
    MemorySettings assigned;
    assigned.write("Settings", "KeyedDecimals", "0");
    assigned = copy;
    assigned.write("Settings", "KeyedDecimals", "5");
    store.write("settings", "KEYEDDECIMALS", "6");
    EXPECT_EQ(store.read("Settings", "KeyedDecimals"), "6");
    EXPECT_EQ(copy.read("Settings", "KeyedDecimals"), "3");
    EXPECT_EQ(assigned.read("Settings", "KeyedDecimals"), "5");
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.writes, 4);
}

TEST(StoredSettings, ValuesAreWrittenInAFixedForm) {
    struct {
        const char* keys;
        const char* text;
    } const cases[] = {
        {"1.5 Store 1", "1.5"},
        {"80 Store 1", "80"},
        {"0 Conv - Store 1", "0"},
        {"1 Meter Inch Store 1", "39.3700787401575"},
        {"1 / 3 = Store 1", "0.333333333333"},
        {"123456 x 1 Conv \\ 12 = Store 1", "1.23456e+17"},
        {"2.5 Conv \\ Conv - 7 = Conv - Store 1", "-2.5e-07"},
    };
    for (const auto& c : cases) {
        MemorySettings store;
        Calc calc(Model::Pro, &store);
        calc.press(c.keys);
        EXPECT_EQ(stored(store, "M1-7315"), c.text) << c.keys;
    }
}

TEST(StoredSettings, AStoredRegisterCopiesTheKeyedDecimals) {
    MemorySettings store;
    Calc calc(Model::Pro, &store);
    calc.press("1.25 Store 1");
    EXPECT_EQ(stored(store, "M1 dec-7315"), "2");
}

// The host always names a model; without one (a state only the engine's own
// routines can reach) nothing is written.
TEST(StoredSettings, AStoredRegisterNeedsAModel) {
    BareEngine bare;
    Machine& e = bare.e;
    e.board.CalcModel.clear();
    int writes = bare.settings.writes;
    saveStoredRegister(e, Setting::StudSpacing, {14, 10, 1});
    writeModelDefaults(e, "");
    EXPECT_EQ(bare.settings.writes, writes);
}

TEST(StoredSettings, AnUnknownModelNumberLoadsNothingOfIt) {
    MemorySettings store;
    put(store, "Calc", "9999");
    put(store, "gixPermanentDenominatorAccuracy-9999", "5");
    Calc calc(Model::Pro, &store);
    EXPECT_EQ(recalled(calc, "Rcl x"), kModel7315);
    EXPECT_EQ(preference(calc, 0), kSixteenths);
    EXPECT_EQ(stored(store, "Calc"), "7315");
}

TEST(StoredSettings, AForeignModelNumberWritesNoDefaultsOverTheStoredOnes) {
    MemorySettings store;
    {
        Calc first(Model::ProTrig, &store);
        first.press("7 Store 1 Conv Store +");
    }
    put(store, "Calc", "73 55");
    Calc calc(Model::ProTrig, &store);
    EXPECT_EQ(stored(store, "M1-7355"), "7");
    EXPECT_EQ(recalled(calc, "Rcl 1"), memory("      7."));
    EXPECT_EQ(preference(calc, 0), (Display{"FRAC", "0", "1 //32", "INCH"}));
}

// A model whose keys are all missing starts from its first-run values, not
// from what the other model left in the calculator.
TEST_F(Runs, AModelWithoutStoredSettingsStartsFromItsFirstRunValues) {
    run().press("7 Store 1 24 Inch Store 5 Conv Store + On/C");
    MemorySettings only7315;
    for (const auto& [key, value] : store.values())
        if (!key.ends_with("-7355")) only7315.write("Settings", key.substr(9), value);
    Calc calc(Model::Pro, &only7315);
    switchModel(calc, Model::ProTrig);
    EXPECT_EQ(recalled(calc, "Rcl 1"), memory("      0."));
    EXPECT_EQ(recalled(calc, "Rcl 5"), (Display{"OC  ", "     16", "      ", "STORED INCH"}));
    EXPECT_EQ(preference(calc, 0), kSixteenths);
}

// A file written by an older version, or edited by hand, may hold the model
// and nothing else: the constants take their first-run values, and a 9'
// floor-to-floor rise is laid out with the desired riser of 7 1/2".
TEST(StoredSettings, AFileHoldingOnlyTheModelLaysOutAStair) {
    const double rise = 9 * 12, desired = 7.5;
    // risers of about the desired height (half away from zero), the rise
    // shared among them to the display's sixteenth
    const double risers = std::floor(rise / desired + 0.5);
    const double riser = std::floor(rise / risers * 16 + 0.5) / 16;
    ASSERT_EQ(risers, 14);
    ASSERT_EQ(riser, 7 + 11.0 / 16);
    for (const char* model : {"7315", "7355"}) {
        MemorySettings store;
        put(store, "Calc", model);
        Calc calc(model == std::string("7355") ? Model::ProTrig : Model::Pro, &store);
        const Display height = calc.press("9 Feet Rise Stair").shown();
        EXPECT_EQ(height.label, "R-HT") << model << height;
        EXPECT_EQ(readShown(height).value, riser) << model << height;
        const Display count = calc.press("Stair").shown();
        EXPECT_EQ(count.label, "RSRS") << model;
        EXPECT_EQ(readShown(count).value, risers) << model << count;
    }
}

// Loading reads and never writes: a file holding only the model gets none
// of the first-run values written into it. The set-up writes the exponent
// setting in force, as at every start.
TEST(StoredSettings, LoadingWritesNothing) {
    MemorySettings store;
    put(store, "Calc", "7315");
    MemoryDisplay display;
    Engine engine(EnginePorts{&store, &display});
    engine.initialise();
    engine.chooseModel(Model::Pro);
    const Values expected{{lowered("Calc"), "7315"},
                          {lowered("gbIsExponentEnabled-7315"), "False"}};
    EXPECT_EQ(Values(store.values().begin(), store.values().end()), expected);
}

} // namespace
} // namespace rafterline::test
