#include "PastedDimension.h"

#include <span>

namespace rafterline {

namespace {

enum class Unit { None, Feet, Inch, Yard, Meter, Centimeter, Millimeter };

enum class Kind { Number, Slash, Vulgar, Mark, Dash, Unknown };

// One word of a pasted line: a number, a fraction's slash, a vulgar fraction,
// a unit (a foot or inch mark or a unit word), a dash, or anything else.
struct Token {
    Kind kind = Kind::Unknown;
    size_t begin = 0, end = 0; // a number's characters in the line
    Unit unit = Unit::None;
    int numerator = 0, denominator = 0; // a vulgar fraction's
};

struct VulgarFraction {
    char32_t c;
    int numerator, denominator;
};
// The calculator's fraction bar keys any of them: its denominators need not
// be powers of two.
constexpr VulgarFraction kVulgarFractions[] = {
    {U'\u00BD', 1, 2},  {U'\u00BC', 1, 4}, {U'\u00BE', 3, 4}, {U'\u2150', 1, 7}, {U'\u2151', 1, 9},
    {U'\u2152', 1, 10}, {U'\u2153', 1, 3}, {U'\u2154', 2, 3}, {U'\u2155', 1, 5}, {U'\u2156', 2, 5},
    {U'\u2157', 3, 5},  {U'\u2158', 4, 5}, {U'\u2159', 1, 6}, {U'\u215A', 5, 6}, {U'\u215B', 1, 8},
    {U'\u215C', 3, 8},  {U'\u215D', 5, 8}, {U'\u215E', 7, 8},
};

struct UnitWord {
    TextView word; // lower case
    Unit unit;
};
constexpr UnitWord kUnitWords[] = {
    {U"ft", Unit::Feet},
    {U"feet", Unit::Feet},
    {U"foot", Unit::Feet},
    {U"in", Unit::Inch},
    {U"inch", Unit::Inch},
    {U"inches", Unit::Inch},
    {U"yd", Unit::Yard},
    {U"yds", Unit::Yard},
    {U"yard", Unit::Yard},
    {U"yards", Unit::Yard},
    {U"m", Unit::Meter},
    {U"meter", Unit::Meter},
    {U"meters", Unit::Meter},
    {U"metre", Unit::Meter},
    {U"metres", Unit::Meter},
    {U"cm", Unit::Centimeter},
    {U"centimeter", Unit::Centimeter},
    {U"centimeters", Unit::Centimeter},
    {U"centimetre", Unit::Centimeter},
    {U"centimetres", Unit::Centimeter},
    {U"mm", Unit::Millimeter},
    {U"millimeter", Unit::Millimeter},
    {U"millimeters", Unit::Millimeter},
    {U"millimetre", Unit::Millimeter},
    {U"millimetres", Unit::Millimeter},
};

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Blanks as word processors write them too: no-break and thin spaces.
bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F';
}

// The prime signs and the quotation marks word processors turn ' and " into.
bool isFootMark(char32_t c) {
    return c == U'\'' || c == U'\u2032' || c == U'\u2019';
}

bool isInchMark(char32_t c) {
    return c == U'"' || c == U'\u2033' || c == U'\u201D';
}

bool isDash(char32_t c) {
    return c == U'-' || c == U'\u2212' || c == U'\u2010' || c == U'\u2013';
}

bool isSlash(char32_t c) {
    return c == U'/' || c == U'\u2044';
}

const VulgarFraction* vulgarFraction(char32_t c) {
    for (const VulgarFraction& v : kVulgarFractions)
        if (v.c == c) return &v;
    return nullptr;
}

Unit unitWord(TextView word) {
    char32_t lower[16];
    if (word.size() > std::size(lower)) return Unit::None;
    for (size_t i = 0; i < word.size(); ++i)
        lower[i] = word[i] <= U'Z' ? word[i] - U'A' + U'a' : word[i];
    const TextView w(lower, word.size());
    for (const UnitWord& u : kUnitWords)
        if (u.word == w) return u.unit;
    return Unit::None;
}

// The words of a line. A line has at most kPasteCharacters characters, so it
// has at most as many words.
class Words {
public:
    explicit Words(TextView line);
    std::span<const Token> tokens() const { return {tokens_.data(), count_}; }
    bool marked() const { return marked_; }
    bool unknown() const { return unknown_; }

private:
    void add(Token t) {
        if (t.kind == Kind::Unknown) unknown_ = true;
        if (t.kind == Kind::Mark || t.kind == Kind::Vulgar) marked_ = true;
        if (count_ < tokens_.size())
            tokens_[count_++] = t;
        else
            unknown_ = true;
    }

