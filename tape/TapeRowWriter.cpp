#include "TapeRowWriter.h"

#include "Codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rafterline {

namespace {

// Between a written text and its column's edge.
constexpr int kCellMargin = 300;

Text upper(TextView t) {
    Text out(t);
    for (char32_t& c : out)
        if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    return out;
}

Text collapsed(TextView t) {
    Text out;
    out.reserve(t.size());
    for (char32_t c : t)
        if (c != U' ' || out.empty() || out.back() != U' ') out += c;
    return out;
}

Text withoutBreaks(TextView t) {
    Text out;
    for (char32_t c : t)
        if (c != U'\r' && c != U'\n') out += c;
    return out;
}

// The same rules rewriting a text in its own storage, for the texts the
// writer owns: a row is cleaned without a copy per rule.
void makeUpper(Text& t) {
    for (char32_t& c : t)
        if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
}

void collapse(Text& t) {
    size_t out = 0;
    for (size_t in = 0; in < t.size(); ++in)
        if (t[in] != U' ' || out == 0 || t[out - 1] != U' ') t[out++] = t[in];
    t.resize(out);
}

void removeBreaks(Text& t) {
    std::erase_if(t, [](char32_t c) { return c == U'\r' || c == U'\n'; });
}

void trim(Text& t) {
    const TextView kept = trimmedView(t);
    const size_t start = static_cast<size_t>(kept.data() - t.data());
    t.erase(start + kept.size());
    t.erase(0, start);
}

// An entry's kind as the number its code writes: read once per row, so that
// the rules below compare numbers, not texts. No code is anything but digits.
constexpr int kindNumber(TextView kind) {
    int n = 0;
    for (char32_t c : kind) {
        if (c < U'0' || c > U'9') return -1;
        n = n * 10 + static_cast<int>(c - U'0');
    }
    return n;
}

// The build, segment-test and version screens are no calculation, whether
// the engine has just set them or the display still shows them.
bool testLabel(TextView label) {
    static constexpr TextView kBuild = U"BLD", kSegments = U"8888", kVersion = U"3_20";
    return contains(label, kBuild) || contains(label, kSegments) || contains(label, kVersion);
}
bool testScreen(const TapeReading& shown) {
    return testLabel(shown.displayLabel) || testLabel(shown.shownLabel);
}

struct ShortForm {
    TextView from, to;
};
constexpr std::array<ShortForm, 28> kShortForms{{
    {U"MET_", U"MET"},  {U"HGH_", U"HGHT"}, {U"WDT_", U"WDTH"}, {U"LNT_", U"LNTH"},
    {U"RUN_", U"RUN"},  {U"ACR_", U"ACRE"}, {U"PER_", U"PER"},  {U"ROO_", U"ROOM"},
    {U"WAL_", U"WALL"}, {U"M-1_", U"M-1"},  {U"M-2_", U"M-2"},  {U"M-3_", U"M-3"},
    {U"M+ _", U"M+"},   {U"M- _", U"M-"},   {U"TTL_", U"TTL"},  {U"AVG_", U"AVG"},
    {U"RIS_", U"RISE"}, {U"T-W_", U"T-WD"}, {U"OPE_", U"OPEN"}, {U"STR_", U"STRG"},
    {U"%GR_", U"%GRD"}, {U"SLP_", U"SLP"},  {U"ARE_", U"AREA"}, {U"VOL_", U"VOL"},
    {U"PTC_", U"PTCH"}, {U"RSR_", U"RSRS"}, {U"TRD_", U"TRDS"}, {U"", U""},
}};

Text shortForms(Text t) {
    // Every long form ends with its "_": a text without one has none.
    if (TextView(t).find(U'_') == TextView::npos) return t;
    for (const ShortForm& s : kShortForms)
        if (!t.empty() && !s.from.empty()) replaceAll(t, s.from, s.to);
    return t;
}

// The exponent mark "^" written one way whatever way it came in.
Text normalisedMark(Text c) {
    // Every rule below rewrites a "^" or a "¯"; most values have neither.
    if (TextView(c).find_first_of(U"^¯") == TextView::npos) return c;
    replaceAll(c, U"¯", U"^ -");
    if (!contains(c, U"^ ")) replaceAll(c, U"^", U"^ ");
    replaceAll(c, U"^  ", U"^ ");
    if (contains(c, U"º") || contains(c, U"°")) replaceAll(c, U"^", U"");
    replaceAll(c, U"¯^", U"^ -");
    if (endsWith(c, U"^")) c.pop_back();
    replaceAll(c, U"^-^", U"-^");
    replaceAll(c, U"^ -^", U"^ -");
    replaceAll(c, U"^ - ", U"^ -");
    return c;
}

} // namespace

