// The calculator's own tape: a ring of the last 32 values of the running
// chain, each with its operator and sequence number, that can be reviewed on
// the display. Also the entries the engine hands to the expanded tape.
#include "TapeCode.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "Engine.h"
#include "SCALE.h"
#include "chain.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace rafterline {

// Literals as views: their length is known where they are written, not
// counted character by character on every comparison.
using namespace std::string_view_literals;

void clearTape(Machine& m) {
    push(m, reg::X);
    m.tape.TapeWritePos = m.tape.TapeReviewPos = m.tape.TapeTotalPos = m.tape.TapeSequence = 0;
    m.tape.TapeReview = false;
    // Written as one block: the ring is cleared at every clear.
    static constexpr auto kEmptyRing = [] {
        std::array<TapeCell, kTapeCells> ring{};
        for (TapeCell& cell : ring)
            cell = TapeCell{Register{.op = op::None}, -1, -1};
        return ring;
    }();
    m.tape.TapeRing = kEmptyRing;
    pop(m, reg::X);
}

void recordCell(Machine& m, int r, int code) {
    TapeCell& cell = m.tape.TapeRing[m.tape.TapeWritePos];
    cell.value = m.R[r];
    cell.code = static_cast<int16_t>(code);
    // The sequence only labels the review, which shows it modulo 100; keeping
    // it below 10000 stops a very long chain from overflowing the word.
    m.tape.TapeSequence = m.tape.TapeSequence >= 9999 ? 100 : m.tape.TapeSequence + 1;
    cell.sequence = static_cast<int16_t>(m.tape.TapeSequence);
    if (code == op::Percent || code == op::Equals) m.tape.TapeTotalPos = m.tape.TapeWritePos;
    m.tape.TapeWritePos = (m.tape.TapeWritePos + 1) % kTapeCells;
}

void replaceCell(Machine& m, int r, int position) {
    if (position < 0 || position >= kTapeCells) return;
    m.tape.TapeRing[position].value = m.R[r];
}

namespace {

Text reviewSymbol(int code) {
    switch (code) {
    case op::Sub: return U"-";
    case op::Add: return U"+";
    case op::Div: return U"/";
    case op::Mul: return U"X";
    case op::PercentAlone: return U"%";
    default: return U" ";
    }
}

} // namespace

void showTapeCell(Machine& m) {
    int n = tapeCellCount(m);
    if (n == 0) {
        m.key.ErrorCode = err::Nothing;
        return;
    }
    if (m.tape.TapeReviewPos < 0) m.tape.TapeReviewPos += n;
    m.tape.TapeReviewPos %= n;
    const TapeCell& cell = m.tape.TapeRing[m.tape.TapeReviewPos];
    m.R[reg::X] = cell.value;
    m.R[reg::X].dec = 0;
    m.R[reg::X].op = op::None;
    pushChainCellIfNeeded(m);
    copyRegister(m, reg::X, topCell(m));
    m.number.EntryActive = false;
    clearBits(m, ks::Fresh);

    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", (cell.sequence < 0 ? 0 : cell.sequence) % 100);
    Text label = fromAscii(digits);
    int code = cell.code;
    bool percent = code != op::None && (code & op::PercentFlag);
    if (percent)
        code &= ~op::PercentFlag;
    else
        label += U' ';
    if (code == op::Percent || code == op::Equals) {
        label = m.tape.TapeReviewPos == m.tape.TapeTotalPos ? U"TTL"sv : U"5UB"sv;
        label += code == op::Equals ? U'=' : U'%';
    } else {
        label += reviewSymbol(code);
    }
    if (percent) label += U'%';
    m.key.DisplayLabel = label;
}

void startTapeReview(Machine& m) {
    m.tape.TapeReview = true;
    m.tape.TapeReviewPos = m.tape.TapeWritePos - 1;
    showTapeCell(m);
}

void stepTapeReview(Machine& m, int o) {
    if (!m.tape.TapeReview) return;
    if (o == op::Add) ++m.tape.TapeReviewPos;
    if (o == op::Sub) --m.tape.TapeReviewPos;
    showTapeCell(m);
}