    std::array<Token, kPasteCharacters> tokens_{};
    size_t count_ = 0;
    bool marked_ = false;  // a mark, a unit word or a vulgar fraction
    bool unknown_ = false; // a word that is none of the kinds
};

Words::Words(TextView line) {
    size_t i = 0;
    while (i < line.size()) {
        const char32_t c = line[i];
        const char32_t next = i + 1 < line.size() ? line[i + 1] : U'\0';
        if (isBlank(c)) {
            ++i;
        } else if (isDigit(c) || (c == U'.' && isDigit(next))) {
            const size_t begin = i;
            while (i < line.size() && isDigit(line[i]))
                ++i;
            if (i < line.size() && line[i] == U'.') ++i;
            while (i < line.size() && isDigit(line[i]))
                ++i;
            add({Kind::Number, begin, i});
        } else if (isLetter(c)) {
            const size_t begin = i;
            while (i < line.size() && isLetter(line[i]))
                ++i;
            const Unit unit = unitWord(line.substr(begin, i - begin));
            add({unit == Unit::None ? Kind::Unknown : Kind::Mark, begin, i, unit});
            // An abbreviation's point: "5 ft. 6 in."
            if (unit != Unit::None && i < line.size() && line[i] == U'.' &&
                !(i + 1 < line.size() && isDigit(line[i + 1])))
                ++i;
        } else if (isFootMark(c) && isFootMark(next)) {
            add({Kind::Mark, i, i + 2, Unit::Inch}); // '' for "
            i += 2;
        } else if (isFootMark(c) || isInchMark(c)) {
            add({Kind::Mark, i, i + 1, isFootMark(c) ? Unit::Feet : Unit::Inch});
            ++i;
        } else if (const VulgarFraction* v = vulgarFraction(c)) {
            add({Kind::Vulgar, i, i + 1, Unit::None, v->numerator, v->denominator});
            ++i;
        } else if (isSlash(c)) {
            // The fraction slash is the typesetter's: "3⁄8" is no copied text.
            if (c != U'/') marked_ = true;
            add({Kind::Slash, i, i + 1});
            ++i;
        } else if (isDash(c)) {
            add({Kind::Dash, i, i + 1});
            ++i;
        } else {
            add({Kind::Unknown, i, i + 1});
            ++i;
        }
    }
}

enum class Refusal {
    None,
    NotADimension,   // a word that is no number, unit or fraction
    NotOne,          // units or numbers that make more or less than one dimension
    FractionOfWhole, // a fraction of a foot, a yard or a metric unit
    TooManyDigits,   // more digits than the calculator's fields take
    DecimalInches,   // decimal inches after feet, which the calculator cannot key
};

const char* refusalText(Refusal r) {
    switch (r) {
    case Refusal::None: break;
    case Refusal::NotADimension: return "Not a dimension: ";
    case Refusal::NotOne: return "Not one dimension: ";
    case Refusal::FractionOfWhole: return "Only inches take a fraction: ";
    case Refusal::TooManyDigits: return "Too many digits for the calculator: ";
    case Refusal::DecimalInches: return "No decimal inches after feet: ";
    }
    return "";
}

// A number with or without a fraction: 5, 5.5, 3/8, 8 3/8, 8-3/8, 6½, ½.
struct Amount {
    size_t wholeBegin = 0, wholeEnd = 0; // the whole number's characters; empty: none
    bool point = false;
    int wholeDigits = 0; // before the point
    bool fraction = false;
    int numerator = 0, denominator = 0;
    bool hasWhole() const { return wholeEnd > wholeBegin; }
};

struct Component {
    Amount amount;
    Unit unit = Unit::None;
};

// The calculator's fraction fields take two digits each.
constexpr int kFractionDigits = 2;
// The main field takes seven digits; with inches after them, feet take four.
constexpr int kWholeDigits = 7;
constexpr int kFeetBeforeInches = 4;
// After feet the inches field takes two digits.
constexpr int kInchDigits = 2;
// The finest fraction the calculator shows, and the most decimals of inches
// that can be one of its fractions (1/64 is 0.015625).
constexpr long long kFinestDenominator = 64;
constexpr size_t kMostDecimals = 6;

class DimensionReader {
public:
    DimensionReader(TextView line, std::span<const Token> tokens) : line_(line), t_(tokens) {}

