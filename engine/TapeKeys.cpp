// The expanded tape around a key press: the key's tape label, the entries
// written before and after the key is carried out, and the display-tape step
// that turns a label and the shown value into an entry. Every press from the
// keypad, a hot key or the host's keyboard comes this way.
#include "TapeCode.h"

#include "CGLOBAL.h"
#include "KEY.h"
#include "KeyTable.h"
#include "SETTINGS.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace rafterline {

// Literals as views: their length is known where they are written, not
// counted character by character on every comparison.
using namespace std::string_view_literals;

namespace {

Text collapsedBlanks(Text t) {
    while (contains(t, U"  "sv))
        replaceAll(t, U"  "sv, U" "sv);
    return t;
}

bool exponentKeyed(const Machine& m) {
    return m.number.EntryActive && m.number.Entry.exponent;
}

bool chainOperationPending(const Machine& m) {
    return op::arithmetic(m.R[reg::X].op);
}

bool degreeSign(TextView t) {
    return contains(t, U"°"sv) || contains(t, U"º"sv);
}

// The annunciators without the memory's "M" in front of them.
TextView withoutMemoryMark(TextView annunciators) {
    if (startsWith(annunciators, U"M "sv)) return trimmedView(annunciators.substr(2));
    return annunciators;
}

// The operand a function key is about to work on, as the display shows it:
// "9" before a square root, "4.5^" before a square with small digits shown.
Text operandText(const Machine& m) {
    const auto& shown = m.display.lblDisplay;
    Text main = trimmed(shown[1]);
    Text text;
    if (contains(shown[0], U"_"sv) && !contains(main, U"-"sv)) text = U"- "sv;
    text += main;
    size_t point = main.find(U'.');
    bool pointInside = point != Text::npos && point + 1 < main.size();
    if (exponentKeyed(m) ||
        (!trimmedView(shown[2]).empty() && pointInside && !contains(shown[0], U"/"sv)))
        text += U"^"sv;
    return text;
}

// The mark beside small digits, also while an exponent is being keyed.
TextView keyedMark(const Machine& m, const ShownValue& v) {
    return smallDigitsMark(v.number, v.fraction, exponentKeyed(m));
}

// The value of an operand row: the digits as shown, the exponent mark and a
// fraction that is one.
Text operandRowValue(const Machine& m, const ShownValue& v) {
    const Text real = v.number.empty() ? fromAscii(realText(m.R[reg::X].value)) : Text();
    const TextView digits = v.number.empty() ? TextView(real) : v.number;
    return contains(v.fraction, U"/"sv)
               ? joinedTrimmed({v.sign, digits, keyedMark(m, v), U" "sv, v.fraction})
               : joinedTrimmed({v.sign, digits, keyedMark(m, v)});
}

// The value of a row that ends an operand with "=" or an operator inside a
// chain: as an operand row, or with the degree or DMS mark it is shown with.
Text chainRowValue(const Machine& m, const ShownValue& v) {
    const TextView mark = contains(v.number, U"^"sv) ? TextView() : keyedMark(m, v);
    TextView tail;
    if (contains(v.fraction, U"/"sv) || contains(v.fraction, U"-"sv))
        tail = v.fraction;
    else if (v.label == U"DMS"sv)
        tail = U"DMS"sv;
    else if (trimmedView(m.display.lblDisplay[2]) == U"°"sv)
        tail = U"°"sv;
    return joinedTrimmed({v.sign, v.number, mark, U" "sv, tail});
}

void displayTapeStep(Machine& m, TextView t, bool convWasPending) {
    TextView note;
    if (endsWith(t, U"RCL"sv))
        note = U"RCL"sv;
    else if (endsWith(t, U"STORE"sv))
        note = U"STORE"sv;
    Text noted;
    if (!note.empty()) {
        noted = U"&" + m.display.lblDisplay[0];
        t = noted;
    }
    if (!contains(t, U"&"sv) || m.prefs.PrefMode) return;
    // The label without its marks and blanks. Mostly one mark after blanks
    // (" & +"): what follows it is the core, looked at where it stands.
    const size_t mark = t.find(U'&');
    Text coreText;
    TextView core;
    if (trimmedView(t.substr(0, mark)).empty() && t.find(U'&', mark + 1) == TextView::npos) {
        core = trimmedView(t.substr(mark + 1));
    } else {
        coreText = Text(t);
        std::erase(coreText, U'&');
        core = trimmedView(coreText);
    }
    const bool chain = chainOperationPending(m);
    // The shown value is read only by the steps that write a row from it.
    const auto shown = [&m] { return readShownValue(m); };
    static const std::array<TextView, 6> operators{U"+"sv, U"-"sv, U"*"sv,
                                                   U"/"sv, U"="sv, U"sqrt"sv};
    bool operatorCore = false;
    for (TextView o : operators)
        operatorCore = operatorCore || core == o;

    if (!operatorCore && m.key.LastKey != kNoKey) {
        if (isNumberText(core)) return;
        Text unitText = tapeUnitText(m, reg::X);
        if (!chain) {
            if (m.key.LastKey != Key::Digit0) {
                const ShownValue v = shown();
                // A degree sign is no fraction: its number takes no mark.
                const TextView mark = degreeSign(v.fraction) ? TextView() : v.mark;
                addTapeRow(m, tapekind::Shown,
                           shownValueText({v.sign, v.number, mark, v.fraction, {}, {}, {}}),
                           std::move(unitText), core, note);
            } else if (convWasPending) {
                addTapeRow(m, tapekind::Shown, joined({U"$"sv, shown().number}),
                           std::move(unitText), U"COST"sv, note);
            } else if (!m.number.EntryActive) {
                addTapeRow(m, tapekind::Shown, Text(shown().number), std::move(unitText), core,
                           note);
            }
        } else if (core == U"M+"sv || core == U"M-"sv) {
            const ShownValue v = shown();
            // The small digits are written once, with their mark; a fraction
            // follows only where there are none.
            Text value = keyedMark(m, v).empty()
                             ? joined({v.number, U" "sv, v.fraction})
                             : joined({v.number, exponentKeyed(m) ? U"^ "sv : U"^"sv,
                                       trimmedView(m.display.lblDisplay[2])});
            trimInPlace(value);
            addTapeRow(m, tapekind::Memory, std::move(value), std::move(unitText), core, note);
        } else if (!core.empty()) {
            addTapeRow(m, tapekind::Function, U"", std::move(unitText), core, note);
        }
        return;
    }
    if (core == U"/"sv) core = U"÷"sv;
    if (core == U"*"sv) core = U"×"sv;
    if (m.key.LastKey != kNoKey && !chain) {
        const bool arithmetic =
            core == U"+"sv || core == U"-"sv || core == U"×"sv || core == U"="sv || core == U"÷"sv;
        if (!arithmetic || m.key.LastKey == Key::Equals) {
            if (m.ports.tape) m.ports.tape->putTapeOperator(Text(core));
            return;
        }
        // Read as the operator finds it, before the tape takes the operator.
        const ShownValue v = shown();
        if (m.ports.tape) m.ports.tape->putTapeOperator(Text(core));
        static constexpr std::array<TextView, 5> unitLabels{U"ACRE"sv, U"KG"sv, U"BDFT"sv, U"LBS"sv,
                                                            U"MET"sv};
        const TextView annunciators = withoutMemoryMark(v.annunciators);
        const bool unitLabel =
            std::find(unitLabels.begin(), unitLabels.end(), v.label) != unitLabels.end();
        Text label = unitLabel ? joinedTrimmed({v.label, U" "sv, annunciators})
                               : Text(trimmedView(annunciators));
        addTapeRow(m, tapekind::Operand, operandRowValue(m, v), std::move(label), core, note);
    } else if (!(m.key.LastKey == Key::Minus && core == U"="sv)) {
        const ShownValue v = shown();
        bool plain = v.label.empty() || v.label == U"_"sv || v.label == U"CONV"sv;
        const TextView annunciators = withoutMemoryMark(v.annunciators);
        Text label = plain ? Text(trimmedView(annunciators))
                           : joinedTrimmed({v.label, U" "sv, annunciators});
        addTapeRow(m, tapekind::ChainOperand, chainRowValue(m, v), std::move(label), core, note);
    }
}

// A key that ended in an error has its error row as its trace, and a key
// without a function yet has none: the rows after it would read the message
// as a value.
bool errorShown(const Machine& m) {
    static constexpr TextView kError = U"Error"sv, kUnimplemented = U"Unimplemented"sv;
    // Asked after every key: the field's last character rules out a number
    // (a digit, a point, a mark) before the blanks in front are skipped.
    const TextView field = m.display.lblDisplay[1];
    size_t end = field.size();
    while (end > 0 && field[end - 1] == U' ')
        --end;
    if (end == 0 || (field[end - 1] != kError.back() && field[end - 1] != kUnimplemented.back()))
        return false;
    const TextView main = trimmedView(field);
    return main == kError || main == kUnimplemented;
}

// The steps a key takes with Conv pending or not: the keys that differ with
// Conv are Before without it.
TapeSteps stepsFor(TapeSteps steps, bool conv) {
    switch (steps) {
    case TapeSteps::AfterWithConv: return conv ? TapeSteps::After : TapeSteps::Before;
    case TapeSteps::BlankWithConv:
    case TapeSteps::OwnLabelWithConv: return conv ? steps : TapeSteps::Before;
    default: return steps;
    }
}

void writeOperandRow(Machine& m, const OperandRow& row, bool conv) {
    const char32_t* name = conv ? row.conv : row.plain;
    if (!name || (row.trigOnly && m.board.ModelType != model::ProTrig)) return;
    addTapeRow(m, row.kind, operandText(m), name, U"="sv, U""sv);
}

// What a key that has run writes: its step takes the label the key left
// shown, or the key's own.
void writeAfterKey(Machine& m, TapeSteps steps, Text label, bool conv) {
    if (steps == TapeSteps::KeyAlone) return;
    if (steps == TapeSteps::AfterWhenDone && m.number.EntryActive) return;
    if (steps == TapeSteps::BlankWithConv) {
        addTapeRow(m, tapekind::Blank, U"", U"", U"", U"");
        return;
    }
    if (steps != TapeSteps::OwnLabelWithConv) label = U" &" + m.display.lblDisplay[0];
    displayTapeStep(m, label, conv);
}

// Rcl's statistics of the memory, by how often M+ was repeated, or Store's M+.
Text memoryLabel(const Machine& m, bool store) {
    static const std::array<const char32_t*, 3> statistics{U" & TTL", U" & AVG", U" & CNT"};
    return store ? Text(U" & M+"sv) : Text(statistics[m.key.RepeatCount % 3]);
}

void writeClosingRow(Machine& m, ClosingRow row, bool conv) {
    if (row == ClosingRow::BoardFeetWithConv && conv) {
        ShownValue v = readShownValue(m);
        Text label = joined({v.label, U" "sv, v.annunciators});
        trimInPlace(label);
        addTapeRow(m, tapekind::BoardFeet, Text(v.number), collapsedBlanks(std::move(label)), U""sv,
                   U""sv);
    }
    // Written once the display shows the root: its fraction is the new one.
    if (row == ClosingRow::SquareRootWithConv && conv)
        addTapeRow(m, tapekind::SquareRoot, shownValueText(readShownValue(m)), U"", U"", U"");
    if (row == ClosingRow::PercentResult) {
        ShownValue v = readShownValue(m);
        const TextView mark = keyedMark(m, v).empty() ? TextView() : TextView(U"^"sv);
        addTapeRow(m, tapekind::ChangeSign, joined({v.number, mark, U" "sv, v.fraction, U" "sv}),
                   tapeUnitText(m, reg::X), U""sv, U""sv);
    }
}

// The label of a key for the model and Conv, without the note of an Rcl or
// Store pending: a view into the key table, which holds it.
TextView tapeLabelBase(const Machine& m, const KeyRow& key) {
    const TapeLabel& row = key.tapeLabel;
    const bool trig = m.board.ModelType == model::ProTrig;
    const bool conv = convPending(m), rcl = rclPending(m);
    TextView label =
        row.plain ? TextView(row.plain) : m.key.KeyTable[m.board.ModelType][key.code].caption;
    if (trig && row.trig) label = row.trig;
    if (conv && row.conv && (row.rule != TapeLabelRule::ConvOnTrigOnly || trig)) label = row.conv;
    if (conv && row.rule == TapeLabelRule::ConvAngle) {
        if (m.R[reg::X].unit == unit::Dms) label = U" & °"sv;
        if (m.R[reg::X].unit == unit::Degree) label = U" & DMS"sv;
    }
    if (rcl && row.rcl && (row.rule != TapeLabelRule::RclOnProOnly || !trig)) label = row.rcl;
    return label;
}

// The label of a key for the model and the prefixes now pending.
Text tapeLabel(const Machine& m, const KeyRow& key) {
    Text label(tapeLabelBase(m, key));
    if (key.tapeLabel.rule != TapeLabelRule::NoPrefixNote) {
        if (rclPending(m)) label += U" RCL"sv;
        if (storePending(m)) label += U" STORE"sv;
    }
    return label;
}

// The display-tape step writes nothing for a label without a "&" that notes
// no prefix: most labels written before their key (a unit, the fraction
// bar) are looked at where they stand.
bool labelWrites(TextView label) {
    return contains(label, U"&"sv) || endsWith(label, U"RCL"sv) || endsWith(label, U"STORE"sv);
}

} // namespace

