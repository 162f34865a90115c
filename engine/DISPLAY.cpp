// DISPLAY: the display formatter. Turns the engine state into the
// four texts of the emulated display: label field, main field, fraction field
// and annunciator field, written into lblDisplay[0..3].
//
// Every key runs updateDisplay, so the routines here work on small fixed char
// buffers and snprintf; decimal rounding is done on the twelve significant
// digits of the value (the engine's precision), halves away from zero.
#include "DISPLAY.h"
#include "DisplayText.h"

#include "CGLOBAL.h"
#include "FORMAT.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "TapeCode.h"
#include "chain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

const Text kOverflowText = U" 0FL0  ";
const Text kBlankLabel = U"    ";

// Builds a fraction field from numerator, bar and denominator texts: each
// part at least two characters, the bar as long as the longer number.
Text fractionParts(const Text& num, const Text& bar, const Text& den, bool drawBar) {
    char32_t buf[32];
    size_t n = 0;
    auto put = [&](const char32_t* p, size_t len) {
        len = std::min<size_t>(len, 8);
        for (size_t i = 0; i < len; ++i)
            buf[n++] = p[i];
        for (size_t i = len; i < 2; ++i)
            buf[n++] = U' ';
    };
    put(num.data(), num.size());
    if (drawBar) {
        const size_t len =
            std::min<size_t>(std::max<size_t>(std::max(num.size(), den.size()), 1), 8);
        for (size_t i = 0; i < len; ++i)
            buf[n++] = U'/';
        for (size_t i = len; i < 2; ++i)
            buf[n++] = U' ';
    } else {
        put(bar.data(), bar.size());
    }
    put(den.data(), den.size());
    return Text(buf, n);
}

void setFractionText(Machine& e, const Text& field) {
    // Kept as shown; the fraction is read from it when it is asked for.
    e.display.FractionField = field;
}

Text entryDigits(const std::string& s) {
    return fromAscii(s);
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
Text preferenceFraction(const Machine& e) {
    int idx = std::clamp(e.prefs.PermanentDenominatorAccuracy, 0, 5);
    Text den;
    appendInt(den, Denominators[idx]);
    return fractionParts(U"1", U"  ", den, true);
}

void showWarningPicture(Machine& e, bool shown) {
    e.display.WarningShown = shown;
    if (e.ports.indicators) e.ports.indicators->showWarning(shown);
}

} // namespace

// ------------------------------------------------------------ labels

void setDisplayLabel(Machine& m, int index, const Text& text) {
    setDisplayLabel(m, index, Text(text));
}

