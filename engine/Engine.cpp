// The engine's facade: every call from outside the engine passes here.
#include "Engine.h"

#include "DISPLAY.h"
#include "KEY.h"
#include "MEMORY.h"
#include "OVERHEAD.h"
#include "RESET.h"
#include "SETTINGS.h"
#include "TapeCode.h"

namespace rafterline {

Engine::Engine(EnginePorts ports) : m_(std::make_unique<Machine>(ports)) {}

Engine::~Engine() = default;

void Engine::initialise() {
    rafterline::initialise(*m_);
}

void Engine::keyEntry(KeyCode k) {
    rafterline::keyEntry(*m_, k);
}

void Engine::pressKey(KeyCode k) {
    pressKeyWithTape(*m_, k);
}

void Engine::displayTapeStep(const Text& caption) {
    runDisplayTapeStep(*m_, caption);
}

void Engine::writeMemoryRecallRow() {
    rafterline::writeMemoryRecallRow(*m_);
}

KeyCode Engine::lastKey() const {
    return m_->key.LastKey;
}

TapeReadings Engine::tapeReadings() const {
    const Machine& m = *m_;
    TapeReadings r;
    const Register& x = m.R[reg::X];
    r.chainPending = op::arithmetic(x.op);
    if (r.chainPending) {
        static const char32_t* const symbols[] = {U"-", U"+", U"÷", U"×"};
        r.pendingOperator = symbols[x.op];
    }
    r.entryActive = m.number.EntryActive;
    r.exponentKeyed = m.number.EntryActive && m.number.Entry.exponent;
    r.displayNegative = m.display.DisplayNegative;
    r.rclPending = (m.key.KeyState & ks::Rcl) != 0;
    r.lastKey = m.key.LastKey;
    r.displayLabel = m.key.DisplayLabel;
    r.unitText = tapeUnitText(m, reg::X);
    r.value = x.value;
    return r;
}

Text Engine::displayTapeText() const {
    return rafterline::displayTapeText(*m_);
}

const Text& Engine::fractionText() const {
    return m_->display.FractionText;
}

Text Engine::keyTapeLabel(KeyCode k) const {
    return rafterline::keyTapeLabel(*m_, k);
}

bool Engine::jumper(int j) const {
    return m_->board.chkCalcJumper.at(static_cast<size_t>(j));
}

void Engine::setJumper(int j, bool on) {
    m_->board.chkCalcJumper.at(static_cast<size_t>(j)) = on;
}

int Engine::modelIndex() const {
    return rafterline::modelIndex(*m_);
}

int Engine::modelType() const {
    return m_->board.ModelType;
}

const std::string& Engine::storedModel() const {
    return m_->board.CalcModel;
}

void Engine::storeModel(std::string_view model) {
    rafterline::storeModel(*m_, model);
}

void Engine::chooseModel(int command) {
    rafterline::chooseModel(*m_, command);
}

void Engine::hardwareReset() {
    modelSetUp(*m_, 0);
    updateDisplay(*m_);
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

const Text& Engine::displayText(int index) const {
    return m_->display.lblDisplay.at(static_cast<size_t>(index));
}

Text Engine::displayLine() const {
    return rafterline::displayLine(*m_);
}

const Text& Engine::keyCaption(KeyCode k) const {
    return m_->key.KeyTable[m_->board.ModelType].at(static_cast<size_t>(k)).caption;
}

const Text& Engine::keySecondCaption(KeyCode k) const {
    return m_->key.KeyTable[m_->board.ModelType].at(static_cast<size_t>(k)).secondCaption;
}

const ProgramVersion& Engine::version() const {
    return m_->board.version;
}

} // namespace rafterline