    // Reads the words as one dimension: a sign and one to two components.
    Refusal read() {
        if (at(Kind::Dash)) {
            negative_ = true;
            ++pos_;
        }
        while (pos_ < t_.size()) {
            // The drafting dash between feet and inches: 4'-8".
            if (count_ == 1 && parts_[0].unit == Unit::Feet && at(Kind::Dash)) ++pos_;
            if (count_ == parts_.size()) return Refusal::NotOne;
            Component& part = parts_[count_++];
            if (Refusal r = amount(part.amount); r != Refusal::None) return r;
            if (at(Kind::Mark)) part.unit = t_[pos_++].unit;
        }
        return count_ == 0 ? Refusal::NotOne : Refusal::None;
    }

    // The keys of the dimension read, or why it cannot be keyed.
    Refusal keys(PasteKeys& keys) const;

private:
    bool at(Kind k, size_t ahead = 0) const {
        return pos_ + ahead < t_.size() && t_[pos_ + ahead].kind == k;
    }
    bool integer(const Token& n) const {
        return line_.substr(n.begin, n.end - n.begin).find(U'.') == TextView::npos;
    }

    Refusal fraction(const Token& numerator, const Token& denominator, Amount& a) const {
        if (!integer(numerator) || !integer(denominator)) return Refusal::NotADimension;
        if (numerator.end - numerator.begin > kFractionDigits ||
            denominator.end - denominator.begin > kFractionDigits)
            return Refusal::TooManyDigits;
        a.fraction = true;
        a.numerator = value(numerator);
        a.denominator = value(denominator);
        return a.denominator == 0 ? Refusal::NotADimension : Refusal::None;
    }

    int value(const Token& n) const {
        int v = 0;
        for (size_t i = n.begin; i < n.end; ++i)
            v = v * 10 + static_cast<int>(line_[i] - U'0');
        return v;
    }

    Refusal amount(Amount& a) {
        if (at(Kind::Vulgar)) {
            a.fraction = true;
            a.numerator = t_[pos_].numerator;
            a.denominator = t_[pos_++].denominator;
            return Refusal::None;
        }
        if (!at(Kind::Number)) return Refusal::NotOne;
        if (at(Kind::Slash, 1) && at(Kind::Number, 2)) {
            pos_ += 3;
            return fraction(t_[pos_ - 3], t_[pos_ - 1], a);
        }
        const Token& whole = t_[pos_++];
        a.wholeBegin = whole.begin;
        a.wholeEnd = whole.end;
        a.point = !integer(whole);
        const TextView digits = line_.substr(whole.begin, whole.end - whole.begin);
        a.wholeDigits = static_cast<int>(a.point ? digits.find(U'.') : digits.size());
        Refusal r = Refusal::None;
        if (at(Kind::Vulgar)) {
            a.fraction = true;
            a.numerator = t_[pos_].numerator;
            a.denominator = t_[pos_++].denominator;
        } else if (at(Kind::Number) && at(Kind::Slash, 1) && at(Kind::Number, 2)) {
            pos_ += 3;
            r = fraction(t_[pos_ - 3], t_[pos_ - 1], a);
        } else if (at(Kind::Dash) && at(Kind::Number, 1) && at(Kind::Slash, 2) &&
                   at(Kind::Number, 3)) {
            // The drafting dash between whole inches and their fraction: 8-3/8.
            pos_ += 4;
            r = fraction(t_[pos_ - 3], t_[pos_ - 1], a);
        }
        if (r == Refusal::None && a.point && a.fraction) r = Refusal::NotADimension;
        return r;
    }

    // A decimal amount as whole inches and a fraction of at most 64ths, when
    // it is one exactly: 6.5 is 6 1/2, .375 is 3/8; 6.3 is none.
    bool asFraction(Amount& a) const {
        const size_t point = a.wholeBegin + static_cast<size_t>(a.wholeDigits);
        const size_t decimals = a.wholeEnd - point - 1;
        if (decimals > kMostDecimals) return false;
        long long numerator = 0, denominator = 1;
        for (size_t i = point + 1; i < a.wholeEnd; ++i) {
            numerator = numerator * 10 + (line_[i] - U'0');
            denominator *= 10;
        }
        if (numerator * kFinestDenominator % denominator != 0) return false;
        numerator = numerator * kFinestDenominator / denominator;
        denominator = kFinestDenominator;
        while (numerator > 0 && numerator % 2 == 0) {
            numerator /= 2;
            denominator /= 2;
        }
        a.wholeEnd = point;
        a.point = false;
        a.fraction = numerator > 0;
        a.numerator = static_cast<int>(numerator);
        a.denominator = static_cast<int>(denominator);
        return true;
    }

