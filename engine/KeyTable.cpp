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

constexpr auto T = LegendGlyph::Text;

// clang-format off
constexpr std::array<KeyRow, Key::Count> kRows{{
    // code, caption, second caption, 7355's second caption, unit key, second unit key,
    // primary handler, second handler, driver tokens, legend, hot letter, glyph, line above
    {Key::Digit0, U"&0", U"Cost Wt/vol", nullptr, false, false,
     [](Machine& m) { digitPrimary(m, 0); }, [](Machine& m) { convDigitKey(m, 0); },
     {}, "0", -1, T, ""},
    {Key::Digit1, U"&1", U"kg (M1)", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 1); }, [](Machine& m) { convDigitKey(m, 1); },
     {}, "1", -1, T, ""},
    {Key::Digit2, U"&2", U"Acre (M2)", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 2); }, [](Machine& m) { convDigitKey(m, 2); },
     {}, "2", -1, T, ""},
    {Key::Digit3, U"&3", U"MTons(M3)", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 3); }, [](Machine& m) { convDigitKey(m, 3); },
     {}, "3", -1, T, ""},
    {Key::Digit4, U"&4", U"lbs Bl Area", U"lbs", false, true,
     [](Machine& m) { digitPrimary(m, 4); }, [](Machine& m) { convDigitKey(m, 4); },
     {}, "4", -1, T, ""},
    {Key::Digit5, U"&5", U"Studs o.c.", nullptr, false, false,
     [](Machine& m) { digitPrimary(m, 5); }, [](Machine& m) { convDigitKey(m, 5); },
     {}, "5", -1, T, ""},
    {Key::Digit6, U"&6", U"Tons FtgA", U"Tons", false, true,
     [](Machine& m) { digitPrimary(m, 6); }, [](Machine& m) { convDigitKey(m, 6); },
     {}, "6", -1, T, ""},
    {Key::Digit7, U"&7", U"cm Riser Ht", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 7); }, [](Machine& m) { convDigitKey(m, 7); },
     {}, "7", -1, T, ""},
    {Key::Digit8, U"&8", U"Bd Ft Flr Ht", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 8); }, [](Machine& m) { convDigitKey(m, 8); },
     {}, "8", -1, T, ""},
    {Key::Digit9, U"&9", U"mm TrdW", nullptr, false, true,
     [](Machine& m) { digitPrimary(m, 9); }, [](Machine& m) { convDigitKey(m, 9); },
     {}, "9", -1, T, ""},
    {Key::Minus, U"&-", U"+/-", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Sub); }, changeSignKey,
     {"-"}, "", -1, LegendGlyph::Minus, ""},
    {Key::Plus, U"&+", U"Pi", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Add); }, piKey,
     {"+"}, "+", -1, T, ""},
    {Key::Divide, U"&/", U"1/x", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Div); },
     [](Machine& m) { oneOperandKey(m, opcode::Reciprocal); },
     {"/"}, "\u00F7", -1, T, ""},
    {Key::Multiply, U"&*", U"AC", nullptr, false, false,
     [](Machine& m) { operatorKey(m, op::Mul); }, clearAllKey,
     {"*", "x"}, "\u00D7", -1, T, ""},
    {Key::Equals, U"&=", U"Tape", nullptr, false, false, equalsKey, startTapeReview,
     {"="}, "=", -1, T, ""},
    {Key::Point, U"&.", U"Deg<>DMS", nullptr, false, true, pointKey, degDmsKey,
     {"."}, ".", -1, T, ""},
    {Key::Conv, U"Conv (&X)", U"", nullptr, false, false, convKey, convKey,
     {"conv"}, "Conv", 0, T, ""},
    {Key::Store, U"Store (&q)", U"Prefs", nullptr, false, false, storeKey, enterPreferenceMode,
     {"store"}, "Store", -1, T, ""},
    {Key::Rcl, U"&Rcl", U"MR/C", nullptr, false, false, rclKey, memoryClearKey,
     {"rcl"}, "Rcl", -1, T, ""},
    {Key::MPlus, U"&M+", U"M-", nullptr, false, false, mPlusKey, mMinusKey,
     {"m+"}, "M+", -1, T, ""},
    // The construction solvers' keys.
    {Key::Pitch, U"&Pitch", U"Slope", nullptr, false, false, pitchKey, pitchKey,
     {"pitch"}, "Pitch", 0, T, ""},
    {Key::Rise, U"Rise (&G)", U"R/Wall", nullptr, false, false, riseKey, rakeWallKey,
     {"rise"}, "Rise", 0, T, ""},
    {Key::Run, U"Ru&n", U"Polygon", nullptr, false, false, runKey, polygonKey,
     {"run"}, "Run", 1, T, ""},
    {Key::Diag, U"&Diag", U"Roof", nullptr, false, false, diagKey, roofKey,
     {"diag"}, "Diag", 0, T, ""},
    {Key::HipV, U"Hip/&V", U"Ir Pitch", nullptr, false, false, hipValleyKey,
     irregularPitchKey,
     {"hip/v"}, "Hip/V", 4, T, ""},
    {Key::Miter, U"Miter (&U)", U"CrownAngle", nullptr, false, false, miterKey,
     springAngleKey,
     {"miter"}, "Miter", 2, T, "Comp"},
    {Key::Stair, U"&Stair", U"RiseLimited", nullptr, false, false, stairKey, riseLimitedKey,
     {"stair"}, "Stair", 0, T, ""},
    {Key::Arc, U"Arc (&W)", U"Radius", nullptr, false, false, arcKey, radiusKey,
     {"arc"}, "Arc", 0, T, ""},
    // Its hot key is "e", which "Circ" lacks: the key reads "Circle".
    {Key::Circ, U"C&irc", U"Col/Cone", nullptr, false, false, circKey, columnConeKey,
     {"circ"}, "Circle", 5, T, ""},
    {Key::Jack, U"&Jack", U"IrJack", nullptr, false, false, jackKey, irregularJackKey,
     {"jack"}, "Jack", 0, T, ""},
    {Key::Meter, U"M&eter", U"", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Meter); }, [](Machine& m) { unitKey(m, unit::Meter); },
     {"meter"}, "m", 0, T, ""},
    // Room dimensions on the 7315; the 7355 runs Sin, Cos and Tan here.
    {Key::Length, U"Length (&O)", U"Block", nullptr, false, false, lengthKey, blockKey,
     {"length"}, "Length", 0, T, ""},
    {Key::Width, U"Wid&th", U"Footing", nullptr, false, false, widthKey, footingKey,
     {"width"}, "Width", 0, T, ""},
    {Key::Height, U"Height (&B)", U"Drywall", nullptr, false, false, heightKey, drywallKey,
     {"height"}, "Height", 0, T, ""},
    {Key::Percent, U"&%", U"x^2", nullptr, false, false, percentKey,
     [](Machine& m) { oneOperandKey(m, opcode::Square); },
     {"%"}, "%", 0, T, ""},
    {Key::Yds, U"&Yds", U"", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Yard); }, [](Machine& m) { unitKey(m, unit::Yard); },
     {"yds"}, "Yds", 0, T, ""},
    {Key::Feet, U"&Feet", U"Ft-In", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Feet); }, [](Machine& m) { unitKey(m, unit::Feet); },
     {"feet"}, "Feet", 0, T, ""},
    {Key::Inch, U"Inc&h", U"", nullptr, true, true,
     [](Machine& m) { unitKey(m, unit::Inch); }, [](Machine& m) { unitKey(m, unit::Inch); },
     {"inch"}, "Inch", 0, T, ""},
    {Key::FractionBar, U"&\\", U"x10x", nullptr, false, false, fractionBarKey, exponentKey,
     {"\\", "frac"}, "/", 0, T, ""},
    {Key::Backspace, U"<== (&K)", U"Sq Root", nullptr, false, false, backspaceKey, squareRootKey,
     {"<==", "bs"}, "", 0, LegendGlyph::Backspace, ""},
    {Key::Off, U"Off (&Z)", U"", nullptr, false, false, offKey, offKey,
     {"off"}, "Off", -1, T, ""},
    {Key::OnC, U"On/&C", U"", nullptr, false, false, onCKey, onCKey,
     {"on/c"}, "On/C", 0, T, ""},
    {Key::Sin, U"Sin (&$)", U"ArcSine", nullptr, false, false,
     [](Machine& m) { trigKey(m, 0); }, [](Machine& m) { trigKey(m, 0); },
     {"sin"}, "Sin", -1, T, ""},
    {Key::Cos, U"Cos (&?)", U"ArcCos", nullptr, false, false,
     [](Machine& m) { trigKey(m, 1); }, [](Machine& m) { trigKey(m, 1); },
     {"cos"}, "Cos", -1, T, ""},
    {Key::Tan, U"T&an", U"ArcTan", nullptr, false, false,
     [](Machine& m) { trigKey(m, 2); }, [](Machine& m) { trigKey(m, 2); },
     {"tan"}, "Tan", -1, T, ""},
    {Key::DoubleZero, U"00 (&@)", U"", nullptr, false, false, doubleZeroKey, doubleZeroKey,
     {"00"}, "00", -1, T, ""},
}};
// clang-format on

constexpr bool rowsInCodeOrder() {
    for (size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].code != static_cast<KeyCode>(i) || !kRows[i].caption ||
            !kRows[i].secondCaption || !kRows[i].legend || !kRows[i].above)
            return false;
    return true;
}
static_assert(rowsInCodeOrder(), "one complete row per key code, in code order");

bool isTrigPlace(int modelType, KeyCode k) {
    return modelType == model::ProTrig && k >= Key::Length && k <= Key::Height;
}

} // namespace

std::span<const KeyRow> keyRows() {
    return kRows;
}

const KeyRow& modelKeyRow(int modelType, KeyCode k) {
    return kRows[static_cast<size_t>(isTrigPlace(modelType, k) ? k + Key::TrigOffset : k)];
}

const char32_t* secondCaption(int modelType, KeyCode k) {
    const KeyRow& row = modelKeyRow(modelType, k);
    return (modelType == model::ProTrig && row.trigSecondCaption) ? row.trigSecondCaption
                                                                  : row.secondCaption;
}

} // namespace rafterline
