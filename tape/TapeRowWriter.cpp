#include "TapeRowWriter.h"

#include "Codes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace rafterline {

// Literals as views: their length is known where they are written, not
// counted character by character on every comparison of a row.
using namespace std::string_view_literals;

namespace {

// Between a written text and its column's edge.
constexpr int kCellMargin = 300;
constexpr std::array<CellAlign, 4> kRowAlign{CellAlign::Right, CellAlign::Left, CellAlign::Right,
                                             CellAlign::Left};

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

bool has(TextView t, char32_t c) {
    return t.find(c) != TextView::npos;
}

// The characters the rules look for, one bit each, a letter whatever its
// case: one scan of a text tells which rules can apply to it. Every rule
// below only drops characters or upper-cases letters, so a text's set stays
// true of it (it may name a character no longer there, never miss one)
// except where a rule adds one and says so.
enum CharBit : std::uint32_t {
    kBlankBit = 1u << 0,
    kBreakBit = 1u << 1,
    kLowerBit = 1u << 2,
    kSlashBit = 1u << 3,
    kUnderscoreBit = 1u << 4,
    kMinusBit = 1u << 5,
    kPointBit = 1u << 6,
    kCaretBit = 1u << 7,
    kMacronBit = 1u << 8, // the exponent minus "¯"
    kDollarBit = 1u << 9,
    kLetterB = 1u << 10,
    kLetterD = 1u << 11,
    kLetterE = 1u << 12,
    kLetterF = 1u << 13,
    kLetterM = 1u << 14,
    kLetterS = 1u << 15,
};

constexpr std::array<std::uint32_t, 128> kCharBits = [] {
    std::array<std::uint32_t, 128> bits{};
    bits[' '] = kBlankBit;
    bits['\r'] = bits['\n'] = kBreakBit;
    bits['/'] = kSlashBit;
    bits['_'] = kUnderscoreBit;
    bits['-'] = kMinusBit;
    bits['.'] = kPointBit;
    bits['^'] = kCaretBit;
    bits['$'] = kDollarBit;
    for (char c = 'a'; c <= 'z'; ++c)
        bits[static_cast<size_t>(c)] = kLowerBit;
    const std::pair<char, CharBit> letters[] = {{'B', kLetterB}, {'D', kLetterD}, {'E', kLetterE},
                                                {'F', kLetterF}, {'M', kLetterM}, {'S', kLetterS}};
    for (auto [letter, bit] : letters) {
        bits[static_cast<size_t>(letter)] |= bit;
        bits[static_cast<size_t>(letter - 'A' + 'a')] |= bit;
    }
    return bits;
}();

// Read of every text of every row. Most are ASCII: every character is looked
// up with no branch, and a text that had one beyond ASCII is read again the
// careful way.
std::uint32_t charsRead(TextView t) {
    std::uint32_t bits = 0;
    char32_t all = 0;
    const char32_t* c = t.data();
    const char32_t* const end = c + t.size();
    // Two at a time: a text is a few tens of characters at most.
    for (; end - c >= 2; c += 2) {
        all |= c[0] | c[1];
        bits |= kCharBits[c[0] & 0x7F] | kCharBits[c[1] & 0x7F];
    }
    if (c != end) {
        all |= *c;
        bits |= kCharBits[*c & 0x7F];
    }
    if (all < 0x80) return bits;
    bits = 0;
    for (char32_t ch : t)
        bits |= ch < 0x80 ? kCharBits[ch] : ch == U'¯' ? std::uint32_t{kMacronBit} : 0u;
    return bits;
}

// Many texts of a row are empty (an operator or a note not written): known
// without a call.
inline std::uint32_t charsOf(TextView t) {
    return t.empty() ? 0u : charsRead(t);
}

// Two of the character side by side ("  ", "//", "--"): what the rules that
// make such a pair one look for. Asked only of a text that has the
// character; a pair, where there is one, is mostly found at once.
bool hasPair(TextView t, char32_t c) {
    const char32_t* p = t.data();
    const char32_t* const end = p + t.size();
    if (p == end) return false;
    for (++p; p != end; ++p)
        if (*p == c && p[-1] == c) return true;
    return false;
}

// The text without the blanks at its ends, as trimmedView; small enough to
// stand where it is asked, and most texts have no blank at either end.
inline TextView trimmedCell(TextView t) {
    const char32_t* first = t.data();
    const char32_t* last = first + t.size();
    while (first != last && *first == U' ')
        ++first;
    while (last != first && last[-1] == U' ')
        --last;
    return TextView(first, static_cast<size_t>(last - first));
}

// Collapsing blanks or upper-casing changes the text.
bool mustCollapse(TextView t, std::uint32_t chars, bool toUpper) {
    return (toUpper && (chars & kLowerBit)) || ((chars & kBlankBit) && hasPair(t, U' '));
}

char32_t upperOf(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// Only the letters a to z have a case here.
bool equalsIgnoringCase(TextView t, TextView upperCase) {
    if (t.size() != upperCase.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (upperOf(t[i]) != upperCase[i]) return false;
    return true;
}

size_t findIgnoringCase(TextView t, TextView upperCase) {
    if (upperCase.size() > t.size()) return TextView::npos;
    for (size_t i = 0; i + upperCase.size() <= t.size(); ++i)
        if (equalsIgnoringCase(t.substr(i, upperCase.size()), upperCase)) return i;
    return TextView::npos;
}

// The same rules rewriting a text in its own storage, for the texts the
// writer owns: a row is cleaned without a copy per rule.
void makeUpper(Text& t) {
    for (char32_t& c : t)
        c = upperOf(c);
}

// Runs of blanks made one, and with toUpper the letters upper-cased in the
// same pass: neither rule moves or makes a blank, so one order is the other.
// Asked only of a text that has a run or a letter to upper-case (mustCollapse).
template <bool toUpper> void collapse(Text& t) {
    char32_t* out = t.data();
    const char32_t* const end = out + t.size();
    bool blank = false; // the last character kept is a blank
    for (const char32_t* in = out; in != end; ++in) {
        const char32_t c = *in;
        if (c == U' ') {
            if (blank) continue;
            blank = true;
            *out++ = c;
        } else {
            blank = false;
            *out++ = toUpper ? upperOf(c) : c;
        }
    }
    t.erase(static_cast<size_t>(out - t.data()));
}

bool isBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

void removeBreaks(Text& t) {
    if (std::none_of(t.begin(), t.end(), isBreak)) return;
    std::erase_if(t, isBreak);
}

void trim(Text& t) {
    if (t.empty() || (t.front() != U' ' && t.back() != U' ')) return;
    const TextView kept = trimmedView(t);
    const size_t start = static_cast<size_t>(kept.data() - t.data());
    // Erasing to the end only sets the length: no call, unlike a resize.
    t.erase(start + kept.size());
    if (start > 0) t.erase(0, start);
}

// Appends the characters of t that pass keep, with one grow of out rather
// than one per character, and none where none passes (a blank fraction
// field, on most rows).
template <class Keep> void appendKept(Text& out, TextView t, Keep keep) {
    size_t kept = 0;
    for (char32_t c : t)
        kept += keep(c) ? 1 : 0;
    if (kept == 0) return;
    size_t n = out.size();
    out.resize(n + kept);
    for (char32_t c : t)
        if (keep(c)) out[n++] = c;
}

// The blanks at either end are passed first, a run at a time: a field is
// mostly blanks, and none of them is kept.
void appendWithoutBlanks(Text& out, TextView t) {
    appendKept(out, trimmedView(t), [](char32_t c) { return c != U' '; });
}

// replaceAll for a replacement longer than what it replaces, built in spare
// storage the caller keeps: no text is made per call.
void replaceAllGrowing(Text& t, TextView from, TextView to, Text& spare) {
    size_t hit = TextView(t).find(from);
    if (hit == TextView::npos) return;
    spare.clear();
    size_t pos = 0;
    for (; hit != TextView::npos; hit = TextView(t).find(from, pos)) {
        spare.append(t, pos, hit - pos);
        spare.append(to);
        pos = hit + from.size();
    }
    spare.append(t, pos);
    t.swap(spare);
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
constexpr int kShown = kindNumber(tapekind::Shown);
constexpr int kConversionFrom = kindNumber(tapekind::ConversionFrom);
constexpr int kConversionTo = kindNumber(tapekind::ConversionTo);
constexpr int kResult = kindNumber(tapekind::Result);
constexpr int kChangeSign = kindNumber(tapekind::ChangeSign);
constexpr int kBoardFeet = kindNumber(tapekind::BoardFeet);
constexpr int kOperand = kindNumber(tapekind::Operand);
constexpr int kClear = kindNumber(tapekind::Clear);
constexpr int kBlank = kindNumber(tapekind::Blank);

// One pass over the label, each place tried only against the screen whose
// first character stands there. A label is mostly blanks, and a blank (like
// every character below "3") starts no screen: passed with one comparison.
bool testLabelAt(TextView label) {
    const size_t size = label.size();
    for (size_t i = 0; i < size; ++i) {
        const char32_t c = label[i];
        if (c < U'3') continue;
        const TextView rest(label.data() + i, size - i);
        switch (c) {
        case U'B':
            if (startsWith(rest, U"BLD"sv)) return true;
            break;
        case U'8':
            if (startsWith(rest, U"8888"sv)) return true;
            break;
        case U'3':
            if (startsWith(rest, U"3_20"sv)) return true;
            break;
        default: break;
        }
    }
    return false;
}
// The characters of a text together: below "3" when every one is (the bits
// of several may add up to more, and the text is then read one place at a
// time). Most labels are blanks.
char32_t allBitsOf(TextView t) {
    char32_t all = 0;
    for (char32_t c : t)
        all |= c;
    return all;
}
bool testScreen(const TapeReading& shown) {
    if ((allBitsOf(shown.displayLabel) | allBitsOf(shown.shownLabel)) < U'3') return false;
    return testLabelAt(shown.displayLabel) || testLabelAt(shown.shownLabel);
}

struct ShortForm {
    TextView from, to;
};
constexpr std::array<ShortForm, 28> kShortForms{{
    {U"MET_"sv, U"MET"sv},  {U"HGH_"sv, U"HGHT"sv}, {U"WDT_"sv, U"WDTH"sv}, {U"LNT_"sv, U"LNTH"sv},
    {U"RUN_"sv, U"RUN"sv},  {U"ACR_"sv, U"ACRE"sv}, {U"PER_"sv, U"PER"sv},  {U"ROO_"sv, U"ROOM"sv},
    {U"WAL_"sv, U"WALL"sv}, {U"M-1_"sv, U"M-1"sv},  {U"M-2_"sv, U"M-2"sv},  {U"M-3_"sv, U"M-3"sv},
    {U"M+ _"sv, U"M+"sv},   {U"M- _"sv, U"M-"sv},   {U"TTL_"sv, U"TTL"sv},  {U"AVG_"sv, U"AVG"sv},
    {U"RIS_"sv, U"RISE"sv}, {U"T-W_"sv, U"T-WD"sv}, {U"OPE_"sv, U"OPEN"sv}, {U"STR_"sv, U"STRG"sv},
    {U"%GR_"sv, U"%GRD"sv}, {U"SLP_"sv, U"SLP"sv},  {U"ARE_"sv, U"AREA"sv}, {U"VOL_"sv, U"VOL"sv},
    {U"PTC_"sv, U"PTCH"sv}, {U"RSR_"sv, U"RSRS"sv}, {U"TRD_"sv, U"TRDS"sv}, {U""sv, U""sv},
}};

// No short form is longer than its long form: rewritten in place.
void shortForms(Text& t) {
    // Every long form ends with its "_": a text without one has none.
    if (TextView(t).find(U'_') == TextView::npos) return;
    for (const ShortForm& s : kShortForms)
        if (!t.empty() && !s.from.empty()) replaceAll(t, s.from, s.to);
}

// The exponent mark "^" written one way whatever way it came in.
Text normalisedMark(Text c) {
    // Every rule below rewrites a "^" or a "¯"; most values have neither.
    if (TextView(c).find_first_of(U"^¯"sv) == TextView::npos) return c;
    replaceAll(c, U"¯"sv, U"^ -"sv);
    if (!contains(c, U"^ "sv)) replaceAll(c, U"^"sv, U"^ "sv);
    replaceAll(c, U"^  "sv, U"^ "sv);
    if (contains(c, U"º"sv) || contains(c, U"°"sv)) replaceAll(c, U"^"sv, U""sv);
    replaceAll(c, U"¯^"sv, U"^ -"sv);
    if (endsWith(c, U"^"sv)) c.pop_back();
    replaceAll(c, U"^-^"sv, U"-^"sv);
    replaceAll(c, U"^ -^"sv, U"^ -"sv);
    replaceAll(c, U"^ - "sv, U"^ -"sv);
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

bool TapeRowWriter::roundToPlaces(Text& text, TapeReading& shown) const {
    if (!placesFixed()) return false;
    text = formatTapeDecimals(text, calculator_->decimals(), withNumber(shown));
    return true;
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
    const TextView text = trimmedView(given);
    // The value rewritten in place after "=" is a number of the tape like
    // any other: rounded to the tape's decimal places. The calculator is
    // read only when there are places to round to.
    if (column == 0 && calculator_ && !text.empty() && !has(text, U'^') && isNumeric(text)) {
        if (!placesFixed()) {
            writeCell(0, text, align);
            return;
        }
        TapeReading shown = calculator_->reading(0);
        writeCell(0, formatTapeDecimals(text, calculator_->decimals(), withNumber(shown)), align);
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
    if (calculator_) calculator_->displayShown();
}

Text TapeRowWriter::displayTapeText() const {
    return calculator_ ? calculator_->displayTapeText() : Text();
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

void TapeRowWriter::overflowCell(Text& c, bool minus, bool bare, TapeReading& shown) const {
    const Text& digits = withNumber(shown).mainText;
    c.assign(minus ? U"-"sv : U""sv);
    c += digits;
    std::replace(c.begin(), c.end(), U' ', U'0');
    if (!bare) {
        c += U' ';
        appendWithoutBlanks(c, shown.fractionField);
    }
}

bool TapeRowWriter::appendFraction(Text& c, TextView field, bool keepBarless) {
    // The fraction field without its breaks, "//" read as "/", then without
    // its blanks: in that order, so "/ /" stays two bars. One pass: a "/"
    // read right after a "/" that is kept (breaks aside) is the pair's second.
    // A blank at either end is dropped and parts no pair: most fields are
    // only blanks.
    const TextView kept = trimmedCell(field);
    if (kept.empty()) return false;
    Text& fraction = fraction_;
    fraction.resize(kept.size());
    char32_t* to = fraction.data();
    bool bar = false, slash = false;
    for (char32_t f : kept) {
        if (isBreak(f)) continue;
        if (f == U'/') {
            slash = !slash;
            if (!slash) continue;
            bar = true;
        } else {
            slash = false;
            if (f == U' ') continue;
        }
        *to++ = f;
    }
    fraction.erase(static_cast<size_t>(to - fraction.data()));
    if (bar) {
        c += U' ';
        c += fraction;
        return true;
    }
    if (!keepBarless || fraction.empty()) return false;
    c += fraction;
    return true;
}

// The row of a clear: its cells end empty, whatever the entry held. Only the
// value column widens, to what the value cell held before it was emptied:
// the display's fraction, or with the overflow digit its digits.
void TapeRowWriter::writeClearRow(TapeReading& shown) {
    grid_.appendRow();
    Text& c = cell_;
    c.clear();
    if (shown.overflowDigit) overflowCell(c, false, false, shown);
    if (shown.overflowDigit && contains(c, U"0FL0"sv))
        c.assign(U"0FL0"sv);
    else
        appendFraction(c, shown.fractionField, true);
    grid_.widenColumn(0, measure_.widthTwips(trimmedCell(c)) + kCellMargin);
    const int empty = measure_.widthTwips(TextView()) + kCellMargin;
    for (int k = 0; k < 4; ++k)
        grid_.widenColumn(k, empty);
    grid_.setCurrentRow({}, kRowAlign);
    grid_.setRowCount(grid_.rowCount() + 1);
}

void TapeRowWriter::addTapeRow(TapeEntry e) {
    if (pasteInProgress_ || !calculator_) return;
    // The unit caption heads an empty tape's first row.
    TapeReading shown = calculator_->reading(grid_.rowCount() == 0 ? kReadUnitText : 0u);
    // The entry's texts are the writer's now: they are cleaned where they stand.
    Text &value = e.value, &label = e.label, &op = e.op, &note = e.note;

    const int kindRead = kindNumber(e.kind);
    const auto is = [kindRead](int kind) { return kindRead == kind; };
    std::uint32_t inValue = charsOf(value), inLabel = charsOf(label);
    const std::uint32_t inOp = charsOf(op), inNote = charsOf(note);
    if (is(kShown) && trimmedCell(op) == U"MET"sv) op.clear();
    if (inValue & kLetterD) replaceAll(value, U"DMS"sv, U""sv);
    const bool labelM = startsWith(label, U"M "sv),
               labelHasM = (inLabel & kLetterM) && contains(trimmedCell(label), U"M "sv);

    // No second blank row.
    if (value.empty() && label.empty() && op.empty() && note.empty() && grid_.currentRowBlank())
        return;

    // A chain begun before the tape was cleared: its first operand heads it.
    if (grid_.rowCount() == 0 && !shown.pendingOperator.empty()) {
        Text first = trimmed(withoutBreaks(displayTapeText())) + U" ";
        if (!contains(first, U"^ "sv)) replaceAll(first, U"^"sv, U"^ "sv);
        replaceAll(first, U"^  "sv, U"^"sv);
        // With no row written, row 0 is the current one.
        writeCell(0, first, CellAlign::Right);
        writeCell(1, shown.unitText, CellAlign::Left);
        writeCell(2, shown.pendingOperator, CellAlign::Right, true);
    }

    // Errors are written by their own entry, not by the operator that met them.
    const TextView trimmedOp = trimmedCell(op);
    if (trimmedOp == U"MATH"sv || trimmedOp == U"ENT"sv || trimmedOp == U"TRIG"sv ||
        trimmedOp == U"DMS"sv || trimmedOp == U"°"sv || equalsIgnoringCase(trimmedOp, U"DIM"sv))
        return;

    if (mustCollapse(value, inValue, true)) collapse<true>(value);
    if (!value.empty()) {
        if (inValue & kLetterM)
            for (TextView memory : {U"M-1"sv, U"M-2"sv, U"M-3"sv})
                replaceAll(value, memory, U""sv);
        if ((inValue & kSlashBit) && hasPair(value, U'/')) replaceAll(value, U"//"sv, U"/"sv);
    }
    if (testScreen(shown)) {
        testScreenDropped_ = true;
        return;
    }
    if (endsWith(value, U"_"sv)) {
        value.pop_back();
        value.insert(value.begin(), U'-');
        inValue |= kMinusBit;
    }
    if (mustCollapse(label, inLabel, false)) collapse<false>(label);
    // Before the upper-casing: a lower-case "stored" stays.
    if (inLabel & kLetterS) replaceAll(label, U"STORED"sv, U""sv);
    if (inLabel & kLowerBit) makeUpper(label);
    if (is(kConversionFrom) && startsWith(label, U"_ "sv)) label.erase(0, 2);
    if (mustCollapse(op, inOp, true)) collapse<true>(op);
    if (mustCollapse(note, inNote, false)) collapse<false>(note);
    if (is(kClear)) {
        writeClearRow(shown);
        return;
    }

    grid_.appendRow();

    // The value column, built in the writer's own text: its storage serves
    // every row.
    Text& c = cell_;
    c.assign(value);
    if (inValue & kBreakBit) removeBreaks(c);
    trim(c);
    if (shown.exponentEntry) {
        if (endsWith(c, U"."sv)) c.pop_back();
        if (inValue & kMacronBit) replaceAllGrowing(c, U".¯"sv, U"^ -"sv, spare_);
    }
    if (shown.overflowDigit)
        overflowCell(c, startsWith(trimmedCell(value), U"-"sv),
                     is(kBoardFeet) || is(kOperand) || is(kConversionTo), shown);
    // While the cell is the value with a sign before it at most, its set is
    // the value's (exact for the point and the mark: no rule so far drops
    // one) and the sign's; otherwise the cell is read.
    bool valueOnly = !shown.exponentEntry && !shown.overflowDigit;
    std::uint32_t inCell = inValue;
    if (shown.displayNegative && (is(kShown) || ((is(kConversionFrom) || is(kResult)) &&
                                                 !((inValue & kMinusBit) && has(value, U'-'))))) {
        c.insert(c.begin(), U'-');
        inCell |= kMinusBit;
    }
    // A label's trailing "_" is the display's negative mark; "_" alone is the
    // caption of the "_" button and says nothing about the sign.
    const TextView opCaption = trimmedCell(op);
    if (!startsWith(c, U"-"sv) && endsWith(opCaption, U"_"sv) && opCaption != U"_"sv) {
        c.insert(c.begin(), U'-');
        inCell |= kMinusBit;
    }
    // The cell holds the value's characters, signs, marks and blanks, and
    // with the overflow digit the display's.
    if (((inValue & kLetterF) || shown.overflowDigit) && contains(c, U"0FL0"sv)) {
        c.assign(U"0FL0"sv);
        label.clear();
        op.clear();
        valueOnly = false;
    } else if (!((inValue & kSlashBit) && has(value, U'/'))) {
        // A percent's result shares the code of a change of sign.
        if (appendFraction(c, shown.fractionField, !is(kResult) && !is(kChangeSign) && !is(kShown)))
            valueOnly = false;
    }
    trim(c);
    grid_.widenColumn(0, measure_.widthTwips(c) + kCellMargin);
    if (!valueOnly) inCell = charsOf(c);
    if (endsWith(c, U"/"sv)) {
        c.pop_back();
        if (inLabel & kDollarBit) replaceAll(label, U"$"sv, U""sv);
    }
    // Exact, not only possible: the "/" dropped was neither.
    const bool point = inCell & kPointBit, caret = inCell & kCaretBit;
    if (point && !caret) {
        if (roundToPlaces(c, shown)) inCell = charsOf(c);
    } else if (!point && isNumeric(c)) {
        c += U'.';
        inCell = roundToPlaces(c, shown) ? charsOf(c) : inCell | kPointBit;
    }
    if (is(kClear) || is(kBlank)) c.clear();
    if (endsWith(trimmedCell(c), U"^"sv) && (is(kConversionFrom) || is(kConversionTo))) {
        appendWithoutBlanks(c, shown.fractionField);
        inCell |= charsOf(shown.fractionField);
    }
    if (inCell & (kCaretBit | kMacronBit)) {
        c = normalisedMark(std::move(c));
        inCell = charsOf(c);
    }
    if (inCell & kLetterE)
        if (size_t error = findIgnoringCase(c, U"ERROR"sv); error != Text::npos)
            c.resize(error + 5);
    if ((inCell & kMinusBit) && hasPair(c, U'-')) replaceAll(c, U"--"sv, U"-"sv);

    // The label column.
    if ((inLabel & kLetterB) && contains(label, U"BDFT"sv)) {
        label.assign(U"BDFT"sv);
        inLabel = charsOf(label);
    }
    if (inLabel & kLetterM) {
        if (startsWith(label, U"M+ M"sv) || startsWith(label, U"M- M"sv)) label.erase(0, 3);
        if (startsWith(label, U"M+"sv) || startsWith(label, U"M-"sv)) label.erase(0, 2);
    }
    if (labelM || labelHasM) label.erase(0, std::min<size_t>(2, label.size()));
    if (inLabel & kUnderscoreBit) {
        replaceAll(label, U"CON_"sv, U""sv);
        shortForms(label);
    }
    if (inLabel & kBreakBit) removeBreaks(label);

    // The operator column.
    if (inOp & kUnderscoreBit) shortForms(op);
    if (inOp & kBreakBit) removeBreaks(op);
    TextView opCell = trimmedCell(op);
    if (is(kShown) && opCell == U"_"sv) opCell = {};

    if (inNote & kBreakBit) removeBreaks(note);
    const std::array<TextView, 4> cells{c, is(kBlank) ? TextView() : trimmedCell(label),
                                        is(kBlank) ? TextView() : opCell, trimmedCell(note)};
    // The label, operator and note cells are trimmed already; the value's
    // may keep a blank.
    grid_.widenColumn(0, measure_.widthTwips(trimmedCell(c)) + kCellMargin);
    for (size_t k = 1; k < 4; ++k)
        grid_.widenColumn(static_cast<int>(k), measure_.widthTwips(cells[k]) + kCellMargin);
    grid_.setCurrentRow(cells, kRowAlign);
    grid_.setRowCount(grid_.rowCount() + 1);
}

void TapeRowWriter::putTapeOperator(const Text& symbol) {
    if (pasteInProgress_ || !calculator_) return;
    // The number heads an empty tape's first row.
    TapeReading shown = calculator_->reading(grid_.rowCount() == 0 ? kReadNumber : 0u);
    if (shown.rclPending || shown.lastKey == kNoKey || shown.lastKey == Key::Percent ||
        shown.lastKey == Key::Backspace || testScreen(shown))
        return;
    if (symbol != U"+"sv && symbol != U"-"sv && symbol != U"×"sv && symbol != U"÷"sv &&
        symbol != U"="sv)
        return;
    if (grid_.currentCell(2) == "PI" || shown.entryInProgress) return;
    if (shown.lastKey == Key::Equals) writeCell(2, trimmedView(symbol), CellAlign::Right, true);
    if (grid_.rowCount() > 0) return;

    // The first row of an empty tape: the value the operator applies to. Small
    // digits beside it are marked; a fraction ("5 //16" or "3 / 8 ") is none
    // and follows as one, "5/16".
    Text number = trimmed(shown.mainText);
    Text fraction =
        replaced(replaced(withoutBreaks(withoutBlanks(shown.fractionField)), U"//"sv, U"/"sv),
                 U"--"sv, U"/"sv);
    number += smallDigitsMark(number, fraction);
    if (shown.displayNegative) number = U"-" + number;
    if ((contains(number, U"."sv) && !contains(number, U"^"sv)) ||
        (!contains(number, U"."sv) && isNumeric(number)))
        number = decimals(number, shown);
    number = trimmed(number + U" " + fraction);
    // With no row written, row 0 is the current one.
    writeCell(0, replaced(number, U"^ - "sv, U"^ -"sv), CellAlign::Right);
    writeCell(1, collapsed(trimmed(shown.annunciators)), CellAlign::Left);
}

} // namespace rafterline
