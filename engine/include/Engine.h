// The calculation engine as the rest of the program sees it: one Engine owns
// the whole calculator (registers, key state, display, tape ring, settings)
// and is reached only through key entry, the board and the display texts.
// Everything else of the engine is private to it.
#pragma once

#include "Codes.h"
#include "Model.h"
#include "Ports.h"
#include "SettingSchema.h"
#include "Text.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rafterline {

// TapeDecimalPlaces of "Float": values go on the tape as the display shows them.
constexpr int kTapeFloat = 5;

// The four fields of the display, in the order of the host's display labels.
enum class DisplayField { Label, Main, Fraction, Annunciators };
inline constexpr std::array<DisplayField, 4> kDisplayFields{
    DisplayField::Label, DisplayField::Main, DisplayField::Fraction, DisplayField::Annunciators};

struct Machine;

// The parts of a tape reading that cost a formatting of the display or the
// register: read only where a row needs them, since the writer reads the
// calculator on every key. The other parts are always read.
enum TapeReadingPart : unsigned {
    kReadNumber = 1u << 0,   // mainText and value
    kReadUnitText = 1u << 1, // unitText
    kReadEverything = kReadNumber | kReadUnitText,
};

// Sign, number, exponent mark and fraction of the value the four display
// texts show, as the tape writes it.
Text displayTapeTextOf(const ShownLabels& labels, bool displayNegative);

// The display as it stood when a key last ended with no number keyed in: the
// shown value the tape's first row starts from. Kept after every such key,
// as much of it as the value is read from.
class KeptDisplay {
public:
    void keep(const ShownLabels& fields, bool negative);
    Text text() const; // as displayTapeTextOf reads the fields kept from

private:
    Text main_, fraction_;
    bool negative_ = false; // the display's minus, or the label's "_"
};

// What the expanded tape's row writer reads of the calculator while it writes
// a row: the display as it stands at that moment of the key.
struct TapeReading {
    bool entryInProgress = false; // a number is being keyed in
    bool exponentEntry = false;   // ... and it is at its exponent
    bool overflowDigit = false;   // the display shows the overflow digit
    bool displayNegative = false;
    bool rclPending = false;
    int lastKey = kNoKey;
    // The views look into the calculator and hold until its next key.
    TextView pendingOperator; // "+", "-", "×" or "÷" while a chain operation is pending
    TextView displayLabel;    // the engine's display label, set before the display shows it
    TextView shownLabel;      // the label field as the display shows it now
    TextView shownMain;       // the main field as the display shows it now
    // The display number text as the formatter gives it now; with the
    // overflow digit, "1" in front and its leading blanks written as "0".
    Text mainText;
    TextView fractionField;  // the fraction field as shown
    TextView annunciators;   // the annunciator line as shown
    Text unitText;           // the display register's unit caption for the tape
    double value = 0;        // the display register
    bool numberRead = false; // mainText and value were read
};

class Engine {
public:
    explicit Engine(EnginePorts ports);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Tables, the stored model and its settings; leaves the calculator off.
    void initialise();
    // Key entry alone: the calculator's own way for a key, with no tape rows.
    void keyEntry(KeyCode k);
    // A key as the windows press it: the key's tape label is built, the
    // expanded tape's rows before and after the key are written around key
    // entry.
    void pressKey(KeyCode k);
    // The display-tape step with a button's caption: the shown value becomes
    // a row when the caption has a hot letter.
    void displayTapeStep(const Text& caption);
    // The row Rcl Rcl leaves: the recalled memory total, noted "RCL".
    void writeMemoryRecallRow();
    // The key the calculator counts as the last one pressed (kNoKey for none).
    KeyCode lastKey() const;
    // A number is being keyed in and has reached its exponent: the small
    // digits beside it are the exponent, even while none is keyed yet.
    bool exponentKeyed() const;

    // ----- the board
    bool jumper(int j) const;
    void setJumper(int j, bool on);
    int modelIndex() const; // JP1 + 2 JP2 + 4 JP3 + 8 JP5
    // The model the jumpers select.
    Model model() const;
    // The model named by the stored settings; none when none is named.
    std::optional<Model> storedModel() const;
    // Names the model the next set-up chooses and stores it as the program's model.
    void storeModel(Model model);
    // The model command: sets the model's jumpers, sets the model up and
    // loads its stored settings.
    void chooseModel(Model model);
    // The board's reset button: the model's factory state.
    void hardwareReset();
    bool recording() const;
    void toggleRecording();
    // Exit: the memory M and its count do not outlive the program.
    void shutDown();
    // Switched off as by Off, but the memory M is kept (a model switch).
    void switchOff();
    // The memory M and its count written to the stored values as they stand.
    void saveMemory();
    // Always on Top as the stored settings named it at initialisation.
    bool alwaysOnTop() const;

    // ----- the display
    const Text& displayText(DisplayField field) const;
    Text displayLine() const; // the four texts between bars, for the driver
    // The text the tape's first row takes for the shown value: the value
    // shown when a key last ended with no number keyed in.
    Text displayTapeText() const;
    // The fraction field as one text ("3/8", "15/16", small digits alone).
    Text fractionText() const;
    // The label a key hands to the tape's display step, for the prefixes now pending.
    Text keyTapeLabel(KeyCode k) const;
    // ----- the keys as the current model labels them
    const Text& keyCaption(KeyCode k) const;
    const Text& keySecondCaption(KeyCode k) const;

    const ProgramVersion& version() const;

    // ----- the expanded tape
    TapeReading tapeReading(unsigned parts = kReadEverything);
    // Decimal places of the tape's values, 0..4, or 5 for "Float" (as shown);
    // read with the model's settings (Setting::TapeDecimalPlaces).
    int tapeDecimalPlaces() const { return tapeDecimalPlaces_; }
    bool tapeTrailingZero() const { return tapeTrailingZero_; }
    // The tape preferences' OK: kept and stored for the current model.
    void setTapeDecimals(int places, bool trailingZero);

    // ----- the preferences and stored constants, as the dialogs set them
    // A preference of the current model: a setting of the preference list,
    // or the weight-per-volume unit; a yes/no one as 0 or 1.
    int preference(Setting s) const;
    // Kept and stored for the current model as the preference list keeps it:
    // the accuracy also becomes the one in force and is shown, the exponent
    // preference also the exponent display in force.
    void setPreference(Setting s, int value);
    // A stored construction constant (a register setting) as its cell holds it.
    StoredRegister storedConstant(Setting s) const;
    // Kept in its cell and stored for the current model.
    void setStoredConstant(Setting s, const StoredRegister& r);
    // The display drawn again from the registers and preferences as they are.
    void refreshDisplay();

private:
    void loadTapeDecimals();
    // What the display shows now is the outcome of a command: kept while no
    // number is keyed in, and the tape is told.
    void displayShown();

    std::unique_ptr<Machine> m_;
    KeptDisplay keptDisplay_;
    int tapeDecimalPlaces_ = kTapeFloat;
    bool tapeTrailingZero_ = false;
};

} // namespace rafterline
