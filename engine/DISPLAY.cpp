// DISPLAY: the display formatter. Turns the engine state into the
// four texts of the emulated display: label field, main field, fraction field
// and annunciator field, written into lblDisplay[0..3].
//
// Every key runs updateDisplay, so the fields are built in fixed buffers
// (FieldText) and written into the display's own texts only where they
// changed; decimal rounding is done on the twelve significant digits of the
// value (the engine's precision), halves away from zero.
#include "DISPLAY.h"
#include "DisplayText.h"

#include "CGLOBAL.h"
#include "FORMAT.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "TapeCode.h"
#include "chain.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace rafterline {

using namespace display;

namespace {

// Seven-segment message words by message code - 128 (codes 139 and 140, the
// model display, are built by messageDisplay itself).
constexpr int kFirstMessage = err::Nothing;
const char32_t* const MessageWords[] = {
    U"  nonE ",  // 128
    U"    0n",   // 129
    U"   0FF",   // 130
    U"  Std.  ", // 131
    U" 0C-0C ",  // 132
    U"dESCEnd",  // 133
    U" ASCEnd",  // 134
    U" COnSt ",  // 135
    U"JAC-JAC",  // 136
    U" FL0At ",  // 137
    U"",         // 138
    U"",         // 139 (model display)
    U"",         // 140 (model display)
    U"",         // 141
    U"",         // 142
    U"outSidE",  // 143
    U" inSidE",  // 144
    U"  Std. ",  // 145
};
constexpr int kMessageWordCount = static_cast<int>(sizeof(MessageWords) / sizeof(MessageWords[0]));

constexpr TextView kOverflowText = U" 0FL0  ";
// The fraction field with nothing in it: numerator, bar and denominator blank.
constexpr TextView kBlankFraction = U"      ";

// Builds a fraction field from numerator, bar and denominator texts (the
// entry's own ASCII digits or display text): each part at least two
// characters, the bar as long as the longer number.
template <class Part> void fractionPart(FieldText& out, const Part& part) {
    using Unit = std::make_unsigned_t<typename Part::value_type>;
    const size_t len = std::min<size_t>(part.size(), 8);
    for (size_t i = 0; i < len; ++i)
        out.push_back(static_cast<char32_t>(static_cast<Unit>(part[i])));
    for (size_t i = len; i < 2; ++i)
        out.push_back(U' ');
}

template <class Num, class Den>
void fractionParts(const Num& num, TextView bar, const Den& den, bool drawBar, FieldText& out) {
    out.clear();
    fractionPart(out, num);
    if (drawBar) {
        const size_t len =
            std::min<size_t>(std::max<size_t>(std::max(num.size(), den.size()), 1), 8);
        for (size_t i = 0; i < len; ++i)
            out.push_back(U'/');
        for (size_t i = len; i < 2; ++i)
            out.push_back(U' ');
    } else {
        fractionPart(out, bar);
    }
    fractionPart(out, den);
}

// Whether the kept field changed.
bool setFractionText(Machine& e, TextView field) {
    // Kept as shown; the fraction is read from it when it is asked for.
    return copyChanged(e.display.FractionField, field);
}

// Whether the fraction field of the number being keyed is the blank one (no
// fraction part keyed), as formatFractionField would find it.
inline bool blankEntryFraction(const Machine& m) {
    const EntryBuffer& entry = m.number.Entry;
    if (entry.exponent || entry.twoDecimals) return entry.secondText.empty();
    return entry.dms || (entry.thirdText.empty() && entry.denominatorText.empty() &&
                         !entry.denominatorMark && entry.stage != 3);
}

// Writes the blank fraction field into out and keeps it; whether the kept
// field changed.
inline bool keepBlankFraction(Machine& m, FieldText& out) {
    out.assign(kBlankFraction);
    const Text& kept = m.display.FractionField;
    if (kept.size() == kBlankFraction.size() &&
        sameChars(kept.data(), kBlankFraction.data(), kBlankFraction.size()))
        return false;
    return setFractionText(m, kBlankFraction);
}

// The preference display: the main text while PrefMode is set.
Text preferenceDisplay(Machine& e) {
    switch (e.prefs.PrefPosition) {
    case 0: return U"0";
    case 1:
    case 2:
        return e.prefs.PreferredDisplayUnit[e.prefs.PrefPosition + 1] == unit::None ? Text(U"Std.")
                                                                                    : Text(U"0.");
    case 3: {
        long long inches = static_cast<long long>(std::trunc(e.R[reg::HeadRoom].value));
        Text t;
        appendInt(t, inches / 12);
        appendAscii(t, " - ");
        appendInt(t, inches % 12);
        return t;
    }
    case 9: return e.prefs.LinearMetricFloat ? Text(U"FL0At") : Text(U"0.000");
    case 10:
        if (e.prefs.DegreeFloat) return U"FL0At";
        e.display.DisplayFlags[df::DegreeSign] = true;
        return U"0.00";
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11: return e.display.MessageText;
    default: return U"";
    }
}

// Fraction field of the preference display's accuracy item: 1 over the
// denominator of the permanent accuracy.
void preferenceFraction(const Machine& e, FieldText& out) {
    int idx = std::clamp(e.prefs.PermanentDenominatorAccuracy, 0, 5);
    FieldText den;
    appendInt(den, Denominators[idx]);
    fractionParts(TextView(U"1"), U"  ", den.view(), true, out);
}

void showWarningPicture(Machine& e, bool shown) {
    e.display.WarningShown = shown;
    if (e.ports.indicators) e.ports.indicators->showWarning(shown);
}

} // namespace

