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

// The host's timer: waits while window events keep flowing.
class Waits {
public:
    virtual ~Waits() = default;
    virtual void wait(int milliseconds) = 0;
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
    virtual void addTapeRow(TapeEntry entry) = 0;
    virtual void putTapeOperator(const Text& symbol) = 0;
    virtual int rowCount() const = 0;
    virtual Text cell(int column) const = 0;
    virtual void setCell(int column, const Text& text, CellAlign align) = 0;
};

} // namespace rafterline
