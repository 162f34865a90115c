// The stored settings the engine reads and writes: preferences, memories and
// stored constants per model. The keys, types and first-run values are the
// settings schema's.
#include "SETTINGS.h"

namespace rafterline {

namespace {

// The stored registers in the order they are read back.
constexpr Setting kRegisterLoadOrder[] = {
    Setting::TreadWidth, Setting::Memory,      Setting::MemoryCount, Setting::FloorThickness,
    Setting::HeadRoom,   Setting::RiserHeight, Setting::StudSpacing, Setting::FootingArea,
    Setting::BlockArea,  Setting::BlockLength, Setting::SpringAngle, Setting::WeightPerVolume,
    Setting::M1,         Setting::M2,          Setting::M3,
};

void loadRegister(Machine& m, const StoredSettings& in, Setting s) {
    const StoredRegister r = in.readRegister(s);
    Register& stored = m.R[settingRow(s).cell];
    stored.value = r.value;
    stored.unit = static_cast<int16_t>(r.unit);
    stored.dim = static_cast<int16_t>(r.dim);
    // A stored value is a value only: it brings no pending operator into
    // the chain it is later combined with.
    stored.op = op::None;
}

} // namespace

StoredSettings storedSettings(const Machine& m) {
    return StoredSettings(m.ports.settings, m.board.CalcModel);
}

void saveStoredRegister(Machine& m, Setting s) {
    const Register& r = m.R[settingRow(s).cell];
    saveStoredRegister(m, s, {r.value, r.unit, r.dim});
}

void saveStoredRegister(Machine& m, Setting s, const StoredRegister& r) {
    storedSettings(m).writeRegister(s, r);
}

void writeModelDefaults(Machine& m, const std::string& model) {
    if (model.empty()) return;
    const StoredSettings out(m.ports.settings, model);
    for (const SettingRow& row : settingRows())
        if (writtenAtFirstRun(row)) out.writeFirstRun(row.id);
}

// Each value is read on its own: one that is missing, foreign or out of its
// range reads as its first-run value, and the loading goes on. Loading
// writes nothing, so a file is not rewritten just because it was read.
void loadModelSettings(Machine& m) {
    if (m.board.CalcModel.empty()) return;
    const StoredSettings in = storedSettings(m);
    Preferences& p = m.prefs;
    p.CurrentWeightPerCubic = in.readInt(Setting::CurrentWeightPerCubic);
    p.PermExponentEnabled = in.readBool(Setting::PermExponentEnabled);
    p.DegreeFloat = in.readBool(Setting::DegreeFloat);
    p.RafterAscending = in.readBool(Setting::RafterAscending);
    p.RafterAlignmentDifferent = in.readBool(Setting::RafterAlignmentDifferent);
    p.RakeAscending = in.readBool(Setting::RakeAscending);
    p.ArchStudInside = in.readBool(Setting::ArchStudInside);
    p.LinearMetricFloat = in.readBool(Setting::LinearMetricFloat);
    p.FixedFraction = in.readBool(Setting::FixedFraction);
    p.PermanentDenominatorAccuracy = in.readInt(Setting::PermanentDenominatorAccuracy);
    for (Setting s : kRegisterLoadOrder)
        loadRegister(m, in, s);
    m.window.AlwaysOnTop = in.readBool(Setting::AlwaysOnTop);
    m.window.ViewTape = in.readBool(Setting::ViewTape);
    for (int d = dim::Linear; d <= dim::Volume; ++d)
        p.PreferredDisplayUnit[d] = in.readInt(preferredUnitSetting(d));
}

} // namespace rafterline
