// The calculator's codes by name: keys, units, operators, errors and
// messages, display flags, register roles, jumpers and tape entry kinds. The
// numbers are the hand-held's own; a bare number is left in the code only
// where a table is indexed by it.
#pragma once

#include <cstdint>

namespace rafterline {

// ------------------------------------------------------------------- keys

using KeyCode = int;

// The calculator's keys. 42 to 44 are also what Length, Width and Height
// become on the 7355.
struct Key {
    enum : KeyCode {
        Digit0 = 0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Minus = 10,
        Plus = 11,
        Divide = 12,
        Multiply = 13,
        Equals = 14,
        Point = 15,
        Conv = 16,
        Store = 17,
        Rcl = 18,
        MPlus = 19,
        Pitch = 20,
        Rise = 21,
        Run = 22,
        Diag = 23,
        HipV = 24,
        Miter = 25,
        Stair = 26,
        Arc = 27,
        Circ = 28,
        Jack = 29,
        Meter = 30,
        Length = 31,
        Width = 32,
        Height = 33,
        Percent = 34,
        Yds = 35,
        Feet = 36,
        Inch = 37,
        FractionBar = 38,
        Backspace = 39,
        Off = 40,
        OnC = 41,
        Sin = 42,
        Cos = 43,
        Tan = 44,
        DoubleZero = 45,
    };
    // Codes 0 to 45 are keys; the key table has one row more, for code 46
    // of models this product never selects.
    static constexpr int Count = 46;
    static constexpr int TableRows = 47;
    // The keys a keypad has, Digit0 to OnC; the codes after them are pressed
    // through the keypad's keys, never as keys of their own.
    static constexpr int KeypadCount = OnC + 1;
    // What the 7355's Length, Width and Height keys compute.
    static constexpr int TrigOffset = Sin - Length;
};

// LastKey and LastUnitKey when no key counts as the previous one.
constexpr KeyCode kNoKey = 32767;
// LastKey after Pi and after a preference item that only shows its value:
// the next key is no repeat of any key.
constexpr KeyCode kPiKey = 32766;

// ------------------------------------------------------------------ units

namespace unit {
constexpr int16_t None = 0, Inch = 1, Feet = 2, Yard = 3, Millimeter = 4, Centimeter = 5, Meter = 6,
                  DecimalFeet = 7, FeetInch = 8, DecimalInch = 9, InchFraction = 10, BoardFeet = 52,
                  Ton = 53, Pound = 54, PoundPerCubicFoot = 55, MetricTon = 56, Kilogram = 57,
                  Degree = 58, Acre = 59, AcreFoot = 60, Dms = 62;
// Metric codes of models this product never selects; they still count as metric.
constexpr int16_t OtherMetric12 = 12, OtherMetric61 = 61, OtherMetric65 = 65, OtherMetric66 = 66,
                  OtherMetric90 = 90;
// Codes above this one are special units: their class replaces the dimension.
constexpr int16_t LastLengthBased = 51;
constexpr int Count = 91;
} // namespace unit

// Dimension words of a register.
namespace dim {
constexpr int16_t Plain = 0, Linear = 1, Area = 2, Volume = 3;
} // namespace dim

// Unit classes of the unit table.
namespace unitclass {
constexpr int16_t None = 0, Length = 1, Area = 2, Volume = 3, Weight = 4;
} // namespace unitclass

// -------------------------------------------------------------- operators

// Operator words of chain cells and operator codes of the arithmetic keys.
namespace op {
constexpr int16_t None = -1, Sub = 0, Add = 1, Div = 2, Mul = 3, Percent = 4, Equals = 5;
// Tape cells only: a percent with no operator pending, and the flag added to
// Sub to Mul when the value came in through the percent key.
constexpr int16_t PercentAlone = 7, PercentFlag = 32;
inline bool arithmetic(int o) {
    return o >= Sub && o <= Mul;
}
} // namespace op

// Operation codes of the arithmetic unit beyond the four operators; bits 64
// and 128 let one operand adopt the other's unit first.
namespace opcode {
constexpr int SquareRootOfSquarePlusOne = 6, Reciprocal = 8, Hypotenuse = 9, Leg = 10, Square = 11,
              SquareRoot = 12, SumOfSquares = 13, DifferenceOfSquares = 14, LegOrZero = 15,
              Sine = 18, Cosine = 19, Tangent = 20, Arcsine = 21, Arccosine = 22, Arctangent = 23,
              FirstTrig = Sine, LastTrig = Arctangent, AddNormalised = 24;
constexpr int Mask = 31, AdoptIntoFirst = 128, AdoptIntoSecond = 64;
} // namespace opcode

// ------------------------------------------------------ errors and messages

// ErrorCode values: errors below 128, message words from 128.
namespace err {
constexpr int None = 0, Overflow = 1, Math = 2, Dim = 3, DimEntry = 4, DimPercent = 5, Trig = 6,
              Entry = 8, Threat = 9, LastError = 127;
// Message words, shown in the main field in seven-segment spelling.
constexpr int Nothing = 128, On = 129, Off = 130, Standard = 131, OnCentre = 132, Descend = 133,
              Ascend = 134, Constant = 135, JackToJack = 136, Float = 137, VersionModel = 139,
              Model = 140, Outside = 143, Inside = 144, StandardStair = 145;
constexpr int Unimplemented = 254, RunTime = 255, Impossible = 32766;
} // namespace err

// --------------------------------------------------------- display flags

// DisplayFlags: 0 to 16 light the annunciator of the same index.
namespace df {
constexpr int Stored = 0, Warning = 1, KiloG = 2, L = 3, B = 4, Ton = 5, Per = 6, Cubic = 7,
              Square = 8, Feet = 9, Yard = 10, Kilo = 11, Centi = 12, Metre = 13, Milli = 14,
              Inch = 16, LastAnnunciator = 16;
// The annunciator line's width in characters: the memory place and every
// annunciator's text. Each word's column in it is the word's place on the glass.
constexpr int AnnunciatorColumns = 36;
constexpr int OverflowDigit = 17, DegreeSign = 18, AllSegments = 19, SmallDigitMode = 20,
              ShowSmallZeros = 21, Count = 31;
} // namespace df

// ---------------------------------------------------------------- registers

// Register indices with a role of their own. A few cells serve two roles at
// different times: 54 and 55 hold the head room's and the estimators' scratch
// values while no number is being keyed into the entry register 55.
namespace reg {
// the arithmetic, the memories and the chain
constexpr int X = 0, Y = 1, LastSecond = 2, LastFirst = 3, Memory = 17, M1 = 18, M2 = 19, M3 = 20,
              DisplayScratch = 24, MemoryCount = 31, TempBase = 48, Entry = 55, ChainBase = 60,
              Count = 81;
// the stored construction constants
constexpr int WtVol = 4, FootingArea = 6, RiserHeight = 13, StudSpacing = 22, BlockArea = 25,
              Spring = 26, BlockLength = 47, HeadRoom = 56, TreadWidth = 57, Floor = 58;
// the right triangle and the miter
constexpr int LastPitch = 5, Pitch = 8, Run = 9, Rise = 10, Diag = 11, IrregularPitch = 12,
              CutAngle = 14, Corner = 30, LastMiter = 55;
// the room dimensions and the estimators' scratch
constexpr int RoomLength = 27, RoomWidth = 28, RoomHeight = 29, HeadRoomScratch = 54,
              StudsResult = 54, EstimatorInput = 55;
// the stair layout: tread count and width, riser count and height
constexpr int StairTreads = 52, StairTreadWidth = 53, StairRisers = 54, StairRiserHeight = 55;
} // namespace reg

// The FunctionCode the block constants leave for Rcl 4 pressed again.
namespace fncode {
constexpr int BlockConstants = 8;
} // namespace fncode

// Bits of KeyState.
namespace ks {
constexpr int Conv = 1, Rcl = 2, Fresh = 4, Store = 8, Normalize = 64, SameFamily = 128;
constexpr int Prefixes = Conv | Rcl | Store;
} // namespace ks

// ----------------------------------------------------------------- the board

// Jumper check boxes of the engine host.
namespace jp {
constexpr int JP1 = 0, JP2 = 1, JP3 = 2, JP4 = 3, JP5 = 4, OneSecondDisplay = 5, IgnoreUnit = 6,
              Hidden = 7, Count = 8;
} // namespace jp

// Model types the jumpers select.
namespace model {
constexpr int Pro = 0, ProTrig = 1;
// The model commands: 0 chooses the 7315, 2 the 7355.
constexpr int ProCommand = 0, ProTrigCommand = 2;
} // namespace model

// ------------------------------------------------------------------ tape

// Kinds of the entries the engine hands to the expanded tape; the row
// writer applies the rules of each kind.
namespace tapekind {
inline constexpr const char32_t* Percent = U"1";
inline constexpr const char32_t* ConversionFrom = U"2";
inline constexpr const char32_t* ConversionTo = U"3";
inline constexpr const char32_t* SquareRoot = U"5";
inline constexpr const char32_t* ChangeSign = U"10";
inline constexpr const char32_t* Result = U"12";
inline constexpr const char32_t* BoardFeet = U"13";
inline constexpr const char32_t* Error = U"14";
inline constexpr const char32_t* Cost = U"15";
inline constexpr const char32_t* Clear = U"17";
// The entries written around a key press.
inline constexpr const char32_t* ChainOperand =
    U"6";                                        // an operand inside a chain, with its operator
inline constexpr const char32_t* Operand = U"7"; // the operand that starts a chain
inline constexpr const char32_t* Memory = U"8";  // M+ or M- inside a chain
inline constexpr const char32_t* Shown = U"9";   // the shown value after a function key
inline constexpr const char32_t* PercentResult = U"10"; // after % or x^2: the value shown
inline constexpr const char32_t* Function = U"16";      // a function key inside a chain
inline constexpr const char32_t* Blank = U"18";         // the blank row after clear-all
inline constexpr const char32_t* Trig = U"20";          // the operand of Sin, Cos or Tan
inline constexpr const char32_t* FunctionOf = U"21";    // the operand of %, x^2, square root or 1/x
} // namespace tapekind

// ------------------------------------------------- right triangle and miter

// SolverMode: what a solver key does with its variable on this press.
namespace solve {
constexpr int Recall = 0x100, Store = 0x200, Solve = 0x400, Percent = 0x800;
} // namespace solve

// The forms a pitch is keyed in and shown in.
namespace pitchform {
constexpr int InchPerFoot = 0, Degrees = 1, Grade = 2, Slope = 3, Count = 4;
} // namespace pitchform

// ------------------------------------------------------------------ stairs

// The Stair key's results, by RepeatCount modulo Count: the layout first,
// then what it gives and what it was made from.
namespace stairstep {
constexpr int Layout = 0, Risers = 1, RiseOverage = 2, TreadWidth = 3, Treads = 4, RunOverage = 5,
              Opening = 6, Stringer = 7, Incline = 8, Run = 9, Rise = 10, DesiredRiser = 11,
              DesiredTread = 12, HeadRoom = 13, Floor = 14, Count = 15;
} // namespace stairstep

// ------------------------------------------------------- arcs and circles

namespace reg {
// The arc's chord and segment rise are the run and the rise. The scratch
// cells hold the polygon between its presses and the arch's segment rise
// and stud counter while its stud list runs.
constexpr int Diameter = 16, Arc = 23, BaseHeight = 32, PolygonAngle = 53, PolygonSide = 54,
              PolygonSides = 55, ArchRise = 54, StudCounter = 55;
} // namespace reg

namespace arc {
// The calculator's own pi; the display shows eight digits of it.
constexpr double Pi = 3.14159265359;
// The largest angle an arc may have, in degrees.
constexpr double FullTurn = 360;
} // namespace arc

// ------------------------------------------------------------- roof framing

// Cells of the roof keys beside the triangle's. 14 is the running value of a
// jack or rake list as well as the last plumb cut; 54 and 55 are the lists'
// and the roof area's scratch while no number is being keyed in.
namespace reg {
constexpr int ListValue = 14, IrregularRun = 15, JackSpacing = 54, PlanArea = 54, RafterLength = 55,
              RoofArea = 55;
} // namespace reg

// The FunctionCode the rake wall leaves when it has shown its base height.
namespace fncode {
constexpr int RakeBaseShown = 7;
} // namespace fncode

// Roofing sold by area, in square inches: a square of 100 square feet, a
// bundle of 33 1/3 square feet and a 4 by 8 sheet.
namespace roofing {
constexpr double Square = 14400, Bundle = 4800, Sheet = 4608;
} // namespace roofing

} // namespace rafterline
