// Clearing at its several depths, each a superset of the one before: clear
// entry, all clear, the power-on clear, clear-all, and the model set-up.
#include "Engine.h"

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
    {"OC", reg::StudSpacing, 16, 10, 1},   {"R-HT", reg::RiserHeight, 7.5, 10, 1},
    {"T-WD", reg::TreadWidth, 10, 10, 1},  {"FLOR", reg::Floor, 10, 10, 1},
    {"F-AR", reg::FootingArea, 264, 1, 2}, {"B-AR", reg::BlockArea, 128, 1, 2},
    {"WTVol", reg::WtVol, 1.5, 53, 1},     {"SPRG", reg::Spring, 45, 58, 0},
    {"B-LN", reg::BlockLength, 16, 10, 1},
};

const char* const kAnnunciators[17] = {"STORED", "^",  "kG", "L", "B", "Ton", "Per", "CU",  "SQ",
                                       "FEET",   "YD", "k",  "C", "M", "M",   "",    "INCH"};

} // namespace

void Engine::clearEntry() {
    DenominatorAccuracy = PermanentDenominatorAccuracy;
    ExponentEnabled = PermExponentEnabled;
    writeModelBool("gbIsExponentEnabled-", ExponentEnabled);
    writeModelInt("gixDenominatorAccuracy-", DenominatorAccuracy);
    ConvSequence = false;
    if (!EntryActive) {
        LastOperator = op::None;
        if (R[topCell()].op == op::Equals) {
            clearRegister(reg::LastFirst);
            clearRegister(reg::LastSecond);
            clearChain();
        }
    }
    startEntry();
    clearBits(ks::Fresh);
}

void Engine::allClear() {
    DecimalFeetInch = false;
    LastOperator = op::None;
    DenominatorAccuracy = PermanentDenominatorAccuracy;
    NormalizeUnits = false;
    Show64ths = false;
    clearTape();
    clearRegister(reg::LastFirst);
    clearRegister(reg::LastSecond);
    solverClear(0);
    clearEntry();
    clearChain();
}

void Engine::solverClear(int level) {
    for (int r : {30, 11, 9, 10, 27, 28, 16, 23, 32})
        clearRegister(r);
    MetricPitch = false;
    RoomUnit = -1;
    TriangleKnowns = 0;
    ArcKnowns = 0;
    ArcMode = false;
    clearRegister(12);
    clearRegister(8);
    if (level != 2) return;
    clearRegister(8);
    clearRegister(29);
    PitchForm = 1;
    IrregularPitchForm = 1;
    resetConstants();
}

void Engine::resetConstants() {
    for (const auto& c : kConstants) {
        Register& r = R[c.reg];
        r = Register{};
        r.op = op::None;
        r.value = c.value;
        r.unit = c.unit;
        r.dim = c.dim;
        saveStoredRegister(c.name, c.reg);
    }
    CurrentWeightPerCubic = 53;
    saveStoredRegister("WTVol", reg::WtVol);
    writeModelInt("gixCurrentWeightPerCubic-", CurrentWeightPerCubic);
}

void Engine::powerOnClear() {
    LastKey = kNoKey;
    RepeatCount = 0;
    solverClear(1);
    KeyState = 0;
    allClear();
}

void Engine::onCKey() {
    if (PowerOn) {
        if (RepeatCount > 0)
            allClear();
        else
            clearEntry();
    } else {
        powerOnClear();
        PowerOn = true;
    }
    if (RepeatCount == 0 && !op::arithmetic(R[topCell()].op)) addTapeRow(U"17", U"", U"", U"", U"");
}

void Engine::powerOff() {
    TapeReview = false;
    PowerOn = false;
    if (ports.indicators) {
        ports.indicators->showMemory(false);
        ports.indicators->showWarning(false);
    }
    WarningShown = false;
}

