// Key entry: the single way a key press reaches the engine. It keeps the
// prefix-key and repeat bookkeeping that many handlers depend on, turns a key
// into its second function when Conv is pending, dispatches to exactly one
// handler and finishes every key the same way.
#include "KEY.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "KeyTable.h"
#include "MEMORY.h"
#include "NUMBER.h"
#include "PREFER.h"
#include "SUBRTN.h"
#include "TapeCode.h"
#include "chain.h"

#include <algorithm>
#include <exception>

namespace rafterline {

namespace {

bool isPrefixKey(int k) {
    return k == Key::Conv || k == Key::Store || k == Key::Rcl;
}

// Keys that leave the preference mode on: they step through its list.
bool keepsPreferenceMode(int k) {
    return k == Key::Conv || k == Key::Store || k == Key::Minus || k == Key::Plus || k == Key::Off;
}

// Keys that step through the tape review instead of ending it.
bool stepsTapeReview(int k) {
    return k == Key::Minus || k == Key::Plus || k == Key::Off;
}

} // namespace

void buildKeyTable(Machine& m) {
    for (int model = 0; model < kKeyModels; ++model) {
        // Every model is the 7315 but the 7355; the others are never selected.
        int type = model == model::ProTrig ? model::ProTrig : model::Pro;
        for (const KeyRow& key : keyRows()) {
            const KeyRow& row = modelKeyRow(type, key.code);
            m.key.KeyTable[model][key.code] = {row.caption, secondCaption(type, key.code),
                                               row.unitKey, row.secondUnitKey};
        }
    }
}

void convKey(Machine& m) {
    if (convPending(m)) {
        clearBits(m, ks::Conv);
    } else {
        setBits(m, ks::Conv);
        m.key.DisplayLabel = U"CONV";
    }
}

void digitPrimary(Machine& m, int d) {
    if (rclPending(m) || storePending(m)) memoryDigit(m, d);
    // Right after a unit key, 7 and 9 name centimetres and millimetres.
    else if (m.key.ConvSequence || (m.key.UnitKeyPressed && (d == 7 || d == 9)))
        convDigitKey(m, d);
    else
        digitKey(m, d);
}

namespace {

// Repeat and unit-key bookkeeping of every key that is not a prefix key.
void countKey(Machine& m, int k) {
    m.key.FunctionCode = 0;
    m.display.TwoDecimals = false;
    bool known = k >= 0 && k < Key::TableRows;
    const KeyTableEntry* entry = known ? &m.key.KeyTable[m.board.ModelType][k] : nullptr;
    bool repeatedUnit = k == m.key.LastUnitKey && m.key.UnitKeyPressed;
    if (!entry)
        m.key.UnitKeyPressed = false;
    else
        m.key.UnitKeyPressed =
            (convPending(m) || repeatedUnit) ? entry->secondUnitKey : entry->unitKey;
    if (m.key.UnitKeyPressed) {
        m.key.UnitKeyToggle = k == m.key.LastUnitKey ? !m.key.UnitKeyToggle : false;
        if (k == m.key.LastUnitKey && (m.key.UnitKeyRepeat || m.number.EntryActive)) {
            m.key.UnitKeyRepeat = true;
        } else {
            m.key.UnitKeyRepeat = false;
            if (!m.number.EntryActive) m.chain.LastOperator = op::None;
        }
        m.key.LastUnitKey = k;
        return;
    }
    m.key.LastUnitKey = kNoKey;
    m.key.UnitKeyRepeat = false;
    if (k == m.key.LastKey) {
        ++m.key.RepeatCount;
    } else {
        m.key.RepeatCount = 0;
        m.key.ConvSequence = false;
    }
    m.key.LastKey = k;
    if (m.key.VersionArmed) {
        m.key.VersionArmed = false;
        m.key.VersionSequence = k == Key::Equals;
    } else if (m.key.VersionSequence && k != Key::Minus && k != Key::Plus) {
        m.key.VersionSequence = false;
    }
}

// Runs one step of a key, turning any failure into the key's error code.
template <class Step> void runHandler(Machine& m, Step step) {
    try {
        step();
    } catch (const KeyAbort&) {
        if (m.key.ErrorCode == 0) m.key.ErrorCode = err::RunTime;
    } catch (const std::exception&) {
        if (m.key.ErrorCode == 0) {
            m.key.ErrorCode = err::RunTime;
            m.key.ErrorNumber = 5;
        }
    }
}

void finishKey(Machine& m, bool prefix) {
    if (m.key.LastKey != kNoKey) {
        m.key.LastFunctionCode = m.key.FunctionCode;
        if (m.key.ResultShown) {
            // the value the handler showed becomes the current operand
            m.chain.LastOperator = op::None;
            runHandler(m, [&] { pushChainCellIfNeeded(m); });
            m.R[reg::X].dec = 0;
            copyRegister(m, reg::X, topCell(m));
            clearBits(m, ks::Fresh);
            m.number.EntryActive = false;
            m.R[topCell(m)].op = op::Equals;
        }
        if (!prefix) clearBits(m, ks::Prefixes);
    }
    if (testBits(m, ks::Normalize)) runHandler(m, [&] { normaliseResultUnit(m); });
}

void dispatch(Machine& m, int k, bool conv) {
    KeyHandler handler = nullptr;
    if (k >= 0 && k < Key::Count) {
        const KeyRow& row = keyRows()[static_cast<size_t>(k)];
        handler = conv ? row.second : row.primary;
    }
    if (!handler) raise(m, err::Unimplemented);
    handler(m);
}

} // namespace

void operatorKey(Machine& m, int o) {
    if (m.key.RepeatCount > 0 && m.key.VersionSequence) {
        if (o == op::Add) raise(m, err::VersionModel);
        if (o == op::Sub) {
            versionDisplay(m);
            return;
        }
    }
    if (rclPending(m)) {
        if (!m.key.ConvSequence) m.key.RepeatCount = 0;
        m.key.ConvSequence = true;
    } else if (m.key.RepeatCount == 0) {
        m.key.ConvSequence = false;
    }
    if (m.key.ConvSequence) {
        if (o == op::Add) piKey(m);
        if (o == op::Mul) {
            if (m.key.RepeatCount == 0) m.key.RepeatCount = 2;
            versionDisplay(m);
        }
        return;
    }
    if (m.tape.TapeReview) {
        stepTapeReview(m, o);
        return;
    }
    if (m.prefs.PrefMode) {
        preferenceStep(m, o);
        return;
    }
    if (!tryChainOperator(m, o)) return;
    afterOperatorNormalisation(m);
}

void equalsKey(Machine& m) {
    if (rclPending(m)) {
        startTapeReview(m);
        return;
    }
    if (!chainEquals(m)) return;
    // A result too large for the display is the MATH error, not a refresh.
    if (resultTooLargeToShow(m)) {
        setKeyError(m, err::Overflow);
        return;
    }
    updateDisplay(m);
    writeEqualsTapeRow(m);
}

void keyEntry(Machine& m, int k) {
    m.key.ErrorCode = 0;
    // The memo of the last refresh serves only the key that made it: the
    // refresh at the end of "=" or a conversion repeats the key's own, and
    // nothing another key changed can slip past the memo's inputs.
    m.display.LastRefresh.valid = false;
    if (!m.key.PowerOn && k != Key::OnC) return;
    m.TempDepth = 0;
    m.key.ResultShown = false;
    m.solver.SolverMode = 0;
    bool prefix = isPrefixKey(k);
    if (prefix) {
        m.key.VersionArmed = m.key.VersionSequence = false;
    } else {
        countKey(m, k);
        // A blank label, written into the label's own storage: every key
        // but a prefix starts with one.
        m.key.DisplayLabel.resize(4);
        std::fill(m.key.DisplayLabel.begin(), m.key.DisplayLabel.end(), U' ');
    }
    if (!keepsPreferenceMode(k)) m.prefs.PrefMode = false;
    if (m.tape.TapeReview && !stepsTapeReview(k)) {
        // a key pressed during review only ends it
        m.tape.TapeReviewPos = m.tape.TapeWritePos - 1;
        showTapeCell(m);
        m.tape.TapeReview = false;
        m.key.LastKey = kNoKey;
    } else {
        clearDisplayFlagsOnly(m);
        if (m.ports.indicators && m.display.WarningShown) m.ports.indicators->showWarning(false);
        m.display.WarningShown = false;
        bool trigPlace = (m.board.ModelFlags & 1) && k >= Key::Length && k <= Key::Height;
        int mapped = trigPlace ? k + Key::TrigOffset : k;
        runHandler(m, [&] { dispatch(m, mapped, convPending(m)); });
        if (m.key.ErrorCode == 0) finishKey(m, prefix);
    }
    clearBits(m, ks::Normalize | ks::SameFamily);
    m.TempDepth = 0;
    updateDisplay(m);
    int d = m.R[reg::X].dim;
    int preferred = (d >= dim::Linear && d <= dim::Volume) ? m.prefs.PreferredDisplayUnit[d] : 0;
    if (m.R[reg::X].unit == preferred && m.key.LastKey == Key::Equals) tapeTouchUpAfterEquals(m);
}

} // namespace rafterline
