// The annunciator line and the label field of the display: which
// annunciators the value's unit lights, the line of their words, and the
// label with the open brackets of pending operations.
#include "DISPLAY.h"
#include "DisplayText.h"

#include <algorithm>
#include <array>

namespace rafterline {

using namespace display;

namespace {

// Out of line: rare, and its text work would weigh on every refresh's call.
[[gnu::noinline]] void keepLabelUnderscore(Machine& m) {
    // The first three places kept (blank-padded), the fourth the underscore.
    m.key.DisplayLabel.resize(3, U' ');
    m.key.DisplayLabel.push_back(U'_');
}

// The label's first three places show the open brackets (the fourth kept).
[[gnu::noinline]] void showOpenBrackets(Machine& m) {
    Text& label = m.key.DisplayLabel;
    const char32_t c = label.size() >= 4 ? label[3] : U' ';
    FieldText l;
    switch (m.chain.PendingOperations) {
    case 1: l.assign(U"(  "); break;
    case 2: l.assign(U"(( "); break;
    case 3: l.assign(U"((("); break;
    case 4: l.assign(c == U' ' ? U"((((" : U"(04_"); break;
    default:
        l.push_back(U'(');
        appendTwoDigits(l, m.chain.PendingOperations);
        break;
    }
    if (m.chain.PendingOperations != 4) l.push_back(c);
    label.assign(l.view().data(), l.size());
}

// Whether the inch annunciator stands beside the feet one: the inches of a
// feet-inch value shown, or keyed.
bool inchWithFeet(const Machine& m) {
    if (m.display.SmallDigitsShown) return false;
    if (m.number.EntryActive) return m.number.Entry.stage >= 2 || m.number.Entry.inchMark;
    return m.R[reg::X].dim == dim::Linear;
}

constexpr std::uint32_t bit(int flag) {
    return std::uint32_t{1} << flag;
}

// What a unit shows besides its own words: the inches beside the feet, or a
// label of its own instead of words.
enum class UnitExtra : std::uint8_t { None, InchUnlessDecimal, InchWithFeet, Label };
struct UnitWords {
    std::uint32_t lit = 0;
    UnitExtra extra = UnitExtra::None;
};

// Looked up by unit on every refresh: one load instead of the branches of a
// switch.
constexpr std::array<UnitWords, unit::Count> kUnitWords = [] {
    std::array<UnitWords, unit::Count> t{};
    t[unit::Inch].lit = t[unit::DecimalInch].lit = t[unit::InchFraction].lit = bit(df::Inch);
    t[unit::Feet] = {bit(df::Feet), UnitExtra::InchUnlessDecimal};
    t[unit::Yard].lit = bit(df::Yard);
    t[unit::Millimeter].lit = bit(df::Metre) | bit(df::Milli);
    t[unit::Centimeter].lit = bit(df::Metre) | bit(df::Centi);
    t[unit::Meter].lit = bit(df::Metre);
    t[unit::DecimalFeet].lit = bit(df::Feet);
    t[unit::FeetInch] = {bit(df::Feet), UnitExtra::InchWithFeet};
    t[unit::BoardFeet].extra = UnitExtra::Label;
    t[unit::Ton].lit = bit(df::Ton);
    t[unit::Pound].lit = t[unit::PoundPerCubicFoot].lit = bit(df::L) | bit(df::B);
    t[unit::MetricTon] = {bit(df::Ton), UnitExtra::Label};
    t[unit::Kilogram].lit = bit(df::KiloG);
    t[unit::Acre].extra = t[unit::AcreFoot].extra = UnitExtra::Label;
    return t;
}();

// The label of a unit shown by a label instead of words. Out of line: rare,
// and its text work would weigh on every refresh's call.
[[gnu::noinline]] void showUnitLabel(Machine& m, int u) {
    const bool underscore = m.key.DisplayLabel.size() >= 4 && m.key.DisplayLabel[3] == U'_';
    m.key.DisplayLabel = u == unit::BoardFeet   ? U"BDFT"
                         : u == unit::MetricTon ? U"MET "
                         : u == unit::Acre      ? U"ACRE"
                                                : U"ACFT";
    if (underscore) keepLabelUnderscore(m);
}

} // namespace

std::uint32_t unitAnnunciators(Machine& m) {
    const Register& x = m.R[reg::X];
    const int u = x.unit;
    std::uint32_t lit = 0;
    if (u <= unit::LastLengthBased) {
        if (x.dim == dim::Area) lit |= bit(df::Square);
        if (x.dim == dim::Volume) lit |= bit(df::Cubic);
    }
    if (static_cast<unsigned>(u) < kUnitWords.size()) {
        const UnitWords w = kUnitWords[static_cast<size_t>(u)];
        lit |= w.lit;
        if (w.extra == UnitExtra::Label) {
            showUnitLabel(m, u);
        } else if (w.extra != UnitExtra::None) {
            const bool inchShown = w.extra == UnitExtra::InchWithFeet || !m.display.DecimalFeetInch;
            if (inchShown && inchWithFeet(m)) lit |= bit(df::Inch);
        }
    }
    // A label with the minus sign's underscore keeps its first four places
    // (a label of four is kept as it is).
    const Text& label = m.key.DisplayLabel;
    if (label.size() > 4 && label[3] == U'_') keepLabelUnderscore(m);
    return lit;
}

namespace {
using AnnunciatorLine = Display::AnnunciatorLine;
static_assert(df::AnnunciatorColumns <= std::tuple_size_v<decltype(AnnunciatorLine::text)>);
} // namespace

AnnunciatorText buildAnnunciatorText(Machine& m, std::uint32_t lit) {
    Display& d = m.display;
    if (d.AnnunciatorsShown == Display::kUnknownAnnunciators) {
        for (AnnunciatorLine& line : d.AnnunciatorLines)
            line.lit = Display::kUnknownAnnunciators;
    } else {
        for (const AnnunciatorLine& line : d.AnnunciatorLines)
            if (line.lit == lit) return {TextView(line.text.data(), line.size), line.caret};
    }
    AnnunciatorLine& line = d.AnnunciatorLines[d.AnnunciatorLineNext];
    d.AnnunciatorLineNext =
        static_cast<std::uint8_t>((d.AnnunciatorLineNext + 1) % d.AnnunciatorLines.size());
    char32_t* const buf = line.text.data();
    const size_t capacity = line.text.size();
    size_t n = 0;
    if (lit & (std::uint32_t{1} << kAllSegmentsBit))
        buf[n++] = U'M';
    else if (!(lit & (std::uint32_t{1} << kMemoryPictureBit)))
        buf[n++] = U' ';
    for (int i = 0; i <= df::LastAnnunciator; ++i) {
        const Text& a = d.AnnunciatorTexts[i];
        const size_t len = std::min(a.size(), capacity - n);
        if (lit & (std::uint32_t{1} << i))
            std::copy_n(a.data(), len, buf + n);
        else
            std::fill_n(buf + n, len, U' ');
        n += len;
    }
    line.lit = lit;
    line.size = static_cast<std::uint8_t>(n);
    line.caret = std::find(buf, buf + n, U'^') != buf + n;
    return {TextView(buf, n), line.caret};
}

TextView buildLabelField(Machine& m) {
    if (m.display.DisplayFlags[df::AllSegments]) return U"8888";
    Text& label = m.key.DisplayLabel;
    if (m.chain.PendingOperations > 0 && label.size() >= 3 && label[0] == U' ' &&
        label[1] == U' ' && label[2] == U' ')
        showOpenBrackets(m);
    return label;
}

} // namespace rafterline