// ------------------------------------------------------------ labels

namespace {
// Written into the label's own storage, which keeps the longest text it held.
inline void writeLabel(Machine& m, int index, TextView text) {
    if (index < 0 || index > 3) return;
    if (index == 3) m.display.AnnunciatorsShown = Display::kUnknownAnnunciators;
    Text& shown = m.display.lblDisplay[index];
    // The annunciator line (36 places) changes mostly in the units' words,
    // which stand at its end.
    const bool changed =
        index == 3 ? copyChanged<Compare::Backward>(shown, text) : copyChanged(shown, text);
    if (changed && m.ports.display) m.ports.display->labelChanged(index, shown);
}
} // namespace

void setDisplayLabel(Machine& m, int index, const Text& text) {
    m.display.LastRefresh.valid = m.display.LastRefresh.fractionFieldShown = false;
    writeLabel(m, index, text);
}

void setDisplayLabel(Machine& m, int index, Text&& text) {
    m.display.LastRefresh.valid = m.display.LastRefresh.fractionFieldShown = false;
    writeLabel(m, index, text);
}

Text displayLine(const Machine& m) {
    Text out;
    out.reserve(m.display.lblDisplay[0].size() + m.display.lblDisplay[1].size() +
                m.display.lblDisplay[2].size() + m.display.lblDisplay[3].size() + 5);
    out += U'|';
    for (int i = 0; i < 4; ++i) {
        out += m.display.lblDisplay[i];
        out += U'|';
    }
    return out;
}

// ------------------------------------------------------------ updateDisplay

namespace {

using RefreshMemo = Display::RefreshMemo;

bool sameRegister(const Register& a, const Register& b) {
    // Bit for bit: a zero of the other sign or a NaN only misses the memo.
    return std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value) &&
           a.dim == b.dim && a.unit == b.unit && a.dec == b.dec && a.op == b.op &&
           a.group == b.group;
}

// A shown result (no message, preference item, segment test or number being
// keyed) with a label of four places: the refreshes the memo covers. Such a
// refresh writes the whole display register, and everything it reads before
// it writes it is one of the memo's inputs.
bool coveredByMemo(const Machine& m) {
    return m.key.ErrorCode == err::None && !m.prefs.PrefMode && !m.number.EntryActive &&
           !m.display.DisplayFlags[df::AllSegments] && m.key.DisplayLabel.size() == 4;
}

