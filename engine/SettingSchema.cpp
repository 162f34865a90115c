// The settings schema: one row per stored setting, the one parser of each
// type, and the typed reads and writes every part of the program uses.
#include "SettingSchema.h"

#include "Codes.h"
#include "Engine.h"
#include "SETTINGS.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rafterline {

namespace {

// Every key is read and written under this one section.
constexpr std::string_view kSection = "Settings";
// These are the only texts written for a Bool. Reading matches them regardless of case and also
// accepts numbers.
constexpr std::string_view kFalse = "False", kTrue = "True";

using S = Setting;
using M = SettingModule;
using L = SettingLife;
constexpr auto kGlobal = SettingScope::Global, kPerModel = SettingScope::PerModel;

constexpr SettingRow boolRow(Setting id, std::string_view key, SettingScope scope, M module,
                             L life = L::Kept) {
    // A Bool's range is 0 to 1, and its first-run text is "False". The cell of −1 marks a row that
    // is not a register.
    return {id, key, scope, SettingType::Bool, module, life, kFalse, 0, 1, {}, -1, 0, 0};
}

constexpr SettingRow intRow(Setting id, std::string_view key, SettingScope scope, M module,
                            std::string_view firstRun, int low, int high, L life = L::Kept) {
    // low and high bound what readInt accepts. A stored number outside them falls back to the
    // first-run value.
    return {id, key, scope, SettingType::Int, module, life, firstRun, low, high, {}, -1, 0, 0};
}

constexpr SettingRow unitRow(Setting id, std::string_view key, M module, std::string_view firstRun,
                             int low, int high) {
    // Unit codes are always per model and always kept. readInt checks them against low and high
    // like any int.
    return {id, key, kPerModel, SettingType::UnitCode, module, L::Kept, firstRun, low, high, {},
            -1, 0,   0};
}

constexpr SettingRow textRow(Setting id, std::string_view key, M module, std::string_view firstRun,
                             std::array<std::string_view, 2> choices, L life) {
    // Texts are always global. An empty first choice means any text is accepted as stored.
    return {id, key, kGlobal, SettingType::Text, module, life, firstRun, 0, 0, choices, -1, 0, 0};
}

constexpr SettingRow registerRow(Setting id, std::string_view name, M module, int cell,
                                 std::string_view value, int16_t unit, int16_t dim,
                                 ValueRange values = {}) {
    // The unit range from 0 to unit::Count − 1 sits in low and high, and readRegister checks the
    // stored unit code against it. A register row needs the cell, unit and dimension its first-run
    // value is given in.
    return {id,
            name,
            kPerModel,
            SettingType::Register,
            module,
            L::Kept,
            value,
            0,
            unit::Count - 1,
            {},
            cell,
            unit,
            dim,
            values};
}

// More than nothing: spacings, lengths and areas.
constexpr ValueRange kPositive{0, std::numeric_limits<double>::infinity(), false};
// A crown's spring angle: from flat to upright.
constexpr ValueRange kRightAngle{0, 90, true};

// clang-format off
constexpr std::array<SettingRow, kSettingCount> kRows{{
    // the expanded tape's decimals: 0 to 4 places, or 5 "Float", as the display shows them
    boolRow(S::TapeDecimalFtIn, "TapeDecimalFtIn-", kPerModel, M::Tape, L::Recorded),
    boolRow(S::TapeTrailingZero, "TapeTrailingZero-", kPerModel, M::Tape),
    intRow(S::TapeDecimalPlaces, "TapeDecimalPlaces-", kPerModel, M::Tape, "5", 0, kTapeFloat),
    boolRow(S::AlwaysOnTop, "AlwaysOnTop", kGlobal, M::Window),
    boolRow(S::ViewTape, "ViewTape", kGlobal, M::Tape),
    boolRow(S::GridView, "GridView", kGlobal, M::Tape),
    // the preference list; the accuracy is an index into 1/2 .. 1/64
    boolRow(S::PermExponentEnabled, "gbIsPermExponentEnabled-", kPerModel, M::Preferences),
    boolRow(S::DegreeFloat, "gbIsDegreeFloat-", kPerModel, M::Preferences),
    boolRow(S::RafterAscending, "gbIsRafterAscending-", kPerModel, M::Preferences),
    boolRow(S::RafterAlignmentDifferent, "gbIsRafterAlignmentDifferent-", kPerModel,
            M::Preferences),
    boolRow(S::RakeAscending, "gbIsRakeAscending-", kPerModel, M::Preferences),
    boolRow(S::ArchStudInside, "gbIsArchStudInside-", kPerModel, M::Preferences),
    boolRow(S::LinearMetricFloat, "gbIsLinearMetricFloat-", kPerModel, M::Preferences),
    boolRow(S::FixedFraction, "gbFixedFraction-", kPerModel, M::Preferences),
    intRow(S::PermanentDenominatorAccuracy, "gixPermanentDenominatorAccuracy-", kPerModel,
           M::Preferences, "3", 0, 5),
    // the unit the weight per volume is shown and stored in: tons to kilograms per volume
    unitRow(S::CurrentWeightPerCubic, "gixCurrentWeightPerCubic-", M::Constants, "53",
            unit::Ton, unit::Kilogram),
    // 0: the standard unit of the dimension
    unitRow(S::PreferredLinearUnit, "gaixPreferredDisplayUnit1-", M::Preferences, "0", 0,
            unit::Count - 1),
    unitRow(S::PreferredAreaUnit, "gaixPreferredDisplayUnit2-", M::Preferences, "0", 0,
            unit::Count - 1),
    unitRow(S::PreferredVolumeUnit, "gaixPreferredDisplayUnit3-", M::Preferences, "0", 0,
            unit::Count - 1),
    // name, cell, first-run value, unit and dimension
    registerRow(S::Memory, "eMem1", M::Memory, reg::Memory, "0", unit::None, dim::Plain),
    registerRow(S::MemoryCount, "eMemoryCount", M::Memory, reg::MemoryCount, "0", unit::None,
                dim::Plain),
    registerRow(S::SpringAngle, "SPRG", M::Constants, reg::Spring, "45", unit::Degree, dim::Plain,
                kRightAngle),
    registerRow(S::HeadRoom, "HDRM", M::Constants, reg::HeadRoom, "80", unit::FeetInch,
                dim::Linear),
    registerRow(S::FloorThickness, "FLOR", M::Constants, reg::Floor, "10", unit::InchFraction,
                dim::Linear),
    registerRow(S::TreadWidth, "T-WD", M::Constants, reg::TreadWidth, "10", unit::InchFraction,
                dim::Linear, kPositive),
    registerRow(S::RiserHeight, "R-HT", M::Constants, reg::RiserHeight, "7.5", unit::InchFraction,
                dim::Linear, kPositive),
    registerRow(S::StudSpacing, "OC", M::Constants, reg::StudSpacing, "16", unit::InchFraction,
                dim::Linear, kPositive),
    registerRow(S::BlockArea, "B-AR", M::Constants, reg::BlockArea, "128", unit::Inch, dim::Area,
                kPositive),
    registerRow(S::BlockLength, "B-LN", M::Constants, reg::BlockLength, "16", unit::InchFraction,
                dim::Linear, kPositive),
    registerRow(S::FootingArea, "F-AR", M::Constants, reg::FootingArea, "264", unit::Inch,
                dim::Area, kPositive),
    registerRow(S::M1, "M1", M::Memory, reg::M1, "0", unit::None, dim::Plain),
    registerRow(S::M2, "M2", M::Memory, reg::M2, "0", unit::None, dim::Plain),
    registerRow(S::M3, "M3", M::Memory, reg::M3, "0", unit::None, dim::Plain),
    // 1.5 tons per cubic yard
    registerRow(S::WeightPerVolume, "WTVol", M::Constants, reg::WtVol, "1.5", unit::Ton,
                dim::Linear),
    // the tape window shows this text in grey until a company is typed over it
    textRow(S::CompanyInfo, "CompanyInfo", M::Tape, "Company name or project name (optional)", {},
            L::Kept),
    boolRow(S::Hotkeys, "Hotkeys", kGlobal, M::Window),
    // what is in force until the next clear; written by each clear, never read
    intRow(S::DenominatorAccuracy, "gixDenominatorAccuracy-", kPerModel, M::Preferences, "3", 0, 5,
           L::RecordedLater),
    boolRow(S::ExponentEnabled, "gbIsExponentEnabled-", kPerModel, M::Preferences,
            L::RecordedLater),
    // no model stored: a first run, after which the 7315 starts
    textRow(S::Model, "Calc", M::Board, "", {"7315", "7355"}, L::SetLater),
    // 1 Small, 2 Medium, 3 Large; 0, none stored: the screen's height decides
    intRow(S::Size, "Size", kGlobal, M::Window, "0", 1, 3, L::SetLater),
    // 0 the calculator's segment fonts, 1 Arial
    intRow(S::Font, "Font", kGlobal, M::Window, "1", 0, 1, L::SetLater),
    // the decimals typed in the number being keyed, copied beside each stored register
    intRow(S::KeyedDecimals, "temp dec", kGlobal, M::NumberEntry, "0", 0, 32767, L::SetLater),
}};
// clang-format on

constexpr bool rowsInSettingOrder() {
    // settingRow indexes kRows directly by the Setting's value, so this check is what makes that
    // lookup return the matching row.
    for (int i = 0; i < kSettingCount; ++i)
        if (static_cast<int>(kRows[i].id) != i) return false;
    return true;
}
static_assert(rowsInSettingOrder(), "one row per Setting, in Setting order");

constexpr bool firstRunRowsFirst() {
    // Once a row the first run does not write has been seen, no later row may be one the first run
    // writes.
    bool later = false;
    for (const SettingRow& row : kRows) {
        if (!writtenAtFirstRun(row)) later = true;
        if (later && writtenAtFirstRun(row)) return false;
    }
    return true;
}
static_assert(firstRunRowsFirst(), "the rows the first run writes come first, in its order");

std::string_view trimmed(std::string_view s) {
    // Only spaces and tabs count as blanks. An all-blank text gives an empty view, and "  5\t"
    // gives "5".
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The case fold covers ASCII letters only, and texts of different lengths never match.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// These are indexed by the RegisterPart's value. Register keys are the row's name, the part's
// suffix and then the model, so each part of one register has its own key.
constexpr std::string_view kPartSuffix[] = {"-", " unit-", " dim-", " dec-"};

} // namespace

std::span<const SettingRow> settingRows() {
    return kRows;
}

const SettingRow& settingRow(Setting s) {
    return kRows[static_cast<size_t>(s)];
}

// ---------------------------------------------------------------- parsers

std::optional<double> parseSettingReal(std::string_view text) {
    std::string_view digits = trimmed(text);
    // from_chars does not take a leading '+', so one is stripped here. A sign after it, as in
    // "+-5", is refused.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return std::nullopt;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The whole trimmed text must be consumed, so "5x" and "" fail. Infinities and NaN, which
    // from_chars can read, are refused as well.
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Whole numbers within the engine's 16-bit words.
std::optional<int> parseSettingInt(std::string_view text) {
    auto v = parseSettingReal(text);
    // A text like "3.0" gives 3, while "3.5" and "40000" are refused.
    if (!v || *v != std::trunc(*v) || std::fabs(*v) > 32767) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<bool> parseSettingBool(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (equalsIgnoringCase(t, kTrue)) return true;
    if (equalsIgnoringCase(t, kFalse)) return false;
    // Besides True and False, any number is accepted: "0" reads as false and "2" as true.
    auto v = parseSettingReal(t);
    if (!v) return std::nullopt;
    return *v != 0;
}

// Fifteen significant digits, as "%.15g" without the locale's decimal mark.
std::string realText(double value) {
    char buf[40];
    // Negative zero is written as "0". If the conversion fails, "0" is written as well.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value,
                                   std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// ---------------------------------------------------------- first-run values

bool firstRunBool(Setting s) {
    return parseSettingBool(settingRow(s).firstRun).value_or(false);
}

int firstRunInt(Setting s) {
    // A first-run text that does not parse gives 0. The Bool and register first-run reads fall
    // back the same way, to false and 0.
    return parseSettingInt(settingRow(s).firstRun).value_or(0);
}

StoredRegister firstRunRegister(Setting s) {
    const SettingRow& row = settingRow(s);
    return {parseSettingReal(row.firstRun).value_or(0), row.unit, row.dim};
}

// ------------------------------------------------------------------ keys

void SettingKey::append(std::string_view s) {
    // Text beyond the key's capacity is dropped silently. key() checks the total length first, so
    // a key it returns is never cut.
    const size_t n = std::min(s.size(), chars_.size() - size_);
    std::copy_n(s.begin(), n, chars_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += n;
}

StoredSettings::StoredSettings(SettingsStore* store, std::string_view model)
    : store_(store), model_(model) {}

std::optional<SettingKey> StoredSettings::key(Setting s, RegisterPart part) const {
    const SettingRow& row = settingRow(s);
    const bool perModel = row.scope == SettingScope::PerModel;
    // A per-model setting without a model has no key, so it is neither read nor written.
    if (perModel && model_.empty()) return std::nullopt;
    const std::string_view suffix =
        row.type == SettingType::Register ? kPartSuffix[static_cast<int>(part)] : "";
    SettingKey key;
    // A key that would overflow is refused as a whole rather than cut short.
    if (row.key.size() + suffix.size() + (perModel ? model_.size() : 0) > SettingKey::kCapacity)
        return std::nullopt;
    key.append(row.key);
    key.append(suffix);
    if (perModel) key.append(model_);
    return key;
}

// ----------------------------------------------------------------- reading

std::optional<std::string> StoredSettings::storedText(Setting s, RegisterPart part) const {
    auto k = key(s, part);
    // A missing store, a missing key and a key absent from the store all give nullopt, and each
    // caller then uses the first-run value.
    if (!store_ || !k) return std::nullopt;
    return store_->read(kSection, k->text());
}

bool StoredSettings::readBool(Setting s) const {
    auto text = storedText(s);
    auto v = text ? parseSettingBool(*text) : std::nullopt;
    return v ? *v : firstRunBool(s);
}

int StoredSettings::readInt(Setting s) const {
    const SettingRow& row = settingRow(s);
    auto text = storedText(s);
    auto v = text ? parseSettingInt(*text) : std::nullopt;
    // A stored Size of "4" is outside 1 to 3, so it reads as the first-run 0.
    return v && *v >= row.low && *v <= row.high ? *v : firstRunInt(s);
}

// A text with choices is one of them, blanks around it allowed; any other
// text is kept as it is.
std::string StoredSettings::readText(Setting s) const {
    const SettingRow& row = settingRow(s);
    auto text = storedText(s);
    if (!text) return std::string(row.firstRun);
    // Free text comes back as stored, blanks included. A text with choices is trimmed and must
    // match one exactly, case included, or the first-run text is used.
    if (row.choices[0].empty()) return *text;
    const std::string_view t = trimmed(*text);
    for (std::string_view choice : row.choices)
        if (t == choice) return std::string(choice);
    return std::string(row.firstRun);
}

StoredRegister StoredSettings::readRegister(Setting s) const {
    const SettingRow& row = settingRow(s);
    auto read = [&](RegisterPart part, auto parse) {
        auto text = storedText(s, part);
        return text ? parse(*text) : std::nullopt;
    };
    auto value = read(RegisterPart::Value, parseSettingReal);
    auto unitCode = read(RegisterPart::Unit, parseSettingInt);
    auto dimension = read(RegisterPart::Dim, parseSettingInt);
    // A unit outside the table or a dimension beyond volume is foreign.
    if (!value || !unitCode || !dimension || *unitCode < row.low || *unitCode > row.high ||
        *dimension < dim::Plain || *dimension > dim::Volume)
        return firstRunRegister(s);
    return {*value, *unitCode, *dimension};
}

// ----------------------------------------------------------------- writing

void StoredSettings::write(Setting s, RegisterPart part, std::string_view text) const {
    auto k = key(s, part);
    // Without a store or a key the write does nothing.
    if (store_ && k) store_->write(kSection, k->text(), text);
}

void StoredSettings::writeBool(Setting s, bool value) const {
    write(s, RegisterPart::Value, value ? kTrue : kFalse);
}

void StoredSettings::writeInt(Setting s, int value) const {
    writeInt(s, RegisterPart::Value, value);
}

void StoredSettings::writeInt(Setting s, RegisterPart part, int value) const {
    char buf[16];
    // The longest int has eleven characters, which fits in the sixteen-character buffer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec; // an int always fits
    write(s, part, std::string_view(buf, static_cast<size_t>(end - buf)));
}

void StoredSettings::writeText(Setting s, std::string_view text) const {
    write(s, RegisterPart::Value, text);
}

void StoredSettings::writeRegister(Setting s, const StoredRegister& r) const {
    // Checking the key first means none of the four parts are written when the key is absent.
    if (!store_ || !key(s)) return;
    write(s, RegisterPart::Value, realText(r.value));
    writeInt(s, RegisterPart::Unit, r.unit);
    writeInt(s, RegisterPart::Dim, r.dim);
    // The raw stored text of KeyedDecimals is copied beside the register, or an empty text when
    // none is stored.
    write(s, RegisterPart::Decimals, storedText(Setting::KeyedDecimals).value_or(""));
}

void StoredSettings::writeFirstRun(Setting s) const {
    switch (settingRow(s).type) {
    case SettingType::Bool: writeBool(s, firstRunBool(s)); break;
    case SettingType::Int:
    case SettingType::UnitCode: writeInt(s, firstRunInt(s)); break;
    // The first-run text is written as it stands, so for Model an empty text is stored.
    case SettingType::Text: writeText(s, settingRow(s).firstRun); break;
    case SettingType::Register: writeRegister(s, firstRunRegister(s)); break;
    }
}

} // namespace rafterline
