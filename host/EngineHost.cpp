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

// The jumpers' masks, as their check boxes' tags hold them.
constexpr int kJumperMasks[jp::Count] = {0x02, 0x04, 0x08, 0x10, 0x01, 0x80, 0x40, 0x100};

bool isHexDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'F');
}

char32_t upper(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

Text upperCase(Text t) {
    for (char32_t& c : t)
        c = upper(c);
    return t;
}

// Whether an upper-cased caption marks the character as its hot letter.
bool hotLetter(const Text& caption, char32_t c) {
    const Text mark{U'&', c};
    return upperCase(caption).find(mark) != Text::npos;
}

} // namespace

EngineHost::EngineHost(EnginePorts ports) : waits_(ports.waits), tape_(ports.tape) {
    ports.host = this;
    engine_ = std::make_unique<Engine>(ports);
}

const char* EngineHost::modelCaption(int modelIndex) {
    return (modelIndex >= 0 && modelIndex < 16) ? kModelCaptions[modelIndex] : "";
}

void EngineHost::load() {
    engine_->initialise();
}

void EngineHost::start(std::optional<Model> chosen) {
    load();
    // Loading has read the stored model; choosing another stores it instead.
    const Model model = chosen ? *chosen : engine_->storedModel().value_or(Model::Pro);
    engine_->storeModel(model);
    chooseModel(model);
    if (trimmed(engine_->displayText(DisplayField::Main)).empty()) keyClick(Key::OnC);
}

void EngineHost::shutDown() {
    engine_->shutDown();
}

void EngineHost::keyClick(int k) {
    keyPressFromWindows(k);
    if (k >= 0 && k < Key::KeypadCount) {
        // After Conv the next key's outline is yellow too, as Conv's is.
        FrameColour colour = FrameColour::White;
        if (k == Key::Conv) {
            colour = FrameColour::Yellow;
            convFrameShown_ = true;
        } else if (convFrameShown_) {
            colour = FrameColour::Yellow;
            convFrameShown_ = false;
        }
        if (waits_) waits_->pressFrame(k, colour, kPressFrameMs);
    }
    if (k == Key::Rcl && engine_->lastKey() == Key::Rcl) engine_->writeMemoryRecallRow();
}

void EngineHost::keyPressFromWindows(int k) {
    engine_->pressKey(k);
}

Text EngineHost::auxiliaryCaption(AuxiliaryButton button) const {
    switch (button) {
    case AuxiliaryButton::Record: return engine_->recording() ? U"Record On" : U"Record Off";
    case AuxiliaryButton::DisplayTape: return U"&_";
    case AuxiliaryButton::HardwareReset: return U"&^ Hardware Reset";
    }
    return {};
}

void EngineHost::typeCharacter(char32_t c) {
    c = upper(c);
    if (c <= U' ') return;
    if (hexLeft_ > 0 || c == U'&') {
        if (tape_) tape_->putTapeOperator(Text(1, c));
        if (c == U'&' && hexLeft_ <= 0) {
            hexLeft_ = 2;
            hexDigits_.clear();
            return;
        }
        hexDigits_ += c;
        if (--hexLeft_ > 0) return;
        // Reading stops at the first character that is no hexadecimal digit.
        int mask = 0;
        for (char32_t d : hexDigits_) {
            if (!isHexDigit(d)) break;
            mask = mask * 16 + static_cast<int>(d <= U'9' ? d - U'0' : d - U'A' + 10);
        }
        for (int j = jp::JP1; j <= jp::IgnoreUnit; ++j)
            engine_->setJumper(j, (mask & kJumperMasks[j]) != 0);
        return;
    }
    // Hidden keys are no buttons of the model: the 7315 has no Sin to press.
    for (int k = 0; k < Key::Count; ++k)
        if (visible_[k] && hotLetter(captions_[k], c)) {
            keyPressFromWindows(k);
            return;
        }
    for (AuxiliaryButton button :
         {AuxiliaryButton::Record, AuxiliaryButton::DisplayTape, AuxiliaryButton::HardwareReset})
        if (hotLetter(auxiliaryCaption(button), c)) {
            auxiliaryButton(button);
            return;
        }
}

void EngineHost::chooseModel(Model model) {
    engine_->chooseModel(model);
}

void EngineHost::auxiliaryButton(AuxiliaryButton button) {
    switch (button) {
    case AuxiliaryButton::HardwareReset: engine_->hardwareReset(); break;
    case AuxiliaryButton::Record:
        engine_->displayTapeStep(auxiliaryCaption(button));
        engine_->toggleRecording();
        break;
    case AuxiliaryButton::DisplayTape: engine_->displayTapeStep(auxiliaryCaption(button)); break;
    }
}

void EngineHost::relabelKeys() {
    for (int k = 0; k < Key::Count; ++k) {
        captions_[k] = engine_->keyCaption(k);
        labels_[k] = engine_->keySecondCaption(k);
        visible_[k] = k < Key::KeypadCount; // the codes after them are the 7355's trig keys
    }
    labels_[Key::OnC].clear();
}

void EngineHost::jumpersChanged() {
    calcName_ = fromAscii(modelCaption(engine_->modelIndex()));
}

} // namespace rafterline
