// The engine's facade: every call from outside the engine passes here.
#include "Engine.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "KEY.h"
#include "MEMORY.h"
#include "NUMBER.h"
#include "OVERHEAD.h"
#include "PREFER.h"
#include "RESET.h"
#include "SETTINGS.h"
#include "TapeCode.h"

#include <cmath>

namespace rafterline {

// Builds the Machine that holds all engine state on the heap; every member below reaches it
// through m_, and copying is not possible because m_ is a unique_ptr.
Engine::Engine(EnginePorts ports) : m_(std::make_unique<Machine>(ports)) {}

Engine::~Engine() = default;

void Engine::initialise() {
    rafterline::initialise(*m_);
}

void Engine::keyEntry(KeyCode k) {
    rafterline::keyEntry(*m_, k);
}

// With a tape port, pressKeyWithTape runs the key; without one, only keyEntry runs. Either way
// displayShown follows, so the kept display and the tape see the result of every key.
void Engine::pressKey(KeyCode k) {
    // Without an expanded tape the key's labels and entries are not even made.
    if (m_->ports.tape)
        pressKeyWithTape(*m_, k);
    else
        rafterline::keyEntry(*m_, k);
    displayShown();
}

// Keeps the four display texts and the sign only while no number is being keyed. During an entry,
// displayTapeText keeps returning the last display shown outside an entry. The tape port, if any,
// is told on every call.
void Engine::displayShown() {
    const Machine& m = *m_;
    if (!m.number.EntryActive) {
        const auto& l = m.display.lblDisplay;
        keptDisplay_.keep({l[0], l[1], l[2], l[3]}, m.display.DisplayNegative);
    }
    if (m.ports.tape) m.ports.tape->displayShown();
}

void Engine::displayTapeStep(const Text& caption) {
    runDisplayTapeStep(*m_, caption);
}

void Engine::writeMemoryRecallRow() {
    rafterline::writeMemoryRecallRow(*m_);
}

// True only during an active entry: an exponent flag left in Entry after the entry ends reads as
// false here.
bool Engine::exponentKeyed() const {
    return m_->number.EntryActive && m_->number.Entry.exponent;
}

KeyCode Engine::lastKey() const {
    return m_->key.LastKey;
}

Text Engine::displayTapeText() const {
    return keptDisplay_.text();
}

Text Engine::fractionText() const {
    return rafterline::fractionText(m_->display.FractionField);
}

Text Engine::keyTapeLabel(KeyCode k) const {
    return rafterline::keyTapeLabel(*m_, k);
}

// at() throws std::out_of_range for a jumper index outside chkCalcJumper, and so does setJumper
// below.
bool Engine::jumper(int j) const {
    return m_->board.chkCalcJumper.at(static_cast<size_t>(j));
}

void Engine::setJumper(int j, bool on) {
    m_->board.chkCalcJumper.at(static_cast<size_t>(j)) = on;
}

int Engine::modelIndex() const {
    return rafterline::modelIndex(*m_);
}

// Any model type other than ProTrig reads as Pro.
Model Engine::model() const {
    return m_->board.ModelType == model::ProTrig ? Model::ProTrig : Model::Pro;
}

std::optional<Model> Engine::storedModel() const {
    return modelNamed(m_->board.CalcModel);
}

void Engine::storeModel(Model model) {
    rafterline::storeModel(*m_, modelNumber(model));
}

// The tape decimals are read from the settings after the model change, then displayShown passes
// the new display on.
void Engine::chooseModel(Model model) {
    rafterline::chooseModel(*m_,
                            model == Model::ProTrig ? model::ProTrigCommand : model::ProCommand);
    loadTapeDecimals();
    displayShown();
}

// A level-0 set-up, then the display texts are rebuilt before they are kept and passed to the
// tape.
void Engine::hardwareReset() {
    modelSetUp(*m_, 0);
    updateDisplay(*m_);
    displayShown();
}

bool Engine::recording() const {
    return m_->board.RecordOn;
}

void Engine::toggleRecording() {
    m_->board.RecordOn = !m_->board.RecordOn;
}

void Engine::shutDown() {
    forgetStoredMemory(*m_);
}

void Engine::switchOff() {
    powerOff(*m_);
}

// The memory register and the memory count register are saved together, in that order.
void Engine::saveMemory() {
    rafterline::saveMemory(*m_, reg::Memory);
    rafterline::saveMemory(*m_, reg::MemoryCount);
}

bool Engine::alwaysOnTop() const {
    return m_->window.AlwaysOnTop;
}

const Text& Engine::displayText(DisplayField field) const {
    return m_->display.lblDisplay[static_cast<size_t>(field)];
}

Text Engine::displayLine() const {
    return rafterline::displayLine(*m_);
}

// Captions come from the key table row of the current model type; at() throws for a key code
// outside the row.
const Text& Engine::keyCaption(KeyCode k) const {
    return m_->key.KeyTable[m_->board.ModelType].at(static_cast<size_t>(k)).caption;
}

const Text& Engine::keySecondCaption(KeyCode k) const {
    return m_->key.KeyTable[m_->board.ModelType].at(static_cast<size_t>(k)).secondCaption;
}

const ProgramVersion& Engine::version() const {
    return m_->board.version;
}

namespace {

// The number text as the display would show it now, and the display
// register's value in the unit the display shows it in (decimal feet, not the
// inches the register holds), without its sign. Formatting converts the
// register and sets the refresh's flags, so all of it is put back.
void readShownNumber(Machine& m, TapeReading& r) {
    // After an error the display shows the message, so its text is used, while the value still
    // comes from X.
    if (m.key.ErrorCode != 0) {
        r.mainText = m.display.MessageText;
        r.value = std::fabs(m.R[reg::X].value);
        r.numberRead = true;
        return;
    }
    double shown = 0;
    r.mainText = formatMainTextAside(m, &shown);
    // While a number is being keyed, X holds it directly; otherwise the value is the one
    // formatting produced for the display.
    r.value = std::fabs(m.number.EntryActive ? m.R[reg::X].value : shown);
    r.numberRead = true;
}

} // namespace

// Read with the model's other settings; a missing or foreign value reads as
// the first-run one ("Float", no trailing zeros), as the preferences show it.
void Engine::loadTapeDecimals() {
    const StoredSettings in = storedSettings(*m_);
    tapeDecimalPlaces_ = in.readInt(Setting::TapeDecimalPlaces);
    tapeTrailingZero_ = in.readBool(Setting::TapeTrailingZero);
}

void Engine::setTapeDecimals(int places, bool trailingZero) {
    // Places outside 0..kTapeFloat fall back to kTapeFloat: -1 gives kTapeFloat. The clamped value
    // is the one stored.
    tapeDecimalPlaces_ = places >= 0 && places <= kTapeFloat ? places : kTapeFloat;
    tapeTrailingZero_ = trailingZero;
    const StoredSettings out = storedSettings(*m_);
    out.writeInt(Setting::TapeDecimalPlaces, tapeDecimalPlaces_);
    out.writeBool(Setting::TapeTrailingZero, tapeTrailingZero_);
}

namespace {

// The yes/no preferences by setting.
bool Preferences::*flagOf(Setting s) {
    // Returns a pointer to the matching bool member, or nullptr for any other setting, which lets
    // preference and setPreference move on to their other cases.
    switch (s) {
    case Setting::PermExponentEnabled: return &Preferences::PermExponentEnabled;
    case Setting::DegreeFloat: return &Preferences::DegreeFloat;
    case Setting::RafterAscending: return &Preferences::RafterAscending;
    case Setting::RafterAlignmentDifferent: return &Preferences::RafterAlignmentDifferent;
    case Setting::RakeAscending: return &Preferences::RakeAscending;
    case Setting::ArchStudInside: return &Preferences::ArchStudInside;
    case Setting::LinearMetricFloat: return &Preferences::LinearMetricFloat;
    case Setting::FixedFraction: return &Preferences::FixedFraction;
    default: return nullptr;
    }
}

// Returns the dimension 1 to 3 whose preferred-unit setting is s, or 0, which the callers' if
// statements read as "not a unit setting".
int preferredDimension(Setting s) {
    for (int d = 1; d <= 3; ++d)
        if (preferredUnitSetting(d) == s) return d;
    return 0;
}

bool isConstant(Setting s) {
    const SettingRow& row = settingRow(s);
    return row.type == SettingType::Register && row.module == SettingModule::Constants;
}

} // namespace

int Engine::preference(Setting s) const {
    const Preferences& p = m_->prefs;
    // The checks run in order: yes/no flags, preferred units, denominator accuracy, weight per
    // cubic. Any other setting reads as 0.
    if (auto flag = flagOf(s)) return p.*flag ? 1 : 0;
    if (int d = preferredDimension(s)) return p.PreferredDisplayUnit[d];
    if (s == Setting::PermanentDenominatorAccuracy) return p.PermanentDenominatorAccuracy;
    if (s == Setting::CurrentWeightPerCubic) return p.CurrentWeightPerCubic;
    return 0;
}

void Engine::setPreference(Setting s, int value) {
    Machine& m = *m_;
    Preferences& p = m.prefs;
    const SettingRow& row = settingRow(s);
    const StoredSettings out = storedSettings(m);
    // A flag takes any non-zero value as true, with no range check, and is stored at once.
    if (auto flag = flagOf(s)) {
        p.*flag = value != 0;
        // The exponent preference is the display in force until the next clear.
        if (s == Setting::PermExponentEnabled) {
            p.ExponentEnabled = p.PermExponentEnabled;
            out.writeBool(Setting::ExponentEnabled, p.ExponentEnabled);
        }
        out.writeBool(s, p.*flag);
        return;
    }
    // A value beyond the schema's range is not a preference: it is left alone.
    if (value < row.low || value > row.high) return;
    if (int d = preferredDimension(s)) {
        p.PreferredDisplayUnit[d] = value;
    } else if (s == Setting::PermanentDenominatorAccuracy) {
        // Both the permanent accuracy and the one in force take the value. The in-force one is
        // stored here; the permanent one is stored by the writeInt at the end.
        p.PermanentDenominatorAccuracy = p.DenominatorAccuracy = value;
        out.writeInt(Setting::DenominatorAccuracy, value);
        // As the preference list does: the accuracy is shown as 1 over its denominator.
        showAccuracy(m, value, U"FRAC");
        endEntry(m);
        clearBits(m, ks::Fresh);
    } else if (s == Setting::CurrentWeightPerCubic) {
        p.CurrentWeightPerCubic = value;
    } else {
        // A setting that is neither a flag nor one of the three handled ones changes nothing and
        // writes nothing.
        return;
    }
    out.writeInt(s, value);
}

StoredRegister Engine::storedConstant(Setting s) const {
    // A setting that is not a register in the constants module gives a default StoredRegister.
    if (!isConstant(s)) return {};
    const Register& r = m_->R[settingRow(s).cell];
    return {r.value, r.unit, r.dim};
}

void Engine::setStoredConstant(Setting s, const StoredRegister& r) {
    if (!isConstant(s)) return;
    Register& cell = m_->R[settingRow(s).cell];
    cell.value = r.value;
    cell.unit = static_cast<int16_t>(r.unit);
    cell.dim = static_cast<int16_t>(r.dim);
    // The restored cell carries no pending chain operator, whatever the cell held before;
    // saveStoredRegister then stores it.
    cell.op = op::None;
    saveStoredRegister(*m_, s);
}

void Engine::refreshDisplay() {
    updateDisplay(*m_);
    displayShown();
}

// The bits of parts select the two costly reads, the formatted number and the unit text; every
// other field is always filled.
TapeReading Engine::tapeReading(unsigned parts) {
    Machine& m = *m_;
    TapeReading r;
    r.entryInProgress = m.number.EntryActive;
    r.exponentEntry = m.number.EntryActive && m.number.Entry.exponent;
    r.overflowDigit = m.display.DisplayFlags[df::OverflowDigit];
    r.displayNegative = m.display.DisplayNegative;
    r.rclPending = (m.key.KeyState & ks::Rcl) != 0;
    r.lastKey = m.key.LastKey;
    // A ChainTop of 0 or more means there is a top chain cell. The symbols follow the op codes 0
    // to 3 (Sub, Add, Div, Mul), so op::arithmetic keeps Percent, Equals and None out of the
    // array.
    if (m.chain.ChainTop >= 0) {
        static constexpr TextView symbols[] = {U"-", U"+", U"\u00F7", U"\u00D7"};
        int o = m.R[topCell(m)].op;
        if (op::arithmetic(o)) r.pendingOperator = symbols[o];
    }
    r.displayLabel = m.key.DisplayLabel;
    r.shownLabel = m.display.lblDisplay[0];
    r.shownMain = m.display.lblDisplay[1];
    // The number is read after the shown texts are copied, and readShownNumber puts the
    // formatting's effects back, so the fields filled around it are unaffected.
    if (parts & kReadNumber) readShownNumber(m, r);
    r.fractionField = m.display.lblDisplay[2];
    r.annunciators = m.display.lblDisplay[3];
    if (parts & kReadUnitText) r.unitText = tapeUnitText(m, reg::X);
    return r;
}

} // namespace rafterline
