// The stored settings the engine reads and writes: preferences, memories and
// stored constants per model, in the section "Settings".
#include "SETTINGS.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace rafterline {

namespace {

constexpr std::string_view kSection = "Settings";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string trimmedText(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// Numbers are read and written without the user's locale: a settings file
// written under one locale reads the same under any other.
std::optional<double> parseReal(std::string_view text) {
    std::string t = trimmedText(text);
    std::string_view digits = t;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return std::nullopt;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> parseInt(std::string_view text) {
    auto v = parseReal(text);
    if (!v || *v != std::trunc(*v) || std::fabs(*v) > 32767) return std::nullopt;
    return static_cast<int>(*v);
}

// "True" and "False" as written, and numbers too: non-zero is true.
std::optional<bool> parseBool(std::string_view text) {
    std::string t = lower(trimmedText(text));
    if (t == "true") return true;
    if (t == "false") return false;
    auto v = parseReal(t);
    if (!v) return std::nullopt;
    return *v != 0;
}

} // namespace

std::string realText(double value) {
    char buf[40];
    // Fifteen significant digits, as "%.15g" without the locale's decimal mark.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value,
                                   std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void writeSetting(Machine& m, std::string_view key, std::string_view value) {
    if (m.ports.settings) m.ports.settings->write(kSection, key, value);
}

std::optional<std::string> readSetting(Machine& m, std::string_view key) {
    if (!m.ports.settings) return std::nullopt;
    return m.ports.settings->read(kSection, key);
}

void writeModelSetting(Machine& m, std::string_view prefix, std::string_view value) {
    if (m.board.CalcModel.empty()) return;
    std::string key(prefix);
    key += m.board.CalcModel;
    writeSetting(m, key, value);
}

void writeModelBool(Machine& m, std::string_view prefix, bool value) {
    writeModelSetting(m, prefix, value ? "True" : "False");
}

void writeModelInt(Machine& m, std::string_view prefix, int value) {
    writeModelSetting(m, prefix, std::to_string(value));
}

void saveStoredRegister(Machine& m, std::string_view name, int r) {
    saveStoredRegister(m, name, m.R[r].value, m.R[r].unit, m.R[r].dim);
}

void saveStoredRegister(Machine& m, std::string_view name, double value, int unit, int dim) {
    if (m.board.CalcModel.empty()) return;
    std::string n(name);
    writeModelSetting(m, n + "-", realText(value));
    writeModelSetting(m, n + " unit-", std::to_string(unit));
    writeModelSetting(m, n + " dim-", std::to_string(dim));
    // A copy of the decimals of the last keyed number as stored, even by an
    // earlier run; written for the record, never read back.
    writeModelSetting(m, n + " dec-", readSetting(m, "temp dec").value_or(""));
}

namespace {

struct StoredRegisterDefault {
    const char* name;
    int reg;
    double value;
    int unit;
    int dim; // -1: the register's own dimension
};

// The first-run values, in the order they are written.
const StoredRegisterDefault kFirstRun[] = {
    {"eMem1", reg::Memory, 0, unit::None, dim::Plain},
    {"eMemoryCount", reg::MemoryCount, 0, unit::None, dim::Plain},
    {"SPRG", reg::Spring, 45, unit::Degree, dim::Plain},
    {"HDRM", reg::HeadRoom, 80, unit::FeetInch, dim::Linear},
    {"FLOR", reg::Floor, 10, unit::InchFraction, dim::Linear},
    {"T-WD", reg::TreadWidth, 10, unit::InchFraction, dim::Linear},
    {"R-HT", reg::RiserHeight, 7.5, unit::InchFraction, dim::Linear},
    {"OC", reg::StudSpacing, 16, unit::InchFraction, dim::Linear},
    {"B-AR", reg::BlockArea, 128, unit::Inch, dim::Area},
    {"B-LN", reg::BlockLength, 16, unit::InchFraction, dim::Linear},
    {"F-AR", reg::FootingArea, 264, unit::Inch, dim::Area},
    {"M1", reg::M1, 0, unit::None, -1},
    {"M2", reg::M2, 0, unit::None, -1},
    {"M3", reg::M3, 0, unit::None, -1},
    {"WTVol", reg::WtVol, 1.5, unit::Ton, dim::Linear},
};

// The stored registers in the order they are read back.
const std::pair<const char*, int> kLoadOrder[] = {
    {"T-WD", reg::TreadWidth},
    {"eMem1", reg::Memory},
    {"eMemoryCount", reg::MemoryCount},
    {"FLOR", reg::Floor},
    {"HDRM", reg::HeadRoom},
    {"R-HT", reg::RiserHeight},
    {"OC", reg::StudSpacing},
    {"F-AR", reg::FootingArea},
    {"B-AR", reg::BlockArea},
    {"B-LN", reg::BlockLength},
    {"SPRG", reg::Spring},
    {"WTVol", reg::WtVol},
    {"M1", reg::M1},
    {"M2", reg::M2},
    {"M3", reg::M3},
};

} // namespace

void writeModelDefaults(Machine& m, const std::string& model) {
    if (model.empty()) return;
    std::string saved = m.board.CalcModel;
    m.board.CalcModel = model;
    writeModelBool(m, "TapeDecimalFtIn-", false);
    writeModelBool(m, "TapeTrailingZero-", false);
    writeModelInt(m, "TapeDecimalPlaces-", 5);
    writeSetting(m, "AlwaysOnTop", "False");
    writeSetting(m, "ViewTape", "False");
    writeSetting(m, "GridView", "False");
    writeModelBool(m, "gbIsPermExponentEnabled-", m.prefs.PermExponentEnabled);
    writeModelBool(m, "gbIsDegreeFloat-", m.prefs.DegreeFloat);
    writeModelBool(m, "gbIsRafterAscending-", m.prefs.RafterAscending);
    writeModelBool(m, "gbIsRafterAlignmentDifferent-", m.prefs.RafterAlignmentDifferent);
    writeModelBool(m, "gbIsRakeAscending-", m.prefs.RakeAscending);
    writeModelBool(m, "gbIsArchStudInside-", m.prefs.ArchStudInside);
    writeModelBool(m, "gbIsLinearMetricFloat-", m.prefs.LinearMetricFloat);
    writeModelBool(m, "gbFixedFraction-", m.prefs.FixedFraction);
    writeModelInt(m, "gixPermanentDenominatorAccuracy-", 3);
    writeModelInt(m, "gixCurrentWeightPerCubic-", unit::Ton);
    for (int d = dim::Linear; d <= dim::Volume; ++d)
        writeModelInt(m, "gaixPreferredDisplayUnit" + std::to_string(d) + "-", unit::None);
    for (const auto& s : kFirstRun)
        saveStoredRegister(m, s.name, s.value, s.unit, s.dim < 0 ? m.R[s.reg].dim : s.dim);
    writeSetting(m, "CompanyInfo", "Company name or project name (optional)");
    writeSetting(m, "Hotkeys", "False");
    m.board.CalcModel = saved;
}

namespace {

// Reads one value after another; the first that is absent or foreign ends
// the loading, and everything not yet read keeps its reset value.
class SettingsReader {
public:
    explicit SettingsReader(Machine& e) : e_(e) {}
    bool ok() const { return ok_; }

    template <class T, class Parse> bool read(const std::string& key, T& into, Parse parse) {
        if (!ok_) return false;
        auto text = readSetting(e_, key);
        auto value = text ? parse(*text) : std::nullopt;
        if (!value) return ok_ = false;
        into = static_cast<T>(*value);
        return true;
    }
    bool modelBool(std::string_view prefix, bool& into) {
        return read(std::string(prefix) + e_.board.CalcModel, into, parseBool);
    }
    bool modelInt(std::string_view prefix, int& into, int lo, int hi) {
        int v = 0;
        if (!read(std::string(prefix) + e_.board.CalcModel, v, parseInt)) return false;
        if (v < lo || v > hi) return ok_ = false;
        into = v;
        return true;
    }
    bool storedRegister(const char* name, int r) {
        std::string n(name);
        double value = 0;
        int unitCode = 0, dimension = 0;
        if (!read(n + "-" + e_.board.CalcModel, value, parseReal)) return false;
        if (!read(n + " unit-" + e_.board.CalcModel, unitCode, parseInt)) return false;
        if (!read(n + " dim-" + e_.board.CalcModel, dimension, parseInt)) return false;
        // A unit outside the table or a dimension beyond volume is foreign.
        if (unitCode < 0 || unitCode >= unit::Count || dimension < 0 || dimension > dim::Volume)
            return ok_ = false;
        Register& stored = e_.R[r];
        stored.value = value;
        stored.unit = static_cast<int16_t>(unitCode);
        stored.dim = static_cast<int16_t>(dimension);
        // A stored value is a value only: it brings no pending operator into
        // the chain it is later combined with.
        stored.op = op::None;
        return true;
    }

private:
    Machine& e_;
    bool ok_ = true;
};

} // namespace

void loadModelSettings(Machine& m) {
    if (m.board.CalcModel.empty()) return;
    SettingsReader in(m);
    in.modelInt("gixCurrentWeightPerCubic-", m.prefs.CurrentWeightPerCubic, unit::Ton,
                unit::Kilogram);
    in.modelBool("gbIsPermExponentEnabled-", m.prefs.PermExponentEnabled);
    in.modelBool("gbIsDegreeFloat-", m.prefs.DegreeFloat);
    in.modelBool("gbIsRafterAscending-", m.prefs.RafterAscending);
    in.modelBool("gbIsRafterAlignmentDifferent-", m.prefs.RafterAlignmentDifferent);
    in.modelBool("gbIsRakeAscending-", m.prefs.RakeAscending);
    in.modelBool("gbIsArchStudInside-", m.prefs.ArchStudInside);
    in.modelBool("gbIsLinearMetricFloat-", m.prefs.LinearMetricFloat);
    in.modelBool("gbFixedFraction-", m.prefs.FixedFraction);
    in.modelInt("gixPermanentDenominatorAccuracy-", m.prefs.PermanentDenominatorAccuracy, 0, 5);
    for (const auto& [name, r] : kLoadOrder)
        in.storedRegister(name, r);
    in.read("AlwaysOnTop", m.window.AlwaysOnTop, parseBool);
    in.read("ViewTape", m.window.ViewTape, parseBool);
    for (int d = dim::Linear; d <= dim::Volume; ++d)
        in.modelInt("gaixPreferredDisplayUnit" + std::to_string(d) + "-",
                    m.prefs.PreferredDisplayUnit[d], unit::None, unit::Count - 1);
}

} // namespace rafterline
