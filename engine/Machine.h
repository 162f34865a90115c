// The calculator inside the engine: the register file and the state of every
// firmware module, owned by one Machine. Routines are written like the
// hand-held's firmware: they take the machine and register indices, work on
// X and Y, leave results in X, and report errors by raising an error code that
// abandons the rest of the key. Each module declares its routines in a header
// of its own name; only the engine's source units include them.
#pragma once

#include "Codes.h"
#include "Ports.h"
#include "Text.h"

#include <array>
#include <cstdint>
#include <string>

namespace rafterline {

// ---------------------------------------------------------------- registers

struct Register {
    double value = 0;
    int16_t dim = 0;   // 0 plain, 1 linear, 2 area, 3 volume
    int16_t unit = 0;  // unit code; 0 none
    int16_t dec = 0;   // minimum decimals shown
    int16_t op = 0;    // pending chain operator, -1 none .. 5 equals
    int16_t group = 0; // -1 opens a bracketed group; never set by the two models
};

using RegisterFile = std::array<Register, reg::Count>;

// Thrown by raise(): abandons the rest of the key, as the firmware's error trap.
struct KeyAbort {};

// ------------------------------------------------------------ tables

struct UnitEntry {
    int16_t nextLarger = -1;
    double factor = 1;
    bool multiply = false;
    int16_t unitClass = 0; // 0 none or angle, 1 length, 2 area, 3 volume, 4 weight
    const char* name = "";
    const char* weightCaption = "";
};

struct KeyTableEntry {
    Text caption;
    Text secondCaption;
    bool unitKey = false;
    bool secondUnitKey = false;
};

constexpr int kKeyModels = 17;

// The display's denominators by accuracy index.
inline constexpr std::array<int, 6> Denominators{2, 4, 8, 16, 32, 64};

// ------------------------------------------------------- module state

// OVERHEAD: the board and the model its jumpers select.
struct Board {
    int ModelType = model::Pro;
    int ModelFlags = 0;
    std::string CalcModel;
    std::array<bool, jp::Count> chkCalcJumper{};
    bool Jumper4 = false;
    bool RecordOn = false;
    ProgramVersion version;
};

// KEY: key entry's bookkeeping, the prefix keys and the pending error.
struct KeyEntry {
    std::array<std::array<KeyTableEntry, Key::TableRows>, kKeyModels> KeyTable{};
    bool PowerOn = false;
    int KeyState = 0;
    int LastKey = kNoKey;
    int RepeatCount = 0;
    bool ConvSequence = false;
    int LastUnitKey = kNoKey;
    bool UnitKeyPressed = false;
    bool UnitKeyRepeat = false;
    bool UnitKeyToggle = false;
    int ErrorCode = 0;
    int ErrorNumber = 0;
    Text RuntimeErrorText;
    Text DisplayLabel = U"    ";
    bool ResultShown = false;
    int FunctionCode = 0;
    int LastFunctionCode = 0;
    bool VersionArmed = false;
    bool VersionSequence = false;
};

// NUMBER: the number being keyed in, exactly as the display shows it.
struct EntryBuffer {
    std::string mainText;
    int stage = 0; // 0 main, 1 second field, 2 third field, 3 denominator
    bool point = false;
    bool feetMark = false;
    bool inchMark = false;
    bool denominatorMark = false;
    bool dms = false;
    bool exponent = false;
    bool exponentNegative = false;
    bool twoDecimals = false;
    bool negative = false;
    std::string thirdText;
    std::string denominatorText;
    std::string secondText;
    int16_t unit = 0;
    int16_t dim = 0;
    int16_t decimalsTyped = 0;
};

struct NumberEntry {
    bool EntryActive = false;
    EntryBuffer Entry;
};

// chain: the pending operands and operators.
struct Chain {
    int LastOperator = op::None;
    int ChainTop = -1;
    bool ChainMode = true;
    int PendingOperations = 0;
    bool NormalizeUnits = false;
    // The finished result was changed in place (+/-): equals takes it as a
    // new number, not as the result it repeats the last operation on.
    bool ResultChanged = false;
};

// DISPLAY: the four texts and what the formatter hands between its steps.
struct Display {
    std::array<Text, 4> lblDisplay;
    std::array<bool, df::Count> DisplayFlags{};
    std::array<Text, 17> AnnunciatorTexts;
    // Which annunciators the annunciator label was last built from (one bit
    // each, then the all-segments test and the memory picture), so a refresh
    // that lights the same ones builds nothing; kUnknownAnnunciators after
    // anything else wrote the label.
    static constexpr std::uint32_t kUnknownAnnunciators = ~std::uint32_t{0};
    std::uint32_t AnnunciatorsShown = kUnknownAnnunciators;
    bool AnnunciatorCaret = false; // the label so built holds a caret
    // Annunciator labels built before, by the bits they were built from: the
    // label is a function of those bits and AnnunciatorTexts alone, and a
    // handful of sets of lit annunciators recur. Whoever changes
    // AnnunciatorTexts makes AnnunciatorsShown kUnknownAnnunciators, and the
    // next label built then empties this.
    struct AnnunciatorLine {
        std::uint32_t lit = kUnknownAnnunciators;
        std::uint8_t size = 0;
        bool caret = false;
        std::array<char32_t, 48> text{};
    };
    std::array<AnnunciatorLine, 16> AnnunciatorLines{};
    std::uint8_t AnnunciatorLineNext = 0; // the line built next replaces this one
    bool DecimalFeetInch = false;
    bool Show64ths = false;
    bool TwoDecimals = false;
    bool DisplayNegative = false;
    double FractionRemainder = 0;
    bool SmallDigitsShown = false;
    Text SmallDigits;
    Text FractionField; // the fraction field last formatted
    Text MessageText;
    bool WarningShown = false;
    // What the last refresh of a shown result read, and what it left: a key
    // that refreshes the display before it ends is refreshed again at its
    // end, mostly from the very same inputs, and that refresh then only puts
    // back what the first one left. Only the display writes the labels; any
    // other writer of one drops it.
    struct RefreshMemo {
        bool valid = false;
        bool fractionFieldShown = false; // the fraction label shows FractionField
        bool blocked = false;            // this refresh read more than the inputs below
        // The inputs.
        Register top;
        std::array<bool, df::Count> flags{};
        std::array<char32_t, 4> label{};
        int denominatorAccuracy = 0;
        int pendingOperations = 0;
        bool exponentEnabled = false, linearMetricFloat = false, degreeFloat = false,
             fixedFraction = false, show64ths = false, decimalFeetInch = false, twoDecimals = false,
             memoryShown = false;
        std::uint32_t lit = 0; // the annunciators it showed
        // What it left besides the labels.
        Register shownX;
        double remainder = 0;
        bool smallDigitsShown = false, negative = false, twoDecimalsAfter = false;
    };
    RefreshMemo LastRefresh;
};

// PREFER: the preferences and the preference mode's place in its list.
struct Preferences {
    int DenominatorAccuracy = 3;
    int PermanentDenominatorAccuracy = 3;
    bool ExponentEnabled = false;
    bool PermExponentEnabled = false;
    bool FixedFraction = false;
    bool LinearMetricFloat = false;
    bool DegreeFloat = false;
    std::array<int, 4> PreferredDisplayUnit{}; // by dimension 1..3
    bool RafterAscending = false;
    bool RafterAlignmentDifferent = false;
    bool RakeAscending = false;
    bool ArchStudInside = false;
    int CurrentWeightPerCubic = unit::Ton;
    bool PrefMode = false;
    int PrefPosition = 0;
    int PrefUnitIndex = 0;
    // The model (its settings' name) whose entry accuracy and exponent
    // setting are stored as they stand; a clear stores them only when they
    // change.
    std::string EntrySettingsStoredFor;
};

// TapeCode: the calculator's own tape, a ring of the running chain's values.
struct TapeCell {
    Register value;
    int16_t code = -1;
    int16_t sequence = -1;
};

constexpr int kTapeCells = 32;

struct TapeRing {
    std::array<TapeCell, kTapeCells> TapeRing{};
    int TapeWritePos = 0;
    int TapeReviewPos = 0;
    int TapeTotalPos = 0;
    int TapeSequence = 0;
    bool TapeReview = false;
};

// SETTINGS: window options read with the model's settings.
struct WindowOptions {
    bool AlwaysOnTop = false;
    bool ViewTape = false;
};

// SCALE: the unit table.
struct Units {
    std::array<UnitEntry, unit::Count> UnitTable{};
};

// PROFUNC: the room dimensions and the material estimators between their
// presses (the constants themselves are registers).
struct Estimators {
    int RoomUnit = -1;            // the unit plain room dimensions are read in; -1 none
    bool BlockMode = false;       // Length presses continue the block estimator
    int DrywallSize = 0;          // 0 4x8, 1 4x9, 2 4x12; kept from one sequence to the next
    bool StudsFromLength = false; // the studs input was a length, not a count
};

// SOLVE: the right-triangle solver. The press's store or recall mode, the
// last three variables stored (so that any two of them solve the rest), and
// the form the pitch was keyed in, which its recall starts from.
struct KnownRecord {
    int16_t Oldest = -1; // cell numbers, newest last; -1 none
    int16_t Middle = -1;
    int16_t Newest = -1;
    bool Changed = false; // stored since the last solve
};

struct Solver {
    int SolverMode = 0;
    // The value came through the percent key: a function key stores it, and
    // the pitch takes it as a percent grade.
    bool PercentEntered = false;
    KnownRecord TriangleKnowns;
    KnownRecord ArcKnowns; // rise and run double as the arc's segment height and chord
    bool ArcMode = false;
    int PitchForm = pitchform::Degrees;
    int IrregularPitchForm = pitchform::Degrees;
    bool MetricPitch = false; // the pitch came from a metric rise and run
};

// Stair: how far the stair layout in cells 52 to 55 is worked out. A result
// step is shown only from a layout that is complete, and the steps after the
// treads only from the treads of the same pass.
struct StairLayout {
    bool LayoutReady = false; // the first press finished: risers and riser height
    bool TreadsReady = false; // the treads and their width of this layout
};

// circle, CSOLVE and csolve2: the arc's flags between presses of Arc.
struct Arcs {
    bool MajorArc = false;       // the last arc angle derived is above 180 degrees
    bool ArchListActive = false; // Arc presses step through the studs under the arch
};

// ROOF and JACK: the jack rafter and rake wall lists between their presses.
// A list that has shown its last value goes on to the cuts, then starts again.
struct RoofLists {
    bool JackListDone = false;
    bool RakeListDone = false;
};

// ------------------------------------------------------------- the machine

struct Machine {
    explicit Machine(EnginePorts p) : ports(p) {}
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    EnginePorts ports;
    RegisterFile R{};
    int TempDepth = 0; // registers in use on the temporary stack from TempBase

    Board board;
    KeyEntry key;
    NumberEntry number;
    Chain chain;
    Display display;
    Preferences prefs;
    TapeRing tape;
    WindowOptions window;
    Units units;
    Estimators estimators;
    Solver solver;
    StairLayout stair;
    Arcs arcs;
    RoofLists roof;
};

} // namespace rafterline