bool sameInputs(const Machine& m, const RefreshMemo& r, bool memoryShown) {
    const Display& d = m.display;
    const Preferences& p = m.prefs;
    const Text& label = m.key.DisplayLabel;
    return sameRegister(m.R[topCell(m)], r.top) &&
           std::memcmp(d.DisplayFlags.data(), r.flags.data(), sizeof r.flags) == 0 &&
           label[0] == r.label[0] && label[1] == r.label[1] && label[2] == r.label[2] &&
           label[3] == r.label[3] && p.DenominatorAccuracy == r.denominatorAccuracy &&
           m.chain.PendingOperations == r.pendingOperations &&
           p.ExponentEnabled == r.exponentEnabled && p.LinearMetricFloat == r.linearMetricFloat &&
           p.DegreeFloat == r.degreeFloat && p.FixedFraction == r.fixedFraction &&
           d.Show64ths == r.show64ths && d.DecimalFeetInch == r.decimalFeetInch &&
           d.TwoDecimals == r.twoDecimals && memoryShown == r.memoryShown &&
           d.AnnunciatorsShown == r.lit;
}

void keepInputs(const Machine& m, RefreshMemo& r, bool memoryShown) {
    const Display& d = m.display;
    const Preferences& p = m.prefs;
    r.top = m.R[topCell(m)];
    r.flags = d.DisplayFlags;
    std::copy_n(m.key.DisplayLabel.data(), 4, r.label.data());
    r.denominatorAccuracy = p.DenominatorAccuracy;
    r.pendingOperations = m.chain.PendingOperations;
    r.exponentEnabled = p.ExponentEnabled;
    r.linearMetricFloat = p.LinearMetricFloat;
    r.degreeFloat = p.DegreeFloat;
    r.fixedFraction = p.FixedFraction;
    r.show64ths = d.Show64ths;
    r.decimalFeetInch = d.DecimalFeetInch;
    r.twoDecimals = d.TwoDecimals;
    r.memoryShown = memoryShown;
}

} // namespace

