// Key entry: the single way a key press reaches the engine. It keeps the
// prefix-key and repeat bookkeeping that many handlers depend on, turns a key
// into its second function when Conv is pending, dispatches to exactly one
// handler and finishes every key the same way.
#include "Engine.h"

#include <exception>

namespace rafterline {

namespace {

struct KeyCaptions {
    const char32_t* caption;
    const char32_t* second;
};

// The engine host's key captions and second-function labels, by KeyCode.
const KeyCaptions kCaptions[46] = {
    {U"&0", U"Cost Wt/vol"},
    {U"&1", U"kg (M1)"},
    {U"&2", U"Acre (M2)"},
    {U"&3", U"MTons(M3)"},
    {U"&4", U"lbs Bl Area"},
    {U"&5", U"Studs o.c."},
    {U"&6", U"Tons FtgA"},
    {U"&7", U"cm Riser Ht"},
    {U"&8", U"Bd Ft Flr Ht"},
    {U"&9", U"mm TrdW"},
    {U"&-", U"+/-"},
    {U"&+", U"Pi"},
    {U"&/", U"1/x"},
    {U"&*", U"AC"},
    {U"&=", U"Tape"},
    {U"&.", U"Deg<>DMS"},
    {U"Conv (&X)", U""},
    {U"Store (&q)", U"Prefs"},
    {U"&Rcl", U"MR/C"},
    {U"&M+", U"M-"},
    {U"&Pitch", U"Slope"},
    {U"Rise (&G)", U"R/Wall"},
    {U"Ru&n", U"Polygon"},
    {U"&Diag", U"Roof"},
    {U"Hip/&V", U"Ir Pitch"},
    {U"Miter (&U)", U"CrownAngle"},
    {U"&Stair", U"RiseLimited"},
    {U"Arc (&W)", U"Radius"},
    {U"C&irc", U"Col/Cone"},
    {U"&Jack", U"IrJack"},
    {U"M&eter", U""},
    {U"Length (&O)", U"Block"},
    {U"Wid&th", U"Footing"},
    {U"Height (&B)", U"Drywall"},
    {U"&%", U"x^2"},
    {U"&Yds", U""},
    {U"&Feet", U"Ft-In"},
    {U"Inc&h", U""},
    {U"&\\", U"x10x"},
    {U"<== (&K)", U"Sq Root"},
    {U"Off (&Z)", U""},
    {U"On/&C", U""},
    {U"Sin (&$)", U"ArcSine"},
    {U"Cos (&?)", U"ArcCos"},
    {U"T&an", U"ArcTan"},
    {U"00 (&@)", U""},
};

bool isPrefixKey(int k) {
    return k == 16 || k == 17 || k == 18;
}

} // namespace

void Engine::buildKeyTable() {
    auto& pro = KeyTable[0];
    for (int k = 0; k < 46; ++k)
        pro[k] = {kCaptions[k].caption, kCaptions[k].second, false, false};
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9, 15})
        pro[k].secondUnitKey = true;
    for (int k : {30, 35, 36, 37})
        pro[k].unitKey = pro[k].secondUnitKey = true;
    for (int m = 1; m <= 15; ++m)
        for (int k = 0; k < 46; ++k)
            KeyTable[m][k] = pro[k];
    auto& trig = KeyTable[1];
    trig[4].secondCaption = U"lbs";
    trig[6].secondCaption = U"Tons";
    for (int k = 31; k <= 33; ++k)
        trig[k] = pro[k + 11];
}