Text tapeUnitText(const Machine& m, int r) {
    const Register& x = m.R[r];
    TextView text;
    if (m.key.LastKey == Key::Digit0) return fromAscii(unitEntry(m, x.unit).name);
    switch (x.unit) {
    case unit::Inch:
    case unit::DecimalInch:
    case unit::InchFraction: text = U" INCH"sv; break;
    case unit::Feet:
    case unit::DecimalFeet: text = U" FEET"sv; break;
    case unit::Yard: text = U" YD"sv; break;
    case unit::Millimeter: text = U" MM"sv; break;
    case unit::Centimeter: text = U" CM"sv; break;
    case unit::Meter: text = U" M"sv; break;
    case unit::FeetInch: text = U" FEET INCH"sv; break;
    case unit::BoardFeet: text = U" BDFT"sv; break;
    case unit::Ton: text = U" TON"sv; break;
    case unit::Pound: text = U" LB"sv; break;
    case unit::MetricTon: text = U" MET Ton"sv; break;
    case unit::Kilogram: text = U" KG"sv; break;
    case unit::Acre: text = U" ACRE"sv; break;
    case unit::Dms: text = U" DMS"sv; break;
    default: break;
    }
    // An area or volume of feet-inch lengths is in square or cubic feet: the
    // inches of a length have no square of their own.
    if ((x.dim == dim::Area || x.dim == dim::Volume) && x.unit == unit::FeetInch) text = U" FEET"sv;
    const bool square = x.dim == dim::Area && x.unit != unit::Acre;
    const bool cubic = x.dim == dim::Volume && x.unit != unit::BoardFeet;
    if (!square && !cubic) return Text(text);
    // Square and cubic feet are written without the blank before them.
    if (text == U" FEET") return square ? U"SQ FEET" : U"CU FEET";
    return joined({square ? U" SQ"sv : U" CU"sv, text});
}

void addTapeRow(Machine& m, TextView kind, Text value, Text label, TextView op, TextView note) {
    if (!m.ports.tape) return;
    m.ports.tape->addTapeRow(
        {Text(kind), std::move(value), std::move(label), Text(op), Text(note)});
}

Text currentMainText(Machine& m) {
    if (m.key.ErrorCode != 0) return m.display.MessageText;
    return formatMainTextAside(m);
}

namespace {

struct FractionParts {
    TextView numerator, denominator;
};

// The numerator stands before the bar and the denominator after it; a bar
// as long as a long denominator ("1 ///123") still reads as one bar.
// Plain scans of the few characters of the field: it is read on most keys.
FractionParts fractionParts(TextView shown) {
    // The field is mostly blanks: they are passed a run at a time first. A
    // blank is neither a bar nor a minus, and every part is trimmed anyway,
    // so the scan below reads the same parts from what is left.
    const TextView field = trimmedView(shown);
    const size_t size = field.size();
    // One pass: the first "/", else the first "--".
    size_t bar = size, dashes = size;
    for (size_t i = 0; i < size; ++i) {
        const char32_t c = field[i];
        if (c == U'/') {
            bar = i;
            break;
        }
        if (c == U'-' && dashes == size && i + 1 < size && field[i + 1] == U'-') dashes = i;
    }
    if (bar == size) bar = dashes;
    if (bar == size) return {trimmedView(field), {}};
    size_t after = bar;
    while (after < size && (field[after] == U'/' || field[after] == U'-'))
        ++after;
    return {trimmedView(field.substr(0, bar)), trimmedView(field.substr(after))};
}

// The annunciator line is right-aligned in a long field, mostly blanks: its
// leading run is skipped eight characters at a time, read as four words.
TextView trimmedLine(TextView line) {
    constexpr std::uint64_t kTwoBlanks = 0x0000002000000020u;
    static_assert(2 * sizeof(char32_t) == sizeof(std::uint64_t));
    size_t start = 0;
    for (; line.size() - start >= 8; start += 8) {
        std::uint64_t words[4];
        std::memcpy(words, line.data() + start, sizeof words);
        if (((words[0] ^ kTwoBlanks) | (words[1] ^ kTwoBlanks) | (words[2] ^ kTwoBlanks) |
             (words[3] ^ kTwoBlanks)) != 0)
            break;
    }
    return trimmedView(line.substr(start));
}

} // namespace