void updateDisplay(Machine& m) {
    // The four texts are computed first and each label is written once with
    // its final text, so the host hears only of labels that really changed
    // (no blank flash before the new texts, no second write of a label).
    RefreshMemo& memo = m.display.LastRefresh;
    if (!m.key.PowerOn) {
        // Off: all four fields are empty.
        memo.valid = memo.fractionFieldShown = false;
        for (int i = 0; i < 4; ++i)
            writeLabel(m, i, TextView());
        clearDisplayFlags(m);
        return;
    }
    const bool covered = coveredByMemo(m);
    const bool memoryShown = covered && memoryPictureShown(m);
    if (covered && memo.valid && sameInputs(m, memo, memoryShown)) {
        // The labels already show what this refresh would write (no one else
        // wrote one since), so only what it leaves behind is put back, with
        // the same words to the pictures.
        m.R[reg::X] = memo.shownX;
        m.display.FractionRemainder = memo.remainder;
        m.display.SmallDigitsShown = memo.smallDigitsShown;
        m.display.DisplayNegative = memo.negative;
        m.display.TwoDecimals = memo.twoDecimalsAfter;
        if (m.ports.indicators) m.ports.indicators->showMemory(memoryShown);
        clearDisplayFlags(m);
        if (m.display.AnnunciatorCaret) showWarningPicture(m, true);
        return;
    }
    memo.valid = false;
    if (covered) keepInputs(m, memo, memoryShown);
    memo.blocked = false;
    m.display.FractionRemainder = 0;
    m.display.SmallDigitsShown = false;
    m.display.DisplayNegative = false;
    // The preference display's accuracy item shows 1 over the denominator in
    // the fraction field.
    const bool prefFraction =
        m.key.ErrorCode == err::None && m.prefs.PrefMode && m.prefs.PrefPosition == 0;

    // Formatted as with the annunciator line blank: its old "^" does not
    // bring up the warning picture again.
    FieldText main;
    formatShownText(m, main);
    if (m.display.DisplayFlags[df::OverflowDigit]) {
        for (char32_t& c : main) {
            if (c != U' ') break;
            c = U'0';
        }
        main.prepend(1, U'1');
    }

    // Only the annunciator line reads the unit's flags, and the flags are
    // cleared at the end of the refresh: the unit's annunciators go straight
    // into the lit set.
    const std::uint32_t unitLit = unitAnnunciators(m);
    // The memory picture is hidden, then shown while the memory count is not 0.
    // Read again unless the memo's refresh read it: a message or the
    // preference display may have changed the all-segments test since.
    const bool memoryShownNow = covered ? memoryShown : memoryPictureShown(m);
    if (m.ports.indicators) m.ports.indicators->showMemory(memoryShownNow);
    const std::uint32_t lit = annunciatorsLit(m, memoryShownNow) | unitLit;
    const bool annunciatorsChange = lit != m.display.AnnunciatorsShown;
    const AnnunciatorText annunciators =
        annunciatorsChange ? buildAnnunciatorText(m, lit) : AnnunciatorText{};
    // Read straight from the label (nothing writes it before the label field
    // is written); copied only to take the minus sign's underscore.
    TextView label = buildLabelField(m);
    FieldText underscored;

    FieldText fraction;
    bool fractionChanged;
    if (prefFraction) {
        preferenceFraction(m, fraction);
        fractionChanged = setFractionText(m, fraction);
    } else if (m.number.EntryActive && !m.display.DisplayFlags[df::AllSegments] &&
               !m.display.SmallDigitsShown && !m.display.DisplayFlags[df::DegreeSign] &&
               blankEntryFraction(m)) {
        // Most keyed numbers: formatFractionField's own first case, without
        // the call.
        fractionChanged = keepBlankFraction(m, fraction);
    } else {
        fractionChanged = formatFractionField(m, m.display.FractionRemainder, fraction);
    }

    // A zero is never shown with a sign.
    if (m.display.DisplayNegative && !m.number.EntryActive && !hasNonZeroDigit(main) &&
        !hasNonZeroDigit(fraction))
        m.display.DisplayNegative = false;

    if (m.display.DisplayNegative) {
        const size_t start = main.view().find_first_not_of(U' ');
        int count = 0;
        if (start != TextView::npos)
            for (size_t i = start; i < main.size(); ++i)
                if (main[i] != U'.' && main[i] != U':') ++count;
        if (count < 7) {
            if (main.empty())
                main.push_back(U'-');
            else
                main[0] = U'-';
        } else {
            underscored.assign(label);
            setFourth(underscored, U'_');
            label = underscored.view();
        }
    }
    // In the order the firmware first writes them: main, annunciators,
    // label, fraction.
    writeLabel(m, 1, main);
    if (annunciatorsChange) {
        writeLabel(m, 3, annunciators.text);
        m.display.AnnunciatorsShown = lit;
        m.display.AnnunciatorCaret = annunciators.caret;
    }
    writeLabel(m, 0, label);
    // The fraction label already shows the kept field when that did not
    // change and no one else wrote the label since.
    if (fractionChanged || !memo.fractionFieldShown) writeLabel(m, 2, fraction);
    memo.fractionFieldShown = true;
    if (covered && !memo.blocked) {
        memo.lit = m.display.AnnunciatorsShown;
        memo.shownX = m.R[reg::X];
        memo.remainder = m.display.FractionRemainder;
        memo.smallDigitsShown = m.display.SmallDigitsShown;
        memo.negative = m.display.DisplayNegative;
        memo.twoDecimalsAfter = m.display.TwoDecimals;
        memo.valid = true;
    }
    clearDisplayFlags(m);
    // The picture draws the "^" annunciator as its warning picture; clearing
    // the flags for the next key must not take the warning away from this one.
    if (m.display.AnnunciatorCaret) showWarningPicture(m, true);
}

// Whether the next refresh would turn the current result into the MATH error.
// A key that refreshes the display before it ends asks first: the refresh
// would consume the error, and the refresh at the end of the key would show
// the emptied chain instead of it.
bool resultTooLargeToShow(Machine& m) {
    if (m.key.ErrorCode != err::None || m.prefs.PrefMode ||
        m.display.DisplayFlags[df::AllSegments] || m.number.EntryActive)
        return false;
    const Register kept = m.R[reg::X];
    const auto flags = m.display.DisplayFlags;
    const bool smallShown = m.display.SmallDigitsShown;
    m.R[reg::X] = m.R[topCell(m)];
    m.R[reg::X].value = std::fabs(m.R[reg::X].value);
    fitToDisplay(m);
    const bool tooLarge = !(m.R[reg::X].value < 1e77); // also NaN
    m.R[reg::X] = kept;
    m.display.DisplayFlags = flags;
    m.display.SmallDigitsShown = smallShown;
    return tooLarge;
}

