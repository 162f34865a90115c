/*
 * Works out where each element of the calculator face sits in the window for a given model and
 * size, and writes the result as JSON. buildLayout reads the Small size's key rectangles straight
 * from twips tables. For larger sizes it moves each key's centre by scaling about the photo
 * origin, and takes the key and outline sizes from that size's own table. Hot-key marks are placed
 * through their underlines, scaled from the Small design, while the display and indicator
 * rectangles come from the size table. toJson serialises a finished Layout, rounding every
 * rectangle to hundredths of a pixel.
 */
#include "FaceLayout.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace face {

namespace {

// At 96 pixels and 72 points to the inch, one point is 4/3 of a pixel, so a 9-point font is 12
// pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0; // at 15 twips per pixel

// Where the "_" of a mark label lands, as fractions of the font's pixel size.
constexpr double kUnderlineLeft = 0.1;
constexpr double kUnderlineTop = 0.86;
constexpr double kUnderlineWidth = 0.5;
constexpr double kUnderlineHeight = 0.1;

// Plain division: fractional pixels are kept, not rounded.
QRectF twipsToPixels(const TwipsRect& t) {
    return {t.left / kTwipsPerPixel, t.top / kTwipsPerPixel, t.width / kTwipsPerPixel,
            t.height / kTwipsPerPixel};
}

QRectF centredRect(QPointF centre, QSizeF size) {
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
            size.height()};
}

// A point of the Small window in the window of a size that is `scale` times larger.
QPointF scalePoint(QPointF small, double scale) {
    // Scaling about kPhotoOrigin keeps that point fixed: a point 10 pixels right of it at scale
    // 1.5 lands 15 pixels right of it.
    return kPhotoOrigin + (small - kPhotoOrigin) * scale;
}

QRectF scaleRect(const QRectF& small, double scale) {
    // Only the top-left corner is mapped through the origin; the size is simply multiplied.
    return {scalePoint(small.topLeft(), scale), small.size() * scale};
}

KeyPlace smallKey(int code) {
    const QRectF region = twipsToPixels(kSmallRegionTwips.at(static_cast<std::size_t>(code)));
    const OutlineTwips o = smallOutlineTwips(code);
    // The outline is the outline's twips less an inset on each side, centred on the region's
    // centre, so it stays in place even when region and outline differ in size.
    const QSizeF outline{(o.width - 2 * kOutlineInsetTwips) / kTwipsPerPixel,
                         (o.height - 2 * kOutlineInsetTwips) / kTwipsPerPixel};
    return {code, region, centredRect(region.center(), outline)};
}

// The larger sizes keep the Small arrangement: every key keeps its centre, scaled, and takes
// the key and outline sizes of its own size.
KeyPlace scaledKey(int code, const SizeTable& size, double scale) {
    const KeyPlace small = smallKey(code);
    const QPointF centre = scalePoint(small.region.center(), scale);
    QSizeF region = size.keyRegion;
    QSizeF outline = size.outline;
    // Codes from 20 up take the size's high region and outline heights in place of the ordinary
    // ones.
    if (code >= 20) {
        region.setHeight(size.keyRegionHigh);
        outline.setHeight(size.outlineHigh);
    }
    // Off and OnC take their own region widths and keep their Small outline, scaled, instead of
    // the size's common outline.
    if (code == rafterline::Key::Off || code == rafterline::Key::OnC) {
        region.setWidth(code == rafterline::Key::Off ? size.offRegionWidth : size.onRegionWidth);
        outline = small.outline.size() * scale;
    }
    return {code, centredRect(centre, region), centredRect(centre, outline)};
}

QJsonObject rectJson(const QRectF& r) {
    // Values are rounded to hundredths, so 10.126 becomes 10.13.
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    return {{"left", round2(r.left())},
            {"top", round2(r.top())},
            {"width", round2(r.width())},
            {"height", round2(r.height())}};
}

QString indicatorSuffix(const SizeTable& size) {
    return QString("_") + size.name + ".gif";
}

} // namespace

QRectF underlineFor(QPointF position, double points) {
    // The offsets are fractions of the font's pixel size: at 9 points (12 pixels), a label at
    // (100, 50) gets an underline at (101.2, 60.32), 6 by 1.2 pixels.
    const double px = points * kPixelsPerPoint;
    return {position.x() + kUnderlineLeft * px, position.y() + kUnderlineTop * px,
            kUnderlineWidth * px, kUnderlineHeight * px};
}

QPointF markPositionFor(const QRectF& underline, double points) {
    const double px = points * kPixelsPerPoint;
    // The inverse of underlineFor at the same point size: the underline above at 9 points gives
    // back (100, 50).
    return {underline.left() - kUnderlineLeft * px, underline.top() - kUnderlineTop * px};
}

QSize memoryPictureSize(const SizeTable& size) {
    const double s = sizeScale(size);
    // An 11 by 9 picture at the Small design, scaled by the size's factor and rounded to whole
    // pixels. At 1.5 it is 17 by 14, since lround takes 16.5 to 17 and 13.5 to 14.
    return {static_cast<int>(std::lround(11 * s)), static_cast<int>(std::lround(9 * s))};
}

QSize expMinusPictureSize(const SizeTable& size) {
    const double s = sizeScale(size);
    // The same rule for a 14 by 9 picture: at 1.5 it becomes 21 by 14.
    return {static_cast<int>(std::lround(14 * s)), static_cast<int>(std::lround(9 * s))};
}