Text keyTapeLabel(const Machine& m, int k) {
    if (k < 0 || k >= Key::Count) return {};
    return tapeLabel(m, keyRows()[static_cast<size_t>(k)]);
}

void pressKeyWithTape(Machine& m, int k) {
    // A key the calculator ignores while it is off leaves no trace either.
    if ((!m.key.PowerOn && k != Key::OnC) || k < 0 || k >= Key::Count) {
        keyEntry(m, k);
        return;
    }
    const KeyRow& row = keyRows()[static_cast<size_t>(k)];
    const bool conv = convPending(m), rcl = rclPending(m), store = storePending(m);
    const TapeSteps steps = stepsFor(row.tapeSteps, conv);
    // The key's own label is read before the key clears its prefixes, and
    // only by the steps that write it: most keys write the label they leave
    // shown, or nothing.
    Text label = rcl || store || steps == TapeSteps::OwnLabelWithConv ? tapeLabel(m, row) : Text();
    // With neither prefix pending the label before the key is the base one.
    const TextView labelBefore =
        !rcl && !store && steps == TapeSteps::Before ? tapeLabelBase(m, row) : TextView();
    if (rcl || store) {
        keyEntry(m, k);
        if (errorShown(m)) return;
        if (row.tapeLabel.rule == TapeLabelRule::MemoryStatistics) label = memoryLabel(m, store);
        displayTapeStep(m, label, conv);
    } else {
        writeOperandRow(m, row.operandRow, conv);
        if (steps == TapeSteps::Before && labelWrites(labelBefore))
            displayTapeStep(m, labelBefore, conv);
        keyEntry(m, k);
        if (errorShown(m)) return;
        if (steps != TapeSteps::Before) writeAfterKey(m, steps, std::move(label), conv);
    }
    writeClosingRow(m, row.closingRow, conv);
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