Text formatMainTextAside(Machine& m, double* shownValue) {
    // Formatting converts the display register and sets flags that belong to
    // the display refresh at the end of the key, so all of it is put back.
    const Register x = m.R[reg::X];
    const Text label = m.key.DisplayLabel, small = m.display.SmallDigits;
    const auto flags = m.display.DisplayFlags;
    const bool smallShown = m.display.SmallDigitsShown, negative = m.display.DisplayNegative,
               two = m.display.TwoDecimals, warning = m.display.WarningShown;
    const double remainder = m.display.FractionRemainder;
    Text main = formatMainText(m);
    if (m.display.DisplayFlags[df::OverflowDigit]) {
        size_t i = 0;
        while (i < main.size() && main[i] == U' ')
            main[i++] = U'0';
        main = U"1" + main;
    }
    if (shownValue) *shownValue = m.R[reg::X].value;
    m.R[reg::X] = x;
    m.key.DisplayLabel = label;
    m.display.SmallDigits = small;
    m.display.DisplayFlags = flags;
    m.display.SmallDigitsShown = smallShown;
    m.display.DisplayNegative = negative;
    m.display.TwoDecimals = two;
    m.display.WarningShown = warning;
    m.display.FractionRemainder = remainder;
    return main;
}

// ----------------------------------------------------------- formatMainText

Text formatMainText(Machine& m) {
    // Picture side effect: the warning picture replaces the "^" annunciator.
    if (m.display.lblDisplay[3].find(U'^') != Text::npos) showWarningPicture(m, true);
    return formatShownText(m);
}

Text formatShownText(Machine& m) {
    FieldText text;
    formatShownText(m, text);
    return Text(text.view());
}

void formatShownText(Machine& m, FieldText& text) {
    text.clear();
    // A pending error or message.
    if (m.key.ErrorCode != err::None) {
        m.display.MessageText = messageDisplay(m);
        text.assign(m.display.MessageText);
        return;
    }
    // Preference mode.
    if (m.prefs.PrefMode) {
        text.assign(preferenceDisplay(m));
        return;
    }

    // All-segments test.
    if (m.display.DisplayFlags[df::AllSegments]) {
        for (int i = 0; i <= 29; ++i)
            m.display.DisplayFlags[i] = true;
        text.assign(U"8.8.8.8.8.8.8.");
        return;
    }

    if (m.number.EntryActive) {
        // A number being keyed in.
        if (formatPlainEntry(m, text)) return;
        formatEntryText(m, text);
        if (m.number.Entry.dms) m.key.DisplayLabel = U"DMS";
    } else {
        // The value of the current result.
        Register& x = m.R[reg::X];
        x = m.R[topCell(m)];
        if (x.value < 0) m.display.DisplayNegative = true;
        x.value = std::fabs(x.value);

        bool fits = fitToDisplay(m);

        if (!(x.value < 1e77)) { // also NaN
            m.key.ErrorCode = err::Overflow;
            m.display.SmallDigitsShown = false;
            text.assign(messageDisplay(m));
            return;
        }
        if (!fits) {
            text.assign(kOverflowText);
            return;
        }

        if (!m.display.SmallDigitsShown && takesFractionForm(m, x)) formatFeetInch(m, text);

        if (text.empty()) {
            if (x.unit == unit::Dms) {
                formatDms(m, text);
                if (!text.empty()) {
                    if (isBlank(m.key.DisplayLabel)) m.key.DisplayLabel = U"DMS ";
                } else {
                    x.unit = unit::Degree;
                }
            }
            if (x.unit == unit::Degree) {
                if (!m.prefs.DegreeFloat && !m.display.DisplayFlags[df::OverflowDigit])
                    m.display.TwoDecimals = true;
                m.display.DisplayFlags[df::DegreeSign] = true;
            }
        }

        if (text.empty()) {
            // Decimal form.
            if (isFeetFamily(x.unit))
                x.value /= x.dim == dim::Area ? 144.0 : x.dim == dim::Volume ? 1728.0 : 12.0;

            bool toPadding = false;
            if (m.display.SmallDigitsShown) {
                formatExponent(m, text);
                if (m.display.SmallDigitsShown) return;
            }
            if (!m.display.DisplayFlags[df::SmallDigitMode]) {
                std::string_view pattern =
                    (x.unit == unit::Meter && x.dim == dim::Linear && !m.prefs.LinearMetricFloat)
                        ? "000"
                    : m.display.TwoDecimals ? "00"
                                            : "######";
                if (x.value < 99999.995 || x.unit == unit::Degree || x.unit == unit::Dms) {
                    formatDecimal(m, x.value, 7, pattern, text);
                    toPadding = true;
                }
            }
            if (!toPadding) {
                // Small-digit mode.
                m.display.DisplayFlags[df::SmallDigitMode] = true;
                formatDecimal(m, x.value, 9, "00", text);
                if (text.size() >= 2) {
                    const TextView last = text.view().substr(text.size() - 2);
                    m.display.SmallDigits.assign(last.data(), last.size());
                    text.resize(text.size() - 2);
                } else {
                    m.display.SmallDigits = U"00";
                }
                m.display.SmallDigitsShown = true;
            }
            if (!text.empty() && !hasNonZeroDigit(text) && x.value != 0 &&
                m.prefs.ExponentEnabled && !m.display.DisplayFlags[df::SmallDigitMode]) {
                m.display.SmallDigitsShown = true;
                FieldText e;
                formatExponent(m, e);
                if (m.display.SmallDigitsShown) {
                    text = e;
                    return;
                }
            }
            if (text.empty()) {
                text.assign(kOverflowText);
                return;
            }
        }
    }

    // Padding.
    size_t positions = 7 + static_cast<size_t>(countPoints(text));
    if (text.size() < positions) {
        text.prepend(positions - text.size(), U' ');
    } else if (m.display.DisplayNegative) {
        setFourth(m.key.DisplayLabel, U'_');
        m.display.DisplayNegative = false;
    }
}

