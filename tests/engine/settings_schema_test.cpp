// The settings schema walked row by row: the first run writes the first-run
// value of every setting it writes and nothing else, and any one setting
// missing, foreign or out of its range is taken for its first-run value.
#include "Calc.h"
#include "SettingSchema.h"
#include "StoredValues.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace rafterline {
// A setting in a test's messages: its key.
void PrintTo(Setting s, std::ostream* os) {
    *os << settingRow(s).key;
}
} // namespace rafterline

namespace rafterline::test {
namespace {

// The first-run writer writes the schema's first-run value of every setting
// it writes, under the keys of both models, and nothing else.
TEST(SettingSchema, AFirstRunWritesExactlyTheFirstRunValues) {
    MemorySettings store;
    MemoryDisplay display;
    Engine engine(EnginePorts{&store, &display});
    engine.initialise(); // no model chosen yet: the model's own values follow
    Values expected;
    for (std::string_view model : {"7315", "7355"}) {
        const StoredSettings in(&store, model);
        for (const SettingRow& row : settingRows()) {
            if (!writtenAtFirstRun(row)) continue;
            auto key = [&](RegisterPart part) {
                return lowered(std::string(in.key(row.id, part)->text()));
            };
            expected[key(RegisterPart::Value)] = row.firstRun;
            if (row.type != SettingType::Register) continue;
            expected[key(RegisterPart::Unit)] = std::to_string(row.unit);
            expected[key(RegisterPart::Dim)] = std::to_string(row.dim);
            expected[key(RegisterPart::Decimals)] = "";
        }
    }
    EXPECT_EQ(Values(store.values().begin(), store.values().end()), expected);
}

// A value of every setting other than its first-run one: one text, or a
// stored register's value, unit and dimension.
struct OtherValue {
    Setting setting;
    std::array<const char*, 3> texts;
};

const OtherValue kOtherValues[] = {
    {Setting::TapeDecimalFtIn, {"True"}},
    {Setting::TapeTrailingZero, {"True"}},
    {Setting::TapeDecimalPlaces, {"2"}},
    {Setting::AlwaysOnTop, {"True"}},
    {Setting::ViewTape, {"True"}},
    {Setting::GridView, {"True"}},
    {Setting::PermExponentEnabled, {"True"}},
    {Setting::DegreeFloat, {"True"}},
    {Setting::RafterAscending, {"True"}},
    {Setting::RafterAlignmentDifferent, {"True"}},
    {Setting::RakeAscending, {"True"}},
    {Setting::ArchStudInside, {"True"}},
    {Setting::LinearMetricFloat, {"True"}},
    {Setting::FixedFraction, {"True"}},
    {Setting::PermanentDenominatorAccuracy, {"5"}},
    {Setting::CurrentWeightPerCubic, {"55"}}, // pounds per cubic foot
    {Setting::PreferredLinearUnit, {"8"}},    // feet and inches
    {Setting::PreferredAreaUnit, {"2"}},      // square feet
    {Setting::PreferredVolumeUnit, {"6"}},    // cubic meters
    {Setting::Memory, {"5", "0", "0"}},
    {Setting::MemoryCount, {"2", "0", "0"}},
    {Setting::SpringAngle, {"38", "58", "0"}},
    {Setting::HeadRoom, {"84", "8", "1"}},
    {Setting::FloorThickness, {"12", "10", "1"}},
    {Setting::TreadWidth, {"11", "10", "1"}},
    {Setting::RiserHeight, {"7", "10", "1"}},
    {Setting::StudSpacing, {"24", "10", "1"}},
    {Setting::BlockArea, {"144", "1", "2"}},
    {Setting::BlockLength, {"8", "10", "1"}},
    {Setting::FootingArea, {"288", "1", "2"}},
    {Setting::M1, {"7", "0", "0"}},
    {Setting::M2, {"8", "8", "1"}},
    {Setting::M3, {"9", "1", "2"}},
    {Setting::WeightPerVolume, {"4000", "54", "1"}},
    {Setting::CompanyInfo, {"Smith, Jones & Co"}},
    {Setting::Hotkeys, {"True"}},
    {Setting::DenominatorAccuracy, {"1"}},
    {Setting::ExponentEnabled, {"True"}},
    {Setting::Model, {"7315"}},
    {Setting::Size, {"2"}},
    {Setting::Font, {"0"}},
    {Setting::KeyedDecimals, {"3"}},
};
static_assert(std::size(kOtherValues) == kSettingCount, "a value for every setting");

// What the calculator makes of its stored settings on the 7315: the
// preference list, the memories and constants recalled, the tape's decimals
// and Always on Top.
struct Behaviour {
    std::vector<Display> shown;
    int tapePlaces = -1;
    bool tapeZeros = false, onTop = false;
    bool operator==(const Behaviour&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Behaviour& b) {
    for (const Display& d : b.shown)
        os << d << "\n";
    return os << "tape " << b.tapePlaces << (b.tapeZeros ? " zeros" : "")
              << (b.onTop ? ", on top" : "");
}

Behaviour behaviour(MemorySettings store) {
    Calc calc(Model::Pro, &store);
    Behaviour b;
    for (int position = 0; position < 12; ++position)
        b.shown.push_back(preference(calc, position));
    for (const char* keys :
         {"Rcl 0", "Rcl 1", "Rcl 2", "Rcl 3", "Rcl 4", "Rcl 4 Rcl 4", "Rcl 5", "Rcl 6", "Rcl 7",
          "Rcl 8", "Rcl 9", "Rcl M+", "Rcl M+ M+ M+", "Rcl Miter"})
        b.shown.push_back(recalled(calc, keys));
    const Engine& engine = calc.host().engine();
    b.tapePlaces = engine.tapeDecimalPlaces();
    b.tapeZeros = engine.tapeTrailingZero();
    b.onTop = engine.alwaysOnTop();
    return b;
}

// A first run's store with every setting changed.
MemorySettings otherValues() {
    MemorySettings store;
    { Calc first(Model::Pro, &store); }
    const StoredSettings in(&store, "7315");
    for (const OtherValue& other : kOtherValues)
        for (int part = 0; part < 3 && other.texts[part]; ++part)
            put(store, std::string(in.key(other.setting, RegisterPart(part))->text()),
                other.texts[part]);
    return store;
}

MemorySettings without(const MemorySettings& from, const std::vector<std::string>& keys) {
    MemorySettings copy;
    for (const auto& [key, value] : from.values())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            copy.write("Settings", key.substr(9), value);
    return copy;
}

// What the calculator does not show: the windows' options, what is written
// for the record only, and the linear preferred unit, which no item of the
// preference list offers.
bool shownByTheCalculator(Setting s) {
    switch (s) {
    case Setting::PreferredLinearUnit:
    case Setting::TapeDecimalFtIn:
    case Setting::ViewTape:
    case Setting::GridView:
    case Setting::CompanyInfo:
    case Setting::Hotkeys:
    case Setting::DenominatorAccuracy:
    case Setting::ExponentEnabled:
    case Setting::Size:
    case Setting::Font:
    case Setting::KeyedDecimals: return false;
    default: return true;
    }
}

class EverySetting : public ::testing::TestWithParam<Setting> {};

// Missing, foreign or out of its range, a setting is taken for its first-run
// value: by the calculator, and by the reader the windows use.
TEST_P(EverySetting, MissingOrForeignIsTakenForItsFirstRunValue) {
    const Setting s = GetParam();
    const SettingRow& row = settingRow(s);
    ASSERT_EQ(kOtherValues[static_cast<int>(s)].setting, s);
    static const MemorySettings base = otherValues();
    MemorySettings firstRun = base;
    const StoredSettings atFirstRun(&firstRun, "7315");
    atFirstRun.writeFirstRun(s);
    const Behaviour expected = behaviour(firstRun);
    if (shownByTheCalculator(s)) {
        EXPECT_NE(behaviour(base), expected) << "not shown";
    }

    const bool isRegister = row.type == SettingType::Register;
    std::vector<std::string> keys;
    for (int part = 0; part < (isRegister ? 3 : 1); ++part)
        keys.push_back(lowered(std::string(atFirstRun.key(s, RegisterPart(part))->text())));
    std::vector<std::pair<std::string, MemorySettings>> variants{{"missing", without(base, keys)}};
    for (size_t part = 0; isRegister && part < keys.size(); ++part)
        variants.emplace_back("missing " + keys[part], without(base, {keys[part]}));
    const std::string tooHigh = std::to_string(row.high + 1);
    for (size_t part = 0; row.type != SettingType::Text && part < keys.size(); ++part) {
        for (const std::string& text : {std::string("x"), tooHigh, std::string("4")}) {
            if (text == tooHigh &&
                !(row.type == SettingType::Int || row.type == SettingType::UnitCode || part == 1))
                continue;
            if (text == "4" && !(isRegister && part == 2)) continue; // beyond volume
            MemorySettings foreign = base;
            foreign.write("Settings", keys[part].substr(9), text);
            variants.emplace_back(keys[part] + "=" + text, std::move(foreign));
        }
    }
    const auto read = [&](MemorySettings& store) {
        const StoredSettings in(&store, "7315");
        std::ostringstream text;
        switch (row.type) {
        case SettingType::Bool: text << in.readBool(s); break;
        case SettingType::Int:
        case SettingType::UnitCode: text << in.readInt(s); break;
        case SettingType::Text: text << in.readText(s); break;
        case SettingType::Register: {
            const StoredRegister r = in.readRegister(s);
            text << r.value << " " << r.unit << " " << r.dim;
        }
        }
        return text.str();
    };
    for (auto& [name, store] : variants) {
        EXPECT_EQ(behaviour(store), expected) << name;
        EXPECT_EQ(read(store), read(firstRun)) << name;
    }
}

// The values a stored construction constant may hold: spacings, lengths and
// areas above 0, a spring angle from 0 to 90 degrees, anything elsewhere.
TEST(SettingSchema, SensibleValuesOfTheConstants) {
    struct Case {
        Setting setting;
        double value;
        bool sensible;
    };
    const Case cases[] = {
        {Setting::StudSpacing, 0.0625, true}, {Setting::StudSpacing, 0, false},
        {Setting::RiserHeight, -7.5, false},  {Setting::TreadWidth, 0, false},
        {Setting::BlockLength, 0, false},     {Setting::BlockArea, -1, false},
        {Setting::FootingArea, 0, false},     {Setting::FootingArea, 1e9, true},
        {Setting::SpringAngle, 0, true},      {Setting::SpringAngle, 90, true},
        {Setting::SpringAngle, 90.5, false},  {Setting::SpringAngle, -0.5, false},
        {Setting::FloorThickness, 200, true}, {Setting::FloorThickness, -1, true},
        {Setting::WeightPerVolume, 0, true},  {Setting::Memory, -1e6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingRow(c.setting).values.contains(c.value), c.sensible)
            << settingRow(c.setting).key << " " << c.value;
}

std::vector<Setting> allSettings() {
    std::vector<Setting> all;
    for (const SettingRow& row : settingRows())
        all.push_back(row.id);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Schema, EverySetting, ::testing::ValuesIn(allSettings()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : settingRow(info.param).key)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });
} // namespace
} // namespace rafterline::test