const TapeReading& TapeRowWriter::withNumber(TapeReading& shown) const {
    if (!shown.numberRead) {
        TapeReading full = calculator_->reading(kReadNumber);
        shown.mainText = std::move(full.mainText);
        shown.value = full.value;
        shown.numberRead = true;
    }
    return shown;
}

// Fixed decimal places are written from the register; "Float" keeps the text.
Text TapeRowWriter::decimals(TextView text, TapeReading& shown) const {
    if (!placesFixed()) return Text(text);
    return formatTapeDecimals(text, calculator_->decimals(), withNumber(shown));
}

void TapeRowWriter::writeCell(int column, TextView text, CellAlign align, bool centred) {
    int width = measure_.widthTwips(trimmedView(text)) + kCellMargin;
    grid_.widenColumn(column, width);
    grid_.setCurrentCell(column, text, align, centred);
}

Text TapeRowWriter::cell(int column) const {
    if (column < 0 || column > 3) return {};
    return fromUtf8(grid_.currentCell(column));
}

void TapeRowWriter::setCell(int column, const Text& given, CellAlign align) {
    if (column < 0 || column > 3) return;
    // The unit caption comes with the blank that separates it on the display
    // (" FEET"); the row's cells are written without it, as every row's are.
    const Text text = trimmed(given);
    // The value rewritten in place after "=" is a number of the tape like
    // any other: rounded to the tape's decimal places.
    if (column == 0 && calculator_ && !text.empty() && !contains(text, U"^") && isNumeric(text)) {
        TapeReading shown = calculator_->reading(0);
        writeCell(0, decimals(text, shown), align);
        return;
    }
    // The one column-2 edit in place is the "=" of the equals key; when the
    // key's operand was a test screen, no row of its own was written, and the
    // row before is another key's.
    if (column == 2 && testScreenDropped_) return;
    writeCell(column, text, align, column == 2);
}

void TapeRowWriter::displayShown() {
    testScreenDropped_ = false;
    if (!calculator_) return;
    const TapeReading shown = calculator_->reading(0);
    if (shown.entryInProgress) return;
    // Assigned into the texts' own storage: no allocation once they have grown.
    keptDisplay_[0].assign(shown.shownLabel);
    keptDisplay_[1].assign(shown.shownMain);
    keptDisplay_[2].assign(shown.fractionField);
    keptDisplay_[3].assign(shown.annunciators);
    keptNegative_ = shown.displayNegative;
}

Text TapeRowWriter::displayTapeText() const {
    return displayTapeTextOf({keptDisplay_[0], keptDisplay_[1], keptDisplay_[2], keptDisplay_[3]},
                             keptNegative_);
}

// A row written as it is, past the cleaning rules: the memory recalled by
// Rcl Rcl. The columns still widen to it, and it counts as a row of the tape:
// uncounted, the tape would still read as empty and the next operator would
// write its first row over it.
void TapeRowWriter::appendRow(TapeEntry e) {
    if (pasteInProgress_ || !calculator_) return;
    grid_.appendRow();
    writeCell(0, std::move(e.value), CellAlign::Right);
    writeCell(1, std::move(e.label), CellAlign::Left);
    writeCell(2, std::move(e.op), CellAlign::Right);
    writeCell(3, std::move(e.note), CellAlign::Left);
    grid_.setRowCount(grid_.rowCount() + 1);
}