void setDisplayLabel(Machine& m, int index, Text&& text) {
    if (index < 0 || index > 3) return;
    if (index == 3) m.display.AnnunciatorsShown = Display::kUnknownAnnunciators;
    const Text& shown = m.display.lblDisplay[index];
    // Equal texts are equal bytes: one memcmp rather than a compare per character.
    if (shown.size() == text.size() &&
        std::memcmp(shown.data(), text.data(), text.size() * sizeof(char32_t)) == 0)
        return;
    m.display.lblDisplay[index].swap(text);
    if (m.ports.display) m.ports.display->labelChanged(index, m.display.lblDisplay[index]);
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

namespace {
// Whether the memory picture stands in the annunciator line's first place.
bool memoryPictureShown(const Machine& m) {
    return !m.display.DisplayFlags[df::AllSegments] && m.R[reg::MemoryCount].value != 0;
}
} // namespace

// ------------------------------------------------------------ updateDisplay

void updateDisplay(Machine& m) {
    // The four texts are computed first and each label is written once with
    // its final text, so the host hears only of labels that really changed
    // (no blank flash before the new texts, no second write of a label).
    keepDisplayTapeText(m);
    if (!m.key.PowerOn) {
        // Off: all four fields are empty.
        for (int i = 0; i < 4; ++i)
            setDisplayLabel(m, i, Text());
        clearDisplayFlags(m);
        return;
    }
    m.display.FractionRemainder = 0;
    m.display.SmallDigitsShown = false;
    m.display.DisplayNegative = false;
    // The preference display's accuracy item shows 1 over the denominator in
    // the fraction field.
    const bool prefFraction =
        m.key.ErrorCode == err::None && m.prefs.PrefMode && m.prefs.PrefPosition == 0;

    // Formatted as with the annunciator line blank: its old "^" does not
    // bring up the warning picture again.
    Text main = formatShownText(m);
    if (m.display.DisplayFlags[df::OverflowDigit]) {
        for (char32_t& c : main) {
            if (c != U' ') break;
            c = U'0';
        }
        main.insert(main.begin(), U'1');
    }

    setUnitAnnunciators(m);
    // The memory picture is hidden, then shown while the memory count is not 0.
    if (m.ports.indicators) m.ports.indicators->showMemory(memoryPictureShown(m));
    const std::uint32_t lit = annunciatorsLit(m);
    Text annunciatorText = lit == m.display.AnnunciatorsShown ? Text() : buildAnnunciatorText(m);
    Text label = buildLabelField(m);

    Text fraction =
        prefFraction ? preferenceFraction(m) : formatFractionField(m, m.display.FractionRemainder);
    if (prefFraction) setFractionText(m, fraction);

    // A zero is never shown with a sign.
    if (!m.number.EntryActive && !hasNonZeroDigit(main) && !hasNonZeroDigit(fraction))
        m.display.DisplayNegative = false;

    if (m.display.DisplayNegative) {
        size_t start = main.find_first_not_of(U' ');
        int count = 0;
        if (start != Text::npos)
            for (size_t i = start; i < main.size(); ++i)
                if (main[i] != U'.' && main[i] != U':') ++count;
        if (count < 7) {
            if (main.empty())
                main = U"-";
            else
                main[0] = U'-';
        } else {
            setFourth(label, U'_');
        }
    }
    // In the order the firmware first writes them: main, annunciators,
    // label, fraction.
    setDisplayLabel(m, 1, std::move(main));
    if (lit != m.display.AnnunciatorsShown) {
        setDisplayLabel(m, 3, std::move(annunciatorText));
        m.display.AnnunciatorsShown = lit;
        m.display.AnnunciatorCaret = m.display.lblDisplay[3].find(U'^') != Text::npos;
    }
    setDisplayLabel(m, 0, std::move(label));
    setDisplayLabel(m, 2, std::move(fraction));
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
    // A pending error or message.
    if (m.key.ErrorCode != err::None) {
        Text t = messageDisplay(m);
        m.display.MessageText = t;
        return t;
    }
    // Preference mode.
    if (m.prefs.PrefMode) return preferenceDisplay(m);

    // All-segments test.
    if (m.display.DisplayFlags[df::AllSegments]) {
        for (int i = 0; i <= 29; ++i)
            m.display.DisplayFlags[i] = true;
        return U"8.8.8.8.8.8.8.";
    }

    Text text;
    if (m.number.EntryActive) {
        // A number being keyed in.
        text = formatEntryText(m);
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
            return messageDisplay(m);
        }
        if (!fits) return kOverflowText;

        if (!m.display.SmallDigitsShown && takesFractionForm(m, x)) text = formatFeetInch(m);

        if (text.empty()) {
            if (x.unit == unit::Dms) {
                text = formatDms(m);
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
                text = formatExponent(m);
                if (m.display.SmallDigitsShown) return text;
            }
            if (!m.display.DisplayFlags[df::SmallDigitMode]) {
                std::string_view pattern =
                    (x.unit == unit::Meter && x.dim == dim::Linear && !m.prefs.LinearMetricFloat)
                        ? "000"
                    : m.display.TwoDecimals ? "00"
                                            : "######";
                if (x.value < 99999.995 || x.unit == unit::Degree || x.unit == unit::Dms) {
                    text = formatDecimal(m, x.value, 7, pattern);
                    toPadding = true;
                }
            }
            if (!toPadding) {
                // Small-digit mode.
                m.display.DisplayFlags[df::SmallDigitMode] = true;
                text = formatDecimal(m, x.value, 9, "00");
                if (text.size() >= 2) {
                    m.display.SmallDigits = text.substr(text.size() - 2);
                    text.resize(text.size() - 2);
                } else {
                    m.display.SmallDigits = U"00";
                }
                m.display.SmallDigitsShown = true;
            }
            if (!text.empty() && !hasNonZeroDigit(text) && x.value != 0 &&
                m.prefs.ExponentEnabled && !m.display.DisplayFlags[df::SmallDigitMode]) {
                m.display.SmallDigitsShown = true;
                Text e = formatExponent(m);
                if (m.display.SmallDigitsShown) return e;
            }
            if (text.empty()) return kOverflowText;
        }
    }

    // Padding.
    size_t positions = 7 + static_cast<size_t>(countPoints(text));
    if (text.size() < positions) {
        text.insert(0, positions - text.size(), U' ');
    } else if (m.display.DisplayNegative) {
        setFourth(m.key.DisplayLabel, U'_');
        m.display.DisplayNegative = false;
    }
    return text;
}

// ------------------------------------------------------------ fraction field