// ------------------------------------------------------------ fraction field

namespace {
// The fraction of an inch left over by the feet-inch form, over the current
// denominator (reduced unless the fraction is fixed). Out of line: its number
// texts would weigh on the frame of every refresh's fraction field.
[[gnu::noinline]] bool remainderFraction(Machine& m, double remainder, FieldText& out) {
    int d = currentDenominator(m);
    int n = static_cast<int>(std::trunc(d * remainder));
    if (n == 0) {
        const bool changed = !m.display.FractionField.empty();
        m.display.FractionField.clear();
        out.clear();
        return changed;
    }
    if (!m.prefs.FixedFraction)
        while (n % 2 == 0 && d % 2 == 0) {
            n /= 2;
            d /= 2;
        }
    FieldText numText, denText;
    appendInt(numText, n);
    appendInt(denText, d);
    fractionParts(numText.view(), U"  ", denText.view(), true, out);
    return setFractionText(m, out);
}
} // namespace

bool formatFractionField(Machine& m, double remainder, FieldText& out) {
    static constexpr char32_t kDegreeField[] = {kDegreeSign, U' '};
    TextView num, bar = U"  ", den;
    const EntryBuffer& entry = m.number.Entry;
    if (m.display.DisplayFlags[df::AllSegments]) {
        num = U"88";
        bar = U"//";
        den = U"88";
    } else if (m.display.SmallDigitsShown) {
        if (!(m.display.SmallDigits == U"00" && m.display.DisplayFlags[df::SmallDigitMode] &&
              !m.display.DisplayFlags[df::ShowSmallZeros]))
            num = m.display.SmallDigits;
        if (m.display.DisplayFlags[df::ShowSmallZeros]) bar = U"//";
    } else if (m.display.DisplayFlags[df::DegreeSign]) {
        num = TextView(kDegreeField, 2);
    } else if (m.number.EntryActive) {
        // The entry's digits as keyed, straight from its ASCII texts.
        if (blankEntryFraction(m)) return keepBlankFraction(m, out);
        const bool secondInField = entry.exponent || entry.twoDecimals;
        if (secondInField) {
            fractionParts(std::string_view(entry.secondText), bar, den, false, out);
        } else if (!entry.dms) {
            fractionParts(std::string_view(entry.thirdText), bar,
                          std::string_view(entry.denominatorText),
                          entry.denominatorMark || entry.stage == 3, out);
        } else {
            fractionParts(num, bar, den, false, out);
        }
        return setFractionText(m, out);
    } else if (remainder > 0) {
        return remainderFraction(m, remainder, out);
    }
    fractionParts(num, bar, den, false, out);
    return setFractionText(m, out);
}

