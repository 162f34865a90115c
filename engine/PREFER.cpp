// The calculator's own preference list: Conv, Store opens it, Store steps
// through the items, + and - change the item shown. Every change is saved at
// once for the current model.
#include "PREFER.h"

#include "CGLOBAL.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "SETTINGS.h"

#include <array>
#include <utility>

namespace rafterline {

namespace {

// Positions 0 to 11; prefKey wraps the position modulo this, so the item after 11 (FRAC) is the
// accuracy item at 0.
constexpr int kItems = 12;
// Only the first nine entries of each ten-entry row of kUnitChoices are searched and stepped
// through.
constexpr int kUnitPlaces = 9;

// Unit choices of the preferred-unit items by dimension; -1 is no choice.
constexpr std::array<std::array<int, 10>, 4> kUnitChoices{{
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {unit::None, unit::FeetInch, unit::DecimalFeet, unit::InchFraction, unit::Meter, -1, -1, -1, -1,
     -1},
    {unit::None, unit::Feet, unit::Yard, unit::Meter, -1, -1, -1, -1, -1, -1},
    {unit::None, unit::Yard, unit::Feet, unit::Meter, -1, -1, -1, -1, -1, -1},
}};

// The yes/no items: label, setting, message words for false and true.
struct ToggleItem {
    // The PrefPosition that selects this toggle; runPreferenceItem's switch leaves positions 4 to
    // 7 and 11 to this table.
    int position;
    const char32_t* label;
    Setting setting;
    // Pointer to the Preferences member the toggle flips, reached through m.prefs.
    bool Preferences::*variable;
    int offWord, onWord;
};

const ToggleItem kToggles[] = {
    {4, U"RAKE", Setting::RakeAscending, &Preferences::RakeAscending, err::Descend, err::Ascend},
    {5, U"AW  ", Setting::ArchStudInside, &Preferences::ArchStudInside, err::Outside, err::Inside},
    {6, U"JACK", Setting::RafterAscending, &Preferences::RafterAscending, err::Descend,
     err::Ascend},
    {7, U"IRJK", Setting::RafterAlignmentDifferent, &Preferences::RafterAlignmentDifferent,
     err::OnCentre, err::JackToJack},
    {11, U"FRAC", Setting::FixedFraction, &Preferences::FixedFraction, err::StandardStair,
     err::Constant},
};

// True only when the last key was + or -; on advancing, prefKey sets LastKey to kPiKey, so an item
// just reached shows its value without changing it.
bool changing(const Machine& e) {
    return e.key.LastKey == Key::Minus || e.key.LastKey == Key::Plus;
}

} // namespace

// Sets X to 1 over the chosen denominator by the reciprocal operation, so the twelve-digit
// rounding applies, then marks it as an inch-fraction length so the accuracy shows as a fraction
// of an inch, e.g. a denominator d shows as 1/d inch.
void showAccuracy(Machine& m, int index, TextView label) {
    m.key.DisplayLabel = Text(label);
    m.key.ResultShown = true;
    setPlain(m, reg::X, Denominators[index]);
    operateXY(m, opcode::Reciprocal);
    m.R[reg::X].unit = unit::InchFraction;
    m.R[reg::X].dim = dim::Linear;
    clearBits(m, ks::Normalize);
}

// Opening the mode lands on item 0, because prefKey resets the position whenever PrefMode was not
// yet set.
void enterPreferenceMode(Machine& m) {
    prefKey(m, true);
}
void preferenceNextItem(Machine& m) {
    prefKey(m, true);
}
void preferenceStep(Machine& m, int) {
    prefKey(m, false);
}

// The new position is worked out from the old PrefMode before PrefMode is set. X is cleared first
// so that each item starts from a zero X and sets its own unit and dimension.
void prefKey(Machine& m, bool advance) {
    m.display.TwoDecimals = false;
    m.key.ConvSequence = false;
    clearBits(m, ks::Conv | ks::Rcl);
    if (advance) {
        m.key.LastKey = kPiKey; // the item shows its value without changing it
        // Example: in the mode at item 11, (11 + 1) % 12 gives 0; outside the mode the position is
        // always 0.
        m.prefs.PrefPosition = m.prefs.PrefMode ? (m.prefs.PrefPosition + 1) % kItems : 0;
    }
    m.prefs.PrefMode = true;
    clearRegister(m, reg::X);
    runPreferenceItem(m);
    endEntry(m);
    clearBits(m, ks::Fresh);
}

void runPreferenceItem(Machine& m) {
    switch (m.prefs.PrefPosition) {
    case 0: accuracyItem(m); return;
    case 1:
    // Positions 1 and 2 become dimensions 2 and 3, the area and volume rows of kUnitChoices.
    case 2: preferredUnitItem(m, m.prefs.PrefPosition + 1); return;
    case 3: headRoomItem(m); return;
    case 8: exponentItem(m); return;
    case 9: meterItem(m); return;
    case 10: degreeItem(m); return;
    default: break;
    }
    for (const auto& item : kToggles) {
        if (item.position != m.prefs.PrefPosition) continue;
        bool& value = m.prefs.*item.variable;
        if (changing(m)) {
            value = !value;
            // Each change is written to the stored settings at once.
            storedSettings(m).writeBool(item.setting, value);
        }
        m.key.DisplayLabel = item.label;
        raise(m, value ? item.onWord : item.offWord);
    }
}

void accuracyItem(Machine& m) {
    if (m.key.LastKey == Key::Plus)
        m.prefs.PermanentDenominatorAccuracy = (m.prefs.PermanentDenominatorAccuracy + 1) % 6;
    // Adding 5 modulo 6 steps back one place without a negative remainder: 0 with - gives 5.
    if (m.key.LastKey == Key::Minus)
        m.prefs.PermanentDenominatorAccuracy = (m.prefs.PermanentDenominatorAccuracy + 5) % 6;
    // The working accuracy is reset to the permanent one, and both are saved.
    m.prefs.DenominatorAccuracy = m.prefs.PermanentDenominatorAccuracy;
    const StoredSettings out = storedSettings(m);
    out.writeInt(Setting::PermanentDenominatorAccuracy, m.prefs.PermanentDenominatorAccuracy);
    out.writeInt(Setting::DenominatorAccuracy, m.prefs.DenominatorAccuracy);
    showAccuracy(m, m.prefs.PermanentDenominatorAccuracy, U"FRAC");
}

void preferredUnitItem(Machine& m, int d) {
    const auto& choices = kUnitChoices[d];
    int step = m.key.LastKey == Key::Plus ? 1 : m.key.LastKey == Key::Minus ? -1 : 0;
    // When only showing, the index is found by matching the current preferred unit; if none
    // matches, it stays 0, no unit.
    if (step == 0) {
        m.prefs.PrefUnitIndex = 0;
        for (int i = 0; i < kUnitPlaces; ++i)
            if (choices[i] == m.prefs.PreferredDisplayUnit[d]) m.prefs.PrefUnitIndex = i;
    } else {
        do {
            // Adding kUnitPlaces keeps the sum non-negative, and the loop skips -1 entries. For
            // example, in the area row, - from 0 visits 8 down to 4 (all -1) and stops at 3,
            // metres.
            m.prefs.PrefUnitIndex = (m.prefs.PrefUnitIndex + step + kUnitPlaces) % kUnitPlaces;
        } while (choices[m.prefs.PrefUnitIndex] == -1);
    }
    int chosen = choices[m.prefs.PrefUnitIndex];
    m.prefs.PreferredDisplayUnit[d] = chosen;
    storedSettings(m).writeInt(preferredUnitSetting(d), chosen);
    m.key.DisplayLabel = d == dim::Area ? U"AREA" : U"VOL ";
    // No unit shows the standard word; any other unit is set on X so that the display shows it.
    if (chosen == unit::None) raise(m, err::Standard);
    m.R[reg::X].unit = static_cast<int16_t>(chosen);
    m.R[reg::X].dim = static_cast<int16_t>(d);
}

void headRoomItem(Machine& m) {
    // The entry register holds the upper limit and the scratch register the
    // step, both as feet-inch lengths, so the engine's own add and subtract
    // work on them.
    for (auto [r, inches] : {std::pair{reg::Entry, 180.0}, std::pair{reg::HeadRoomScratch, 1.0}}) {
        // setPlain takes a value in inches, so the limit is 180 inches and the step is one inch.
        setPlain(m, r, inches);
        m.R[r].unit = unit::FeetInch;
        m.R[r].dim = dim::Linear;
    }
    m.key.DisplayLabel = U"HDRM";
    m.key.ResultShown = true;
    if (!changing(m)) return;
    // Head room plus or minus the one-inch step, as the engine's add and subtract compute it.
    operate(m, reg::HeadRoom, reg::HeadRoomScratch, m.key.LastKey == Key::Plus ? op::Add : op::Sub);
    Register& x = m.R[reg::X];
    // The value wraps around: below zero it goes to the 180-inch limit, and above the limit it
    // goes to zero.
    if (x.value < 0)
        x.value = m.R[reg::Entry].value;
    else if (x.value > m.R[reg::Entry].value)
        x.value = 0;
    // X keeps the new head room: a key that leaves the mode works on it.
    copyRegister(m, reg::X, reg::HeadRoom);
    saveStoredRegister(m, Setting::HeadRoom);
}

void exponentItem(Machine& m) {
    if (changing(m)) {
        // The permanent and working exponent settings are switched together and both saved.
        m.prefs.PermExponentEnabled = !m.prefs.PermExponentEnabled;
        m.prefs.ExponentEnabled = m.prefs.PermExponentEnabled;
        const StoredSettings out = storedSettings(m);
        out.writeBool(Setting::PermExponentEnabled, m.prefs.PermExponentEnabled);
        out.writeBool(Setting::ExponentEnabled, m.prefs.ExponentEnabled);
    }
    m.key.DisplayLabel = U"EXP ";
    raise(m, m.prefs.PermExponentEnabled ? err::On : err::Off);
}

void meterItem(Machine& m) {
    if (changing(m)) {
        m.prefs.LinearMetricFloat = !m.prefs.LinearMetricFloat;
        storedSettings(m).writeBool(Setting::LinearMetricFloat, m.prefs.LinearMetricFloat);
    }
    m.key.DisplayLabel = U"METR";
    // A floating metric display shows the float word under the metre flag; otherwise X carries
    // metres so that the display shows the unit.
    if (m.prefs.LinearMetricFloat) {
        m.display.DisplayFlags[df::Metre] = true;
        raise(m, err::Float);
    }
    m.R[reg::X].unit = unit::Meter;
    m.R[reg::X].dim = dim::Linear;
}

void degreeItem(Machine& m) {
    if (changing(m)) {
        m.prefs.DegreeFloat = !m.prefs.DegreeFloat;
        storedSettings(m).writeBool(Setting::DegreeFloat, m.prefs.DegreeFloat);
    }
    setDegrees(m, reg::X);
    m.key.DisplayLabel = U"DEG ";
    // X is set to degrees before the float check, so the non-float case shows the degree unit.
    if (m.prefs.DegreeFloat) raise(m, err::Float);
}

} // namespace rafterline
