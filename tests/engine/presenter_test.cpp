// The keypad presenter: the engine's display changes, holds and press frames
// played in order on the window's timers, with the keys that arrive meanwhile
// queued. A recording surface stands in for the window and its timers.
#include "KeypadPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rafterline::test {
namespace {

class RecordingSurface : public PictureSurface {
public:
    void showDisplay(const PictureDisplay& d) override {
        log.push_back("show " + toUtf8(d.numbers));
    }
    void showWarning(bool on) override { log.push_back(on ? "warning" : "no warning"); }
    void showMemory(bool on) override { log.push_back(on ? "memory" : "no memory"); }
    void showFrame(int k, FrameColour c) override {
        log.push_back("frame " + std::to_string(k) + (c == FrameColour::Yellow ? " yellow" : ""));
    }
    void hideFrame(int k) override { log.push_back("unframe " + std::to_string(k)); }
    void startHoldTimer(int ms) override { log.push_back("hold " + std::to_string(ms)); }
    void startFrameTimer(int, int) override {}
    std::vector<std::string> log;
};

TEST(KeypadPresenter, AHoldDelaysWhatFollowsAndQueuesTheKeys) {
    RecordingSurface surface;
    KeypadPresenter p(surface);
    p.perform([&] {
        p.labelChanged(1, U"CLEArEd");
        p.holdDisplay(1000);
        p.labelChanged(1, U"0.");
        p.pressFrame(Key::Multiply, FrameColour::Yellow, 500);
    });
    p.perform([&] { p.labelChanged(1, U"5"); }); // a key during the hold
    EXPECT_EQ(surface.log, (std::vector<std::string>{"show CLEArEd", "hold 1000"}));
    EXPECT_TRUE(p.busy());
    p.holdEnded();
    EXPECT_EQ(surface.log, (std::vector<std::string>{"show CLEArEd", "hold 1000", "frame 13 yellow",
                                                     "show 0.", "show 5"}));
    EXPECT_FALSE(p.busy());
}

TEST(KeypadPresenter, AFrameLastsFromTheLastPressOfItsKey) {
    RecordingSurface surface;
    KeypadPresenter p(surface);
    p.perform([&] { p.pressFrame(Key::Digit2, FrameColour::White, 500); });
    EXPECT_FALSE(p.busy()); // a frame never holds the next key back
    p.perform([&] { p.pressFrame(Key::Digit2, FrameColour::White, 500); });
    p.frameEnded(Key::Digit2); // the first press's time is up
    EXPECT_EQ(surface.log.back(), "frame 2");
    p.frameEnded(Key::Digit2);
    EXPECT_EQ(surface.log.back(), "unframe 2");
}

} // namespace
} // namespace rafterline::test
