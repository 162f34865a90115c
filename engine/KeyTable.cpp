// The key table. Rows are in key-code order; the checks below keep them so.
#include "KeyTable.h"

#include "JACK.h"
#include "KEY.h"
#include "MEMORY.h"
#include "MITER.h"
#include "NUMBER.h"
#include "PREFER.h"
#include "PROFUNC.h"
#include "RESET.h"
#include "RL5.h"
#include "ROOF.h"
#include "SUBRTN.h"
#include "Stair.h"
#include "TRIG.h"
#include "TapeCode.h"
#include "chain.h"
#include "circle.h"
#include "csolve2.h"
#include "unit.h"

namespace rafterline {

namespace {

// Short name for the plain-text glyph that most rows use. Only the rows with a drawn legend, Minus
// and Backspace, name their glyph in full, and marksUnderHotLetters compares letters only for Text
// rows.
constexpr auto T = LegendGlyph::Text;
// It is the same null value that is written as nullptr in the other label columns, so only its
// place in the plain column gives it that meaning.
constexpr const char32_t* kCaption = nullptr; // a tape label that is the key's caption
using enum TapeLabelRule;
using enum TapeSteps;
using enum ClosingRow;

// clang-format off
constexpr std::array<KeyRow, Key::Count> kRows{{
    // code, caption, second caption, 7355's second caption, unit key, second unit key,
    // primary handler, second handler, driver tokens, legend, index of its marked letter,
    // glyph, line above, hot letter,
    // tape label (plain, 7355, Conv, Rcl, rule), tape steps, operand row, closing row
    {Key::Digit0, U"&0", U"Cost Wt/vol", nullptr, false, false,
     [](Machine& m) { digitPrimary(m, 0); }, [](Machine& m) { convDigitKey(m, 0); },
     {}, "0", -1, T, "", U'0',
     {U" & PerCU YD", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Digit1, U"&1", U"kg (M1)", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 1); }, [](Machine& m) { convDigitKey(m, 1); },
     {}, "1", -1, T, "", U'1',
     {U"", nullptr, U" & KG", U" & M1", Columns}, KeyAlone, {}, None},
    {Key::Digit2, U"&2", U"Acre (M2)", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 2); }, [](Machine& m) { convDigitKey(m, 2); },
     {}, "2", -1, T, "", U'2',
     {U"", nullptr, U" & ACRE", U" & M2", Columns}, KeyAlone, {}, None},
    {Key::Digit3, U"&3", U"MTons(M3)", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 3); }, [](Machine& m) { convDigitKey(m, 3); },
     {}, "3", -1, T, "", U'3',
     {U"", nullptr, U" & MET Ton", U" & M3", Columns}, KeyAlone, {}, None},
    {Key::Digit4, U"&4", U"lbs Bl Area", U"lbs", false, true,
     [](Machine& m) { digitPrimary(m, 4); }, [](Machine& m) { convDigitKey(m, 4); },
     {}, "4", -1, T, "", U'4',
     {U" & blk", U"", U" & LB", U" & BLK", RclOnProOnly}, KeyAlone, {}, None},
    {Key::Digit5, U"&5", U"Studs o.c.", nullptr, false, false,
     [](Machine& m) { digitPrimary(m, 5); }, [](Machine& m) { convDigitKey(m, 5); },
     {}, "5", -1, T, "", U'5',
     {U" & OC", nullptr, nullptr, U" & OC", Columns}, AfterWhenDone, {}, None},
    {Key::Digit6, U"&6", U"Tons FtgA", U"Tons", false, true,
     [](Machine& m) { digitPrimary(m, 6); }, [](Machine& m) { convDigitKey(m, 6); },
     {}, "6", -1, T, "", U'6',
     {U" & FTG", U"", U" & TON", U" & FTG", RclOnProOnly}, KeyAlone, {}, None},
    {Key::Digit7, U"&7", U"cm Riser Ht", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 7); }, [](Machine& m) { convDigitKey(m, 7); },
     {}, "7", -1, T, "", U'7',
     {U" & R-HT", nullptr, U" & CM", U" & R-HT", Columns}, KeyAlone, {}, None},
    {Key::Digit8, U"&8", U"Bd Ft Flr Ht", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 8); }, [](Machine& m) { convDigitKey(m, 8); },
     {}, "8", -1, T, "", U'8',
     {U" & FLOR", nullptr, U" & BDFT", U" & FLOOR", Columns}, KeyAlone, {}, BoardFeetWithConv},
    {Key::Digit9, U"&9", U"mm TrdW", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 9); }, [](Machine& m) { convDigitKey(m, 9); },
     {}, "9", -1, T, "", U'9',
     {U" & T-WD", nullptr, U" & MM", U" & T-WD", Columns}, KeyAlone, {}, None},
    {Key::Minus, U"&-", U"+/-", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Sub); }, changeSignKey,
     {"-"}, "", -1, LegendGlyph::Minus, "", U'-',
     {kCaption, nullptr, U" -", nullptr, Columns}, Before, {}, None},
    {Key::Plus, U"&+", U"Pi", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Add); }, piKey,
     {"+"}, "+", -1, T, "", U'+',
     {kCaption, nullptr, U" PI", nullptr, Columns}, AfterWithConv, {}, None},
    {Key::Divide, U"&/", U"1/x", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Div); },
     [](Machine& m) { oneOperandKey(m, opcode::Reciprocal); },
     {"/"}, "\u00F7", -1, T, "", U'/',
     {kCaption, nullptr, U" 1/x", nullptr, Columns}, AfterWithConv,
     {tapekind::FunctionOf, nullptr, U"1/x", false}, None},
    {Key::Multiply, U"&*", U"AC", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Mul); }, clearAllKey,
     {"*", "x"}, "\u00D7", -1, T, "", U'*',
     {kCaption, nullptr, U"allclear", U"", Columns}, BlankWithConv, {}, None},
    {Key::Equals, U"&=", U"Tape", nullptr, false, false, equalsKey, startTapeReview,
     {"="}, "=", -1, T, "", U'=',
     {kCaption, nullptr, nullptr, nullptr, Columns}, AfterWithConv, {}, None},
    {Key::Point, U"&.", U"Deg<>DMS", nullptr, false, true, pointKey, degDmsKey,
     {"."}, ".", -1, T, "", U'.',
     {U"", nullptr, nullptr, nullptr, ConvAngle}, OwnLabelWithConv, {}, None},
    {Key::Conv, U"Conv (&X)", U"", nullptr, false, false, convKey, convKey,
     {"conv"}, "Conv", 0, T, "", U'c',
     {U"", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Store, U"Store (&q)", U"Prefs", nullptr, false, false, storeKey, enterPreferenceMode,
     {"store"}, "Store", -1, T, "", kNoHotLetter,
     {U" STOR", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Rcl, U"&Rcl", U"MR/C", nullptr, false, false, rclKey, memoryClearKey,
     {"rcl"}, "Rcl", -1, T, "", kNoHotLetter,
     {U"", nullptr, nullptr, nullptr, NoPrefixNote}, Before, {}, None},
    {Key::MPlus, U"&M+", U"M-", nullptr, false, false, mPlusKey, mMinusKey,
     {"m+"}, "M+", -1, T, "", kNoHotLetter,
     {kCaption, nullptr, U" & M-", nullptr, MemoryStatistics}, After, {}, None},
    // The construction solvers' keys.
    {Key::Pitch, U"&Pitch", U"Slope", nullptr, false, false, pitchKey, pitchKey,
     {"pitch"}, "Pitch", 0, T, "", U'p',
     {U" PITCH", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Rise, U"Rise (&G)", U"R/Wall", nullptr, false, false, riseKey, rakeWallKey,
     {"rise"}, "Rise", 0, T, "", U'r',
     {U" &RISE", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Run, U"Ru&n", U"Polygon", nullptr, false, false, runKey, polygonKey,
     {"run"}, "Run", 1, T, "", U'u',
     {U" &RUN", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Diag, U"&Diag", U"Roof", nullptr, false, false, diagKey, roofKey,
     {"diag"}, "Diag", 0, T, "", U'd',
     {U" &DIAG", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::HipV, U"Hip/&V", U"Ir Pitch", nullptr, false, false, hipValleyKey,
     irregularPitchKey,
     {"hip/v"}, "Hip/V", 4, T, "", U'v',
     {U" &HIP/V", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Miter, U"Miter (&U)", U"CrownAngle", nullptr, false, false, miterKey,
     springAngleKey,
     {"miter"}, "Miter", 2, T, "Comp", U't',
     {U" &MITR", nullptr, nullptr, U" & SPRG", Columns}, After, {}, None},
    {Key::Stair, U"&Stair", U"RiseLimited", nullptr, false, false, stairKey, riseLimitedKey,
     {"stair"}, "Stair", 0, T, "", U's',
     {U" &STAIR", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Arc, U"Arc (&W)", U"Radius", nullptr, false, false, arcKey, radiusKey,
     {"arc"}, "Arc", 0, T, "", U'a',
     {U" &ARC", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    // Its hot key is "e", which "Circ" lacks: the key reads "Circle".
    {Key::Circ, U"C&irc", U"Col/Cone", nullptr, false, false, circKey, columnConeKey,
     {"circ"}, "Circle", 5, T, "", U'e',
     {U" &CIRC", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Jack, U"&Jack", U"IrJack", nullptr, false, false, jackKey, irregularJackKey,
     {"jack"}, "Jack", 0, T, "", U'j',
     {U" &JACK", nullptr, nullptr, nullptr, Columns}, After, {}, None},
    {Key::Meter, U"M&eter", U"", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Meter); }, [](Machine& m) { unitKey(m, unit::Meter); },
     {"meter"}, "m", 0, T, "", U'm',
     {U" M", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    // Room dimensions on the 7315; the 7355 runs Sin, Cos and Tan here.
    {Key::Length, U"Length (&O)", U"Block", nullptr, false, false, lengthKey, blockKey,
     {"length"}, "Length", 0, T, "", U'l',
     {U" &LNTH", U" &SINE", U" & °", nullptr, ConvOnTrigOnly}, After,
     {tapekind::Trig, U"SINE", U"SINE-¹", true}, None},
    {Key::Width, U"Wid&th", U"Footing", nullptr, false, false, widthKey, footingKey,
     {"width"}, "Width", 0, T, "", U'w',
     {U" &WDTH", U" &COSINE", U" & °", nullptr, ConvOnTrigOnly}, After,
     {tapekind::Trig, U"COSINE", U"COSINE-¹", true}, None},
    {Key::Height, U"Height (&B)", U"Drywall", nullptr, false, false, heightKey, drywallKey,
     {"height"}, "Height", 0, T, "", U'h',
     {U" &HGHT", U" &TANGENT", U" & °", nullptr, ConvOnTrigOnly}, After,
     {tapekind::Trig, U"TANGENT", U"TANGENT-¹", true}, None},
    {Key::Percent, U"&%", U"x^2", nullptr, false, false, percentKey,
     [](Machine& m) { oneOperandKey(m, opcode::Square); },
     {"%"}, "%", 0, T, "", U'%',
     {U" %", nullptr, U" x^2", nullptr, Columns}, Before,
     {tapekind::FunctionOf, U"%", U"SQUARED", false}, PercentResult},
    {Key::Yds, U"&Yds", U"", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Yard); }, [](Machine& m) { unitKey(m, unit::Yard); },
     {"yds"}, "Yds", 0, T, "", U'y',
     {U" YD", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Feet, U"&Feet", U"Ft-In", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Feet); }, [](Machine& m) { unitKey(m, unit::Feet); },
     {"feet"}, "Feet", 0, T, "", U'f',
     {U" FEET", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Inch, U"Inc&h", U"", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Inch); }, [](Machine& m) { unitKey(m, unit::Inch); },
     {"inch"}, "Inch", 0, T, "", U'i',
     {U" INCH", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::FractionBar, U"&\\", U"x10x", nullptr, false, false, fractionBarKey, exponentKey,
     {"\\", "frac"}, "/", 0, T, "", U'\\',
     {U" \\", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    // Its hot letter is no typed one: the keyboard's Backspace stands for it,
    // and a typed "k" presses nothing.
    {Key::Backspace, U"<== (&K)", U"Sq Root", nullptr, false, false, backspaceKey, squareRootKey,
     {"<==", "bs"}, "", 0, LegendGlyph::Backspace, "", U'k',
     {U"", nullptr, nullptr, nullptr, Columns}, Before,
     {tapekind::FunctionOf, nullptr, U"SQRT", false}, SquareRootWithConv},
    {Key::Off, U"Off (&Z)", U"", nullptr, false, false, offKey, offKey,
     {"off"}, "Off", -1, T, "", kNoHotLetter,
     {U"", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::OnC, U"On/&C", U"", nullptr, false, false, onCKey, onCKey,
     {"on/c"}, "On/C", 0, T, "", U'o',
     {U"", nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Sin, U"Sin (&$)", U"ArcSine", nullptr, false, false,
     [](Machine& m) { trigKey(m, 0); }, [](Machine& m) { trigKey(m, 0); },
     {"sin"}, "Sin", -1, T, "", kNoHotLetter,
     {kCaption, nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Cos, U"Cos (&?)", U"ArcCos", nullptr, false, false,
     [](Machine& m) { trigKey(m, 1); }, [](Machine& m) { trigKey(m, 1); },
     {"cos"}, "Cos", -1, T, "", kNoHotLetter,
     {kCaption, nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::Tan, U"T&an", U"ArcTan", nullptr, false, false,
     [](Machine& m) { trigKey(m, 2); }, [](Machine& m) { trigKey(m, 2); },
     {"tan"}, "Tan", -1, T, "", kNoHotLetter,
     {kCaption, nullptr, nullptr, nullptr, Columns}, Before, {}, None},
    {Key::DoubleZero, U"00 (&@)", U"", nullptr, false, false, doubleZeroKey, doubleZeroKey,
     {"00"}, "00", -1, T, "", kNoHotLetter,
     {kCaption, nullptr, nullptr, nullptr, Columns}, Before, {}, None},
}};
// clang-format on

constexpr bool rowsInCodeOrder() {
    // Each row must sit at the index of its own code, because keyRows, modelKeyRow and the
    // dispatcher in KEY.cpp index the array by key code. Each row must also carry the caption,
    // second caption, legend and line-above strings, which are read without a null check. The 7355
    // caption and the tape labels may be null and are not checked.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].code != static_cast<KeyCode>(i) || !kRows[i].caption ||
            !kRows[i].secondCaption || !kRows[i].legend || !kRows[i].above)
            return false;
    // Reached only when every row has passed both the position test and the string test.
    return true;
}
// Evaluated at compile time, so a misplaced row stops the build. A row left out of the middle
// shifts every later row off its code index and fails here.
static_assert(rowsInCodeOrder(), "one complete row per key code, in code order");

// Tests ASCII capitals only. It is used both to fold a marked legend letter to lower case and to
// reject capital hot letters.
constexpr bool isCapital(char32_t c) {
    return c >= U'A' && c <= U'Z';
}

// The keypad window folds capitals before it looks a character up, knows the
// keys up to On/C only, and presses every key a character names.
constexpr bool hotLettersTyped() {
    // Rows without a hot letter (Store, Rcl, M+, Off and the four keys after On/C) are skipped, so
    // only lettered keys are held to the On/C limit.
    for (const KeyRow& row : kRows) {
        if (row.hotLetter == kNoHotLetter) continue;
        // Capitals are refused because the window folds them before the lookup and so could never
        // reach such a row. A code past On/C lies outside the keys the window knows.
        if (row.code > Key::OnC || isCapital(row.hotLetter)) return false;
        // Compares pairwise over the whole table, so a letter shared by two rows fails and each
        // character names at most one key.
        for (const KeyRow& other : kRows)
            if (other.code != row.code && other.hotLetter == row.hotLetter) return false;
    }
    return true;
}
// A broken hot letter stops the build instead of leaving a key that typing cannot reach or that
// two keys answer.
static_assert(hotLettersTyped(), "hot letters: lower case, unique, on the keys up to On/C");

// A mark under a letter of the legend marks the letter that presses the key.
constexpr bool marksUnderHotLetters() {
    // hot is the index in the legend of the marked letter, and -1 means the legend has no mark.
    for (const KeyRow& row : kRows) {
        if (row.hot < 0) continue;
        // A marked key without a hot letter would show a mark that no typed character presses.
        if (row.hotLetter == kNoHotLetter) return false;
        // Backspace is marked at index 0, but its legend is empty and drawn as a glyph. Skipping
        // non-Text rows keeps the check from reading a letter that is not there.
        if (row.glyph != LegendGlyph::Text) continue;
        // The legend holds narrow bytes. Going through unsigned char keeps any byte above 127 from
        // becoming a negative value when widened to char32_t.
        const char32_t marked = static_cast<unsigned char>(row.legend[row.hot]);
        // Worked: Hip/V has hot 4, the 'V', which folds to 'v', its hot letter. Circ's legend
        // "Circle" with hot 5 gives 'e', and Run's "Run" with hot 1 gives 'u'.
        const char32_t lower = isCapital(marked) ? marked - U'A' + U'a' : marked;
        // A marked non-letter passes. Percent marks '%', and the fraction bar marks '/' although
        // its hot letter is a backslash.
        if (lower >= U'a' && lower <= U'z' && lower != row.hotLetter) return false;
    }
    return true;
}
static_assert(marksUnderHotLetters(), "a hot-key mark stands under the key's hot letter");

// An operand row has a kind exactly when it has a name.
constexpr bool operandRowsComplete() {
    // kind is checked against the plain and Conv names only; the last field of the operand row
    // plays no part in this rule.
    for (const KeyRow& row : kRows) {
        const OperandRow& r = row.operandRow;
        // Example: Divide's row has kind FunctionOf, no plain name and "1/x" for Conv, so it
        // passes. A row written {} passes with all three null.
        if ((r.kind == nullptr) != (r.plain == nullptr && r.conv == nullptr)) return false;
    }
    return true;
}
// A kind with no name, or a name with no kind, stops the build.
static_assert(operandRowsComplete(), "an operand row has its kind and a name");

// True for the three room-dimension keys that the 7355 gives over to trigonometry. This test goes
// by model type, whereas keyEntry decides the same remapping from bit 0 of the model flags.
bool isTrigPlace(int modelType, KeyCode k) {
    return modelType == model::ProTrig && k >= Key::Length && k <= Key::Height;
}

} // namespace

// Returns a view of the whole table in code order. dispatch in KEY.cpp reads the primary or second
// handler from it by key code, after keyEntry has done its own trig remapping. buildKeyTable walks
// it once per model.
std::span<const KeyRow> keyRows() {
    return kRows;
}

const KeyRow& modelKeyRow(int modelType, KeyCode k) {
    // On the 7355, Length, Width and Height answer with the row that Key::TrigOffset places
    // further on; every other model and key gets its own row. Indexing directly is sound only
    // because of the code-order check above.
    return kRows[static_cast<size_t>(isTrigPlace(modelType, k) ? k + Key::TrigOffset : k)];
}

const char32_t* secondCaption(int modelType, KeyCode k) {
    // The row is picked by model first, so on the 7355 Length yields the Sin row and its
    // "ArcSine".
    const KeyRow& row = modelKeyRow(modelType, k);
    // The 7355 then prefers a row's own 7355 caption where one is set, so digit 4 shows "lbs"
    // rather than "lbs Bl Area" and digit 6 shows "Tons". Every other model always gets
    // secondCaption.
    return (modelType == model::ProTrig && row.trigSecondCaption) ? row.trigSecondCaption
                                                                  : row.secondCaption;
}

} // namespace rafterline
