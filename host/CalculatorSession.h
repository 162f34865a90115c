// One whole calculator: the engine on its host board, the expanded tape with
// its row writer, and the settings they keep. The driver, every window, the
// tests and the benchmarks make their calculator here and nowhere else; each
// brings only what it has of the outside world (a settings file, a display to
// draw on, timers), and the session stands in for the rest.
#pragma once

#include "Clipboard.h"
#include "EngineHost.h"
#include "MemoryPorts.h"
#include "TapeGrid.h"
#include "TapeRowWriter.h"

#include <optional>

namespace rafterline {

// What a session reaches outside itself; each port left empty is one of the
// session's own: an empty in-memory settings store (every start a first
// run), a display that keeps nothing and indicators that only keep what they
// are told, no waiting, and a tape font of fixed-width characters.
struct SessionPorts {
    SettingsStore* settings = nullptr;
    DisplayObserver* display = nullptr;
    Indicators* indicators = nullptr;
    Waits* waits = nullptr;
    const TextMeasure* measure = nullptr;
    // Where the engine's tape entries go instead of the session's row writer:
    // the engine's own tests read them as they are handed over.
    ExpandedTape* entries = nullptr;
};

// Whether anybody will see, print or save the expanded tape. A tape nobody
// reads costs every key its rows, so an unread one is never written.
enum class TapeUse { Kept, Unread };

// A paste keyed, or refused with the reason in a few words.
struct PasteResult {
    bool ok = true;
    std::string reason;
};

class CalculatorSession {
public:
    explicit CalculatorSession(SessionPorts ports = {}, TapeUse tape = TapeUse::Kept);
    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    // The program's start without windows: the engine initialised, the model
    // chosen and stored (without one, the stored model, the 7315 when none
    // is stored), and the calculator switched on.
    void start(std::optional<Model> model = std::nullopt);
    // The windows' start is theirs, in steps: first the engine initialised
    // with its stored settings, the calculator left off.
    void load();
    // A model chosen while the program runs: the calculator switched off
    // with its memory kept, the other model set up with its own settings,
    // and switched on again when its display is blank.
    void switchModel(Model model);

    // A click on a key, as the keypad and the hot keys press it.
    void press(KeyCode k);
    // Back to a cleared calculator between calculations: On/C twice.
    void clear();
    // Exit: the memory M and its count do not outlive the program.
    void shutDown() { host_.shutDown(); }

    // The Edit menu's Copy: the value shown, as text (UTF-8).
    std::string copyText() const;
    // The Edit menu's Paste: the display cleared (On/C), then the text
    // keyed as the value it writes, with no rows on the expanded tape. A
    // text that writes no one dimension is refused: only the clearing is
    // done and the reason comes back.
    PasteResult paste(std::string_view utf8);

    const Text& display(DisplayField field) const { return host_.engine().displayText(field); }
    // "|label|main|fraction|annunciators|" with every blank kept.
    Text displayLine() const { return host_.engine().displayLine(); }
    Model model() const { return host_.engine().model(); }
    bool tapeKept() const { return tapeUse_ == TapeUse::Kept; }

    // The expanded tape the keys write, as the tape window holds it.
    TapeGrid& tape() { return grid_; }
    const TapeGrid& tape() const { return grid_; }
    TapeRowWriter& tapeWriter() { return writer_; }
    const TextMeasure& measure() const { return *measure_; }
    SettingsStore& settings() { return *settings_; }

    EngineHost& host() { return host_; }
    const EngineHost& host() const { return host_; }
    Engine& engine() { return host_.engine(); }
    const Engine& engine() const { return host_.engine(); }

private:
    static EnginePorts enginePorts(SessionPorts& ports, CalculatorSession& own, TapeUse tape);

    // The session's own stand-ins, used where the caller brings none.
    MemorySettings ownSettings_;
    NoDisplay ownDisplay_;
    MemoryIndicators ownIndicators_;
    NoWaits noWaits_;
    FixedWidthMeasure ownMeasure_;

    TapeUse tapeUse_;
    SettingsStore* settings_;
    const TextMeasure* measure_;
    TapeGrid grid_;
    TapeRowWriter writer_;
    EngineHost host_;
    EngineTapeCalculator calculator_;
};

} // namespace rafterline
