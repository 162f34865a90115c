// The stored settings, one schema row per setting: its key, whether each
// model keeps its own, its type, its first-run value, what it may hold and
// the part of the program it belongs to. Everything that reads or writes a
// setting names it by its Setting and goes through StoredSettings, so a key
// is spelled in the schema's table and nowhere else.
#pragma once

#include "Ports.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rafterline {

// In the schema's order: the settings the first run writes, in the order it
// writes them, then those that stay absent until something sets them.
enum class Setting : uint8_t {
    // the expanded tape's decimals, per model
    TapeDecimalFtIn,
    TapeTrailingZero,
    TapeDecimalPlaces,
    // the windows' options
    AlwaysOnTop,
    ViewTape,
    GridView,
    // the calculator's preferences, per model
    PermExponentEnabled,
    DegreeFloat,
    RafterAscending,
    RafterAlignmentDifferent,
    RakeAscending,
    ArchStudInside,
    LinearMetricFloat,
    FixedFraction,
    PermanentDenominatorAccuracy,
    CurrentWeightPerCubic,
    PreferredLinearUnit,
    PreferredAreaUnit,
    PreferredVolumeUnit,
    // the stored registers, per model: the memories and the construction constants
    Memory,
    MemoryCount,
    SpringAngle,
    HeadRoom,
    FloorThickness,
    TreadWidth,
    RiserHeight,
    StudSpacing,
    BlockArea,
    BlockLength,
    FootingArea,
    M1,
    M2,
    M3,
    WeightPerVolume,
    // the tape window's company line and the keypad's hot-key marks
    CompanyInfo,
    Hotkeys,
    // absent until first set
    DenominatorAccuracy,
    ExponentEnabled,
    Model,
    Size,
    Font,
    KeyedDecimals,
    Count
};

constexpr int kSettingCount = static_cast<int>(Setting::Count);

enum class SettingType : uint8_t {
    Bool,     // written "True" or "False"; read in any case, or as a number (non-zero is true)
    Int,      // decimal digits, within the row's range
    UnitCode, // a code of the unit table, within the row's range
    Text,     // as it is; one of the row's choices where it has any
    Register, // a stored register: value, unit code, dimension and the keyed decimals
};

enum class SettingScope : uint8_t {
    Global,   // one key
    PerModel, // the key followed by the model number
};

enum class SettingModule : uint8_t {
    Board,       // the model chosen
    Preferences, // the preference list and the preferences dialog
    NumberEntry, // the decimals of the number being keyed in
    Memory,      // M, its count, M1 to M3
    Constants,   // the construction constants of the solvers and estimators
    Tape,        // the expanded tape and its window
    Window,      // the keypad window
};

// How a setting comes into the store and whether it is read back.
enum class SettingLife : uint8_t {
    Kept,          // written by the first run, read back
    Recorded,      // written by the first run, never read back
    SetLater,      // absent until something sets it, read back
    RecordedLater, // absent until something sets it, never read back
};

// The values a stored construction constant may sensibly hold, in its
// register's own units: a spacing, a length or an area of 0 or less, or a
// spring angle beyond a right angle, would make its solver divide by zero
// or lay out nonsense. Anything else is unbounded.
struct ValueRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowIncluded = true;

    constexpr bool contains(double v) const {
        return (lowIncluded ? v >= low : v > low) && v <= high;
    }
};

// The four keys of a stored register: "N-m", "N unit-m", "N dim-m", "N dec-m".
enum class RegisterPart : uint8_t { Value, Unit, Dim, Decimals };

struct SettingRow {
    Setting id;
    // The key; a per-model key's prefix, which the model number follows; a
    // stored register's name N.
    std::string_view key;
    SettingScope scope;
    SettingType type;
    SettingModule module;
    SettingLife life;
    // The value a first run has: what the first-run writer writes, and what
    // a missing or foreign text reads as. A register's value alone.
    std::string_view firstRun;
    int low, high; // the range of an Int or a UnitCode
    // The texts a Text may hold; empty where any text will do.
    std::array<std::string_view, 2> choices;
    // A stored register: its cell, and its first-run unit and dimension.
    int cell;
    int16_t unit, dim;
    ValueRange values{};
};

// The rows in Setting order.
std::span<const SettingRow> settingRows();
const SettingRow& settingRow(Setting s);

constexpr bool writtenAtFirstRun(const SettingRow& row) {
    return row.life == SettingLife::Kept || row.life == SettingLife::Recorded;
}
constexpr bool readBack(const SettingRow& row) {
    return row.life == SettingLife::Kept || row.life == SettingLife::SetLater;
}

// The preferred display unit of dimension 1, 2 or 3.
constexpr Setting preferredUnitSetting(int dimension) {
    return static_cast<Setting>(static_cast<int>(Setting::PreferredLinearUnit) + dimension - 1);
}
// The numbered memory 1, 2 or 3.
constexpr Setting numberedMemorySetting(int n) {
    return static_cast<Setting>(static_cast<int>(Setting::M1) + n - 1);
}

// One parser per type. Each takes the text as stored, blanks around it
// allowed, and gives nothing for a text it does not read. Numbers are read
// without the user's locale: a file written under one reads the same under
// any other.
std::optional<bool> parseSettingBool(std::string_view text);
std::optional<double> parseSettingReal(std::string_view text);
std::optional<int> parseSettingInt(std::string_view text);

struct StoredRegister {
    double value = 0;
    int unit = 0;
    int dim = 0;
    bool operator==(const StoredRegister&) const = default;
};

// A setting's key, built without the heap (settings are written on the key
// path: every clear writes the accuracy in force).
class SettingKey {
public:
    static constexpr size_t kCapacity = 48;
    std::string_view text() const { return {chars_.data(), size_}; }
    void append(std::string_view s);

private:
    std::array<char, kCapacity> chars_{};
    size_t size_ = 0;
};

// Typed reads and writes of the stored settings of one model. A value that
// is missing, foreign or out of its range reads as its first-run value.
// Without a model, per-model settings read as their first-run values and
// are not written. Writing never fails towards the caller.
class StoredSettings {
public:
    explicit StoredSettings(SettingsStore* store, std::string_view model = {});

    bool readBool(Setting s) const;
    int readInt(Setting s) const; // an Int or a UnitCode
    std::string readText(Setting s) const;
    // Value, unit and dimension, taken whole or not at all: a value without
    // its unit would be read in the wrong unit.
    StoredRegister readRegister(Setting s) const;
    // The text as the store holds it; nothing when the key is absent.
    std::optional<std::string> storedText(Setting s, RegisterPart part = RegisterPart::Value) const;

    void writeBool(Setting s, bool value) const;
    void writeInt(Setting s, int value) const;
    void writeText(Setting s, std::string_view text) const;
    // The three values, and beside them the decimals of the last number
    // keyed as stored at this moment: a record, never read back.
    void writeRegister(Setting s, const StoredRegister& r) const;
    // The first-run value as the first run writes it.
    void writeFirstRun(Setting s) const;

    // Without a model a per-model setting has no key.
    std::optional<SettingKey> key(Setting s, RegisterPart part = RegisterPart::Value) const;
    const std::string& model() const { return model_; }

private:
    void write(Setting s, RegisterPart part, std::string_view text) const;
    void writeInt(Setting s, RegisterPart part, int value) const;

    SettingsStore* store_;
    std::string model_;
};

// The first-run value of a setting, as the readers give it.
bool firstRunBool(Setting s);
int firstRunInt(Setting s);
StoredRegister firstRunRegister(Setting s);

} // namespace rafterline
