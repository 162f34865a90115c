// The few ways the engine reaches the world outside it. The windows and the
// platform implement them with Qt; tests and the headless driver use the
// in-memory ones of MemoryPorts.h.
#pragma once

#include "Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace rafterline {

// Per-user store of text values by section and key. Section and key names
// compare without regard to case; values are UTF-8.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read(std::string_view section, std::string_view key) = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// The four display labels of the engine host: 0 label field, 1 main field,
// 2 fraction field, 3 annunciator field. Called once per label that changed.
class DisplayObserver {
public:
    virtual ~DisplayObserver() = default;
    virtual void labelChanged(int index, const Text& text) = 0;
};

// The keypad picture's indicator images that the formatter shows and hides.
class Indicators {
public:
    virtual ~Indicators() = default;
    virtual void showWarning(bool shown) = 0;
    virtual void showMemory(bool shown) = 0;
};

// The host's timer. The program runs on one thread and nothing here blocks:
// each call asks for a timed effect and returns at once. A window runs them
// on its timer; a key that arrives while one runs waits in the window's queue
// until it ends, so keys are carried out in order and never inside a wait.
// The headless driver and the tests skip the waiting.
enum class FrameColour { White, Yellow };

class Waits {
public:
    virtual ~Waits() = default;
    // Outline key k on the keypad picture in the colour for the given time,
    // then hide the outline again.
    virtual void pressFrame(int k, FrameColour colour, int milliseconds) = 0;
    // A marker in the stream of display-label changes: what the display shows
    // now is kept for the given time before the next change is shown. The
    // engine goes on at once; the window delays the changes that follow.
    virtual void holdDisplay(int milliseconds) = 0;
};

// One entry for the expanded tape: kind code and four texts.
struct TapeEntry {
    Text kind, value, label, op, note;
};

enum class CellAlign { Left, Right };

// The expanded tape's grid as the engine sees it: rows are appended through
// the row writer, and a few steps edit the current row in place.
class ExpandedTape {
public:
    virtual ~ExpandedTape() = default;
    // Hands one entry to the row writer, whose rules may clean or drop it.
    virtual void addTapeRow(TapeEntry entry) = 0;
    // Appends the four texts as one row just as they are, past the writer's
    // rules (the memory-recall row of Rcl Rcl); the operator is right-aligned.
    virtual void appendRow(TapeEntry entry) = 0;
    virtual void putTapeOperator(const Text& symbol) = 0;
    virtual int rowCount() const = 0;
    virtual Text cell(int column) const = 0;
    virtual void setCell(int column, const Text& text, CellAlign align) = 0;
    // A key or a model command has finished and its display is shown: what
    // the tape reads as "the value shown" is taken now, not in mid-key.
    virtual void displayShown() {}
};

// The engine's own hooks on the board it sits on, called during a model set-up.
class HostHooks {
public:
    virtual ~HostHooks() = default;
    virtual void relabelKeys() {}
    virtual void jumpersChanged() {}
};

// Everything the engine reaches outside itself; a port left empty is not used.
struct EnginePorts {
    SettingsStore* settings = nullptr;
    DisplayObserver* display = nullptr;
    Indicators* indicators = nullptr;
    Waits* waits = nullptr;
    ExpandedTape* tape = nullptr;
    HostHooks* host = nullptr;
};

struct ProgramVersion {
    int major = 1, minor = 2, revision = 0;
};

} // namespace rafterline
