// The calculation engine: the register file and every engine variable, owned
// by one Engine object. The engine is written like the hand-held's firmware:
// routines take register indices, work on X and Y, leave results in X, and
// report errors by raising an error code that abandons the rest of the key.
// Each source unit of engine/ carries the firmware module's name.
#pragma once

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

// Register indices with a role of their own.
namespace reg {
constexpr int X = 0, Y = 1, LastSecond = 2, LastFirst = 3, WtVol = 4, LastPitch = 5,
              FootingArea = 6, RiserHeight = 13, Memory = 17, M1 = 18, M2 = 19, M3 = 20,
              StudSpacing = 22, DisplayScratch = 24, BlockArea = 25, Spring = 26, MemoryCount = 31,
              BlockLength = 47, TempBase = 48, HeadRoomScratch = 54, Entry = 55, HeadRoom = 56,
              TreadWidth = 57, Floor = 58, ChainBase = 60, Count = 81;
} // namespace reg

constexpr int kRegisterCount = 81;
using RegisterFile = std::array<Register, kRegisterCount>;

// Operator codes of chain cells.
namespace op {
constexpr int16_t None = -1, Sub = 0, Add = 1, Div = 2, Mul = 3, Percent = 4, Equals = 5;
inline bool arithmetic(int o) {
    return o >= 0 && o <= 3;
}
} // namespace op

// Bits of KeyState.
namespace ks {
constexpr int Conv = 1, Rcl = 2, Fresh = 4, Store = 8, Normalize = 64, SameFamily = 128;
} // namespace ks

// Special values of LastKey and LastUnitKey.
constexpr int kNoKey = 32767;
constexpr int kPiKey = 32766;

// Error codes with a meaning of their own.
namespace err {
constexpr int Overflow = 1, Math = 2, Dim = 3, DimEntry = 4, DimPercent = 5, Trig = 6, Entry = 8,
              Nothing = 128, VersionModel = 139, Model = 140, Unimplemented = 254, RunTime = 255,
              Impossible = 32766;
} // namespace err

// Thrown by raise(): abandons the rest of the key, as the firmware's error trap.
struct KeyAbort {};

// ------------------------------------------------------------------- units

struct UnitEntry {
    int16_t nextLarger = -1;
    double factor = 1;
    bool multiply = false;
    int16_t unitClass = 0; // 0 none or angle, 1 length, 2 area, 3 volume, 4 weight
    const char* name = "";
    const char* weightCaption = "";
};

constexpr int kUnitCodes = 91;

// ---------------------------------------------------------------- key table

struct KeyTableEntry {
    Text caption;
    Text secondCaption;
    bool unitKey = false;
    bool secondUnitKey = false;
};

constexpr int kKeyCodes = 47;
constexpr int kKeyModels = 17;

// --------------------------------------------------------------- entry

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

// ------------------------------------------------------------------- tape

struct TapeCell {
    Register value;
    int16_t code = -1;
    int16_t sequence = -1;
};

constexpr int kTapeCells = 32;

// ------------------------------------------------------------- the engine

// Display flags with a meaning beyond lighting their annunciator.
namespace df {
constexpr int Stored = 0, Warning = 1, Per = 6, Inch = 16, OverflowDigit = 17, DegreeSign = 18,
              AllSegments = 19, SmallDigitMode = 20, ShowSmallZeros = 21, Count = 31;
} // namespace df

// Jumper check boxes of the engine host.
namespace jp {
constexpr int JP1 = 0, JP2 = 1, JP3 = 2, JP4 = 3, JP5 = 4, OneSecondDisplay = 5, IgnoreUnit = 6,
              Hidden = 7, Count = 8;
} // namespace jp

struct ProgramVersion {
    int major = 1, minor = 2, revision = 0;
};

// Hooks the engine calls on its host during a model set-up.
class HostHooks {
public:
    virtual ~HostHooks() = default;
    virtual void relabelKeys() {}
    virtual void jumpersChanged() {}
};

struct EnginePorts {
    SettingsStore* settings = nullptr;
    DisplayObserver* display = nullptr;
    Indicators* indicators = nullptr;
    Waits* waits = nullptr;
    ExpandedTape* tape = nullptr;
    HostHooks* host = nullptr;
};

