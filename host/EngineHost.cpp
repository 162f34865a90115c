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
    engine_->storeModel(modelCommandIndex == model::ProTrigCommand ? "7355" : "7315");
    modelCommand(modelCommandIndex);
    if (trimmed(engine_->displayText(1)).empty()) keyClick(Key::OnC);
}

void EngineHost::shutDown() {
    engine_->shutDown();
}

void EngineHost::keyClick(int k) {
    keyPressFromWindows(k);
}

void EngineHost::keyPressFromWindows(int k) {
    engine_->keyEntry(k);
}

void EngineHost::modelCommand(int i) {
    engine_->chooseModel(i);
}

void EngineHost::auxiliaryButton(int i) {
    switch (i) {
    case 14: engine_->hardwareReset(); break;
    case 9: engine_->toggleRecording(); break;
    default: break;
    }
}

void EngineHost::relabelKeys() {
    for (int k = 0; k < Key::Count; ++k) {
        captions_[k] = engine_->keyCaption(k);
        labels_[k] = engine_->keySecondCaption(k);
        visible_[k] = k <= Key::OnC; // the keys beyond On/C are the 7355's mapped trig keys
    }
    labels_[Key::OnC].clear();
}

void EngineHost::jumpersChanged() {
    calcName_ = fromAscii(modelCaption(engine_->modelIndex()));
}

} // namespace rafterline
