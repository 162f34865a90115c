// DISPLAY: the display formatter. Turns the engine state into the
// four texts of the emulated display: label field, main field, fraction field
// and annunciator field, written into lblDisplay(0..3).
//
// Every key runs updateDisplay, so the routines here work on small fixed char
// buffers and snprintf; decimal rounding is done on the twelve significant
// digits of the value (the engine's precision), halves away from zero.
#include "DisplayText.h"
#include "Engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rafterline {

using namespace display;

namespace {

// Seven-segment message words by message code - 128 (codes 139 and 140, the
// model display, are built by MessageDisplay itself).
constexpr int kFirstMessage = 128;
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

// FractionText: the fraction field without its blanks.
void setFractionText(Engine& e, const Text& field) {
    e.FractionText.clear();
    for (char32_t c : field)
        if (c != U' ') e.FractionText.push_back(c);
}

Text entryDigits(const std::string& s) {
    return fromAscii(s);
}

// The preference display: the main text while PrefMode is set.
Text preferenceDisplay(Engine& e) {
    switch (e.PrefPosition) {
    case 0: return U"0";
    case 1:
    case 2: return e.PreferredDisplayUnit[e.PrefPosition + 1] == 0 ? Text(U"Std.") : Text(U"0.");
    case 3: {
        long long inches = static_cast<long long>(std::trunc(e.R[reg::HeadRoom].value));
        Text t;
        appendInt(t, inches / 12);
        appendAscii(t, " - ");
        appendInt(t, inches % 12);
        return t;
    }
    case 9: return e.LinearMetricFloat ? Text(U"FL0At") : Text(U"0.000");
    case 10:
        if (e.DegreeFloat) return U"FL0At";
        e.DisplayFlags[df::DegreeSign] = true;
        return U"0.00";
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11: return e.MessageText;
    default: return U"";
    }
}

// Fraction field of the preference display's accuracy item: 1 over the
// denominator of the permanent accuracy.
Text preferenceFraction(const Engine& e) {
    int idx = std::clamp(e.PermanentDenominatorAccuracy, 0, 5);
    Text den;
    appendInt(den, Denominators[idx]);
    return fractionParts(U"1", U"  ", den, true);
}

void showWarningPicture(Engine& e, bool shown) {
    e.WarningShown = shown;
    if (e.ports.indicators) e.ports.indicators->showWarning(shown);
}

} // namespace

// ------------------------------------------------------------ labels

void Engine::setDisplayLabel(int index, const Text& text) {
    if (index < 0 || index > 3) return;
    if (lblDisplay[index] == text) return;
    lblDisplay[index] = text;
    if (ports.display) ports.display->labelChanged(index, lblDisplay[index]);
}

Text Engine::displayLine() const {
    Text out;
    out.reserve(lblDisplay[0].size() + lblDisplay[1].size() + lblDisplay[2].size() +
                lblDisplay[3].size() + 5);
    out += U'|';
    for (int i = 0; i < 4; ++i) {
        out += lblDisplay[i];
        out += U'|';
    }
    return out;
}

// ------------------------------------------------------------ UpdateDisplay