class Engine {
public:
    explicit Engine(EnginePorts ports);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ===== OVERHEAD: initialisation and the model board
    void initialise();      // engine initialisation; leaves the calculator off
    void jumpersToModel();  // first step of the model set-up
    int modelIndex() const; // JP1 + 2 JP2 + 4 JP3 + 8 JP5

    // ===== KEY: the single entry point of a key press
    void keyEntry(int k);
    void buildKeyTable();
    const KeyTableEntry& keyTableEntry(int k, int model) const { return KeyTable[model][k]; }

    // ===== CGLOBAL: register operations
    [[noreturn]] void raise(int code);
    [[noreturn]] void raiseImpossible(const char* routine);
    void copyRegister(int from, int to) { R[to] = R[from]; }
    void clearRegister(int r);
    void setPlain(int r, double x) {
        R[r].value = x;
        R[r].dim = 0;
        R[r].unit = 0;
    }
    void setUnitless(int r) { R[r].dim = R[r].unit = 0; }
    void setDegrees(int r) {
        R[r].dim = 0;
        R[r].unit = 58;
    }
    void negate(int r) { R[r].value = -R[r].value; }
    void absolute(int r);
    void push(int r);
    void pop(int r);
    void swapXY();
    bool isPlain(int r) const { return R[r].dim == 0 && R[r].unit == 0; }
    bool isAngle(int r) const { return R[r].unit == 58 || R[r].unit == 62; }
    bool hasSpecialUnit(int r) const { return R[r].unit > 51; }
    int effectiveDimension(int r) const;
    static bool isFeetFamily(int u) { return u == 2 || u == 7 || u == 8; }
    static bool isInchFamily(int u) { return u == 1 || u == 9 || u == 10; }
    static bool isMetric(int u);
    static bool sameFamily(int u1, int u2);
    void setBits(int mask) { KeyState |= mask; }
    void clearBits(int mask) { KeyState &= ~mask; }
    bool testBits(int mask) const { return (KeyState & mask) != 0; }
    bool convPending() const { return testBits(ks::Conv); }
    bool rclPending() const { return testBits(ks::Rcl); }
    bool storePending() const { return testBits(ks::Store); }
    bool freshOperand() const { return testBits(ks::Fresh); }
    int chainCell(int n) const { return reg::ChainBase + n; }
    int topCell() const { return reg::ChainBase + ChainTop; }

    // ===== SCALE and MEASURE: units and dimensions
    void initUnitTable();
    // Unit codes come from stored settings too, so an unknown code reads as
    // the empty entry rather than outside the table.
    const UnitEntry& unitEntry(int u) const {
        return (u >= 0 && u < kUnitCodes) ? UnitTable[u] : UnitTable[0];
    }
    void convertRegister(int r, int u);
    void convertUnit(int r, int u);
    void convertX(int u) { convertRegister(reg::X, u); }
    void convertYToX() { convertRegister(reg::Y, R[reg::X].unit); }
    bool canConvert(int r, int u) const;
    static bool unitsDiffer(int target, int current);
    int unitClass(int u, int d) const;
    bool isWeightUnit(int u) const { return unitClass(u, -1) == 4; }
    static int densityVolumeUnit(int u) { return (u == 56 || u == 57) ? 6 : 3; }
    bool toPlainDimension(int r, int u);
    void feetToInches(int r = reg::X);
    void inchesToFeet(int r = reg::X);
    static double feetFactor(int dim);
    void toggleDegreeDms(int r);
    [[noreturn]] void dimError() { raise(err::Dim); }

    // ===== OPERATE and BASECALC: the arithmetic unit
    void loadOperands(int p, int q, int code);
    void operate(int p, int q, int code);
    void operateAbsolute(int p, int q, int code);
    void operateXY(int code);
    static double round12(double x);
    void roundX();
    void addOrSubtract(int code); // X = X - Y or X + Y, rounded
    void multiplyXY();            // not rounded when called directly
    void divideXY();              // not rounded when called directly
    void squareRoot();
    void setNormalisationBits();
    void adoptUnit(int into, int from);

