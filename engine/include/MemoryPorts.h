// In-memory implementations of the engine's ports, for tests, benchmarks and
// the headless driver.
#pragma once

#include "Ports.h"

#include <array>
#include <map>
#include <vector>

namespace rafterline {

class MemorySettings : public SettingsStore {
public:
    MemorySettings() = default;
    // A copy holds the values and the count; the entry last written is the
    // original's, so the copy finds its own.
    MemorySettings(const MemorySettings& other) : writes(other.writes), values_(other.values_) {}
    MemorySettings& operator=(const MemorySettings& other) {
        if (this != &other) {
            values_ = other.values_;
            writes = other.writes;
            last_ = values_.end();
        }
        return *this;
    }

    std::optional<std::string> read(std::string_view section, std::string_view key) override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;
    // Everything stored, keyed by "section/key" in lower case.
    const std::map<std::string, std::string>& values() const { return values_; }
    int writes = 0;

private:
    using Values = std::map<std::string, std::string>;
    // The entry of the section and key as written, found once: a setting
    // written again and again (the decimals keyed, at every digit) is not
    // looked for again.
    Values::iterator entry(std::string_view section, std::string_view key);

    Values values_;
    // The lower-case key of the last lookup: made in place, so a setting
    // written again costs no allocation.
    std::string key_;
    // The last section and key written, as written, and their entry.
    std::string lastSection_, lastKey_;
    Values::iterator last_ = values_.end();
};

// Hears of label changes and keeps nothing: the session's own stand-in, whose
// display is read from the engine.
class NoDisplay : public DisplayObserver {
public:
    void labelChanged(int, const Text&) override {}
};

class MemoryDisplay : public DisplayObserver {
public:
    void labelChanged(int index, const Text& text) override {
        labels[index] = text;
        ++changes[index];
    }
    std::array<Text, 4> labels;
    std::array<int, 4> changes{};
};

class MemoryIndicators : public Indicators {
public:
    void showWarning(bool shown) override { warning = shown; }
    void showMemory(bool shown) override { memory = shown; }
    bool warning = false;
    bool memory = false;
};

// Skips every wait and counts what was asked for: the session's own stand-in,
// so a batch of a million calculations keeps nothing per key.
class NoWaits : public Waits {
public:
    void pressFrame(int, FrameColour, int) override { ++pressFrames; }
    void holdDisplay(int milliseconds) override {
        waited += milliseconds;
        ++holds;
    }
    long pressFrames = 0;
    long waited = 0; // the display holds asked for, in milliseconds
    int holds = 0;
};

// Skips every wait and keeps every press frame asked for, for tests that
// read them.
class RecordingWaits : public NoWaits {
public:
    struct Frame {
        int key;
        FrameColour colour;
        int milliseconds;
    };
    void pressFrame(int k, FrameColour colour, int milliseconds) override {
        NoWaits::pressFrame(k, colour, milliseconds);
        frames.push_back({k, colour, milliseconds});
    }
    std::vector<Frame> frames;
};

struct TapeRow {
    std::array<Text, 4> cells;
    std::array<CellAlign, 4> align{CellAlign::Right, CellAlign::Left, CellAlign::Right,
                                   CellAlign::Left};
    Text kind;
};

// Keeps every entry as a row of its own and every operator symbol in a list
// of its own; the real row writer with its merging and cleaning rules
// belongs to the tape window.
class MemoryTape : public ExpandedTape {
public:
    void addTapeRow(TapeEntry entry) override;
    void appendRow(TapeEntry entry) override;
    void putTapeOperator(const Text& symbol) override;
    int rowCount() const override { return static_cast<int>(rows.size()); }
    Text cell(int column) const override;
    void setCell(int column, const Text& text, CellAlign align) override;
    std::vector<TapeRow> rows;
    // Every symbol handed to putTapeOperator, in order.
    std::vector<Text> operators;
    // A bound keeps a long benchmark or batch run from growing without end.
    size_t maxRows = 100000;
};

} // namespace rafterline
