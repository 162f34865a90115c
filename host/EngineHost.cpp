#include "EngineHost.h"

namespace rafterline {

namespace {
// Captions of the model commands by model index; only the 7315 (0) and the
// 7355 (2) are offered.
const char* const kModelCaptions[16] = {
    "Rafterline Pro 7315",
    "",
    "Rafterline Pro Trig 7355",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};
} // namespace

EngineHost::EngineHost(EnginePorts ports) {
    ports.host = this;
    engine_ = std::make_unique<Engine>(ports);
}

const char* EngineHost::modelCaption(int modelIndex) {
    return (modelIndex >= 0 && modelIndex < 16) ? kModelCaptions[modelIndex] : "";
}

void EngineHost::load() {
    engine_->initialise();
}

void EngineHost::start(int modelCommandIndex) {
    load();
    Engine& e = *engine_;
    e.CalcModel = modelCommandIndex == 2 ? "7355" : "7315";
    e.writeSetting("Calc", e.CalcModel);
    modelCommand(modelCommandIndex);
    if (trimmed(e.displayText(1)).empty()) keyClick(41);
}

void EngineHost::shutDown() {
    engine_->saveStoredRegister("eMem1", 0, 0, 0);
    engine_->saveStoredRegister("eMemoryCount", 0, 0, 0);
}

void EngineHost::keyClick(int k) {
    keyPressFromWindows(k);
}

void EngineHost::keyPressFromWindows(int k) {
    engine_->keyEntry(k);
}

void EngineHost::modelCommand(int i) {
    Engine& e = *engine_;
    for (int j : {jp::JP1, jp::JP2, jp::JP3, jp::JP5})
        e.chkCalcJumper[j] = false;
    if (i > 7) {
        e.chkCalcJumper[jp::JP5] = true;
        i -= 8;
    }
    e.chkCalcJumper[jp::JP1] = (i & 1) != 0;
    e.chkCalcJumper[jp::JP2] = (i & 2) != 0;
    e.chkCalcJumper[jp::JP3] = (i & 4) != 0;
    e.modelSetUp(1);
    e.updateDisplay();
    e.loadModelSettings();
}

void EngineHost::auxiliaryButton(int i) {
    Engine& e = *engine_;
    switch (i) {
    case 14:
        e.modelSetUp(0);
        e.updateDisplay();
        break;
    case 9: e.RecordOn = !e.RecordOn; break;
    default: break;
    }
}

void EngineHost::relabelKeys() {
    const Engine& e = *engine_;
    for (int k = 0; k < 46; ++k) {
        const auto& entry = e.keyTableEntry(k, e.ModelType);
        captions_[k] = entry.caption;
        labels_[k] = entry.secondCaption;
        visible_[k] = k < 42;
    }
    labels_[41].clear();
}

void EngineHost::jumpersChanged() {
    calcName_ = fromAscii(modelCaption(engine_->modelIndex()));
}

} // namespace rafterline