    // ===== TRIG and TRIGCALC: the angle functions and the trig keys
    void trigOperation(int code);
    void trigKey(int k); // 0 Sin, 1 Cos, 2 Tan; Conv pending gives the inverse
    double Sine(double a);
    double Cosine(double a) { return Sine(90 - a); }
    double Tangent(double a);
    double TangentZeroAt90(double a);
    static double Arctangent(double t);
    double Arcsine(double s);
    double Arccosine(double c);

    // ===== NUMBER: number entry
    void digitKey(int d);
    void doubleZeroKey();
    void pointKey();
    void fractionBarKey();
    void backspaceKey();
    void changeSignKey();
    void exponentKey();
    void convDigitKey(int d);
    void degDmsKey();
    void startEntry();
    void resetEntry();
    void closeEntry();
    void endEntry();
    bool clearedEntry() const { return EntryActive && !freshOperand(); }
    int effectiveEntryDimension() const;
    void applyUnitToEntry(int u);
    void startOrContinue();

    // ===== chain: the four-function machine
    void closeIntoChain(int o);
    bool reduceDue() const;
    void combine();
    void operatorKey(int o);
    void chainOperator(int o);
    void finishChain();
    void equalsKey();
    void afterOperatorNormalisation();
    void normaliseResultUnit();
    void bringXToPreferredUnit();
    void clearChain();
    void pushChainCellIfNeeded();
    void writeEqualsTapeRow();

    // ===== SUBRTN: one-operand keys, percent, cost and the diagnostics
    void percentKey();
    void piKey();
    void oneOperandKey(int operation);
    void squareRootKey();
    void costKey();
    void boardFeetStep();
    void versionDisplay();

    // ===== unit: unit keys
    void unitKey(int u);
    bool appliesToEntry(int u);
    void convertResult(int u);

    // ===== RESET: clearing, power and model set-up
    void clearEntry();
    void allClear();
    void solverClear(int level);
    void powerOnClear();
    void onCKey();
    void offKey();
    void powerOff();
    void clearAllRegisters(int level);
    void clearAllKey();
    void preferenceDefaults(int level);
    void modelSetUp(int level);
    void resetConstants();
    void showMessageHold(TextView label, TextView main);

    // ===== PREFER: the preference mode
    void preferenceStep(int o);
    void preferenceNextItem();
    void enterPreferenceMode();
    void prefKey(bool advance);
    void runPreferenceItem();
    void accuracyItem();
    void preferredUnitItem(int d);
    void headRoomItem();
    void exponentItem();
    void meterItem();
    void degreeItem();
    void showAccuracy(int index, TextView label);

    // ===== memory keys (Store and Rcl prefixes, memory)
    void storeKey();
    void rclKey();
    void mPlusKey();
    void mMinusKey();
    void memoryClearKey();
    void memoryStatistics();
    void memoryAdd(bool subtract);
    void numberedMemory(int n);
    void memoryDigit(int d); // Rcl or Store, then a digit
    void storedConstantKey(int d);
    void saveMemory(int r);

    // ===== SETTINGS: the stored settings this engine reads and writes
    void writeSetting(std::string_view key, std::string_view value);
    void writeModelSetting(std::string_view prefix, std::string_view value);
    void writeModelBool(std::string_view prefix, bool value);
    void writeModelInt(std::string_view prefix, int value);
    std::optional<std::string> readSetting(std::string_view key);
    void saveStoredRegister(std::string_view name, int r);
    void saveStoredRegister(std::string_view name, double value, int unit, int dim);
    static std::string realText(double value);
    void writeModelDefaults(const std::string& model);
    void loadModelSettings();

    // ===== DISPLAY: the four display texts
    void updateDisplay();
    Text formatMainText();
    bool resultTooLargeToShow();
    Text formatFractionField(double remainder);
    Text formatEntryText();
    Text messageDisplay();
    void setUnitAnnunciators();
    Text buildAnnunciatorText();
    Text buildLabelField();
    int currentDenominator() const;
    void roundToFraction(double halfStep, int d);
    void clearDisplayFlags();
    void clearDisplayFlagsOnly() { DisplayFlags.fill(false); }
    bool fitToDisplay();
    bool checkDisplayRange();
    Text formatFeetInch();
    Text formatDecimal(double value, int positions, std::string_view pattern);
    Text formatExponent();
    Text formatDms();
    bool takesFractionForm(const Register& r) const;
    void setDisplayLabel(int index, const Text& text);
    const Text& displayText(int index) const { return lblDisplay[index]; }
    Text displayLine() const; // the four texts between bars, for the driver