void TapeRowWriter::addTapeRow(TapeEntry e) {
    if (pasteInProgress_ || !calculator_) return;
    // The unit caption heads an empty tape's first row.
    TapeReading shown = calculator_->reading(grid_.rowCount() == 0 ? kReadUnitText : 0u);
    Text kind = std::move(e.kind), value = std::move(e.value), label = std::move(e.label),
         op = std::move(e.op), note = std::move(e.note);

    const int kindRead = kindNumber(kind);
    const auto is = [kindRead](const char32_t* code) { return kindRead == kindNumber(code); };
    if (is(tapekind::Shown) && trimmedView(op) == U"MET") op.clear();
    replaceAll(value, U"DMS", U"");
    const bool labelM = startsWith(label, U"M "), labelHasM = contains(trimmedView(label), U"M ");

    // No second blank row.
    if (value.empty() && label.empty() && op.empty() && note.empty() && grid_.currentRowBlank())
        return;

    // A chain begun before the tape was cleared: its first operand heads it.
    if (grid_.rowCount() == 0 && !shown.pendingOperator.empty()) {
        Text first = trimmed(withoutBreaks(displayTapeText())) + U" ";
        if (!contains(first, U"^ ")) replaceAll(first, U"^", U"^ ");
        replaceAll(first, U"^  ", U"^");
        // With no row written, row 0 is the current one.
        writeCell(0, first, CellAlign::Right);
        writeCell(1, shown.unitText, CellAlign::Left);
        writeCell(2, shown.pendingOperator, CellAlign::Right, true);
    }

    // Errors are written by their own entry, not by the operator that met them.
    const TextView trimmedOp = trimmedView(op);
    if (trimmedOp == U"MATH" || trimmedOp == U"ENT" || trimmedOp == U"TRIG" ||
        trimmedOp == U"DMS" || trimmedOp == U"°" || upper(trimmedOp) == U"DIM")
        return;

    collapse(value);
    makeUpper(value);
    if (!value.empty()) {
        for (TextView memory : {U"M-1", U"M-2", U"M-3"})
            replaceAll(value, memory, U"");
        replaceAll(value, U"//", U"/");
    }
    if (testScreen(shown)) {
        testScreenDropped_ = true;
        return;
    }
    if (endsWith(value, U"_")) {
        value.pop_back();
        value = U"-" + value;
    }
    collapse(label);
    if (!label.empty()) replaceAll(label, U"STORED", U"");
    makeUpper(label);
    if (is(tapekind::ConversionFrom) && startsWith(label, U"_ ")) label.erase(0, 2);
    collapse(op);
    makeUpper(op);
    collapse(note);
    if (is(tapekind::Clear)) value.clear(), label.clear(), op.clear(), note.clear();

    grid_.appendRow();

    // The value column.
    Text c = value;
    removeBreaks(c);
    trim(c);
    if (shown.exponentEntry) {
        if (endsWith(c, U".")) c.pop_back();
        replaceAll(c, U".¯", U"^ -");
    }
    if (shown.overflowDigit) {
        Text sign = startsWith(trimmedView(value), U"-") ? U"-" : U"";
        Text digits = withNumber(shown).mainText;
        std::replace(digits.begin(), digits.end(), U' ', U'0');
        bool bare = is(tapekind::BoardFeet) || is(tapekind::Operand) || is(tapekind::ConversionTo);
        c = sign + digits + (bare ? Text() : U" " + withoutBlanks(shown.fractionField));
    }
    if (shown.displayNegative &&
        (is(tapekind::Shown) ||
         ((is(tapekind::ConversionFrom) || is(tapekind::Result)) && !contains(value, U"-"))))
        c = U"-" + c;
    // A label's trailing "_" is the display's negative mark; "_" alone is the
    // caption of the "_" button and says nothing about the sign.
    if (!startsWith(c, U"-") && endsWith(trimmedView(op), U"_") && trimmedView(op) != U"_")
        c = U"-" + c;
    if (contains(trimmedView(c), U"0FL0")) {
        c = U"0FL0";
        label.clear();
        op.clear();
    } else if (!contains(value, U"/")) {
        Text fraction = withoutBlanks(replaced(withoutBreaks(shown.fractionField), U"//", U"/"));
        // A percent's result shares the code of a change of sign.
        if (contains(fraction, U"/"))
            c += U" " + fraction;
        else if (!is(tapekind::Result) && !is(tapekind::ChangeSign) && !is(tapekind::Shown))
            c += fraction;
    }
    grid_.widenColumn(0, measure_.widthTwips(trimmed(c)) + kCellMargin);
    c = trimmed(c);
    if (endsWith(c, U"/")) {
        c.pop_back();
        replaceAll(label, U"$", U"");
    }
    if (contains(c, U".") && !contains(c, U"^"))
        c = decimals(c, shown);
    else if (!contains(c, U".") && isNumeric(c))
        c = decimals(c + U".", shown);
    if (is(tapekind::Clear) || is(tapekind::Blank)) c.clear();
    if (endsWith(trimmedView(c), U"^") &&
        (is(tapekind::ConversionFrom) || is(tapekind::ConversionTo)))
        c += withoutBlanks(shown.fractionField);
    c = normalisedMark(std::move(c));
    if (TextView(c).find_first_of(U"Ee") != TextView::npos)
        if (size_t error = upper(c).find(U"ERROR"); error != Text::npos) c.resize(error + 5);
    replaceAll(c, U"--", U"-");
    writeCell(0, c, CellAlign::Right);

    // The label column.
    if (contains(label, U"BDFT")) label = U"BDFT";
    if (startsWith(label, U"M+ M") || startsWith(label, U"M- M")) label.erase(0, 3);
    if (startsWith(label, U"M+") || startsWith(label, U"M-")) label.erase(0, 2);
    if (labelM || labelHasM) label.erase(0, std::min<size_t>(2, label.size()));
    replaceAll(label, U"CON_", U"");
    label = shortForms(std::move(label));
    removeBreaks(label);
    trim(label);
    writeCell(1, is(tapekind::Blank) ? Text() : label, CellAlign::Left);

    // The operator column.
    op = shortForms(std::move(op));
    removeBreaks(op);
    trim(op);
    if (is(tapekind::Shown) && op == U"_") op.clear();
    writeCell(2, is(tapekind::Blank) ? Text() : op, CellAlign::Right);

    removeBreaks(note);
    writeCell(3, trimmedView(note), CellAlign::Left);
    grid_.setRowCount(grid_.rowCount() + 1);
}