void Engine::keyEntry(int k) {
    ErrorCode = 0;
    TapeHold = false;
    if (!PowerOn && k != 41) return;
    TempDepth = 0;
    ResultShown = false;
    SolverMode = 0;
    bool prefix = isPrefixKey(k);
    if (prefix) {
        VersionArmed = VersionSequence = false;
    } else {
        countKey(k);
        DisplayLabel = U"    ";
    }
    if (!(k == 16 || k == 17 || k == 10 || k == 11 || k == 40)) PrefMode = false;
    if (TapeReview && k != 10 && k != 11 && k != 40) {
        // a key pressed during review only ends it
        TapeReviewPos = TapeWritePos - 1;
        showTapeCell();
        TapeReview = false;
        LastKey = kNoKey;
    } else {
        clearDisplayFlagsOnly();
        if (ports.indicators && WarningShown) ports.indicators->showWarning(false);
        WarningShown = false;
        int mapped = ((ModelFlags & 1) && k >= 31 && k <= 33) ? k + 11 : k;
        runHandler([&] { dispatch(mapped, convPending()); });
        if (ErrorCode == 0) finishKey(prefix);
    }
    clearBits(ks::Normalize | ks::SameFamily);
    TempDepth = 0;
    updateDisplay();
    int d = R[reg::X].dim;
    int preferred = (d >= 1 && d <= 3) ? PreferredDisplayUnit[d] : 0;
    if (R[reg::X].unit == preferred && LastKey == 14) tapeTouchUpAfterEquals();
}

// Repeat and unit-key bookkeeping of every key that is not a prefix key.
void Engine::countKey(int k) {
    FunctionCode = 0;
    TwoDecimals = false;
    bool known = k >= 0 && k < kKeyCodes;
    const KeyTableEntry* entry = known ? &KeyTable[ModelType][k] : nullptr;
    bool repeatedUnit = k == LastUnitKey && UnitKeyPressed;
    if (!entry)
        UnitKeyPressed = false;
    else
        UnitKeyPressed = (convPending() || repeatedUnit) ? entry->secondUnitKey : entry->unitKey;
    if (UnitKeyPressed) {
        UnitKeyToggle = k == LastUnitKey ? !UnitKeyToggle : false;
        if (k == LastUnitKey && (UnitKeyRepeat || EntryActive)) {
            UnitKeyRepeat = true;
        } else {
            UnitKeyRepeat = false;
            if (!EntryActive) LastOperator = op::None;
        }
        LastUnitKey = k;
        return;
    }
    LastUnitKey = kNoKey;
    UnitKeyRepeat = false;
    if (k == LastKey) {
        ++RepeatCount;
    } else {
        RepeatCount = 0;
        ConvSequence = false;
    }
    LastKey = k;
    if (VersionArmed) {
        VersionArmed = false;
        VersionSequence = k == 14;
    } else if (VersionSequence && k != 10 && k != 11) {
        VersionSequence = false;
    }
}

// Runs one step of a key, turning any failure into the key's error code.
template <class Step> void Engine::runHandler(Step step) {
    try {
        step();
    } catch (const KeyAbort&) {
        if (ErrorCode == 0) ErrorCode = err::RunTime;
    } catch (const std::exception&) {
        if (ErrorCode == 0) {
            ErrorCode = err::RunTime;
            ErrorNumber = 5;
        }
    }
}

void Engine::finishKey(bool prefix) {
    if (LastKey != kNoKey) {
        LastFunctionCode = FunctionCode;
        if (ResultShown) {
            // the value the handler showed becomes the current operand
            LastOperator = op::None;
            runHandler([&] { pushChainCellIfNeeded(); });
            R[reg::X].dec = 0;
            copyRegister(reg::X, topCell());
            clearBits(ks::Fresh);
            EntryActive = false;
            R[topCell()].op = op::Equals;
        }
        if (!prefix) clearBits(ks::Conv | ks::Rcl | ks::Store);
    }
    if (testBits(ks::Normalize)) runHandler([&] { normaliseResultUnit(); });
}

void Engine::convKey() {
    if (convPending()) {
        clearBits(ks::Conv);
    } else {
        setBits(ks::Conv);
        DisplayLabel = U"CONV";
    }
}

void Engine::digitPrimary(int d) {
    if (rclPending() || storePending())
        memoryDigit(d);
    else if (ConvSequence || (UnitKeyPressed && (d == 7 || d == 9)))
        convDigitKey(d);
    else
        digitKey(d);
}