Text fractionText(TextView field) {
    const auto [numerator, denominator] = fractionParts(field);
    if (!numerator.empty() && !denominator.empty()) return joined({numerator, U"/"sv, denominator});
    return Text(numerator);
}

ShownFraction::ShownFraction(TextView field) {
    const auto [numerator, denominator] = fractionParts(field);
    at_ = numerator.data();
    size_ = numerator.size();
    if (numerator.empty() || denominator.empty()) return;
    // "3/8" as the field holds it is already the text.
    const size_t size = numerator.size() + 1 + denominator.size();
    if (denominator.data() == numerator.data() + numerator.size() + 1 &&
        numerator.data()[numerator.size()] == U'/') {
        size_ = size;
        return;
    }
    if (size > chars_.size()) {
        spill_ = joined({numerator, U"/"sv, denominator});
        held_ = Held::Spilled;
        return;
    }
    char32_t* to = std::copy(numerator.begin(), numerator.end(), chars_.data());
    *to++ = U'/';
    std::copy(denominator.begin(), denominator.end(), to);
    size_ = size;
    held_ = Held::Own;
}

ShownValue readShownValue(const Machine& m) {
    const auto& l = m.display.lblDisplay;
    return readShownValue({l[0], l[1], l[2], l[3]}, m.display.DisplayNegative);
}

ShownValue readShownValue(const ShownLabels& shown, bool displayNegative) {
    const TextView label = trimmedView(shown[0]);
    TextView number = trimmedView(shown[1]);
    bool negative = displayNegative || endsWith(label, U"_"sv);
    if (startsWith(number, U"-"sv)) {
        number = trimmedView(number.substr(1)); // "-     5" is "5" with its sign
        negative = true;
    }
    // The fraction is made where the value holds it, not moved there.
    ShownValue v{
        negative ? U"-"sv : TextView(), number,  TextView(), ShownFraction(shown[2]), label,
        trimmedLine(shown[3]),          shown[3]};
    v.mark = smallDigitsMark(v.number, v.fraction);
    return v;
}

Text displayTapeTextOf(const ShownLabels& labels, bool displayNegative) {
    return shownValueText(readShownValue(labels, displayNegative));
}

namespace {

// Written over in its own storage, as bytes in one call: the general assign
// would first ask whether the field lies inside the text, and comparing
// first costs more than the copy it might save.
void copyInto(Text& kept, TextView field) {
    const size_t n = field.size();
    if (n > kept.capacity()) {
        kept.assign(field);
        return;
    }
    kept.resize(n);
    if (n != 0) std::memcpy(kept.data(), field.data(), n * sizeof(char32_t));
}

} // namespace

void KeptDisplay::keep(const ShownLabels& fields, bool negative) {
    // The value reads the label only for its minus mark, and never the
    // annunciators: only the main and fraction fields are copied.
    copyInto(main_, fields[1]);
    copyInto(fraction_, fields[2]);
    negative_ = negative || endsWith(trimmedView(fields[0]), U"_"sv);
}

Text KeptDisplay::text() const {
    return displayTapeTextOf({TextView(), main_, fraction_, TextView()}, negative_);
}

Text joinedTrimmed(std::initializer_list<TextView> parts) {
    // The parts of a row's value or label are a few characters each: put
    // together on the stack, a longer text the usual way.
    std::array<char32_t, 64> joinedParts;
    size_t size = 0;
    for (TextView part : parts)
        size += part.size();
    if (size > joinedParts.size()) {
        Text text = joined(parts);
        trimInPlace(text);
        return text;
    }
    char32_t* to = joinedParts.data();
    for (TextView part : parts)
        for (char32_t c : part)
            *to++ = c;
    return Text(trimmedView(TextView(joinedParts.data(), size)));
}