int currentDenominator(const Machine& m) {
    if (m.display.Show64ths) return Denominators[5];
    return Denominators[std::clamp(m.prefs.DenominatorAccuracy, 0, 5)];
}

void roundToFraction(Machine& m, double halfStep, int d) {
    double v = m.R[reg::X].value;
    double s = v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
    double t = round12(v + round12(s * halfStep));
    t = round12(t * d);
    t = std::trunc(t);
    m.R[reg::X].value = round12(t / d);
}

namespace {
// Out of line: a label of another length is rare, and its text work would
// weigh on the frame of every refresh's call.
[[gnu::noinline]] void blankLabelOfOtherLength(Text& label) {
    label.assign(4, U' ');
}
} // namespace

void clearDisplayFlags(Machine& m) {
    m.display.DisplayFlags.fill(false);
    showWarningPicture(m, false);
    Text& label = m.key.DisplayLabel;
    if (label.size() == 4)
        label[0] = label[1] = label[2] = label[3] = U' ';
    else
        blankLabelOfOtherLength(label);
}

// ------------------------------------------------------------ messages

Text messageDisplay(Machine& m) {
    // The entry, the prefix states and the chain are dropped: a refresh that
    // shows a message is never repeated from the memo.
    m.display.LastRefresh.blocked = true;
    resetEntry(m);
    m.number.EntryActive = false;
    clearBits(m, ks::Conv | ks::Rcl | ks::Fresh | ks::Store);
    m.chain.LastOperator = op::None;
    clearChain(m);
    m.chain.PendingOperations = 0;

    const int code = m.key.ErrorCode;
    Text t;
    if (code == err::Unimplemented) {
        t = U"Unimplemented";
    } else if (code == err::Impossible) {
        t = U"**RunTime** ";
    } else if (code == err::RunTime) {
        t = U"**RunTime** ";
        appendInt(t, m.key.ErrorNumber);
    } else if (code == err::VersionModel || code == err::Model) {
        t = m.board.ModelType == model::ProTrig ? U"7355" : U"7315";
        if (code == err::VersionModel) {
            t += U' ';
            appendInt(t, m.board.version.major);
            t += U'.';
            appendInt(t, m.board.version.minor);
        } else {
            t += U"   ";
        }
        if (m.board.Jumper4) m.display.DisplayFlags[df::Per] = true;
        m.key.DisplayLabel = U"3_20";
    } else if (code < kFirstMessage) {
        // Kept aside without a text of its own: only an unnamed error puts
        // it back.
        FieldText keyLabel;
        keyLabel.assign(m.key.DisplayLabel);
        clearDisplayFlags(m);
        t = U"Error ";
        switch (code) {
        case err::Overflow:
        case err::Math: m.key.DisplayLabel = U"MATH"; break;
        case err::Dim:
        case err::DimEntry:
        case err::DimPercent: m.key.DisplayLabel = U"DIM "; break;
        case err::Trig: m.key.DisplayLabel = U"TRIG"; break;
        case err::Entry: m.key.DisplayLabel = U"ENT "; break;
        case err::Threat: m.key.DisplayLabel = U"THRT"; break;
        default:
            appendInt(t, code);
            m.key.DisplayLabel.assign(keyLabel.view().data(), keyLabel.size());
            break;
        }
        // Built in one piece: the sum of the two would grow the label's copy.
        constexpr TextView kErrorWord = U" ERROR";
        Text row;
        row.reserve(m.key.DisplayLabel.size() + kErrorWord.size());
        row += m.key.DisplayLabel;
        row += kErrorWord;
        addTapeRow(m, tapekind::Error, std::move(row), U"", U"", U"");
        m.key.LastKey = kNoKey;
    } else {
        const int i = code - kFirstMessage;
        if (i >= 0 && i < kMessageWordCount) t = MessageWords[i];
    }

    m.key.ErrorCode = err::None;
    clearRegister(m, reg::X);
    return t;
}

} // namespace rafterline
