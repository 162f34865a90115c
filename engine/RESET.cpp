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

struct ConstantDefault {
    const char* name;
    int reg;
    double value;
    int16_t unit;
    int16_t dim;
};

// Written by the full reset in this order; the head room belongs to the
// preference defaults.
const ConstantDefault kConstants[] = {
    {"OC", reg::StudSpacing, 16, unit::InchFraction, dim::Linear},
    {"R-HT", reg::RiserHeight, 7.5, unit::InchFraction, dim::Linear},
    {"T-WD", reg::TreadWidth, 10, unit::InchFraction, dim::Linear},
    {"FLOR", reg::Floor, 10, unit::InchFraction, dim::Linear},
    {"F-AR", reg::FootingArea, 264, unit::Inch, dim::Area},
    {"B-AR", reg::BlockArea, 128, unit::Inch, dim::Area},
    {"WTVol", reg::WtVol, 1.5, unit::Ton, dim::Linear},
    {"SPRG", reg::Spring, 45, unit::Degree, dim::Plain},
    {"B-LN", reg::BlockLength, 16, unit::InchFraction, dim::Linear},
};

const char* const kAnnunciators[df::LastAnnunciator + 1] = {
    "STORED", "^",  "kG", "L", "B", "Ton", "Per", "CU",  "SQ",
    "FEET",   "YD", "k",  "C", "M", "M",   "",    "INCH"};

} // namespace

void clearEntry(Machine& m) {
    m.prefs.DenominatorAccuracy = m.prefs.PermanentDenominatorAccuracy;
    m.prefs.ExponentEnabled = m.prefs.PermExponentEnabled;
    writeModelBool(m, "gbIsExponentEnabled-", m.prefs.ExponentEnabled);
    writeModelInt(m, "gixDenominatorAccuracy-", m.prefs.DenominatorAccuracy);
    m.key.ConvSequence = false;
    if (!m.number.EntryActive) {
        m.chain.LastOperator = op::None;
        if (m.R[topCell(m)].op == op::Equals) {
            clearRegister(m, reg::LastFirst);
            clearRegister(m, reg::LastSecond);
            clearChain(m);
        }
    }
    startEntry(m);
    clearBits(m, ks::Fresh);
}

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
    for (int r : {30, 11, 9, 10, 27, 28, 16, 23, 32})
        clearRegister(m, r);
    m.estimators.RoomUnit = -1;
    m.solver.MetricPitch = false;
    emptyKnowns(m.solver.TriangleKnowns);
    emptyKnowns(m.solver.ArcKnowns);
    m.solver.ArcMode = false;
    clearRegister(m, reg::IrregularPitch);
    clearRegister(m, reg::Pitch);
    // A stored pitch survives the clear and is still known to the triangle.
    if (m.R[reg::LastPitch].value != 0) {
        copyRegister(m, reg::LastPitch, reg::Pitch);
        m.R[reg::Pitch].op = op::None;
        noteKnown(m.solver.TriangleKnowns, reg::Pitch);
    }
    if (level != 2) return;
    clearRegister(m, reg::Pitch);
    clearRegister(m, 29);
    emptyKnowns(m.solver.TriangleKnowns);
    m.solver.PitchForm = pitchform::Degrees;
    m.solver.IrregularPitchForm = pitchform::Degrees;
    resetConstants(m);
}

void resetConstants(Machine& m) {
    m.estimators.DrywallSize = 0;
    for (const auto& c : kConstants) {
        Register& r = m.R[c.reg];
        r = Register{};
        r.op = op::None;
        r.value = c.value;
        r.unit = c.unit;
        r.dim = c.dim;
        saveStoredRegister(m, c.name, c.reg);
    }
    m.prefs.CurrentWeightPerCubic = unit::Ton;
    saveStoredRegister(m, "WTVol", reg::WtVol);
    writeModelInt(m, "gixCurrentWeightPerCubic-", m.prefs.CurrentWeightPerCubic);
}