Text shownValueText(const ShownValue& v, bool withFraction) {
    Text text = withFraction ? joinedTrimmed({v.sign, v.number, v.mark, U" "sv, v.fraction})
                             : joinedTrimmed({v.sign, v.number, v.mark});
    // The exponent minus is rare: looked for before a replacement is set up.
    if (std::find(text.begin(), text.end(), U'\u00AF') != text.end())
        replaceAll(text, U"^ \u00AF"sv, U"^ -"sv);
    return text;
}

Text shownLabelText(const ShownValue& v) {
    bool plain = v.label == U"_"sv || v.label == U"CONV"sv;
    return plain ? Text(trimmedView(v.annunciators))
                 : joinedTrimmed({v.label, U" "sv, v.annunciators});
}

void writeBoardFeetTapeRow(Machine& m) {
    if (!m.ports.tape) return;
    ShownValue v = readShownValue(m);
    addTapeRow(m, tapekind::BoardFeet, joined({v.sign, v.number}), Text(TextView(v.fraction)),
               U"="sv, U""sv);
}

void writeEqualsTapeRow(Machine& m) {
    if (!m.ports.tape) return;
    m.ports.tape->setCell(2, U"=", CellAlign::Right);
    ShownValue v = readShownValue(m);
    const bool dms = v.label == U"DMS"sv;
    Text value =
        joinedTrimmed({v.sign, v.number, v.mark, U" "sv, dms ? TextView(U"DMS"sv) : v.fraction});
    TextView annunciators = v.annunciatorLine;
    if (startsWith(annunciators, U"M   "sv)) annunciators.remove_prefix(4);
    const bool plain = v.label.empty() || v.label == U"_"sv || v.label == U"CONV"sv;
    Text label = plain ? Text(annunciators) : joined({U" "sv, v.label, annunciators});
    addTapeRow(m, tapekind::Result, std::move(value), std::move(label), U""sv, U""sv);
}

// After =, the value cell of the current expanded-tape row is written again
// from the display, so the row shows the result as the display does.
void tapeTouchUpAfterEquals(Machine& m) {
    if (!m.ports.tape || m.ports.tape->rowCount() == 0) return;
    ExpandedTape& tape = *m.ports.tape;
    const Text& main = m.display.lblDisplay[1];
    const TextView field = m.display.lblDisplay[2], small = trimmedView(field);
    bool wasNegative = startsWith(trimmedView(tape.cell(0)), U"-"sv);
    const TextView tmain = trimmedView(main);
    Text cell(tmain);
    replaceAll(cell, U"¯"sv, U"^ -"sv);
    TextView marker = contains(cell, U"^"sv) ? TextView() : smallDigitsMark(main, small);
    if (contains(field, U"/"sv)) {
        cell += U' ';
        cell += withoutBlanks(replaced(field, U"//"sv, U"/"sv));
    } else if (!small.empty()) {
        if (!endsWith(tmain, U"¯"sv) && !endsWith(tmain, U"."sv)) cell += U"^ "sv;
        if (contains(cell, U"^"sv)) marker = {};
        cell += marker;
        cell += U' ';
        cell += small;
    }
    if (!startsWith(cell, U"-"sv) && (m.display.DisplayNegative || wasNegative))
        cell.insert(cell.begin(), U'-');
    if (contains(cell, U"^"sv) && !contains(cell, U"^ "sv)) replaceAll(cell, U"^"sv, U"^ "sv);
    replaceAll(cell, U"^  "sv, U"^ "sv);
    replaceAll(cell, U"^ - "sv, U"^ -"sv);
    if (isNumberText(withoutBlanks(cell))) cell = withoutBlanks(cell);
    tape.setCell(0, cell, CellAlign::Right);
    tape.setCell(1, tapeUnitText(m, topCell(m)), CellAlign::Left);
}

} // namespace rafterline