void Engine::dispatch(int k, bool conv) {
    using Handler = void (*)(Engine&);
    // What each key does on its own, and after Conv; null where the key has no
    // function in this engine (the construction solvers' keys).
    static constexpr Handler kPrimary[46] = {
        [](Engine& e) { e.digitPrimary(0); },
        [](Engine& e) { e.digitPrimary(1); },
        [](Engine& e) { e.digitPrimary(2); },
        [](Engine& e) { e.digitPrimary(3); },
        [](Engine& e) { e.digitPrimary(4); },
        [](Engine& e) { e.digitPrimary(5); },
        [](Engine& e) { e.digitPrimary(6); },
        [](Engine& e) { e.digitPrimary(7); },
        [](Engine& e) { e.digitPrimary(8); },
        [](Engine& e) { e.digitPrimary(9); },
        [](Engine& e) { e.operatorKey(op::Sub); },
        [](Engine& e) { e.operatorKey(op::Add); },
        [](Engine& e) { e.operatorKey(op::Div); },
        [](Engine& e) { e.operatorKey(op::Mul); },
        [](Engine& e) { e.equalsKey(); },
        [](Engine& e) { e.pointKey(); },
        [](Engine& e) { e.convKey(); },
        [](Engine& e) { e.storeKey(); },
        [](Engine& e) { e.rclKey(); },
        [](Engine& e) { e.mPlusKey(); },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr, // Pitch, Rise, Run, Diag, Hip/V
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr, // Miter, Stair, Arc, Circ, Jack
        [](Engine& e) { e.unitKey(6); },
        nullptr,
        nullptr,
        nullptr, // Meter; Length, Width, Height
        [](Engine& e) { e.percentKey(); },
        [](Engine& e) { e.unitKey(3); },
        [](Engine& e) { e.unitKey(2); },
        [](Engine& e) { e.unitKey(1); },
        [](Engine& e) { e.fractionBarKey(); },
        [](Engine& e) { e.backspaceKey(); },
        [](Engine& e) { e.offKey(); },
        [](Engine& e) { e.onCKey(); },
        [](Engine& e) { e.trigKey(0); },
        [](Engine& e) { e.trigKey(1); },
        [](Engine& e) { e.trigKey(2); },
        [](Engine& e) { e.doubleZeroKey(); },
    };
    static constexpr Handler kSecond[46] = {
        [](Engine& e) { e.convDigitKey(0); },
        [](Engine& e) { e.convDigitKey(1); },
        [](Engine& e) { e.convDigitKey(2); },
        [](Engine& e) { e.convDigitKey(3); },
        [](Engine& e) { e.convDigitKey(4); },
        [](Engine& e) { e.convDigitKey(5); },
        [](Engine& e) { e.convDigitKey(6); },
        [](Engine& e) { e.convDigitKey(7); },
        [](Engine& e) { e.convDigitKey(8); },
        [](Engine& e) { e.convDigitKey(9); },
        [](Engine& e) { e.changeSignKey(); },
        [](Engine& e) { e.piKey(); },
        [](Engine& e) { e.oneOperandKey(8); },
        [](Engine& e) { e.clearAllKey(); },
        [](Engine& e) { e.startTapeReview(); },
        [](Engine& e) { e.degDmsKey(); },
        [](Engine& e) { e.convKey(); },
        [](Engine& e) { e.enterPreferenceMode(); },
        [](Engine& e) { e.memoryClearKey(); },
        [](Engine& e) { e.mMinusKey(); },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr, // Slope, R/Wall, Polygon, Roof, Ir Pitch
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr, // CrownAngle, RiseLimited, Radius, Col/Cone, IrJack
        [](Engine& e) { e.unitKey(6); },
        nullptr,
        nullptr,
        nullptr, // Meter; Block, Footing, Drywall
        [](Engine& e) { e.oneOperandKey(11); },
        [](Engine& e) { e.unitKey(3); },
        [](Engine& e) { e.unitKey(2); },
        [](Engine& e) { e.unitKey(1); },
        [](Engine& e) { e.exponentKey(); },
        [](Engine& e) { e.squareRootKey(); },
        [](Engine& e) { e.offKey(); },
        [](Engine& e) { e.onCKey(); },
        [](Engine& e) { e.trigKey(0); },
        [](Engine& e) { e.trigKey(1); },
        [](Engine& e) { e.trigKey(2); },
        [](Engine& e) { e.doubleZeroKey(); },
    };
    Handler handler = (k >= 0 && k < 46) ? (conv ? kSecond : kPrimary)[k] : nullptr;
    if (!handler) raise(err::Unimplemented);
    handler(*this);
}

} // namespace rafterline
