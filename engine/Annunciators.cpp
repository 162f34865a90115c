// The annunciator line and the label field of the display: which
// annunciators the value's unit lights, the line of their words, and the
// label with the open brackets of pending operations.
#include "DISPLAY.h"
#include "DisplayText.h"

#include <algorithm>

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

} // namespace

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
    if (underscore) keepLabelUnderscore(m);
}

namespace {
constexpr int kAllSegmentsBit = df::LastAnnunciator + 1, kMemoryPictureBit = kAllSegmentsBit + 1;
static_assert(kMemoryPictureBit < 32);
using AnnunciatorLine = Display::AnnunciatorLine;
static_assert(df::AnnunciatorColumns <= std::tuple_size_v<decltype(AnnunciatorLine::text)>);
} // namespace

std::uint32_t annunciatorsLit(const Machine& m, bool memoryShown) {
    static_assert(df::LastAnnunciator == 16 && df::Count >= 16);
    const bool* const flags = m.display.DisplayFlags.data();
    std::uint32_t lit = packFlags(flags) | packFlags(flags + 8) << 8;
    lit |= std::uint32_t{flags[16]} << 16;
    lit |= std::uint32_t{flags[df::AllSegments]} << kAllSegmentsBit;
    lit |= std::uint32_t{memoryShown} << kMemoryPictureBit;
    return lit;
}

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
