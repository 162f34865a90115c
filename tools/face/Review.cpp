/*
 * Composes a review picture at twice the window's pixel size. The painter is scaled by kZoom, so
 * layout rectangles are used as window pixels and the 2x photograph fills the photo rectangle.
 * Sample texts are set in each display label in that label's font. Indicator pictures, label
 * frames, key regions, outlines and marks are then drawn over it as hairlines or fills; later
 * drawings cover earlier ones, so the marks lie on top.
 */
#include "Review.h"

#include <QFontMetricsF>

#include <cmath>

namespace face {

namespace {

constexpr double kZoom = 2;
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Half a window pixel, which the zoom makes one image pixel.
constexpr double kHairline = 1 / kZoom;

// A display text the way a label draws it: from the label's top, aligned left or right.
void sampleText(QPainter& p, const QFont& font, double px, const QRectF& rect,
                const QStringList& lines, Qt::Alignment align) {
    const QFontMetricsF m(font);
    const double k = px / 100;
    // The fonts are at 100 pixels, so metrics are scaled by px/100. The first baseline is one
    // ascent below the label's top, and each further line moves down one line height.
    double baseline = rect.top() + m.ascent() * k;
    for (const QString& line : lines) {
        const double w = textWidth(font, px, line);
        double left = rect.left();
        if (align & Qt::AlignRight) left = rect.right() - w;
        // A centred label overrides the left or right setting.
        if (align & Qt::AlignHCenter) left = rect.center().x() - w / 2;
        drawText(p, font, px, {left, baseline}, line, QColor(0x1c, 0x22, 0x1a, 220));
        baseline += m.height() * k;
    }
}

} // namespace

QImage paintReview(const Layout& layout, const Type& type, const ReviewInputs& in) {
    const SizeTable& size = *layout.size;
    // The canvas reaches 2 pixels below the photograph's bottom, rounded up after zooming.
    const QSize canvas(static_cast<int>(std::ceil(size.window.width() * kZoom)),
                       static_cast<int>(std::ceil(
                           (layout.photoOrigin.y() + layout.photoSize.height() + 2) * kZoom)));
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.scale(kZoom, kZoom);
    p.drawImage(QRectF(layout.photoOrigin, QSizeF(layout.photoSize)), in.photo2x);

    // The display as the program shows it, in its own fonts.
    const double tpp = 15;
    for (const DisplayPlace& d : layout.display) {
        // Font factors times 15 twips per pixel give points, which become pixels at 96 per inch. A
        // factor of 1.2 gives 18 points, or 24 pixels.
        const double px = d.fontFactor * tpp * kPixelsPerPoint;
        if (d.name == "lblNumbers")
            sampleText(p, in.segments7, px, d.rect, {"-1234567.8"}, Qt::AlignRight);
        else if (d.name == "lblEnn0")
            sampleText(p, in.segments14, px, d.rect, {"PTCH"}, Qt::AlignLeft);
        else if (d.name == "lblEnn1")
            sampleText(p, in.segments7, px, d.rect, {"15", "--", "16"}, Qt::AlignLeft);
        else
            sampleText(p, type.regular, px, d.rect, {"FEET INCH M"}, Qt::AlignHCenter);
    }
    for (const IndicatorPlace& i : layout.indicators) {
        // Any indicator other than imgM and imgExpMinus is drawn with the warning picture.
        const QImage& picture = i.name == "imgM"          ? in.memory
                                : i.name == "imgExpMinus" ? in.expMinus
                                                          : in.warning;
        p.drawImage(i.rect, picture);
        p.setPen(QPen(QColor(0, 170, 0), kHairline));
        p.setBrush(Qt::NoBrush);
        p.drawRect(i.rect);
    }
    p.setPen(QPen(QColor(230, 0, 200), kHairline));
    for (const DisplayPlace& d : layout.display)
        p.drawRect(d.rect);

    for (const KeyPlace& k : layout.keys) {
        p.setPen(QPen(QColor(0, 200, 255), kHairline));
        p.drawRect(k.region);
        p.setPen(QPen(k.code == rafterline::Key::Conv ? QColor(255, 230, 0) : QColor(Qt::white),
                      kHairline));
        p.drawRoundedRect(k.outline, 3, 3);
    }
    for (const MarkPlace& m : layout.marks) {
        if (!m.shown) continue;
        p.fillRect(m.underline, QColor(255, 20, 20));
        // Besides the underline, a one-pixel dot marks the mark's own position.
        p.fillRect(QRectF(m.position, QSizeF(1, 1)), QColor(255, 20, 20));
    }
    p.end();
    return image;
}

} // namespace face