Text formatFractionField(Machine& m, double remainder) {
    Text num, bar = U"  ", den;
    bool drawBar = false;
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
        num = Text{kDegreeSign, U' '};
    } else if (m.number.EntryActive) {
        if (m.number.Entry.exponent || m.number.Entry.twoDecimals) {
            num = entryDigits(m.number.Entry.secondText);
        } else if (!m.number.Entry.dms) {
            num = entryDigits(m.number.Entry.thirdText);
            den = entryDigits(m.number.Entry.denominatorText);
            drawBar = m.number.Entry.denominatorMark || m.number.Entry.stage == 3;
        }
    } else if (remainder > 0) {
        int d = currentDenominator(m);
        int n = static_cast<int>(std::trunc(d * remainder));
        if (n == 0) {
            m.display.FractionField.clear();
            return Text();
        }
        if (!m.prefs.FixedFraction)
            while (n % 2 == 0 && d % 2 == 0) {
                n /= 2;
                d /= 2;
            }
        appendInt(num, n);
        appendInt(den, d);
        drawBar = true;
    }
    Text out = fractionParts(num, bar, den, drawBar);
    setFractionText(m, out);
    return out;
}

int currentDenominator(const Machine& m) {
    if (m.display.Show64ths) return Denominators[5];
    return Denominators[std::clamp(m.prefs.DenominatorAccuracy, 0, 5)];
}

void roundToFraction(Machine& m, double halfStep, int d) {
    double v = m.R[reg::X].value;
    double s = v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
    double t = roundedTo12(v + roundedTo12(s * halfStep));
    t = roundedTo12(t * d);
    t = std::trunc(t);
    m.R[reg::X].value = roundedTo12(t / d);
}

void clearDisplayFlags(Machine& m) {
    m.display.DisplayFlags.fill(false);
    showWarningPicture(m, false);
    m.key.DisplayLabel = kBlankLabel;
}

// ------------------------------------------------------------ entry

Text formatEntryText(Machine& m) {
    const EntryBuffer& e = m.number.Entry;
    Text t;
    t.reserve(16);
    if (m.number.EntryActive && !freshOperand(m))
        t = U"0.";
    else
        appendAscii(t, e.mainText.c_str());
    m.R[reg::X].unit = e.unit;
    m.R[reg::X].dim = e.dim;
    m.display.DisplayNegative = e.negative;

    // Feet-inch entry past the feet.
    if (e.unit == unit::Feet && e.stage >= 1 && !e.exponent && !e.twoDecimals) {
        t += U'-';
        const std::string& in = e.secondText;
        if (in.size() == 2 && in[0] == '0') {
            t += U' ';
            t += static_cast<char32_t>(in[1]);
        } else {
            if (in.size() < 2) t += U' ';
            appendAscii(t, in.c_str());
        }
        if (e.stage >= 2 || e.inchMark) m.display.DisplayFlags[df::Inch] = true;
    }

    // Degrees-minutes-seconds past the degrees.
    if (e.dms && e.stage >= 1) {
        t = fromAscii(e.mainText);
        t += U'.';
        appendAscii(t, e.secondText.c_str());
        if (e.stage >= 2 || !e.thirdText.empty() || e.secondText.size() >= 2) {
            t += U'.';
            appendAscii(t, e.thirdText.c_str());
        }
    }

    size_t limit = 8 + static_cast<size_t>(std::count(t.begin(), t.end(), U'.'));
    if (t.size() > limit) t.resize(limit);

    // Exponent entry.
    if (e.exponent) {
        if (t.find(U'.') == Text::npos) t += U'.';
        if (t.size() > 7) {
            if (t.back() == U'.') {
                t.resize(t.size() - 2);
                t += U'.';
            } else {
                t.pop_back();
            }
        }
        t += e.exponentNegative ? kExponentMinus : U' ';
    }
    return t;
}

// ------------------------------------------------------------ messages

Text messageDisplay(Machine& m) {
    // The entry, the prefix states and the chain are dropped.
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
        const Text keyLabel = m.key.DisplayLabel;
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
            m.key.DisplayLabel = keyLabel;
            break;
        }
        addTapeRow(m, tapekind::Error, m.key.DisplayLabel + U" ERROR", U"", U"", U"");
        m.key.LastKey = kNoKey;
    } else {
        const int i = code - kFirstMessage;
        if (i >= 0 && i < kMessageWordCount) t = MessageWords[i];
    }

    m.key.ErrorCode = err::None;
    clearRegister(m, reg::X);
    return t;
}

// ------------------------------------------------------------ annunciators