void powerOnClear(Machine& m) {
    m.key.LastKey = kNoKey;
    m.key.RepeatCount = 0;
    solverClear(m, 1);
    m.key.KeyState = 0;
    allClear(m);
}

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
    if (m.key.RepeatCount == 0 && !op::arithmetic(m.R[topCell(m)].op))
        addTapeRow(m, tapekind::Clear, U"", U"", U"", U"");
}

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

void clearAllRegisters(Machine& m, int level) {
    (void)level;
    m.tape.TapeReview = false;
    m.key.VersionArmed = true;
    m.key.VersionSequence = false;
    clearRegister(m, reg::X);
    // The entry register and the head room above it survive.
    for (int r = reg::Entry - 1; r >= 0; --r)
        m.R[r] = m.R[reg::X];
    saveStoredRegister(m, "M1", reg::M1);
    saveStoredRegister(m, "M2", reg::M2);
    saveStoredRegister(m, "M3", reg::M3);
    m.key.LastFunctionCode = 0;
    solverClear(m, 2);
    powerOnClear(m);
}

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

void preferenceDefaults(Machine& m, int level) {
    bool save = level == 0;
    m.prefs.PrefMode = false;
    m.display.TwoDecimals = false;
    m.prefs.PermExponentEnabled = false;
    m.prefs.DegreeFloat = false;
    if (save) writeModelBool(m, "gbIsPermExponentEnabled-", m.prefs.PermExponentEnabled);
    m.prefs.ExponentEnabled = m.prefs.PermExponentEnabled;
    writeModelBool(m, "gbIsExponentEnabled-", m.prefs.ExponentEnabled);
    if (save) writeModelBool(m, "gbIsDegreeFloat-", m.prefs.DegreeFloat);
    m.prefs.RafterAscending = m.prefs.RafterAlignmentDifferent = m.prefs.RakeAscending =
        m.prefs.ArchStudInside = false;
    if (save) {
        for (int d = dim::Linear; d <= dim::Volume; ++d) {
            // the first choice of every list is standard
            m.prefs.PreferredDisplayUnit[d] = unit::None;
            writeModelInt(m, "gaixPreferredDisplayUnit" + std::to_string(d) + "-", unit::None);
        }
    }
    m.prefs.LinearMetricFloat = false;
    if (save) {
        writeModelBool(m, "gbIsLinearMetricFloat-", m.prefs.LinearMetricFloat);
        writeModelBool(m, "gbIsRafterAlignmentDifferent-", m.prefs.RafterAlignmentDifferent);
        writeModelBool(m, "gbIsRafterAscending-", m.prefs.RafterAscending);
        writeModelBool(m, "gbIsArchStudInside-", m.prefs.ArchStudInside);
        writeModelBool(m, "gbIsRakeAscending-", m.prefs.RakeAscending);
    }
    m.prefs.FixedFraction = false;
    if (save) writeModelBool(m, "gbFixedFraction-", m.prefs.FixedFraction);
    m.prefs.PermanentDenominatorAccuracy = 3;
    m.prefs.DenominatorAccuracy = 3;
    setPlain(m, reg::X, 80);
    m.R[reg::X].unit = unit::FeetInch;
    m.R[reg::X].dim = dim::Linear;
    copyRegister(m, reg::X, reg::HeadRoom);
    if (save) {
        writeModelInt(m, "gixDenominatorAccuracy-", m.prefs.DenominatorAccuracy);
        writeModelInt(m, "gixPermanentDenominatorAccuracy-", m.prefs.PermanentDenominatorAccuracy);
        saveStoredRegister(m, "HDRM", reg::HeadRoom);
    }
    m.chain.ChainMode = true;
    if (save) writeModelBool(m, "gbIsDegreeFloat-", m.prefs.DegreeFloat);
}

void modelSetUp(Machine& m, int level) {
    jumpersToModel(m);
    if (m.ports.host) m.ports.host->relabelKeys();
    for (int i = 0; i <= df::LastAnnunciator; ++i)
        m.display.AnnunciatorTexts[i] = fromAscii(kAnnunciators[i]);
    if (level == 1) {
        preferenceDefaults(m, 1);
        loadModelSettings(m);
    } else {
        clearAllRegisters(m, 0);
        preferenceDefaults(m, 0);
    }
}

} // namespace rafterline
