/*
 * Runs the keypad window's actions one at a time, in step with the display events the engine
 * reports. Events such as label changes, warning, memory, key frames and holds are queued and
 * played only by run, which plays all pending events before each queued action and once more after
 * the last. A Hold event stops both playback and the actions until holdEnded, so a held display
 * stays on the surface for its time. Frames are counted per key, so overlapping presses hide the
 * outline only when the last timer ends.
 */
#include "KeypadPresenter.h"

namespace rafterline {

void KeypadPresenter::perform(std::function<void()> action) {
    actions_.push_back(std::move(action));
    run();
}

void KeypadPresenter::run() {
    if (running_) return; // the action that runs now picks the queue up
    running_ = true;
    // play is called first, so the events the previous action queued are shown before the next
    // action runs, and a hold stops the loop with actions still waiting.
    while (!holding_ && play() && !actions_.empty()) {
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action();
    }
    running_ = false;
}

bool KeypadPresenter::play() {
    bool changed = false;
    while (!events_.empty()) {
        Event e = std::move(events_.front());
        events_.pop_front();
        switch (e.step) {
        case Step::Label:
            labels_[static_cast<size_t>(e.index)] = e.text;
            mirror_.displayChanged(e.index, labels_);
            changed = true;
            break;
        case Step::Warning: surface_.showWarning(e.on); break;
        case Step::Memory: surface_.showMemory(e.on); break;
        case Step::Frame:
            // If a key is pressed twice within the frame time, the count becomes 2; the first
            // timer's end leaves the frame shown, and the second hides it.
            ++framesShown_[static_cast<size_t>(e.index)];
            surface_.showFrame(e.index, e.colour);
            surface_.startFrameTimer(e.index, e.milliseconds);
            break;
        case Step::Hold:
            if (changed) surface_.showDisplay(mirror_.picture());
            holding_ = true;
            surface_.startHoldTimer(e.milliseconds);
            return false;
        }
    }
    if (changed) surface_.showDisplay(mirror_.picture());
    return true;
}

void KeypadPresenter::holdEnded() {
    if (!holding_) return;
    holding_ = false;
    run();
}

void KeypadPresenter::frameEnded(int k) {
    if (k < 0 || k >= Key::KeypadCount) return;
    int& shown = framesShown_[static_cast<size_t>(k)];
    if (shown > 0 && --shown == 0) surface_.hideFrame(k);
}

void KeypadPresenter::setCalculatorFonts(bool on) {
    mirror_.setCalculatorFonts(on, labels_);
    surface_.showDisplay(mirror_.picture());
}

void KeypadPresenter::labelChanged(int index, const Text& text) {
    events_.push_back({Step::Label, index, text});
}

void KeypadPresenter::showWarning(bool shown) {
    events_.push_back({Step::Warning, 0, {}, shown});
}

void KeypadPresenter::showMemory(bool shown) {
    events_.push_back({Step::Memory, 0, {}, shown});
}

void KeypadPresenter::pressFrame(int k, FrameColour colour, int milliseconds) {
    if (k < 0 || k >= Key::KeypadCount) return;
    events_.push_back({Step::Frame, k, {}, false, colour, milliseconds});
}

void KeypadPresenter::holdDisplay(int milliseconds) {
    events_.push_back({Step::Hold, 0, {}, false, FrameColour::White, milliseconds});
}

} // namespace rafterline