    void pushWhole(const Amount& a, PasteKeys& keys) const {
        for (size_t i = a.wholeBegin; i < a.wholeEnd; ++i)
            keys.push({line_[i] == U'.' ? Key::Point : static_cast<KeyCode>(line_[i] - U'0')});
    }
    static void pushNumber(int n, PasteKeys& keys) {
        if (n >= 10) keys.push({static_cast<KeyCode>(n / 10)});
        keys.push({static_cast<KeyCode>(n % 10)});
    }
    static void pushFraction(const Amount& a, PasteKeys& keys) {
        pushNumber(a.numerator, keys);
        keys.push({Key::FractionBar});
        pushNumber(a.denominator, keys);
    }

    TextView line_;
    std::span<const Token> t_;
    size_t pos_ = 0;
    bool negative_ = false;
    std::array<Component, 2> parts_{};
    size_t count_ = 0;
};

Refusal DimensionReader::keys(PasteKeys& keys) const {
    const Component& first = parts_[0];
    const bool metric = first.unit == Unit::Yard || first.unit == Unit::Meter ||
                        first.unit == Unit::Centimeter || first.unit == Unit::Millimeter;
    const Component* feet = first.unit == Unit::Feet ? &first : nullptr;
    const Component* inches = feet     ? (count_ == 2 ? &parts_[1] : nullptr)
                              : metric ? nullptr
                                       : &first;
    // One unit of each, feet before inches; metric units and yards stand alone.
    if (!feet && count_ != 1) return Refusal::NotOne;
    if (inches && inches->unit != Unit::Inch && inches->unit != Unit::None) return Refusal::NotOne;
    // A bare number is inches only as a vulgar fraction ("6½") or after feet.
    if (!feet && !metric && first.unit == Unit::None && !first.amount.fraction)
        return Refusal::NotOne;
    if ((feet || metric) && first.amount.fraction) return Refusal::FractionOfWhole;
    if (!first.amount.hasWhole() && !first.amount.fraction) return Refusal::NotOne;
    Amount inchAmount = inches ? inches->amount : Amount();
    if (feet && inches) {
        if (feet->amount.point) return Refusal::NotOne;
        // No point after Feet: decimal inches are keyed as their fraction.
        if (inchAmount.point && !asFraction(inchAmount)) return Refusal::DecimalInches;
        if (feet->amount.wholeDigits > kFeetBeforeInches || inchAmount.wholeDigits > kInchDigits)
            return Refusal::TooManyDigits;
    }
    if (first.amount.wholeDigits > kWholeDigits) return Refusal::TooManyDigits;

    // The sign first, as the calculator's own copies are keyed.
    if (negative_) keys.push({Key::Conv, Key::Minus});
    if (metric) {
        pushWhole(first.amount, keys);
        switch (first.unit) {
        case Unit::Yard: keys.push({Key::Yds}); break;
        case Unit::Meter: keys.push({Key::Meter}); break;
        // Centimetres and millimetres are the second functions of 7 and 9.
        case Unit::Centimeter: keys.push({Key::Conv, Key::Digit7}); break;
        case Unit::Millimeter: keys.push({Key::Conv, Key::Digit9}); break;
        default: break;
        }
        return Refusal::None;
    }
    if (feet) {
        pushWhole(feet->amount, keys);
        keys.push({Key::Feet});
    }
    if (inches) {
        // Without whole inches the fraction bar makes the inches itself:
        // Inch after it would convert the value instead.
        if (inchAmount.hasWhole()) {
            pushWhole(inchAmount, keys);
            keys.push({Key::Inch});
        }
        if (inchAmount.fraction) pushFraction(inchAmount, keys);
    }
    return Refusal::None;
}

} // namespace

bool writesDimension(TextView line) {
    return Words(line).marked();
}

void keysOfDimension(TextView line, PastePlan& plan) {
    const Words words(line);
    DimensionReader reader(line, words.tokens());
    Refusal r = words.unknown() ? Refusal::NotADimension : reader.read();
    if (r == Refusal::None) r = reader.keys(plan.keys);
    if (r == Refusal::None) return;
    plan.keys.clear();
    plan.ok = false;
    plan.reason = refusalText(r);
    plan.reason += echoed(trimmed(line));
}

} // namespace rafterline
