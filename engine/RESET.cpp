// Clearing at its several depths, each a superset of the one before: clear
// entry, all clear, the power-on clear, clear-all, and the model set-up.
#include "RESET.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "MEMORY.h"
#include "NUMBER.h"
#include "OVERHEAD.h"
#include "SETTINGS.h"
#include "SOLVE.h"
#include "TapeCode.h"
#include "chain.h"

namespace rafterline {

namespace {

// Back to their first-run values in this order by the full reset; the head
// room belongs to the preference defaults.
constexpr Setting kConstants[] = {
    Setting::StudSpacing,     Setting::RiserHeight, Setting::TreadWidth,
    Setting::FloorThickness,  Setting::FootingArea, Setting::BlockArea,
    Setting::WeightPerVolume, Setting::SpringAngle, Setting::BlockLength,
};

// Words of each annunciator, indexed by its number and copied into the display's texts by
// modelSetUp; the static_assert below ties their combined length to df::AnnunciatorColumns, so
// lengthening or shortening a word must be matched there.
constexpr std::string_view kAnnunciators[df::LastAnnunciator + 1] = {
    "STORED", "^",  "kG", "L", "B", "Ton", "Per", "CU",  "SQ",
    "FEET",   "YD", "k",  "C", "M", "M",   "",    "INCH"};

// The window places the words by their columns in a full line.
constexpr int annunciatorLineWidth() {
    // Starts at 1 for the memory column; for example, with words totalling 30 characters the line
    // is 31 columns wide.
    int width = 1; // the memory place
    for (std::string_view text : kAnnunciators)
        width += int(text.size());
    return width;
}
static_assert(annunciatorLineWidth() == df::AnnunciatorColumns);

} // namespace

void clearEntry(Machine& m) {
    // A clear ends a fraction accuracy or exponent setting made for one
    // entry. Every clear comes here: they are stored only when that changes
    // them, or when they were never stored for this model.
    const bool changed = m.prefs.DenominatorAccuracy != m.prefs.PermanentDenominatorAccuracy ||
                         m.prefs.ExponentEnabled != m.prefs.PermExponentEnabled ||
                         m.prefs.EntrySettingsStoredFor != m.board.CalcModel;
    m.prefs.DenominatorAccuracy = m.prefs.PermanentDenominatorAccuracy;
    m.prefs.ExponentEnabled = m.prefs.PermExponentEnabled;
    if (changed) {
        m.prefs.EntrySettingsStoredFor = m.board.CalcModel;
        const StoredSettings out = storedSettings(m);
        out.writeBool(Setting::ExponentEnabled, m.prefs.ExponentEnabled);
        out.writeInt(Setting::DenominatorAccuracy, m.prefs.DenominatorAccuracy);
    }
    m.key.ConvSequence = false;
    // Only when no number is being keyed: a finished Equals result in the top cell also drops the
    // saved operands and the chain.
    if (!m.number.EntryActive) {
        m.chain.LastOperator = op::None;
        if (m.R[topCell(m)].op == op::Equals) {
            clearRegister(m, reg::LastFirst);
            clearRegister(m, reg::LastSecond);
            clearChain(m);
        }
    }
    // Runs on every path, so each clear ends with a fresh entry and the Fresh bit off.
    startEntry(m);
    clearBits(m, ks::Fresh);
}

// A superset of clearEntry: display modes, tape, saved operands and the solver (level 0) are reset
// first, then clearEntry runs, then the chain is cleared.
void allClear(Machine& m) {
    m.display.DecimalFeetInch = false;
    m.chain.LastOperator = op::None;
    m.prefs.DenominatorAccuracy = m.prefs.PermanentDenominatorAccuracy;
    m.chain.NormalizeUnits = false;
    m.display.Show64ths = false;
    clearTape(m);
    clearRegister(m, reg::LastFirst);
    clearRegister(m, reg::LastSecond);
    solverClear(m, 0);
    clearEntry(m);
    clearChain(m);
}

void solverClear(Machine& m, int level) {
    // These numbered cells are cleared along with the named registers below at every level.
    for (int r : {30, 11, 9, 10, 27, 28, 16, 23, 32})
        clearRegister(m, r);
    // -1 means no room unit.
    m.estimators.RoomUnit = -1;
    m.solver.MetricPitch = false;
    emptyKnowns(m.solver.TriangleKnowns);
    emptyKnowns(m.solver.ArcKnowns);
    m.solver.ArcMode = false;
    // The lists' and the arc's sequence flags go with the values they stepped
    // through, so that nothing of a cleared sequence is left to continue.
    m.roof.JackListDone = m.roof.RakeListDone = false;
    m.arcs.ArchListActive = m.arcs.MajorArc = false;
    clearRegister(m, reg::IrregularPitch);
    clearRegister(m, reg::Pitch);
    // A stored pitch survives the clear and is still known to the triangle.
    if (m.R[reg::LastPitch].value != 0) {
        copyRegister(m, reg::LastPitch, reg::Pitch);
        m.R[reg::Pitch].op = op::None;
        noteKnown(m.solver.TriangleKnowns, reg::Pitch);
    }
    // Only level 2 goes further: it drops the pitch just restored, empties the triangle's knowns
    // again, returns both pitch forms to degrees and resets the constants.
    if (level != 2) return;
    clearRegister(m, reg::Pitch);
    clearRegister(m, 29);
    emptyKnowns(m.solver.TriangleKnowns);
    m.solver.PitchForm = pitchform::Degrees;
    m.solver.IrregularPitchForm = pitchform::Degrees;
    resetConstants(m);
}

// Each constant in kConstants gets its first-run value, unit and dimension and is saved; the
// weight register is saved once more after the current weight-per-cubic choice returns to its
// first-run value.
void resetConstants(Machine& m) {
    m.estimators.DrywallSize = 0;
    for (Setting constant : kConstants) {
        const StoredRegister first = firstRunRegister(constant);
        Register& r = m.R[settingRow(constant).cell];
        // Clears every field first, so none of the old register survives into the reset one.
        r = Register{};
        r.op = op::None;
        r.value = first.value;
        r.unit = static_cast<int16_t>(first.unit);
        r.dim = static_cast<int16_t>(first.dim);
        saveStoredRegister(m, constant);
    }
    m.prefs.CurrentWeightPerCubic = firstRunInt(Setting::CurrentWeightPerCubic);
    saveStoredRegister(m, Setting::WeightPerVolume);
    storedSettings(m).writeInt(Setting::CurrentWeightPerCubic, m.prefs.CurrentWeightPerCubic);
}

// Uses solverClear level 1, which keeps a stored pitch; allClear then runs solverClear again at
// level 0.
void powerOnClear(Machine& m) {
    m.key.LastKey = kNoKey;
    m.key.RepeatCount = 0;
    solverClear(m, 1);
    m.key.KeyState = 0;
    allClear(m);
}

// While on, a repeated press does an all clear and a first press clears the entry; while off, the
// press does the power-on clear and turns the machine on.
void onCKey(Machine& m) {
    if (m.key.PowerOn) {
        if (m.key.RepeatCount > 0)
            allClear(m);
        else
            clearEntry(m);
    } else {
        powerOnClear(m);
        m.key.PowerOn = true;
    }
    // A tape row is added only on a first press and only when the top cell does not hold an
    // arithmetic operator.
    if (m.key.RepeatCount == 0 && !op::arithmetic(m.R[topCell(m)].op))
        addTapeRow(m, tapekind::Clear, U"", U"", U"", U"");
}

// Registers are left as they are; only the review mode, the power flag and the warning and memory
// indicators are turned off, and the indicators only if that port exists.
void powerOff(Machine& m) {
    m.tape.TapeReview = false;
    m.key.PowerOn = false;
    if (m.ports.indicators) {
        m.ports.indicators->showMemory(false);
        m.ports.indicators->showWarning(false);
    }
    m.display.WarningShown = false;
}

void offKey(Machine& m) {
    clearMemory(m);
    powerOff(m);
}

// The level argument is ignored. The order matters: registers are wiped first, then the solver at
// level 2, then the power-on clear.
void clearAllRegisters(Machine& m, int level) {
    (void)level;
    m.tape.TapeReview = false;
    m.key.VersionArmed = true;
    m.key.VersionSequence = false;
    clearRegister(m, reg::X);
    // The entry register and the head room above it survive.
    for (int r = reg::Entry - 1; r >= 0; --r)
        m.R[r] = m.R[reg::X];
    // The three numbered memories are written to storage here.
    for (int n = 1; n <= 3; ++n)
        saveStoredRegister(m, numberedMemorySetting(n));
    m.key.LastFunctionCode = 0;
    solverClear(m, 2);
    powerOnClear(m);
}

// Labels 0 to 3 are blanked before the two texts are set; the one-second hold happens only when
// the jumper is set and a wait port exists.
void showMessageHold(Machine& m, TextView label, TextView main) {
    for (int i = 0; i < 4; ++i)
        setDisplayLabel(m, i, Text());
    setDisplayLabel(m, 1, Text(main));
    setDisplayLabel(m, 0, Text(label));
    if (m.board.chkCalcJumper[jp::OneSecondDisplay] && m.ports.waits)
        m.ports.waits->holdDisplay(1000);
}

void clearAllKey(Machine& m) {
    clearAllRegisters(m, 0);
    showMessageHold(m, U"ALL", U" CLEArEd");
    clearMemory(m);
}

// The reset values of the preferences are their first-run values.
void preferenceDefaults(Machine& m, int level) {
    // Level 0 writes the defaults to storage; other levels set them in memory only, except for
    // ExponentEnabled, which is always written.
    const bool save = level == 0;
    const StoredSettings out = storedSettings(m);
    Preferences& p = m.prefs;
    p.PrefMode = false;
    m.display.TwoDecimals = false;
    p.PermExponentEnabled = firstRunBool(Setting::PermExponentEnabled);
    p.DegreeFloat = firstRunBool(Setting::DegreeFloat);
    if (save) out.writeBool(Setting::PermExponentEnabled, p.PermExponentEnabled);
    p.ExponentEnabled = p.PermExponentEnabled;
    out.writeBool(Setting::ExponentEnabled, p.ExponentEnabled);
    if (save) out.writeBool(Setting::DegreeFloat, p.DegreeFloat);
    p.RafterAscending = firstRunBool(Setting::RafterAscending);
    p.RafterAlignmentDifferent = firstRunBool(Setting::RafterAlignmentDifferent);
    p.RakeAscending = firstRunBool(Setting::RakeAscending);
    p.ArchStudInside = firstRunBool(Setting::ArchStudInside);
    if (save) {
        // Covers each dimension from Linear to Volume inclusive, and only when saving, so level 1
        // leaves the preferred units unchanged.
        for (int d = dim::Linear; d <= dim::Volume; ++d) {
            // the first choice of every list is standard
            p.PreferredDisplayUnit[d] = firstRunInt(preferredUnitSetting(d));
            out.writeInt(preferredUnitSetting(d), p.PreferredDisplayUnit[d]);
        }
    }
    p.LinearMetricFloat = firstRunBool(Setting::LinearMetricFloat);
    if (save) {
        out.writeBool(Setting::LinearMetricFloat, p.LinearMetricFloat);
        out.writeBool(Setting::RafterAlignmentDifferent, p.RafterAlignmentDifferent);
        out.writeBool(Setting::RafterAscending, p.RafterAscending);
        out.writeBool(Setting::ArchStudInside, p.ArchStudInside);
        out.writeBool(Setting::RakeAscending, p.RakeAscending);
    }
    p.FixedFraction = firstRunBool(Setting::FixedFraction);
    if (save) out.writeBool(Setting::FixedFraction, p.FixedFraction);
    p.PermanentDenominatorAccuracy = firstRunInt(Setting::PermanentDenominatorAccuracy);
    p.DenominatorAccuracy = p.PermanentDenominatorAccuracy;
    // The head room passes through X, which is left holding it after the copy into HeadRoom.
    const StoredRegister headRoom = firstRunRegister(Setting::HeadRoom);
    setPlain(m, reg::X, headRoom.value);
    m.R[reg::X].unit = static_cast<int16_t>(headRoom.unit);
    m.R[reg::X].dim = static_cast<int16_t>(headRoom.dim);
    copyRegister(m, reg::X, reg::HeadRoom);
    if (save) {
        out.writeInt(Setting::DenominatorAccuracy, p.DenominatorAccuracy);
        out.writeInt(Setting::PermanentDenominatorAccuracy, p.PermanentDenominatorAccuracy);
        saveStoredRegister(m, Setting::HeadRoom);
    }
    m.chain.ChainMode = true;
    if (save) out.writeBool(Setting::DegreeFloat, p.DegreeFloat);
}

// Level 1 resets preferences without saving them and then loads the model's stored settings; any
// other level clears all registers and writes the defaults. The shown annunciators are marked
// unknown in both cases.
void modelSetUp(Machine& m, int level) {
    jumpersToModel(m);
    if (m.ports.host) m.ports.host->relabelKeys();
    for (int i = 0; i <= df::LastAnnunciator; ++i)
        m.display.AnnunciatorTexts[i] = fromAscii(kAnnunciators[i]);
    m.display.AnnunciatorsShown = Display::kUnknownAnnunciators;
    if (level == 1) {
        preferenceDefaults(m, 1);
        loadModelSettings(m);
    } else {
        clearAllRegisters(m, 0);
        preferenceDefaults(m, 0);
    }
}

} // namespace rafterline
