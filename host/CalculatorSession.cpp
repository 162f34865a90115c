#include "CalculatorSession.h"

namespace rafterline {

EnginePorts CalculatorSession::enginePorts(SessionPorts& ports, CalculatorSession& own,
                                           TapeUse tape) {
    EnginePorts engine;
    engine.settings = ports.settings ? ports.settings : &own.ownSettings_;
    engine.display = ports.display ? ports.display : &own.ownDisplay_;
    engine.indicators = ports.indicators ? ports.indicators : &own.ownIndicators_;
    engine.waits = ports.waits ? ports.waits : &own.noWaits_;
    engine.tape = ports.entries ? ports.entries : tape == TapeUse::Kept ? &own.writer_ : nullptr;
    return engine;
}

CalculatorSession::CalculatorSession(SessionPorts ports, TapeUse tape)
    : tapeUse_(tape), settings_(ports.settings ? ports.settings : &ownSettings_),
      measure_(ports.measure ? ports.measure : &ownMeasure_), writer_(grid_, *measure_),
      host_(enginePorts(ports, *this, tape)), calculator_(host_.engine()) {
    writer_.attach(&calculator_);
}

void CalculatorSession::start(std::optional<Model> model) {
    host_.start(model);
}

void CalculatorSession::load() {
    host_.load();
}

void CalculatorSession::switchModel(Model model) {
    Engine& engine = host_.engine();
    engine.switchOff();
    engine.storeModel(model);
    host_.chooseModel(model);
    // A blank main field after the switch means the calculator is off, so On/C switches it on, as
    // EngineHost::start does.
    if (trimmed(engine.displayText(DisplayField::Main)).empty()) host_.keyClick(Key::OnC);
}

void CalculatorSession::press(KeyCode k) {
    host_.keyClick(k);
}

std::string CalculatorSession::copyText() const {
    const Engine& engine = host_.engine();
    std::array<Text, 4> fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = engine.displayText(kDisplayFields[i]);
    return copiedText(fields, engine.exponentKeyed());
}

PasteResult CalculatorSession::paste(std::string_view utf8) {
    const PastePlan plan = pasteKeys(utf8);
    // The keys of a paste write no tape rows; whatever a key does, the tape
    // is written again afterwards.
    struct QuietTape {
        TapeRowWriter& writer;
        explicit QuietTape(TapeRowWriter& w) : writer(w) { writer.setPasteInProgress(true); }
        ~QuietTape() { writer.setPasteInProgress(false); }
    } quiet(writer_);
    // On/C is pressed even for a refused plan, whose key list is empty, so a refusal still clears
    // the display.
    host_.keyPressFromWindows(Key::OnC);
    for (KeyCode k : plan.keys.keys())
        host_.keyPressFromWindows(k);
    return {plan.ok, plan.reason};
}

void CalculatorSession::clear() {
    press(Key::OnC);
    press(Key::OnC);
}

} // namespace rafterline
