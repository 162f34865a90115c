/*
 * Paints the display's three overlay pictures. Each first draws white shapes into a transparent
 * mask at the requested device pixel ratio. The mask then goes through inkOnGround, which turns
 * coverage into segment-coloured ink blended with the glass colour at the picture's height on the
 * display. Faint edges become fully transparent, so each result holds only fully opaque and fully
 * transparent pixels.
 */
#include "Indicators.h"

#include <QPainterPath>

#include <cmath>

namespace face {

namespace {

// Where on the glass (0 top, 1 bottom) each picture sits, for the colour of its soft edges.
constexpr double kMemoryHeight = 0.72;
// The minus sits high on the glass and the warning mid-glass, so their edges take the glass colour
// found there.
constexpr double kExpMinusHeight = 0.2;
constexpr double kWarningHeight = 0.5;

// Turns a coverage mask (white ink on transparent) into ink over the display's ground: pixels
// with little coverage become transparent, the rest opaque and mixed with the ground.
QImage inkOnGround(const QImage& mask, double glassHeight) {
    const QColor ground = lcdColour(glassHeight);
    QImage out(mask.size(), QImage::Format_ARGB32);
    out.setDevicePixelRatio(mask.devicePixelRatio());
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const double a = qAlpha(in[x]) / 255.0;
            // Coverage below 0.22 (alpha under about 56) is dropped; the rest is blended. For
            // example, ground 200, ink 30 and coverage 0.5 give 200 + (30 - 200) * 0.5 = 115.
            if (a < 0.22) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            auto mix = [a](int g, int i) { return static_cast<int>(std::lround(g + (i - g) * a)); };
            line[x] = qRgb(mix(ground.red(), kSegmentColour.red()),
                           mix(ground.green(), kSegmentColour.green()),
                           mix(ground.blue(), kSegmentColour.blue()));
        }
    }
    return out;
}

QImage blankMask(QSize size, double devicePixelRatio) {
    // The image holds size times the ratio in device pixels while painters work in logical units,
    // so the same drawing code serves 1x and 2x.
    QImage mask(size * devicePixelRatio, QImage::Format_ARGB32);
    mask.setDevicePixelRatio(devicePixelRatio);
    mask.fill(Qt::transparent);
    return mask;
}

// A segment of the display: a bar with pointed ends, like the digits' own segments.
QPainterPath segment(QPointF from, double length, double thickness) {
    // Starts at `from`, rises half the thickness over the first h, runs flat, and closes to a
    // point at `from` plus length. The result is a bar `length` long and `thickness` tall, centred
    // on from's y.
    const double h = thickness / 2;
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(from + QPointF(h, -h));
    path.lineTo(from + QPointF(length - h, -h));
    path.lineTo(from + QPointF(length, 0));
    path.lineTo(from + QPointF(length - h, h));
    path.lineTo(from + QPointF(h, h));
    path.closeSubpath();
    return path;
}

} // namespace

QImage paintMemoryIndicator(const Type& type, QSize size, double devicePixelRatio) {
    QImage mask = blankMask(size, devicePixelRatio);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    // The letter's pixel size is 1.32 times the picture height. Metrics of type.bold are scaled by
    // px/100, so they are read as measured at 100 pixels. The ink box's centre goes to the
    // picture's centre; a height of 10 gives px 13.2 and k 0.132.
    const double px = size.height() * 1.32;
    const QString text = "M";
    const QRectF ink = QFontMetricsF(type.bold).tightBoundingRect(text);
    const double k = px / 100;
    const double left = size.width() / 2.0 - (ink.left() + ink.width() / 2) * k;
    const double baseline = size.height() / 2.0 - (ink.top() + ink.height() / 2) * k;
    drawText(p, type.bold, px, {left, baseline}, text, Qt::white, 1.0);
    p.end();
    return inkOnGround(mask, kMemoryHeight);
}

QImage paintExpMinus(QSize size, double devicePixelRatio) {
    QImage mask = blankMask(size, devicePixelRatio);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    // A 20 by 10 picture gives a bar 14.4 long starting at 2.8 and 2.4 thick, centred vertically.
    const double thickness = size.height() * 0.24;
    const double length = size.width() * 0.72;
    p.fillPath(segment({(size.width() - length) / 2, size.height() / 2.0}, length, thickness),
               Qt::white);
    p.end();
    return inkOnGround(mask, kExpMinusHeight);
}

QImage paintWarning(QSize size, double devicePixelRatio) {
    QImage mask = blankMask(size, devicePixelRatio);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath caret;
    caret.moveTo(w * 0.12, h * 0.8);
    caret.lineTo(w * 0.5, h * 0.16);
    caret.lineTo(w * 0.88, h * 0.8);
    // A stroked upside-down V runs from (12%, 80%) up to (50%, 16%) and down to (88%, 80%). The
    // pen is 16% of the height; flat caps square the feet and the miter join keeps the apex sharp.
    p.setPen(QPen(Qt::white, h * 0.16, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(caret);
    p.end();
    return inkOnGround(mask, kWarningHeight);
}

} // namespace face
