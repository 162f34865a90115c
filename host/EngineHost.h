// The engine host: the calculator's board without a window. It owns the
// engine, the key buttons' captions and second-function labels, the jumpers
// and the model commands; every key press of the program passes through its
// key click.
#pragma once

#include "Engine.h"

#include <array>
#include <memory>

namespace rafterline {

class EngineHost : public HostHooks {
public:
    // The host answers the engine's model set-up itself: ports.host is set to it.
    explicit EngineHost(EnginePorts ports);

    // Engine initialisation: tables, stored settings; leaves the calculator off.
    void load();
    // The program's start without windows: load, choose the stored model (or
    // the given one), and switch the calculator on.
    void start(int modelCommandIndex);
    // Exit: the memory M and its count do not outlive the program.
    void shutDown();

    void keyClick(int k);
    void keyPressFromWindows(int k);
    // 0 chooses the 7315, 2 the 7355.
    void modelCommand(int i);
    void auxiliaryButton(int i);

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
    std::unique_ptr<Engine> engine_;
    std::array<Text, Key::Count> captions_;
    std::array<Text, Key::Count> labels_;
    std::array<bool, Key::Count> visible_{};
    Text calcName_;
};

} // namespace rafterline