void setUnitAnnunciators(Machine& m) {
    const bool underscore = m.key.DisplayLabel.size() >= 4 && m.key.DisplayLabel[3] == U'_';
    const Register& x = m.R[reg::X];
    const int u = x.unit;
    if (u <= unit::LastLengthBased) {
        if (x.dim == dim::Area) m.display.DisplayFlags[df::Square] = true;
        if (x.dim == dim::Volume) m.display.DisplayFlags[df::Cubic] = true;
    }
    auto inchAsForFeetInch = [&] {
        if (m.display.SmallDigitsShown) return;
        if (m.number.EntryActive) {
            if (m.number.Entry.stage >= 2 || m.number.Entry.inchMark)
                m.display.DisplayFlags[df::Inch] = true;
        } else if (x.dim == dim::Linear) {
            m.display.DisplayFlags[df::Inch] = true;
        }
    };
    switch (u) {
    case unit::Inch:
    case unit::DecimalInch:
    case unit::InchFraction: m.display.DisplayFlags[df::Inch] = true; break;
    case unit::Feet:
        m.display.DisplayFlags[df::Feet] = true;
        if (!m.display.DecimalFeetInch) inchAsForFeetInch();
        break;
    case unit::Yard: m.display.DisplayFlags[df::Yard] = true; break;
    case unit::Millimeter:
        m.display.DisplayFlags[df::Metre] = m.display.DisplayFlags[df::Milli] = true;
        break;
    case unit::Centimeter:
        m.display.DisplayFlags[df::Metre] = m.display.DisplayFlags[df::Centi] = true;
        break;
    case unit::Meter: m.display.DisplayFlags[df::Metre] = true; break;
    case unit::DecimalFeet: m.display.DisplayFlags[df::Feet] = true; break;
    case unit::FeetInch:
        m.display.DisplayFlags[df::Feet] = true;
        inchAsForFeetInch();
        break;
    case unit::BoardFeet: m.key.DisplayLabel = U"BDFT"; break;
    case unit::Ton: m.display.DisplayFlags[df::Ton] = true; break;
    case unit::Pound:
    case unit::PoundPerCubicFoot:
        m.display.DisplayFlags[df::L] = m.display.DisplayFlags[df::B] = true;
        break;
    case unit::MetricTon:
        m.display.DisplayFlags[df::Ton] = true;
        m.key.DisplayLabel = U"MET ";
        break;
    case unit::Kilogram: m.display.DisplayFlags[df::KiloG] = true; break;
    case unit::Acre: m.key.DisplayLabel = U"ACRE"; break;
    case unit::AcreFoot: m.key.DisplayLabel = U"ACFT"; break;
    default: break;
    }
    if (underscore) {
        Text l = m.key.DisplayLabel.substr(0, 3);
        if (l.size() < 3) l.append(3 - l.size(), U' ');
        l += U'_';
        m.key.DisplayLabel = l;
    }
}

namespace {
constexpr int kAllSegmentsBit = df::LastAnnunciator + 1, kMemoryPictureBit = kAllSegmentsBit + 1;
static_assert(kMemoryPictureBit < 32);
} // namespace

std::uint32_t annunciatorsLit(const Machine& m) {
    std::uint32_t lit = 0;
    for (int i = 0; i <= df::LastAnnunciator; ++i)
        lit |= std::uint32_t{m.display.DisplayFlags[i]} << i;
    lit |= std::uint32_t{m.display.DisplayFlags[df::AllSegments]} << kAllSegmentsBit;
    lit |= std::uint32_t{memoryPictureShown(m)} << kMemoryPictureBit;
    return lit;
}

Text buildAnnunciatorText(Machine& m) {
    char32_t buf[128];
    size_t n = 0;
    const bool memoryPicture = memoryPictureShown(m);
    if (m.display.DisplayFlags[df::AllSegments])
        buf[n++] = U'M';
    else if (!memoryPicture)
        buf[n++] = U' ';
    for (int i = 0; i <= df::LastAnnunciator; ++i) {
        const Text& a = m.display.AnnunciatorTexts[i];
        const size_t len = std::min(a.size(), sizeof buf / sizeof buf[0] - n);
        if (m.display.DisplayFlags[i])
            std::copy_n(a.data(), len, buf + n);
        else
            std::fill_n(buf + n, len, U' ');
        n += len;
    }
    return Text(buf, n);
}

Text buildLabelField(Machine& m) {
    if (m.display.DisplayFlags[df::AllSegments]) return U"8888";
    if (m.chain.PendingOperations > 0 && m.key.DisplayLabel.size() >= 3 &&
        m.key.DisplayLabel[0] == U' ' && m.key.DisplayLabel[1] == U' ' &&
        m.key.DisplayLabel[2] == U' ') {
        const char32_t c = m.key.DisplayLabel.size() >= 4 ? m.key.DisplayLabel[3] : U' ';
        Text l;
        switch (m.chain.PendingOperations) {
        case 1:
            l = U"(  ";
            l += c;
            break;
        case 2:
            l = U"(( ";
            l += c;
            break;
        case 3:
            l = U"(((";
            l += c;
            break;
        case 4: l = c == U' ' ? Text(U"((((") : Text(U"(04_"); break;
        default:
            l = U"(";
            appendTwoDigits(l, m.chain.PendingOperations);
            l += c;
            break;
        }
        m.key.DisplayLabel = l;
    }
    return m.key.DisplayLabel;
}

} // namespace rafterline
