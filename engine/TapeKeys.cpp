// The expanded tape around a key press: the key's tape label, the entries
// written before and after the key is carried out, and the display-tape step
// that turns a label and the shown value into an entry. Every press from the
// keypad, a hot key or the host's keyboard comes this way.
#include "TapeCode.h"

#include "CGLOBAL.h"
#include "KEY.h"
#include "SETTINGS.h"

#include <array>
#include <cstdlib>

namespace rafterline {

namespace {

// The tape label's replacements by key code. Each column, where not null,
// replaces what the columns before it gave: the plain key, the 7355, Conv
// pending, Rcl pending. A null plain column keeps the key's caption.
struct TapeLabelRow {
    const char32_t* plain;
    const char32_t* trig;
    const char32_t* conv;
    const char32_t* rcl;
    bool convOnTrigOnly = false; // the Conv column applies on the 7355 only
    bool rclOnProOnly = false;   // the Rcl column applies on the 7315 only
};

constexpr const char32_t* kCaption = nullptr;

// clang-format off
const std::array<TapeLabelRow, Key::Count> kTapeLabels{{
    /*  0 */ {U" & PerCU YD", nullptr, nullptr, nullptr},
    /*  1 */ {U"", nullptr, U" & KG", U" & M1"},
    /*  2 */ {U"", nullptr, U" & ACRE", U" & M2"},
    /*  3 */ {U"", nullptr, U" & MET Ton", U" & M3"},
    /*  4 */ {U" & blk", U"", U" & LB", U" & BLK", false, true},
    /*  5 */ {U" & OC", nullptr, nullptr, U" & OC"},
    /*  6 */ {U" & FTG", U"", U" & TON", U" & FTG", false, true},
    /*  7 */ {U" & R-HT", nullptr, U" & CM", U" & R-HT"},
    /*  8 */ {U" & FLOR", nullptr, U" & BDFT", U" & FLOOR"},
    /*  9 */ {U" & T-WD", nullptr, U" & MM", U" & T-WD"},
    /* 10 */ {kCaption, nullptr, U" -", nullptr},
    /* 11 */ {kCaption, nullptr, U" PI", nullptr},
    /* 12 */ {kCaption, nullptr, U" 1/x", nullptr},
    /* 13 */ {kCaption, nullptr, U"allclear", U""},
    /* 14 */ {kCaption, nullptr, nullptr, nullptr},
    /* 15 */ {U"", nullptr, nullptr, nullptr}, // Conv: by the shown unit, below
    /* 16 */ {U"", nullptr, nullptr, nullptr},
    /* 17 */ {U" STOR", nullptr, nullptr, nullptr},
    /* 18 */ {U"", nullptr, nullptr, nullptr},
    /* 19 */ {kCaption, nullptr, U" & M-", nullptr},
    /* 20 */ {U" PITCH", nullptr, nullptr, nullptr},
    /* 21 */ {U" &RISE", nullptr, nullptr, nullptr},
    /* 22 */ {U" &RUN", nullptr, nullptr, nullptr},
    /* 23 */ {U" &DIAG", nullptr, nullptr, nullptr},
    /* 24 */ {U" &HIP/V", nullptr, nullptr, nullptr},
    /* 25 */ {U" &MITR", nullptr, nullptr, U" & SPRG"},
    /* 26 */ {U" &STAIR", nullptr, nullptr, nullptr},
    /* 27 */ {U" &ARC", nullptr, nullptr, nullptr},
    /* 28 */ {U" &CIRC", nullptr, nullptr, nullptr},
    /* 29 */ {U" &JACK", nullptr, nullptr, nullptr},
    /* 30 */ {U" M", nullptr, nullptr, nullptr},
    /* 31 */ {U" &LNTH", U" &SINE", U" & °", nullptr, true},
    /* 32 */ {U" &WDTH", U" &COSINE", U" & °", nullptr, true},
    /* 33 */ {U" &HGHT", U" &TANGENT", U" & °", nullptr, true},
    /* 34 */ {U" %", nullptr, U" x^2", nullptr},
    /* 35 */ {U" YD", nullptr, nullptr, nullptr},
    /* 36 */ {U" FEET", nullptr, nullptr, nullptr},
    /* 37 */ {U" INCH", nullptr, nullptr, nullptr},
    /* 38 */ {U" \\", nullptr, nullptr, nullptr},
    /* 39 */ {U"", nullptr, nullptr, nullptr},
    /* 40 */ {U"", nullptr, nullptr, nullptr},
    /* 41 */ {U"", nullptr, nullptr, nullptr},
    /* 42 */ {kCaption, nullptr, nullptr, nullptr},
    /* 43 */ {kCaption, nullptr, nullptr, nullptr},
    /* 44 */ {kCaption, nullptr, nullptr, nullptr},
    /* 45 */ {kCaption, nullptr, nullptr, nullptr},
}};
// clang-format on

Text collapsedBlanks(Text t) {
    while (contains(t, U"  "))
        t = replaced(t, U"  ", U" ");
    return t;
}

bool exponentKeyed(const Machine& m) {
    return m.number.EntryActive && m.number.Entry.exponent;
}

bool chainOperationPending(const Machine& m) {
    return op::arithmetic(m.R[reg::X].op);
}

bool degreeSign(TextView t) {
    return contains(t, U"°") || contains(t, U"º");
}

// The annunciators without the memory's "M" in front of them.
Text withoutMemoryMark(const Text& annunciators) {
    if (startsWith(annunciators, U"M ")) return trimmed(TextView(annunciators).substr(2));
    return annunciators;
}

// The operand a function key is about to work on, as the display shows it:
// "9" before a square root, "4.5^" before a square with small digits shown.
Text operandText(const Machine& m) {
    const auto& shown = m.display.lblDisplay;
    Text main = trimmed(shown[1]);
    Text text;
    if (contains(shown[0], U"_") && !contains(main, U"-")) text = U"- ";
    text += main;
    size_t point = main.find(U'.');
    bool pointInside = point != Text::npos && point + 1 < main.size();
    if (exponentKeyed(m) ||
        (!trimmed(shown[2]).empty() && pointInside && !contains(shown[0], U"/")))
        text += U"^";
    return text;
}

// The mark beside small digits, also while an exponent is being keyed.
Text keyedMark(const Machine& m, const ShownValue& v) {
    return Text(smallDigitsMark(v.number, v.fraction, exponentKeyed(m)));
}

// The value of an operand row: the digits as shown, the exponent mark and a
// fraction that is one.
Text operandRowValue(const Machine& m, const ShownValue& v) {
    Text digits = v.number.empty() ? fromAscii(realText(m.R[reg::X].value)) : v.number;
    Text text = v.sign + digits + keyedMark(m, v);
    if (contains(v.fraction, U"/")) text += U" " + v.fraction;
    return trimmed(text);
}

// The value of a row that ends an operand with "=" or an operator inside a
// chain: as an operand row, or with the degree or DMS mark it is shown with.
Text chainRowValue(const Machine& m, const ShownValue& v) {
    Text text = v.sign + v.number;
    if (!contains(v.number, U"^")) text += keyedMark(m, v);
    text += U" ";
    if (contains(v.fraction, U"/") || contains(v.fraction, U"-"))
        text += v.fraction;
    else if (v.label == U"DMS")
        text += U"DMS";
    else if (trimmed(m.display.lblDisplay[2]) == U"°")
        text += U"°";
    return trimmed(text);
}

void displayTapeStep(Machine& m, Text t, bool convWasPending) {
    Text note;
    if (endsWith(t, U"RCL"))
        note = U"RCL";
    else if (endsWith(t, U"STORE"))
        note = U"STORE";
    if (!note.empty()) t = U"&" + m.display.lblDisplay[0];
    if (!contains(t, U"&") || m.prefs.PrefMode) return;
    Text core = trimmed(replaced(t, U"&", U""));
    const bool chain = chainOperationPending(m);
    const ShownValue v = readShownValue(m);
    static const std::array<TextView, 6> operators{U"+", U"-", U"*", U"/", U"=", U"sqrt"};
    bool operatorCore = false;
    for (TextView o : operators)
        operatorCore = operatorCore || core == o;

    if (!operatorCore && m.key.LastKey != kNoKey) {
        if (isNumberText(core)) return;
        Text unitText = tapeUnitText(m, reg::X);
        if (!chain) {
            if (m.key.LastKey != Key::Digit0) {
                ShownValue shown = v;
                if (degreeSign(shown.fraction)) shown.mark.clear();
                addTapeRow(m, tapekind::Shown, shownValueText(shown), unitText, core, note);
            } else if (convWasPending) {
                addTapeRow(m, tapekind::Shown, U"$" + v.number, unitText, U"COST", note);
            } else if (!m.number.EntryActive) {
                addTapeRow(m, tapekind::Shown, v.number, unitText, core, note);
            }
        } else if (core == U"M+" || core == U"M-") {
            // The small digits are written once, with their mark; a fraction
            // follows only where there are none.
            Text value = v.number;
            Text field = trimmed(m.display.lblDisplay[2]);
            Text mark = keyedMark(m, v);
            if (!mark.empty())
                value += (exponentKeyed(m) ? U"^ " : U"^") + field;
            else
                value += U" " + v.fraction;
            addTapeRow(m, tapekind::Memory, trimmed(value), unitText, core, note);
        } else if (!core.empty()) {
            addTapeRow(m, tapekind::Function, U"", unitText, core, note);
        }
        return;
    }
    if (core == U"/") core = U"÷";
    if (core == U"*") core = U"×";
    if (m.key.LastKey != kNoKey && !chain) {
        if (m.ports.tape) m.ports.tape->putTapeOperator(core);
        bool arithmetic =
            core == U"+" || core == U"-" || core == U"×" || core == U"=" || core == U"÷";
        if (arithmetic && m.key.LastKey != Key::Equals) {
            Text label = withoutMemoryMark(v.annunciators);
            static const std::array<TextView, 5> unitLabels{U"ACRE", U"KG", U"BDFT", U"LBS",
                                                            U"MET"};
            for (TextView l : unitLabels)
                if (v.label == l) label = trimmed(v.label + U" " + label);
            addTapeRow(m, tapekind::Operand, operandRowValue(m, v), label, core, note);
        }
    } else if (!(m.key.LastKey == Key::Minus && core == U"=")) {
        bool plain = v.label.empty() || v.label == U"_" || v.label == U"CONV";
        Text label = trimmed((plain ? Text() : v.label + U" ") + withoutMemoryMark(v.annunciators));
        addTapeRow(m, tapekind::ChainOperand, chainRowValue(m, v), label, core, note);
    }
}

// A key that ended in an error has its error row as its trace, and a key
// without a function yet has none: the rows after it would read the message
// as a value.
bool errorShown(const Machine& m) {
    Text main = trimmed(m.display.lblDisplay[1]);
    return main == U"Error" || main == U"Unimplemented";
}

bool isDigitKey(int k) {
    return k >= Key::Digit0 && k <= Key::Digit9;
}

bool trigKeyPlace(const Machine& m, int k) {
    return m.board.ModelType == model::ProTrig && k >= Key::Length && k <= Key::Height;
}

} // namespace

Text keyTapeLabel(const Machine& m, int k) {
    if (k < 0 || k >= Key::Count) return {};
    const TapeLabelRow& row = kTapeLabels[static_cast<size_t>(k)];
    const bool trig = m.board.ModelType == model::ProTrig;
    const bool conv = convPending(m), rcl = rclPending(m), store = storePending(m);
    Text label = row.plain ? Text(row.plain) : m.key.KeyTable[m.board.ModelType][k].caption;
    if (trig && row.trig) label = row.trig;
    if (conv && row.conv && (!row.convOnTrigOnly || trig)) label = row.conv;
    if (conv && k == Key::Point) {
        if (m.R[reg::X].unit == unit::Dms) label = U" & °";
        if (m.R[reg::X].unit == unit::Degree) label = U" & DMS";
    }
    if (rcl && row.rcl && (!row.rclOnProOnly || !trig)) label = row.rcl;
    if (k == Key::Conv || k == Key::Rcl) label.clear();
    if (k == Key::FractionBar) label = U" \\";
    if (k != Key::Rcl) {
        if (rcl) label += U" RCL";
        if (store) label += U" STORE";
    }
    return label;
}

void pressKeyWithTape(Machine& m, int k) {
    // A key the calculator ignores while it is off leaves no trace either.
    if ((!m.key.PowerOn && k != Key::OnC) || k < 0 || k >= Key::Count) {
        keyEntry(m, k);
        return;
    }
    const bool conv = convPending(m), rcl = rclPending(m), store = storePending(m);
    Text label = keyTapeLabel(m, k);
    if (!rcl && !store) {
        const char32_t* function = nullptr;
        if (conv && k == Key::Percent) function = U"SQUARED";
        if (conv && k == Key::Backspace) function = U"SQRT";
        if (conv && k == Key::Divide) function = U"1/x";
        if (!conv && k == Key::Percent) function = U"%";
        if (function) addTapeRow(m, tapekind::FunctionOf, operandText(m), function, U"=", U"");
        bool writtenAfter = isDigitKey(k) || (conv && k >= Key::Plus && k <= Key::Point) ||
                            (k >= Key::MPlus && k <= Key::Jack) ||
                            (k >= Key::Length && k <= Key::Height);
        if (writtenAfter) {
            if (trigKeyPlace(m, k)) {
                static const std::array<const char32_t*, 3> names{U"SINE", U"COSINE", U"TANGENT"};
                static const std::array<const char32_t*, 3> inverse{U"SINE-¹", U"COSINE-¹",
                                                                    U"TANGENT-¹"};
                size_t i = static_cast<size_t>(k - Key::Length);
                addTapeRow(m, tapekind::Trig, operandText(m), conv ? inverse[i] : names[i], U"=",
                           U"");
            }
            keyEntry(m, k);
            if (errorShown(m)) return;
            if (k != Key::Point) label = U" &" + m.display.lblDisplay[0];
            if (k == Key::Digit0 || !isDigitKey(k)) {
                if (k == Key::Multiply)
                    addTapeRow(m, tapekind::Blank, U"", U"", U"", U"");
                else
                    displayTapeStep(m, label, conv);
            }
            if (k == Key::Digit5 && !m.number.EntryActive) displayTapeStep(m, label, conv);
        } else {
            displayTapeStep(m, label, conv);
            keyEntry(m, k);
            if (errorShown(m)) return;
        }
    } else {
        keyEntry(m, k);
        if (errorShown(m)) return;
        if (k == Key::MPlus) {
            static const std::array<const char32_t*, 3> statistics{U" & TTL", U" & AVG", U" & CNT"};
            label = store ? Text(U" & M+") : Text(statistics[m.key.RepeatCount % 3]);
        }
        displayTapeStep(m, label, conv);
    }
    if (conv && k == Key::Digit8) {
        ShownValue v = readShownValue(m);
        addTapeRow(m, tapekind::BoardFeet, v.number,
                   collapsedBlanks(trimmed(v.label + U" " + v.annunciators)), U"", U"");
    }
    if (k == Key::Percent) {
        ShownValue v = readShownValue(m);
        Text mark = keyedMark(m, v).empty() ? Text() : Text(U"^");
        addTapeRow(m, tapekind::ChangeSign, v.number + mark + U" " + v.fraction + U" ",
                   tapeUnitText(m, reg::X), U"", U"");
    }
}

void writeMemoryRecallRow(Machine& m) {
    if (!m.ports.tape) return;
    ShownValue v = readShownValue(m);
    m.ports.tape->appendRow(
        {U"", collapsedBlanks(shownValueText(v)), tapeUnitText(m, reg::X), U"M+", U"RCL"});
}

void runDisplayTapeStep(Machine& m, const Text& label) {
    displayTapeStep(m, label, convPending(m));
}

} // namespace rafterline
