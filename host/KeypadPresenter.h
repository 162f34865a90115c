// Between the engine and the keypad picture: what the picture shows, in the
// order the engine said it, and when. The engine never waits; it asks for a
// press frame or a display hold and goes on. Here those requests become
// timed steps: the display changes after a hold are shown when the hold
// ends, and keys that arrive meanwhile wait their turn in a queue.
#pragma once

#include "Codes.h"
#include "DisplayMirror.h"
#include "Ports.h"

#include <array>
#include <deque>
#include <functional>

namespace rafterline {

// What the window draws and the one-shot timers it runs. The window calls
// back `holdEnded` and `frameEnded` when a timer has run out.
class PictureSurface {
public:
    virtual ~PictureSurface() = default;
    virtual void showDisplay(const PictureDisplay& display) = 0;
    virtual void showWarning(bool shown) = 0;
    virtual void showMemory(bool shown) = 0;
    virtual void showFrame(int k, FrameColour colour) = 0;
    virtual void hideFrame(int k) = 0;
    virtual void startHoldTimer(int milliseconds) = 0;
    virtual void startFrameTimer(int k, int milliseconds) = 0;
};

class KeypadPresenter : public DisplayObserver, public Indicators, public Waits {
public:
    explicit KeypadPresenter(PictureSurface& surface) : surface_(surface) {}

    // Runs an action on the calculator (a key click, a model switch, a
    // reset) now, or after the actions before it and the holds they asked
    // for. Never inside another action.
    void perform(std::function<void()> action);
    void holdEnded();
    void frameEnded(int k);
    // Waiting: a hold runs or actions are queued.
    bool busy() const { return holding_ || running_ || !actions_.empty(); }

    // The font menu: the same texts again, for the calculator fonts or Arial.
    void setCalculatorFonts(bool on);
    const PictureDisplay& picture() const { return mirror_.picture(); }
    const std::array<Text, 4>& labels() const { return labels_; }

    // DisplayObserver, Indicators, Waits: the engine's requests, kept in order.
    void labelChanged(int index, const Text& text) override;
    void showWarning(bool shown) override;
    void showMemory(bool shown) override;
    void pressFrame(int k, FrameColour colour, int milliseconds) override;
    void holdDisplay(int milliseconds) override;

private:
    enum class Step { Label, Warning, Memory, Frame, Hold };
    struct Event {
        Step step;
        int index = 0; // the label or the key
        Text text;
        bool on = false;
        FrameColour colour = FrameColour::White;
        int milliseconds = 0;
    };
    void run();
    // Shows the events up to the next hold; false when a hold now runs.
    bool play();

    PictureSurface& surface_;
    DisplayMirror mirror_;
    std::array<Text, 4> labels_;
    std::deque<Event> events_;
    std::deque<std::function<void()>> actions_;
    std::array<int, Key::KeypadCount> framesShown_{}; // a key framed again stays framed
    bool holding_ = false;
    bool running_ = false;
};

} // namespace rafterline