QSize warningPictureSize() {
    // Taken from the last size table, whatever size is being laid out.
    const QSizeF t = kSizes.back().warningTwips / kTwipsPerPixel;
    return {static_cast<int>(std::lround(t.width())), static_cast<int>(std::lround(t.height()))};
}

QString Layout::photoFile() const {
    return modelNumberText(model) + size->photoSuffix + ".jpg";
}
QString Layout::layoutFile() const {
    return modelNumberText(model) + size->photoSuffix + ".json";
}

QRectF Layout::toDesign(const QRectF& window) const {
    // Undoes the scaling about photoOrigin but does not add the origin back, so the result is
    // relative to the photo origin. At scale 2, a window rectangle 20 pixels right of the origin
    // and 10 wide gives a left of 10 and a width of 5.
    return {(window.topLeft() - photoOrigin) / scale, window.size() / scale};
}

Layout buildLayout(Model model, int sizeNumber) {
    const SizeTable& size = sizeTable(sizeNumber);
    Layout layout;
    layout.model = model;
    layout.size = &size;
    layout.scale = sizeScale(size);
    layout.photoOrigin = kPhotoOrigin;
    layout.photoSize = {static_cast<int>(std::lround(kSmallPhoto.width() * layout.scale)),
                        static_cast<int>(std::lround(kSmallPhoto.height() * layout.scale))};

    // Keys are stored at their code's index. Size 1 uses the twips tables as they are, and every
    // other size goes through scaledKey.
    for (int code = 0; code < kKeyCount; ++code)
        layout.keys[static_cast<std::size_t>(code)] =
            sizeNumber == 1 ? smallKey(code) : scaledKey(code, size, layout.scale);

    // Underlines are placed at the Small font size and then scaled, so they follow the scaled
    // face. Each label's position is then worked back from its underline at this size's own font
    // size, so its "_" lands on the scaled underline even when the font size does not grow by the
    // same factor.
    const double smallPoints = kSizes[0].markFontPoints;
    for (const MarkTable& m : kMarks) {
        const QRectF underline = scaleRect(underlineFor(m.small, smallPoints), layout.scale);
        // Marks for codes from Length through Height are hidden on the ProTrig model; every other
        // mark is shown.
        const bool trigKey = m.code >= rafterline::Key::Length && m.code <= rafterline::Key::Height;
        layout.marks.push_back({m.name, m.code, markPositionFor(underline, size.markFontPoints),
                                size.markFontPoints, underline,
                                !(trigKey && model == Model::ProTrig)});
    }

    layout.display = {
        {"lblNumbers", size.numbers, size.numbersFont, "7SEG"},
        {"lblEnn0", size.label, size.labelFont, "Calc14"},
        {"lblEnn1", size.fraction, size.fractionFont, "7SEG"},
        {"lblEnn2", size.annunciators, size.annunciatorsFont, "Arial"},
    };

    // The warning's rectangle keeps the unrounded twips size, while the memory and exp-minus
    // rectangles use the rounded picture sizes.
    const QSizeF warning = size.warningTwips / kTwipsPerPixel;
    layout.indicators = {
        {"imgM", "m" + indicatorSuffix(size), {size.memory, QSizeF(memoryPictureSize(size))}},
        {"imgExpMinus",
         "exp_minus" + indicatorSuffix(size),
         {size.expMinus, QSizeF(expMinusPictureSize(size))}},
        {"imgWarning", kWarningFile, {size.warning, warning}},
    };
    return layout;
}

QJsonDocument toJson(const Layout& layout) {
    // Dereferences layout.size, so the Layout needs its size set, as buildLayout does.
    const SizeTable& size = *layout.size;
    QJsonObject photo = rectJson({layout.photoOrigin, QSizeF(layout.photoSize)});
    photo.insert("file", layout.photoFile());

    QJsonArray keys;
    for (const KeyPlace& k : layout.keys)
        keys.append(QJsonObject{
            {"code", k.code}, {"region", rectJson(k.region)}, {"outline", rectJson(k.outline)}});

    QJsonArray display;
    for (const DisplayPlace& d : layout.display) {
        QJsonObject o = rectJson(d.rect);
        o.insert("name", d.name);
        o.insert("fontFactor", d.fontFactor);
        o.insert("font", d.font);
        display.append(o);
    }

    QJsonArray indicators;
    for (const IndicatorPlace& i : layout.indicators) {
        QJsonObject o = rectJson(i.rect);
        o.insert("name", i.name);
        o.insert("file", i.file);
        indicators.append(o);
    }

    QJsonArray marks;
    for (const MarkPlace& m : layout.marks) {
        // A mark is written as a point: the width and height of the zero-size rectangle are
        // removed, leaving left and top.
        QJsonObject o = rectJson({m.position, QSizeF(0, 0)});
        o.remove("width");
        o.remove("height");
        o.insert("name", m.name);
        o.insert("code", m.code);
        o.insert("fontPoints", m.fontPoints);
        o.insert("underline", rectJson(m.underline));
        o.insert("shown", m.shown);
        marks.append(o);
    }

    return QJsonDocument(QJsonObject{
        {"format", "rafterline-face 1"},
        {"model", modelNumberText(layout.model)},
        {"product", productNameText(layout.model)},
        {"size", size.number},
        {"sizeName", size.name},
        {"window", QJsonObject{{"width", size.window.width()}, {"height", size.window.height()}}},
        {"photo", photo},
        {"keys", keys},
        {"display", display},
        {"indicators", indicators},
        {"hotKeyMarks", marks},
    });
}

} // namespace face