void TapeRowWriter::putTapeOperator(const Text& symbol) {
    if (pasteInProgress_ || !calculator_) return;
    // The number heads an empty tape's first row.
    TapeReading shown = calculator_->reading(grid_.rowCount() == 0 ? kReadNumber : 0u);
    if (shown.rclPending || shown.lastKey == kNoKey || shown.lastKey == Key::Percent ||
        shown.lastKey == Key::Backspace || testScreen(shown))
        return;
    if (symbol != U"+" && symbol != U"-" && symbol != U"×" && symbol != U"÷" && symbol != U"=")
        return;
    if (grid_.currentCell(2) == "PI" || shown.entryInProgress) return;
    if (shown.lastKey == Key::Equals) writeCell(2, trimmed(symbol), CellAlign::Right, true);
    if (grid_.rowCount() > 0) return;

    // The first row of an empty tape: the value the operator applies to. Small
    // digits beside it are marked; a fraction ("5 //16" or "3 / 8 ") is none
    // and follows as one, "5/16".
    Text number = trimmed(shown.mainText);
    Text fraction = replaced(
        replaced(withoutBreaks(withoutBlanks(shown.fractionField)), U"//", U"/"), U"--", U"/");
    number += smallDigitsMark(number, fraction);
    if (shown.displayNegative) number = U"-" + number;
    if ((contains(number, U".") && !contains(number, U"^")) ||
        (!contains(number, U".") && isNumeric(number)))
        number = decimals(number, shown);
    number = trimmed(number + U" " + fraction);
    // With no row written, row 0 is the current one.
    writeCell(0, replaced(number, U"^ - ", U"^ -"), CellAlign::Right);
    writeCell(1, collapsed(trimmed(shown.annunciators)), CellAlign::Left);
}

} // namespace rafterline
