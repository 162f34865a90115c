#include "FaceTables.h"

#include "KeyTable.h"

#include <stdexcept>

namespace face {

QString modelNumberText(Model model) {
    const std::string_view number = rafterline::modelNumber(model);
    return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
}
QString productNameText(Model model) {
    const std::string_view name = rafterline::productName(model);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}
QString modelWords(Model model) {
    return model == Model::Pro ? "Pro" : "Pro Trig";
}

// Key regions at the Small size (left, top, width, height in twips), by key code.
// The columns stand at 375, 1110, 1830, 2565 and 3255; the first, second and fourth are 600
// wide, the others 615. The top row (20..24) is 450 high, all other rows 465.
const std::array<TwipsRect, kKeyCount> kSmallRegionTwips{{
    {1080, 7020, 600, 465}, // 0
    {1110, 6420, 600, 465}, // 1
    {1830, 6420, 615, 465}, // 2
    {2565, 6420, 600, 465}, // 3
    {1110, 5835, 600, 465}, // 4
    {1830, 5835, 615, 465}, // 5
    {2565, 5835, 600, 465}, // 6
    {1110, 5265, 600, 465}, // 7
    {1830, 5265, 615, 465}, // 8
    {2565, 5280, 600, 465}, // 9
    {3255, 6420, 615, 465}, // 10 minus
    {3255, 7020, 615, 465}, // 11 plus
    {3255, 5265, 615, 465}, // 12 divide
    {3255, 5835, 615, 465}, // 13 multiply
    {2565, 7020, 600, 465}, // 14 equals
    {1830, 7020, 615, 465}, // 15 point
    {375, 5265, 600, 465},  // 16 Conv
    {360, 5835, 600, 465},  // 17 Store
    {375, 6420, 600, 465},  // 18 Rcl
    {375, 7020, 600, 465},  // 19 M+
    {375, 3090, 600, 450},  // 20 Pitch
    {1110, 3090, 600, 450}, // 21 Rise
    {1830, 3090, 615, 450}, // 22 Run
    {2565, 3090, 600, 450}, // 23 Diag
    {3240, 3090, 615, 450}, // 24 Hip/V
    {375, 3660, 600, 465},  // 25 Miter
    {1110, 3660, 600, 465}, // 26 Stair
    {1830, 3660, 615, 465}, // 27 Arc
    {2565, 3660, 600, 465}, // 28 Circ
    {3255, 3660, 615, 465}, // 29 Jack
    {375, 4170, 600, 465},  // 30 Meter
    {1110, 4170, 600, 465}, // 31 Length (Sin)
    {1830, 4170, 615, 465}, // 32 Width (Cos)
    {2565, 4170, 600, 465}, // 33 Height (Tan)
    {3255, 4170, 615, 465}, // 34 percent
    {375, 4710, 600, 465},  // 35 Yds
    {1110, 4710, 600, 465}, // 36 Feet
    {1830, 4710, 615, 465}, // 37 Inch
    {2565, 4710, 600, 465}, // 38 fraction bar
    {3255, 4710, 615, 465}, // 39 backspace
    {2385, 2445, 585, 465}, // 40 Off
    {3105, 2445, 735, 465}, // 41 On/C
}};

OutlineTwips smallOutlineTwips(int code) {
    if (code == rafterline::Key::OnC) return {690, 390};
    if (code == rafterline::Key::Off) return {495, 390};
    if (code >= 20) return {570, 405};
    return {570, 420};
}

// clang-format off
const std::array<SizeTable, 3> kSizes{{
    {1, "small", "_medium", {287, 641.75},
     {76, 93.94, 147.2, 31}, {30.4, 78.2, 50.33, 27}, {239.6, 76, 28.46, 52},
     // The annunciator strip keeps to the display: 1, 125, 305.13 wide would run past the
     // window's right edge, so it takes the display's own column, as the larger sizes do.
     {32, 125, 216, 14},
     {46.93, 102.1}, {27.5, 121}, {208, 78}, {232, 203},
     1.2, 0.733333, 0.666667, 0.467777,
     {40.67, 30}, 28.67, {36, 24.67}, 24, 36, 50, 10},
    {2, "medium", "_large", {372, 799},
     // The fraction field's height follows the other two sizes (52 and 78.53).
     {98.2, 123, 190.2, 40.2}, {39.2, 101.13, 65.07, 35}, {306.6, 97.87, 36.8, 67.4},
     {44.27, 162.4, 280.4, 18.13},
     {65.3, 133.2}, {37, 156}, {269, 103}, {304, 266},
     1.466667, 1.066667, 1.0, 0.6,
     {52.6, 38.6}, 37.3, {46, 32}, 30.6, 46.6, 64, 11},
    {3, "large", "_huge", {433, 911.47},
     {114.27, 143.53, 221.33, 46.87}, {45.67, 117.2, 75.73, 40.8}, {352.6, 113.2, 42.8, 78.53},
     {53.67, 188.87, 308.4, 21.13},
     {70, 150.87}, {43, 181}, {313, 118}, {376, 329},
     1.866667, 1.266667, 1.2, 0.66667,
     {60.67, 46.67}, 44, {54, 39}, 36, 52.67, 72.67, 13},
}};

// Hot-key marks at the Small size (left, top in pixels).
const std::array<MarkTable, kMarkCount> kMarks{{
    {"lblOnC", 41, {214.57, 174.4}},
    {"lblPitch", 20, {30.77, 213.75}},
    {"lblRise", 21, {81.17, 213.75}},
    {"lblRun", 22, {136.1, 213.75}},
    {"lblDiag", 23, {173.96, 213.75}},
    {"lblHipV", 24, {241.3, 213.75}},
    {"lblCompMiter", 25, {42.4, 254.6}},
    {"lblStair", 26, {79.53, 249.9}},
    {"lblArc", 27, {130.07, 249.9}},
    {"lblCirc", 28, {195.43, 250.6}},
    {"lblJack", 29, {220.4, 249.9}},
    {"lblM", 30, {41.35, 286.4}},
    {"lblLength", 31, {76.27, 286.7}},
    {"lblWidth", 32, {126.6, 286.7}},
    {"lblHeight", 33, {172.27, 286.7}},
    {"lblPercent", 34, {230.4, 288.8}},
    {"lblYds", 35, {35.4, 322.55}},
    {"lblFeet", 36, {78.63, 322.55}},
    {"lblInch", 37, {125.3, 322.55}},
    {"lblFraction", 38, {182.67, 324.5}},
    {"lblBackspace", 39, {231, 322.55}},
    {"lblConv", 16, {30.6, 362.55}},
}};
// clang-format on

const SizeTable& sizeTable(int number) {
    if (number < 1 || number > 3) throw std::out_of_range("window size");
    return kSizes[static_cast<std::size_t>(number - 1)];
}

double sizeScale(const SizeTable& size) {
    return size.window.width() / kSizes[0].window.width();
}

namespace {

// The face reads the calculator's key table: the 7355's Length, Width and
// Height keys are its Sin, Cos and Tan there too.
int modelTypeOf(Model model) {
    return model == Model::ProTrig ? rafterline::model::ProTrig : rafterline::model::Pro;
}

Glyph glyphOf(rafterline::LegendGlyph glyph) {
    switch (glyph) {
    case rafterline::LegendGlyph::Minus: return Glyph::Minus;
    case rafterline::LegendGlyph::Backspace: return Glyph::Backspace;
    default: return Glyph::Text;
    }
}

} // namespace

Legend keyLegend(Model model, int code) {
    const rafterline::KeyRow& row = rafterline::modelKeyRow(modelTypeOf(model), code);
    return {QString::fromUtf8(row.legend), row.hot, glyphOf(row.glyph),
            QString::fromUtf8(row.above)};
}

QString secondLegend(Model model, int code) {
    const char32_t* caption = rafterline::secondCaption(modelTypeOf(model), code);
    return QString::fromUcs4(caption);
}

KeyKind keyKind(int code) {
    using rafterline::Key;
    if (code <= Key::Digit9 || code == Key::Point) return KeyKind::Digit;
    if (code <= Key::Equals || code == Key::Percent) return KeyKind::Operator;
    if (code == Key::Conv) return KeyKind::Conv;
    if (code <= Key::MPlus) return KeyKind::Memory;
    if (code == Key::Meter || (code >= Key::Yds && code <= Key::FractionBar)) return KeyKind::Unit;
    if (code == Key::Off) return KeyKind::Off;
    if (code == Key::OnC) return KeyKind::On;
    return KeyKind::Function;
}

} // namespace face
