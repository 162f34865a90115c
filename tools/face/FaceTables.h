// The numbers the calculator's face is drawn from: the key regions of the Small size in twips,
// the pixel tables of the three window sizes, the hot-key mark positions and the key legends.
#pragma once

#include "Codes.h"
#include "Model.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <utility>

namespace face {

inline constexpr int kKeyCount = rafterline::Key::KeypadCount; // the keypad's keys are on the face
inline constexpr double kTwipsPerPixel = 15; // the screen the Small size was laid out on

using rafterline::kModels;
using rafterline::Model;

QString modelNumberText(Model model); // "7315", "7355"
QString productNameText(Model model); // "Rafterline Pro", "Rafterline Pro Trig"
QString modelWords(Model model);      // what follows the brand: "Pro", "Pro Trig"

// A key region at the Small size, in twips of the keypad window.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};
extern const std::array<TwipsRect, kKeyCount> kSmallRegionTwips;

// Press outlines as designed, in twips at the Small size; the window insets each side by
// kOutlineInsetTwips, so the frame the user sees is that much smaller.
inline constexpr int kOutlineInsetTwips = 14;
struct OutlineTwips {
    int width;
    int height;
};
OutlineTwips smallOutlineTwips(int code);

// The photograph sits at 15, 30 twips in the window at every size.
inline constexpr QPointF kPhotoOrigin{15 / kTwipsPerPixel, 30 / kTwipsPerPixel};
// The Small photograph, in pixels. The other sizes are the same face scaled by the ratio of
// the window widths, so every size shows the same calculator.
inline constexpr QSizeF kSmallPhoto{281, 532};

// One window size: everything in pixels of that size, positions in the window.
struct SizeTable {
    int number;              // 1 Small, 2 Medium, 3 Large
    const char* name;        // "small", "medium", "large"
    const char* photoSuffix; // "_medium", "_large", "_huge"
    QSizeF window;
    QRectF numbers;      // lblNumbers, the display digits
    QRectF label;        // lblEnn(0), the label field
    QRectF fraction;     // lblEnn(1), the fraction field
    QRectF annunciators; // lblEnn(2)
    QPointF warning;     // imgWarning
    QPointF memory;      // imgM
    QPointF expMinus;    // imgExpMinus
    QSizeF warningTwips; // the warning picture is stretched to this size
    // Display font sizes in points are these factors times the vertical twips per pixel.
    double numbersFont;
    double labelFont;
    double fractionFont;
    double annunciatorsFont;
    QSizeF keyRegion;      // most keys
    double keyRegionHigh;  // height of the keys from 20 up
    QSizeF outline;        // most keys
    double outlineHigh;    // height of the outlines from 20 up
    double offRegionWidth; // Off (40)
    double onRegionWidth;  // On/C (41)
    double markFontPoints; // the hot-key marks' "_" at 15 twips per pixel
};
extern const std::array<SizeTable, 3> kSizes;
const SizeTable& sizeTable(int number);

// Ratio of this size's window width to the Small window's.
double sizeScale(const SizeTable& size);

// Hot-key marks: an underline under the hot-key letter of a key's legend. Positions are the
// Small size's, in pixels of the window.
struct MarkTable {
    const char* name; // lblPitch, ...
    int code;
    QPointF small;
};
inline constexpr int kMarkCount = 22;
extern const std::array<MarkTable, kMarkCount> kMarks;

// What a key shows. `hot` is the index of the letter its hot-key mark underlines (-1: none).
enum class Glyph { Text, Minus, Backspace };
struct Legend {
    Legend(QString text, int hot = -1, Glyph glyph = Glyph::Text, QString above = {})
        : text(std::move(text)), hot(hot), glyph(glyph), above(std::move(above)) {}
    QString text;
    int hot;
    Glyph glyph;
    QString above; // a small line over the legend on the cap
};
Legend keyLegend(Model model, int code);

// The second-function legend printed over the key, in Conv's colour ("" for none).
QString secondLegend(Model model, int code);

// Families of keys share a cap colour.
enum class KeyKind { Digit, Operator, Memory, Function, Unit, Conv, On, Off };
KeyKind keyKind(int code);

} // namespace face
