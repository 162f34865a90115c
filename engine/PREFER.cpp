// The calculator's own preference list: Conv, Store opens it, Store steps
// through the items, + and - change the item shown. Every change is saved at
// once for the current model.
#include "Engine.h"

#include <array>
#include <utility>

namespace rafterline {

namespace {

constexpr int kItems = 12;
constexpr int kUnitPlaces = 9;

// Unit choices of the preferred-unit items by dimension; -1 is no choice.
constexpr std::array<std::array<int, 10>, 4> kUnitChoices{{
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 8, 7, 10, 6, -1, -1, -1, -1, -1},
    {0, 2, 3, 6, -1, -1, -1, -1, -1, -1},
    {0, 3, 2, 6, -1, -1, -1, -1, -1, -1},
}};

// The yes/no items: label, setting, message words for false and true.
struct ToggleItem {
    int position;
    const char32_t* label;
    const char* setting;
    bool Engine::*variable;
    int offWord, onWord;
};

const ToggleItem kToggles[] = {
    {4, U"RAKE", "gbIsRakeAscending-", &Engine::RakeAscending, 133, 134},
    {5, U"AW  ", "gbIsArchStudInside-", &Engine::ArchStudInside, 143, 144},
    {6, U"JACK", "gbIsRafterAscending-", &Engine::RafterAscending, 133, 134},
    {7, U"IRJK", "gbIsRafterAlignmentDifferent-", &Engine::RafterAlignmentDifferent, 132, 136},
    {11, U"FRAC", "gbFixedFraction-", &Engine::FixedFraction, 145, 135},
};

bool changing(const Engine& e) {
    return e.LastKey == 10 || e.LastKey == 11;
}

} // namespace

void Engine::showAccuracy(int index, TextView label) {
    DisplayLabel = Text(label);
    ResultShown = true;
    setPlain(reg::X, Denominators[index]);
    operateXY(8);
    R[reg::X].unit = 10;
    R[reg::X].dim = 1;
    clearBits(ks::Normalize);
}

void Engine::enterPreferenceMode() {
    prefKey(true);
}
void Engine::preferenceNextItem() {
    prefKey(true);
}
void Engine::preferenceStep(int) {
    prefKey(false);
}

void Engine::prefKey(bool advance) {
    TwoDecimals = false;
    ConvSequence = false;
    clearBits(ks::Conv | ks::Rcl);
    if (advance) {
        LastKey = kPiKey; // the item shows its value without changing it
        PrefPosition = PrefMode ? (PrefPosition + 1) % kItems : 0;
    }
    PrefMode = true;
    clearRegister(reg::X);
    runPreferenceItem();
    endEntry();
    clearBits(ks::Fresh);
}

void Engine::runPreferenceItem() {
    switch (PrefPosition) {
    case 0: accuracyItem(); return;
    case 1:
    case 2: preferredUnitItem(PrefPosition + 1); return;
    case 3: headRoomItem(); return;
    case 8: exponentItem(); return;
    case 9: meterItem(); return;
    case 10: degreeItem(); return;
    default: break;
    }
    for (const auto& item : kToggles) {
        if (item.position != PrefPosition) continue;
        bool& value = this->*item.variable;
        if (changing(*this)) {
            value = !value;
            writeModelBool(item.setting, value);
        }
        DisplayLabel = item.label;
        raise(value ? item.onWord : item.offWord);
    }
}

void Engine::accuracyItem() {
    if (LastKey == 11) PermanentDenominatorAccuracy = (PermanentDenominatorAccuracy + 1) % 6;
    if (LastKey == 10) PermanentDenominatorAccuracy = (PermanentDenominatorAccuracy + 5) % 6;
    DenominatorAccuracy = PermanentDenominatorAccuracy;
    writeModelInt("gixPermanentDenominatorAccuracy-", PermanentDenominatorAccuracy);
    writeModelInt("gixDenominatorAccuracy-", DenominatorAccuracy);
    showAccuracy(PermanentDenominatorAccuracy, U"FRAC");
}

void Engine::preferredUnitItem(int d) {
    const auto& choices = kUnitChoices[d];
    int step = LastKey == 11 ? 1 : LastKey == 10 ? -1 : 0;
    if (step == 0) {
        PrefUnitIndex = 0;
        for (int i = 0; i < kUnitPlaces; ++i)
            if (choices[i] == PreferredDisplayUnit[d]) PrefUnitIndex = i;
    } else {
        do {
            PrefUnitIndex = (PrefUnitIndex + step + kUnitPlaces) % kUnitPlaces;
        } while (choices[PrefUnitIndex] == -1);
    }
    int unit = choices[PrefUnitIndex];
    PreferredDisplayUnit[d] = unit;
    writeModelInt("gaixPreferredDisplayUnit" + std::to_string(d) + "-", unit);
    DisplayLabel = d == 2 ? U"AREA" : U"VOL ";
    if (unit == 0) raise(131);
    R[reg::X].unit = static_cast<int16_t>(unit);
    R[reg::X].dim = static_cast<int16_t>(d);
}

void Engine::headRoomItem() {
    // The entry register holds the upper limit and the scratch register the
    // step, both as feet-inch lengths, so the engine's own add and subtract
    // work on them.
    for (auto [r, inches] : {std::pair{reg::Entry, 180.0}, std::pair{reg::HeadRoomScratch, 1.0}}) {
        setPlain(r, inches);
        R[r].unit = 8;
        R[r].dim = 1;
    }
    DisplayLabel = U"HDRM";
    ResultShown = true;
    if (!changing(*this)) return;
    operate(reg::HeadRoom, reg::HeadRoomScratch, LastKey == 11 ? op::Add : op::Sub);
    Register& x = R[reg::X];
    if (x.value < 0)
        x.value = R[reg::Entry].value;
    else if (x.value > R[reg::Entry].value)
        x.value = 0;
    // X keeps the new head room: a key that leaves the mode works on it.
    copyRegister(reg::X, reg::HeadRoom);
    saveStoredRegister("HDRM", reg::HeadRoom);
}

void Engine::exponentItem() {
    if (changing(*this)) {
        PermExponentEnabled = !PermExponentEnabled;
        ExponentEnabled = PermExponentEnabled;
        writeModelBool("gbIsPermExponentEnabled-", PermExponentEnabled);
        writeModelBool("gbIsExponentEnabled-", ExponentEnabled);
    }
    DisplayLabel = U"EXP ";
    raise(PermExponentEnabled ? 129 : 130);
}

void Engine::meterItem() {
    if (changing(*this)) {
        LinearMetricFloat = !LinearMetricFloat;
        writeModelBool("gbIsLinearMetricFloat-", LinearMetricFloat);
    }
    DisplayLabel = U"METR";
    if (LinearMetricFloat) {
        DisplayFlags[13] = true;
        raise(137);
    }
    R[reg::X].unit = 6;
    R[reg::X].dim = 1;
}

void Engine::degreeItem() {
    if (changing(*this)) {
        DegreeFloat = !DegreeFloat;
        writeModelBool("gbIsDegreeFloat-", DegreeFloat);
    }
    setDegrees(reg::X);
    DisplayLabel = U"DEG ";
    if (DegreeFloat) raise(137);
}

} // namespace rafterline