void Engine::updateDisplay() {
    // The four texts are computed first and each label is written once with
    // its final text, so the host hears only of labels that really changed
    // (no blank flash before the new texts, no second write of a label).
    if (!PowerOn) {
        // Off: all four fields are empty.
        for (int i = 0; i < 4; ++i)
            setDisplayLabel(i, Text());
        clearDisplayFlags();
        return;
    }
    FractionRemainder = 0;
    SmallDigitsShown = false;
    DisplayNegative = false;
    // The preference display's accuracy item shows 1 over the denominator in
    // the fraction field.
    const bool prefFraction = ErrorCode == 0 && PrefMode && PrefPosition == 0;

    // The fields are blank while the main text is formatted, so the "^" of
    // the old annunciator line does not bring up the warning picture again.
    struct SetAside {
        Text& field;
        Text kept;
        explicit SetAside(Text& f) : field(f) { kept.swap(field); }
        ~SetAside() { kept.swap(field); }
    };
    Text main;
    {
        SetAside emptied(lblDisplay[3]);
        main = formatMainText();
    }
    if (DisplayFlags[df::OverflowDigit]) {
        for (char32_t& c : main) {
            if (c != U' ') break;
            c = U'0';
        }
        main.insert(main.begin(), U'1');
    }

    setUnitAnnunciators();
    Text annunciatorText = buildAnnunciatorText();
    Text label = buildLabelField();

    Text fraction =
        prefFraction ? preferenceFraction(*this) : formatFractionField(FractionRemainder);
    if (prefFraction) setFractionText(*this, fraction);

    // A zero is never shown with a sign.
    if (!EntryActive && !hasNonZeroDigit(main) && !hasNonZeroDigit(fraction))
        DisplayNegative = false;

    if (DisplayNegative) {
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
    setDisplayLabel(1, main);
    setDisplayLabel(3, annunciatorText);
    setDisplayLabel(0, label);
    setDisplayLabel(2, fraction);
    clearDisplayFlags();
}

// Whether the next refresh would turn the current result into the MATH error.
// A key that refreshes the display before it ends asks first: the refresh
// would consume the error, and the refresh at the end of the key would show
// the emptied chain instead of it.
bool Engine::resultTooLargeToShow() {
    if (ErrorCode != 0 || PrefMode || DisplayFlags[df::AllSegments] || EntryActive) return false;
    const Register kept = R[reg::X];
    const auto flags = DisplayFlags;
    const bool smallShown = SmallDigitsShown;
    R[reg::X] = R[topCell()];
    R[reg::X].value = std::fabs(R[reg::X].value);
    fitToDisplay();
    const bool tooLarge = !(R[reg::X].value < 1e77); // also NaN
    R[reg::X] = kept;
    DisplayFlags = flags;
    SmallDigitsShown = smallShown;
    return tooLarge;
}

// ------------------------------------------------------------ FormatMainText

Text Engine::formatMainText() {
    // Picture side effect: the warning picture replaces the "^" annunciator.
    if (lblDisplay[3].find(U'^') != Text::npos) showWarningPicture(*this, true);

    // A pending error or message.
    if (ErrorCode != 0) {
        Text t = messageDisplay();
        MessageText = t;
        return t;
    }
    // Preference mode.
    if (PrefMode) return preferenceDisplay(*this);

    // All-segments test.
    if (DisplayFlags[df::AllSegments]) {
        for (int i = 0; i <= 29; ++i)
            DisplayFlags[i] = true;
        return U"8.8.8.8.8.8.8.";
    }

    Text text;
    if (EntryActive) {
        // A number being keyed in.
        text = formatEntryText();
        if (Entry.dms) DisplayLabel = U"DMS";
    } else {
        // The value of the current result.
        Register& x = R[reg::X];
        x = R[topCell()];
        if (x.value < 0) DisplayNegative = true;
        x.value = std::fabs(x.value);

        bool fits = fitToDisplay();

        if (!(x.value < 1e77)) { // also NaN
            ErrorCode = err::Overflow;
            SmallDigitsShown = false;
            return messageDisplay();
        }
        if (!fits) return kOverflowText;

        if (!SmallDigitsShown && takesFractionForm(x)) text = formatFeetInch();

        if (text.empty()) {
            if (x.unit == 62) {
                text = formatDms();
                if (!text.empty()) {
                    if (isBlank(DisplayLabel)) DisplayLabel = U"DMS ";
                } else {
                    x.unit = 58;
                }
            }
            if (x.unit == 58) {
                if (!DegreeFloat && !DisplayFlags[df::OverflowDigit]) TwoDecimals = true;
                DisplayFlags[df::DegreeSign] = true;
            }
        }

        if (text.empty()) {
            // Decimal form.
            if (isFeetFamily(x.unit)) x.value /= x.dim == 2 ? 144.0 : x.dim == 3 ? 1728.0 : 12.0;

            bool toPadding = false;
            if (SmallDigitsShown) {
                text = formatExponent();
                if (SmallDigitsShown) return text;
            }
            if (!DisplayFlags[df::SmallDigitMode]) {
                std::string_view pattern = (x.unit == 6 && x.dim == 1 && !LinearMetricFloat) ? "000"
                                           : TwoDecimals                                     ? "00"
                                                         : "######";
                if (x.value < 99999.995 || x.unit == 58 || x.unit == 62) {
                    text = formatDecimal(x.value, 7, pattern);
                    toPadding = true;
                }
            }
            if (!toPadding) {
                // Small-digit mode.
                DisplayFlags[df::SmallDigitMode] = true;
                text = formatDecimal(x.value, 9, "00");
                if (text.size() >= 2) {
                    SmallDigits = text.substr(text.size() - 2);
                    text.resize(text.size() - 2);
                } else {
                    SmallDigits = U"00";
                }
                SmallDigitsShown = true;
            }
            if (!text.empty() && !hasNonZeroDigit(text) && x.value != 0 && ExponentEnabled &&
                !DisplayFlags[df::SmallDigitMode]) {
                SmallDigitsShown = true;
                Text e = formatExponent();
                if (SmallDigitsShown) return e;
            }
            if (text.empty()) return kOverflowText;
        }
    }

    // Padding.
    size_t positions = 7 + static_cast<size_t>(countPoints(text));
    if (text.size() < positions) {
        text.insert(0, positions - text.size(), U' ');
    } else if (DisplayNegative) {
        setFourth(DisplayLabel, U'_');
        DisplayNegative = false;
    }
    return text;
}

// ------------------------------------------------------------ fraction field

Text Engine::formatFractionField(double remainder) {
    Text num, bar = U"  ", den;
    bool drawBar = false;
    if (DisplayFlags[df::AllSegments]) {
        num = U"88";
        bar = U"//";
        den = U"88";
    } else if (SmallDigitsShown) {
        if (!(SmallDigits == U"00" && DisplayFlags[df::SmallDigitMode] &&
              !DisplayFlags[df::ShowSmallZeros]))
            num = SmallDigits;
        if (DisplayFlags[df::ShowSmallZeros]) bar = U"//";
    } else if (DisplayFlags[df::DegreeSign]) {
        num = Text{kDegreeSign, U' '};
    } else if (EntryActive) {
        if (Entry.exponent || Entry.twoDecimals) {
            num = entryDigits(Entry.secondText);
        } else if (!Entry.dms) {
            num = entryDigits(Entry.thirdText);
            den = entryDigits(Entry.denominatorText);
            drawBar = Entry.denominatorMark || Entry.stage == 3;
        }
    } else if (remainder > 0) {
        int d = currentDenominator();
        int n = static_cast<int>(std::trunc(d * remainder));
        if (n == 0) {
            FractionText.clear();
            return Text();
        }
        if (!FixedFraction)
            while (n % 2 == 0 && d % 2 == 0) {
                n /= 2;
                d /= 2;
            }
        appendInt(num, n);
        appendInt(den, d);
        drawBar = true;
    }
    Text out = fractionParts(num, bar, den, drawBar);
    setFractionText(*this, out);
    return out;
}

int Engine::currentDenominator() const {
    if (Show64ths) return Denominators[5];
    return Denominators[std::clamp(DenominatorAccuracy, 0, 5)];
}

void Engine::roundToFraction(double halfStep, int d) {
    double v = R[reg::X].value;
    double s = v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
    double t = round12(v + round12(s * halfStep));
    t = round12(t * d);
    t = std::trunc(t);
    R[reg::X].value = round12(t / d);
}

void Engine::clearDisplayFlags() {
    DisplayFlags.fill(false);
    showWarningPicture(*this, false);
    DisplayLabel = kBlankLabel;
}

// ------------------------------------------------------------ entry

Text Engine::formatEntryText() {
    const EntryBuffer& e = Entry;
    Text t;
    t.reserve(16);
    if (EntryActive && !freshOperand())
        t = U"0.";
    else
        appendAscii(t, e.mainText.c_str());
    R[reg::X].unit = e.unit;
    R[reg::X].dim = e.dim;
    DisplayNegative = e.negative;

    // Feet-inch entry past the feet.
    if (e.unit == 2 && e.stage >= 1 && !e.exponent && !e.twoDecimals) {
        t += U'-';
        const std::string& in = e.secondText;
        if (in.size() == 2 && in[0] == '0') {
            t += U' ';
            t += static_cast<char32_t>(in[1]);
        } else {
            if (in.size() < 2) t += U' ';
            appendAscii(t, in.c_str());
        }
        if (e.stage >= 2 || e.inchMark) DisplayFlags[df::Inch] = true;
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

Text Engine::messageDisplay() {
    // The entry, the prefix states and the chain are dropped.
    resetEntry();
    EntryActive = false;
    clearBits(ks::Conv | ks::Rcl | ks::Fresh | ks::Store);
    LastOperator = -1;
    clearChain();
    PendingOperations = 0;

    const int code = ErrorCode;
    Text t;
    if (code == err::Unimplemented) {
        t = U"Unimplemented";
    } else if (code == err::Impossible) {
        t = U"**RunTime** ";
    } else if (code == err::RunTime) {
        t = U"**RunTime** ";
        appendInt(t, ErrorNumber);
    } else if (code == err::VersionModel || code == err::Model) {
        t = ModelType == 1 ? U"7355" : U"7315";
        if (code == err::VersionModel) {
            t += U' ';
            appendInt(t, version.major);
            t += U'.';
            appendInt(t, version.minor);
        } else {
            t += U"   ";
        }
        if (Jumper4) DisplayFlags[df::Per] = true;
        DisplayLabel = U"3_20";
    } else if (code < kFirstMessage) {
        const Text keyLabel = DisplayLabel;
        clearDisplayFlags();
        t = U"Error ";
        switch (code) {
        case 1:
        case 2: DisplayLabel = U"MATH"; break;
        case 3:
        case 4:
        case 5: DisplayLabel = U"DIM "; break;
        case 6: DisplayLabel = U"TRIG"; break;
        case 8: DisplayLabel = U"ENT "; break;
        case 9: DisplayLabel = U"THRT"; break;
        default:
            appendInt(t, code);
            DisplayLabel = keyLabel;
            break;
        }
        addTapeRow(U"14", DisplayLabel + U" ERROR", U"", U"", U"");
        LastKey = kNoKey;
    } else {
        const int i = code - kFirstMessage;
        if (i >= 0 && i < kMessageWordCount) t = MessageWords[i];
    }

    ErrorCode = 0;
    clearRegister(reg::X);
    return t;
}

// ------------------------------------------------------------ annunciators

void Engine::setUnitAnnunciators() {
    const bool underscore = DisplayLabel.size() >= 4 && DisplayLabel[3] == U'_';
    const Register& x = R[reg::X];
    const int u = x.unit;
    if (u < 52) {
        if (x.dim == 2) DisplayFlags[8] = true;
        if (x.dim == 3) DisplayFlags[7] = true;
    }
    auto inchAsForFeetInch = [&] {
        if (SmallDigitsShown) return;
        if (EntryActive) {
            if (Entry.stage >= 2 || Entry.inchMark) DisplayFlags[df::Inch] = true;
        } else if (x.dim == 1) {
            DisplayFlags[df::Inch] = true;
        }
    };
    switch (u) {
    case 1:
    case 9:
    case 10: DisplayFlags[16] = true; break;
    case 2:
        DisplayFlags[9] = true;
        if (!DecimalFeetInch) inchAsForFeetInch();
        break;
    case 3: DisplayFlags[10] = true; break;
    case 4: DisplayFlags[13] = DisplayFlags[14] = true; break;
    case 5: DisplayFlags[13] = DisplayFlags[12] = true; break;
    case 6: DisplayFlags[13] = true; break;
    case 7: DisplayFlags[9] = true; break;
    case 8:
        DisplayFlags[9] = true;
        inchAsForFeetInch();
        break;
    case 52: DisplayLabel = U"BDFT"; break;
    case 53: DisplayFlags[5] = true; break;
    case 54:
    case 55: DisplayFlags[3] = DisplayFlags[4] = true; break;
    case 56:
        DisplayFlags[5] = true;
        DisplayLabel = U"MET ";
        break;
    case 57: DisplayFlags[2] = true; break;
    case 59: DisplayLabel = U"ACRE"; break;
    case 60: DisplayLabel = U"ACFT"; break;
    default: break;
    }
    if (underscore) {
        Text l = DisplayLabel.substr(0, 3);
        if (l.size() < 3) l.append(3 - l.size(), U' ');
        l += U'_';
        DisplayLabel = l;
    }
}

Text Engine::buildAnnunciatorText() {
    char32_t buf[128];
    size_t n = 0;
    bool memoryPicture = false;
    if (DisplayFlags[df::AllSegments])
        buf[n++] = U'M';
    else if (R[reg::MemoryCount].value != 0)
        memoryPicture = true;
    else
        buf[n++] = U' ';
    // The memory picture is hidden, then shown while the memory count is not 0.
    if (ports.indicators) ports.indicators->showMemory(memoryPicture);
    for (int i = 0; i <= 16; ++i) {
        const Text& a = AnnunciatorTexts[i];
        const size_t len = std::min(a.size(), sizeof buf / sizeof buf[0] - n);
        if (DisplayFlags[i])
            std::copy_n(a.data(), len, buf + n);
        else
            std::fill_n(buf + n, len, U' ');
        n += len;
    }
    return Text(buf, n);
}

Text Engine::buildLabelField() {
    if (DisplayFlags[df::AllSegments]) return U"8888";
    if (PendingOperations > 0 && DisplayLabel.size() >= 3 && DisplayLabel[0] == U' ' &&
        DisplayLabel[1] == U' ' && DisplayLabel[2] == U' ') {
        const char32_t c = DisplayLabel.size() >= 4 ? DisplayLabel[3] : U' ';
        Text l;
        switch (PendingOperations) {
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
            appendTwoDigits(l, PendingOperations);
            l += c;
            break;
        }
        DisplayLabel = l;
    }
    return DisplayLabel;
}

} // namespace rafterline
