// The stored settings the engine reads and writes: preferences, memories and
// stored constants per model, in the section "Settings".
#include "Engine.h"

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

std::string Engine::realText(double value) {
    char buf[40];
    // Fifteen significant digits, as "%.15g" without the locale's decimal mark.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value,
                                   std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Engine::writeSetting(std::string_view key, std::string_view value) {
    if (ports.settings) ports.settings->write(kSection, key, value);
}

std::optional<std::string> Engine::readSetting(std::string_view key) {
    if (!ports.settings) return std::nullopt;
    return ports.settings->read(kSection, key);
}

void Engine::writeModelSetting(std::string_view prefix, std::string_view value) {
    if (CalcModel.empty()) return;
    std::string key(prefix);
    key += CalcModel;
    writeSetting(key, value);
}

void Engine::writeModelBool(std::string_view prefix, bool value) {
    writeModelSetting(prefix, value ? "True" : "False");
}

void Engine::writeModelInt(std::string_view prefix, int value) {
    writeModelSetting(prefix, std::to_string(value));
}

void Engine::saveStoredRegister(std::string_view name, int r) {
    saveStoredRegister(name, R[r].value, R[r].unit, R[r].dim);
}

void Engine::saveStoredRegister(std::string_view name, double value, int unit, int dim) {
    if (CalcModel.empty()) return;
    std::string n(name);
    writeModelSetting(n + "-", realText(value));
    writeModelSetting(n + " unit-", std::to_string(unit));
    writeModelSetting(n + " dim-", std::to_string(dim));
    // A copy of the decimals of the last keyed number as stored, even by an
    // earlier run; written for the record, never read back.
    writeModelSetting(n + " dec-", readSetting("temp dec").value_or(""));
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
    {"eMem1", reg::Memory, 0, 0, 0},
    {"eMemoryCount", reg::MemoryCount, 0, 0, 0},
    {"SPRG", reg::Spring, 45, 58, 0},
    {"HDRM", reg::HeadRoom, 80, 8, 1},
    {"FLOR", reg::Floor, 10, 10, 1},
    {"T-WD", reg::TreadWidth, 10, 10, 1},
    {"R-HT", reg::RiserHeight, 7.5, 10, 1},
    {"OC", reg::StudSpacing, 16, 10, 1},
    {"B-AR", reg::BlockArea, 128, 1, 2},
    {"B-LN", reg::BlockLength, 16, 10, 1},
    {"F-AR", reg::FootingArea, 264, 1, 2},
    {"M1", reg::M1, 0, 0, -1},
    {"M2", reg::M2, 0, 0, -1},
    {"M3", reg::M3, 0, 0, -1},
    {"WTVol", reg::WtVol, 1.5, 53, 1},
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

void Engine::writeModelDefaults(const std::string& model) {
    if (model.empty()) return;
    std::string saved = CalcModel;
    CalcModel = model;
    writeModelBool("TapeDecimalFtIn-", false);
    writeModelBool("TapeTrailingZero-", false);
    writeModelInt("TapeDecimalPlaces-", 5);
    writeSetting("AlwaysOnTop", "False");
    writeSetting("ViewTape", "False");
    writeSetting("GridView", "False");
    writeModelBool("gbIsPermExponentEnabled-", PermExponentEnabled);
    writeModelBool("gbIsDegreeFloat-", DegreeFloat);
    writeModelBool("gbIsRafterAscending-", RafterAscending);
    writeModelBool("gbIsRafterAlignmentDifferent-", RafterAlignmentDifferent);
    writeModelBool("gbIsRakeAscending-", RakeAscending);
    writeModelBool("gbIsArchStudInside-", ArchStudInside);
    writeModelBool("gbIsLinearMetricFloat-", LinearMetricFloat);
    writeModelBool("gbFixedFraction-", FixedFraction);
    writeModelInt("gixPermanentDenominatorAccuracy-", 3);
    writeModelInt("gixCurrentWeightPerCubic-", 53);
    for (int d = 1; d <= 3; ++d)
        writeModelInt("gaixPreferredDisplayUnit" + std::to_string(d) + "-", 0);
    for (const auto& s : kFirstRun)
        saveStoredRegister(s.name, s.value, s.unit, s.dim < 0 ? R[s.reg].dim : s.dim);
    writeSetting("CompanyInfo", "Company name or project name (optional)");
    writeSetting("Hotkeys", "False");
    CalcModel = saved;
}

namespace {

// Reads one value after another; the first that is absent or foreign ends
// the loading, and everything not yet read keeps its reset value.
class SettingsReader {
public:
    explicit SettingsReader(Engine& e) : e_(e) {}
    bool ok() const { return ok_; }

    template <class T, class Parse> bool read(const std::string& key, T& into, Parse parse) {
        if (!ok_) return false;
        auto text = e_.readSetting(key);
        auto value = text ? parse(*text) : std::nullopt;
        if (!value) return ok_ = false;
        into = static_cast<T>(*value);
        return true;
    }
    bool modelBool(std::string_view prefix, bool& into) {
        return read(std::string(prefix) + e_.CalcModel, into, parseBool);
    }
    bool modelInt(std::string_view prefix, int& into, int lo, int hi) {
        int v = 0;
        if (!read(std::string(prefix) + e_.CalcModel, v, parseInt)) return false;
        if (v < lo || v > hi) return ok_ = false;
        into = v;
        return true;
    }
    bool storedRegister(const char* name, int r) {
        std::string n(name);
        double value = 0;
        int unit = 0, dim = 0;
        if (!read(n + "-" + e_.CalcModel, value, parseReal)) return false;
        if (!read(n + " unit-" + e_.CalcModel, unit, parseInt)) return false;
        if (!read(n + " dim-" + e_.CalcModel, dim, parseInt)) return false;
        // A unit outside the table or a dimension beyond volume is foreign.
        if (unit < 0 || unit >= kUnitCodes || dim < 0 || dim > 3) return ok_ = false;
        Register& reg = e_.R[r];
        reg.value = value;
        reg.unit = static_cast<int16_t>(unit);
        reg.dim = static_cast<int16_t>(dim);
        // A stored value is a value only: it brings no pending operator into
        // the chain it is later combined with.
        reg.op = op::None;
        return true;
    }

private:
    Engine& e_;
    bool ok_ = true;
};

} // namespace

void Engine::loadModelSettings() {
    if (CalcModel.empty()) return;
    SettingsReader in(*this);
    in.modelInt("gixCurrentWeightPerCubic-", CurrentWeightPerCubic, 53, 57);
    in.modelBool("gbIsPermExponentEnabled-", PermExponentEnabled);
    in.modelBool("gbIsDegreeFloat-", DegreeFloat);
    in.modelBool("gbIsRafterAscending-", RafterAscending);
    in.modelBool("gbIsRafterAlignmentDifferent-", RafterAlignmentDifferent);
    in.modelBool("gbIsRakeAscending-", RakeAscending);
    in.modelBool("gbIsArchStudInside-", ArchStudInside);
    in.modelBool("gbIsLinearMetricFloat-", LinearMetricFloat);
    in.modelBool("gbFixedFraction-", FixedFraction);
    in.modelInt("gixPermanentDenominatorAccuracy-", PermanentDenominatorAccuracy, 0, 5);
    for (const auto& [name, r] : kLoadOrder)
        in.storedRegister(name, r);
    in.read("AlwaysOnTop", AlwaysOnTop, parseBool);
    in.read("ViewTape", ViewTape, parseBool);
    for (int d = 1; d <= 3; ++d)
        in.modelInt("gaixPreferredDisplayUnit" + std::to_string(d) + "-", PreferredDisplayUnit[d],
                    0, kUnitCodes - 1);
}

} // namespace rafterline