    // ===== TapeCode: the calculator's own tape
    void clearTape();
    void recordCell(int r, int code);
    void replaceCell(int r, int position);
    int tapeCellCount() const { return TapeSequence < kTapeCells ? TapeWritePos : kTapeCells; }
    int cellCode(int position) const { return TapeRing[position].code; }
    int writePosition() const { return TapeWritePos; }
    void showTapeCell();
    void startTapeReview();
    void stepTapeReview(int o);
    Text tapeUnitText(int r) const;
    void addTapeRow(Text kind, Text value, Text label, Text op, Text note);
    Text currentMainText(); // the main text as the display would show it now, without side effects
    void writeBoardFeetTapeRow();

    // ===== the state ===================================================
    EnginePorts ports;
    ProgramVersion version;

    RegisterFile R{};
    std::array<std::array<KeyTableEntry, kKeyCodes>, kKeyModels> KeyTable{};
    std::array<UnitEntry, kUnitCodes> UnitTable{};

    // model
    int ModelType = 0;
    int ModelFlags = 0;
    std::string CalcModel;
    std::array<bool, jp::Count> chkCalcJumper{};
    bool Jumper4 = false;

    // key entry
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
    int SolverMode = 0;
    bool PercentEntered = false;
    int FunctionCode = 0;
    int LastFunctionCode = 0;
    bool VersionArmed = false;
    bool VersionSequence = false;
    bool RecordOn = false;
    std::string CrLf = "\r\n";

    // number entry
    bool EntryActive = false;
    EntryBuffer Entry;

    // chain
    int LastOperator = -1;
    int ChainTop = -1;
    bool ChainMode = true;
    int PendingOperations = 0;
    bool NormalizeUnits = false;
    int TempDepth = 0;
    // The finished result was changed in place (+/-): equals takes it as a
    // new number, not as the result it repeats the last operation on.
    bool ResultChanged = false;

    // display
    std::array<Text, 4> lblDisplay;
    std::array<bool, df::Count> DisplayFlags{};
    std::array<Text, 17> AnnunciatorTexts;
    bool DecimalFeetInch = false;
    bool Show64ths = false;
    bool TwoDecimals = false;
    int DecimalPlaces = -1;
    bool DisplayNegative = false;
    double FractionRemainder = 0;
    bool SmallDigitsShown = false;
    Text SmallDigits;
    Text FractionText;
    Text MessageText;
    bool WarningShown = false;

    // preferences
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
    int CurrentWeightPerCubic = 53;
    bool PrefMode = false;
    int PrefPosition = 0;
    int PrefUnitIndex = 0;

    // solvers
    int TriangleKnowns = 0;
    int ArcKnowns = 0;
    bool ArcMode = false;
    int PitchForm = 1;
    int IrregularPitchForm = 1;
    bool MetricPitch = false;
    int RoomUnit = -1;

    // the calculator's own tape
    std::array<TapeCell, kTapeCells> TapeRing{};
    int TapeWritePos = 0;
    int TapeReviewPos = 0;
    int TapeTotalPos = 0;
    int TapeSequence = 0;
    bool TapeReview = false;
    bool TapeHold = false;

    // window options read with the model's settings
    bool AlwaysOnTop = false;
    bool ViewTape = false;

    // "temp dec": decimals keyed in the current entry, copied into stored registers
    int TempDec = -1;

private:
    void countKey(int k);
    template <class Step> void runHandler(Step step);
    void convKey();
    void digitPrimary(int d);
    void dispatch(int k, bool conv);
    void finishKey(bool prefix);

public:
    void tapeTouchUpAfterEquals();
};

// The display's denominators by accuracy index.
inline constexpr std::array<int, 6> Denominators{2, 4, 8, 16, 32, 64};

} // namespace rafterline
