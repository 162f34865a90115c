// The engine host: the calculator's board without a window. It owns the
// engine, the key buttons' captions and second-function labels, the jumpers
// and the model commands; every key press of the program passes through its
// key click.
#pragma once

#include "Engine.h"

#include <array>
#include <memory>
#include <optional>

namespace rafterline {

// The host's buttons beside the keys.
enum class AuxiliaryButton {
    Record = 9,        // record mode on and off
    DisplayTape = 10,  // the display-tape step alone
    HardwareReset = 14 // the board's reset
};

class EngineHost : public HostHooks {
public:
    // The host answers the engine's model set-up itself: ports.host is set to it.
    explicit EngineHost(EnginePorts ports);

    // Engine initialisation: tables, stored settings; leaves the calculator off.
    void load();
    // The program's start without windows: load, store and choose the model
    // (without one, the stored model, the 7315 when none is stored), and
    // switch the calculator on.
    void start(std::optional<Model> model);
    // Exit: the memory M and its count do not outlive the program.
    void shutDown();

    // A click on a key: the key pressed, then its outline framed on the keypad
    // picture for 500 ms (asked of the waits port, never waited for here),
    // then after Rcl Rcl the memory-recall row.
    void keyClick(int k);
    // A key from the windows without the frame: tape rows and key entry.
    void keyPressFromWindows(int k);
    // The model command: the model's jumpers, its set-up and its settings.
    void chooseModel(Model model);
    void auxiliaryButton(AuxiliaryButton button);
    Text auxiliaryCaption(AuxiliaryButton button) const;
    // A character typed on the host itself: "&" and two hexadecimal digits
    // set the jumpers; any other character presses the key, or runs the
    // auxiliary button, whose caption has it as its hot letter.
    void typeCharacter(char32_t c);

    Engine& engine() { return *engine_; }
    const Engine& engine() const { return *engine_; }
    const Text& caption(int k) const { return captions_[k]; }
    const Text& secondLabel(int k) const { return labels_[k]; }
    bool keyVisible(int k) const { return visible_[k]; }
    const Text& calcName() const { return calcName_; }
    static const char* modelCaption(int modelIndex);

    // HostHooks
    void relabelKeys() override;
    void jumpersChanged() override;

private:
    static constexpr int kPressFrameMs = 500;
    Waits* waits_ = nullptr;
    ExpandedTape* tape_ = nullptr;
    bool convFrameShown_ = false;
    // Characters still to collect for the hexadecimal jumper mask; -1 none.
    int hexLeft_ = -1;
    Text hexDigits_;
    std::unique_ptr<Engine> engine_;
    std::array<Text, Key::Count> captions_;
    std::array<Text, Key::Count> labels_;
    std::array<bool, Key::Count> visible_{};
    Text calcName_;
};

} // namespace rafterline