void Engine::offKey() {
    saveStoredRegister("eMem1", 0, 0, 0);
    saveStoredRegister("eMemoryCount", 0, 0, 0);
    clearRegister(reg::Memory);
    clearRegister(reg::MemoryCount);
    powerOff();
}

void Engine::clearAllRegisters(int level) {
    (void)level;
    TapeReview = false;
    VersionArmed = true;
    VersionSequence = false;
    clearRegister(reg::X);
    for (int r = 54; r >= 0; --r)
        R[r] = R[reg::X];
    saveStoredRegister("M1", reg::M1);
    saveStoredRegister("M2", reg::M2);
    saveStoredRegister("M3", reg::M3);
    LastFunctionCode = 0;
    solverClear(2);
    powerOnClear();
}

void Engine::showMessageHold(TextView label, TextView main) {
    for (int i = 0; i < 4; ++i)
        setDisplayLabel(i, Text());
    setDisplayLabel(1, Text(main));
    setDisplayLabel(0, Text(label));
    if (chkCalcJumper[jp::OneSecondDisplay] && ports.waits) ports.waits->wait(1000);
}

void Engine::clearAllKey() {
    clearAllRegisters(0);
    showMessageHold(U"ALL", U" CLEArEd");
    saveStoredRegister("eMem1", 0, 0, 0);
    saveStoredRegister("eMemoryCount", 0, 0, 0);
    clearRegister(reg::Memory);
    clearRegister(reg::MemoryCount);
}

void Engine::preferenceDefaults(int level) {
    bool save = level == 0;
    PrefMode = false;
    TwoDecimals = false;
    DecimalPlaces = -1;
    PermExponentEnabled = false;
    DegreeFloat = false;
    if (save) writeModelBool("gbIsPermExponentEnabled-", PermExponentEnabled);
    ExponentEnabled = PermExponentEnabled;
    writeModelBool("gbIsExponentEnabled-", ExponentEnabled);
    if (save) writeModelBool("gbIsDegreeFloat-", DegreeFloat);
    RafterAscending = RafterAlignmentDifferent = RakeAscending = ArchStudInside = false;
    if (save) {
        for (int d = 1; d <= 3; ++d) {
            PreferredDisplayUnit[d] = 0; // the first choice of every list is standard
            writeModelInt("gaixPreferredDisplayUnit" + std::to_string(d) + "-", 0);
        }
    }
    LinearMetricFloat = false;
    if (save) {
        writeModelBool("gbIsLinearMetricFloat-", LinearMetricFloat);
        writeModelBool("gbIsRafterAlignmentDifferent-", RafterAlignmentDifferent);
        writeModelBool("gbIsRafterAscending-", RafterAscending);
        writeModelBool("gbIsArchStudInside-", ArchStudInside);
        writeModelBool("gbIsRakeAscending-", RakeAscending);
    }
    FixedFraction = false;
    if (save) writeModelBool("gbFixedFraction-", FixedFraction);
    PermanentDenominatorAccuracy = 3;
    DenominatorAccuracy = 3;
    setPlain(reg::X, 80);
    R[reg::X].unit = 8;
    R[reg::X].dim = 1;
    copyRegister(reg::X, reg::HeadRoom);
    if (save) {
        writeModelInt("gixDenominatorAccuracy-", DenominatorAccuracy);
        writeModelInt("gixPermanentDenominatorAccuracy-", PermanentDenominatorAccuracy);
        saveStoredRegister("HDRM", reg::HeadRoom);
    }
    ChainMode = true;
    if (save) writeModelBool("gbIsDegreeFloat-", DegreeFloat);
}

void Engine::modelSetUp(int level) {
    jumpersToModel();
    if (ports.host) ports.host->relabelKeys();
    for (int i = 0; i < 17; ++i)
        AnnunciatorTexts[i] = fromAscii(kAnnunciators[i]);
    if (level == 1) {
        preferenceDefaults(1);
        loadModelSettings();
    } else {
        clearAllRegisters(0);
        preferenceDefaults(0);
    }
}

} // namespace rafterline
