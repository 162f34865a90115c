/*
 * Paints the keypad photograph for one layout as a QImage. paintFace scales the painter from the
 * Small photograph's pixels to the layout's size, then draws the backdrop, body, plate, brand,
 * solar cell, display window and model name, then every key cap, then every legend, and finally
 * adds grain to the finished pixels. Caps are drawn from the given layout's outlines through
 * toDesign, while LegendPainter places legends from the Small layout's outlines and the Small mark
 * table, so every position is in Small pixels. All text goes through textWidth and drawText, which
 * use fonts loaded at 100 pixels and scale them by px/100.
 */
#include "FacePainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace face {

namespace {

// The face is drawn in pixels of the Small photograph; larger pictures scale the painter.
const QRectF kBody{3.5, 3, 274, 525.5};
constexpr double kBodyRadius = 22;
const QRectF kPlate{8, 8, 265, 150};
const QRectF kBezel{12, 59, 259, 92};
const QRectF kGlass{15, 65, 253, 80};
const QRectF kSolar{178, 21, 84, 23};

constexpr double kWordPx = 8.6;   // legends that are words
constexpr double kDigitPx = 13.5; // digits and arithmetic signs
constexpr double kSecondPx = 7.1; // second-function legends over the keys
constexpr double kCapRadius = 3.3;
constexpr double kSkirt = 2.2;     // the lower edge of a key cap, seen from above
constexpr double kLetterGap = 1.3; // between a letter's baseline and its hot-key underline

// Both corner radii are the same, so corners are circular.
QPainterPath roundedPath(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A soft shadow: rounded rectangles growing outwards with falling opacity.
void softShadow(QPainter& p, const QRectF& r, double radius, QPointF offset, double spread,
                int alpha) {
    // Rings are drawn from the outermost inwards, each filled at alpha/steps with integer division
    // (150 gives 25 per ring). Where all six overlap, near the rectangle, the layers compound, so
    // the shadow is darkest at the edge and fades outwards.
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        p.setBrush(QColor(0, 0, 0, alpha / steps));
        p.setPen(Qt::NoPen);
        p.drawPath(
            roundedPath(r.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow));
    }
}

void paintBackdrop(QPainter& p) {
    // The gradient runs over the Small photograph's height, and the fill covers the whole Small
    // photograph. The body's shadow then falls slightly down and to the right.
    QLinearGradient g(0, 0, 0, kSmallPhoto.height());
    g.setColorAt(0, QColor(0xfb, 0xfb, 0xfa));
    g.setColorAt(1, QColor(0xe9, 0xe9, 0xe6));
    p.fillRect(QRectF(QPointF(0, 0), kSmallPhoto), g);
    softShadow(p, kBody, kBodyRadius, {0.8, 2.2}, 3.2, 150);
}

void paintBody(QPainter& p) {
    const QPainterPath body = roundedPath(kBody, kBodyRadius);
    // The horizontal sheen goes down first and the vertical shade is laid over it, so both show.
    p.fillPath(body, bodySheen(kBody));
    p.fillPath(body, bodyShade(kBody));

    // Bevel: light catches the upper left edge, the lower right falls into shade.
    QLinearGradient rim(kBody.topLeft(), kBody.bottomRight());
    rim.setColorAt(0, QColor(0xa8, 0xb0, 0xba));
    rim.setColorAt(0.45, QColor(0x5a, 0x61, 0x6a));
    rim.setColorAt(1, QColor(0x0b, 0x0c, 0x0e));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 1.3));
    // The 1.3 pen is centred on the path, so insetting by half its width (0.65) keeps the rim
    // inside the body. The radius shrinks by about the same amount so the corners stay concentric.
    p.drawPath(roundedPath(kBody.adjusted(0.65, 0.65, -0.65, -0.65), kBodyRadius - 0.6));
    QLinearGradient inner(kBody.topLeft(), kBody.bottomRight());
    inner.setColorAt(0, QColor(255, 255, 255, 55));
    inner.setColorAt(0.5, QColor(255, 255, 255, 8));
    inner.setColorAt(1, QColor(0, 0, 0, 50));
    p.setPen(QPen(QBrush(inner), 1.0));
    p.drawPath(roundedPath(kBody.adjusted(2, 2, -2, -2), kBodyRadius - 2));
}

void paintPlate(QPainter& p) {
    // The glossy black panel that carries the brand, the solar cell and the display.
    const QPainterPath plate = roundedPath(kPlate, 16);
    QLinearGradient g(0, kPlate.top(), 0, kPlate.bottom());
    g.setColorAt(0, QColor(0x1d, 0x20, 0x25));
    g.setColorAt(1, QColor(0x11, 0x13, 0x16));
    p.fillPath(plate, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    p.drawPath(roundedPath(kPlate.adjusted(0.5, 0.5, -0.5, -0.5), 15.5));
    p.setPen(QPen(QColor(255, 255, 255, 30), 0.8));
    // The highlight sits just under the panel's lower edge and is inset by the 16-pixel corner
    // radius, so it stops where the corners begin to curve.
    p.drawLine(QPointF(kPlate.left() + 16, kPlate.bottom() + 0.6),
               QPointF(kPlate.right() - 16, kPlate.bottom() + 0.6));
    // A faint reflection across the upper left of the panel.
    QPainterPath sheen;
    sheen.moveTo(kPlate.left(), kPlate.top());
    sheen.lineTo(kPlate.left() + 150, kPlate.top());
    sheen.lineTo(kPlate.left() + 70, kPlate.bottom());
    sheen.lineTo(kPlate.left(), kPlate.bottom());
    sheen.closeSubpath();
    QLinearGradient s(kPlate.topLeft(), QPointF(kPlate.left() + 110, kPlate.bottom()));
    s.setColorAt(0, QColor(255, 255, 255, 22));
    s.setColorAt(1, QColor(255, 255, 255, 0));
    // The triangle is clipped to the rounded panel so the reflection does not spill past its
    // corners.
    p.fillPath(sheen.intersected(plate), s);
}

void paintBrand(QPainter& p, const Type& type, Model model) {
    // A roof line with a rafter under it, then the brand.
    const double x = 19, base = 40;
    QPainterPath roof;
    roof.moveTo(x, base - 4);
    roof.lineTo(x + 8, base - 12.5);
    roof.lineTo(x + 16, base - 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSecondColour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(roof);
    p.setPen(QPen(QColor(0xd8, 0xdb, 0xdf), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 3.5, base - 1), QPointF(x + 12.5, base - 1));
    drawText(p, type.italic, 17, {x + 21, base}, "Rafterline", QColor(0xee, 0xec, 0xe6));
    const QString number = modelNumberText(model);
    drawText(p, type.bold, 7, {x + 21.5, base + 9.5}, "MODEL " + number, QColor(0x8d, 0x94, 0x9d));
}

void paintSolarCell(QPainter& p) {
    const QPainterPath frame = roundedPath(kSolar, 1.5);
    p.fillPath(roundedPath(kSolar.adjusted(-1.2, -1.2, 1.2, 1.2), 2.2), QColor(0x05, 0x05, 0x06));
    QLinearGradient g(0, kSolar.top(), 0, kSolar.bottom());
    g.setColorAt(0, QColor(0x4a, 0x32, 0x2c));
    g.setColorAt(1, QColor(0x2b, 0x1c, 0x19));
    p.fillPath(frame, g);
    p.setPen(QPen(QColor(0x16, 0x0e, 0x0c), 0.9));
    // i runs from 1 to 3, giving three dividers that split the cell into four equal columns.
    for (int i = 1; i < 4; ++i) {
        const double cx = kSolar.left() + kSolar.width() * i / 4;
        p.drawLine(QPointF(cx, kSolar.top()), QPointF(cx, kSolar.bottom()));
    }
    p.setPen(QPen(QColor(0x6e, 0x55, 0x4c, 120), 0.4));
    // Horizontal lines every 2.5 pixels from top + 2.5 and stopping short of the last pixel. With
    // top 21 and bottom 44 that gives eight lines, from 23.5 to 41.
    for (double y = kSolar.top() + 2.5; y < kSolar.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(kSolar.left() + 0.5, y), QPointF(kSolar.right() - 0.5, y));
    QLinearGradient gloss(0, kSolar.top(), 0, kSolar.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 50));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    // Only the upper half of the cell gets the gloss.
    p.fillRect(QRectF(kSolar.left(), kSolar.top(), kSolar.width(), kSolar.height() / 2), gloss);
}

void paintDisplay(QPainter& p) {
    // Bezel: a dark recess with a lit lower lip.
    QLinearGradient bezel(0, kBezel.top(), 0, kBezel.bottom());
    bezel.setColorAt(0, QColor(0x05, 0x06, 0x07));
    bezel.setColorAt(1, QColor(0x24, 0x27, 0x2c));
    p.fillPath(roundedPath(kBezel, 6), bezel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 40), 0.8));
    p.drawLine(QPointF(kBezel.left() + 6, kBezel.bottom() - 0.4),
               QPointF(kBezel.right() - 6, kBezel.bottom() - 0.4));

    // The glass: grey-green liquid crystal, shaded at its upper and left edges.
    const QPainterPath glass = roundedPath(kGlass, 2.5);
    QLinearGradient ground(0, kGlass.top(), 0, kGlass.bottom());
    // Three stops sampled from lcdColour's blend of its top and bottom colours.
    for (double t : {0.0, 0.5, 1.0})
        ground.setColorAt(t, lcdColour(t));
    p.fillPath(glass, ground);
    QLinearGradient topShade(0, kGlass.top(), 0, kGlass.top() + 6);
    topShade.setColorAt(0, QColor(0, 0, 0, 90));
    topShade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillPath(glass, topShade);
    QLinearGradient leftShade(kGlass.left(), 0, kGlass.left() + 5, 0);
    leftShade.setColorAt(0, QColor(0, 0, 0, 55));
    leftShade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillPath(glass, leftShade);
    // A broad, weak reflection from the upper right.
    QPainterPath glare;
    glare.moveTo(kGlass.right() - 95, kGlass.top());
    glare.lineTo(kGlass.right(), kGlass.top());
    glare.lineTo(kGlass.right(), kGlass.top() + 30);
    glare.lineTo(kGlass.right() - 140, kGlass.bottom());
    glare.lineTo(kGlass.right() - 175, kGlass.bottom());
    glare.closeSubpath();
    // The glare polygon is clipped to the glass outline before it is filled.
    p.fillPath(glare.intersected(glass), QColor(255, 255, 255, 12));
    p.setPen(QPen(QColor(0, 0, 0, 120), 0.7));
    p.drawPath(roundedPath(kGlass.adjusted(0.35, 0.35, -0.35, -0.35), 2.3));
}

void paintModelName(QPainter& p, const Type& type, Model model) {
    const double x = 21, base = 178;
    drawText(p, type.italic, 14, {x, base}, modelWords(model), QColor(0xf2, 0xf0, 0xea));
    // The width is measured with the same font, size and text that were drawn, so the orange
    // stroke runs from just inside the word's start to 10 pixels past its end, 5 pixels below the
    // baseline.
    const double w = textWidth(type.italic, 14, modelWords(model));
    p.setPen(QPen(kSecondColour, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 1, base + 5), QPointF(x + w + 10, base + 5));
    drawText(p, type.bold, 6.2, {x + 1.5, base + 12}, "FEET \u00b7 INCH \u00b7 FRACTION",
             QColor(0x8d, 0x94, 0x9d));
}

void paintCap(QPainter& p, const QRectF& cap, const KeyColours& c) {
    softShadow(p, cap, kCapRadius, {0.4, 1.3}, 1.4, 170);
    const QPainterPath whole = roundedPath(cap, kCapRadius);
    // The whole cap is first filled with a darker version of the bottom colour. The face is then
    // inset 0.7 at the sides, 0.4 at the top and kSkirt at the bottom, so a 2.2-pixel dark band
    // shows below it as the skirt.
    p.fillPath(whole, c.bottom.darker(165));
    const QRectF faceRect = cap.adjusted(0.7, 0.4, -0.7, -kSkirt);
    const QPainterPath face = roundedPath(faceRect, kCapRadius - 0.5);
    QLinearGradient g(0, faceRect.top(), 0, faceRect.bottom());
    g.setColorAt(0, c.top);
    g.setColorAt(1, c.bottom);
    p.fillPath(face, g);
    // Lit top edge and a slight dish in the middle of the cap.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 95), 0.6));
    p.drawLine(QPointF(faceRect.left() + 2.2, faceRect.top() + 0.45),
               QPointF(faceRect.right() - 2.2, faceRect.top() + 0.45));
    // The dish's radius is 0.6 of the face width, so it fades out just short of the face's
    // corners.
    QRadialGradient dish(faceRect.center(), faceRect.width() * 0.6);
    dish.setColorAt(0, QColor(255, 255, 255, 18));
    dish.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(face, dish);
}

// The fine grain of a photograph of matte plastic; the same at every run.
void addGrain(QImage& image) {
    // The fixed seed makes the grain the same at every run. Each pixel draws one offset from -3 to
    // 3, adds it to all three channels and clamps to 0..255. It works on device pixels, because
    // the image is Format_RGB32 and its scan lines are read as QRgb.
    std::minstd_rand random(7315);
    std::uniform_int_distribution<int> grain(-3, 3);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = grain(random);
            auto add = [g](int c) { return std::clamp(c + g, 0, 255); };
            line[x] = qRgb(add(qRed(line[x])), add(qGreen(line[x])), add(qBlue(line[x])));
        }
    }
}

// This inset must stay equal to the face inset in paintCap, or legends would be centred on a
// different rectangle from the one drawn.
QRectF faceOf(const QRectF& cap) {
    return cap.adjusted(0.7, 0.4, -0.7, -kSkirt);
}

// The underline of a key's hot-key mark, in pixels of the Small photograph.
QRectF markUnderline(int code) {
    // Linear search of the mark table by key code. The underline is computed at the Small size's
    // mark font and shifted by -kPhotoOrigin from window pixels into photograph pixels. A code
    // with no row throws logic_error.
    for (const MarkTable& m : kMarks)
        if (m.code == code)
            return underlineFor(m.small, kSizes[0].markFontPoints).translated(-kPhotoOrigin);
    throw std::logic_error("key without a hot-key mark");
}

// A text placement: the left end of its baseline, the font size in pixels, and a horizontal
// squeeze factor.
struct Placed {
    double left;
    double baseline;
    double px;
    double stretch = 1.0;
};

// A word whose hot letter stands over its mark. The word may slide along its line to keep
// inside the cap while the letter still covers most of the underline; failing that it is
// narrowed a little, then made smaller.
Placed anchoredWord(const QFont& font, double px, const QString& text, int hot, const QRectF& face,
                    const QRectF& underline) {
    constexpr double kMargin = 1.0;
    // The baseline sits kLetterGap above the underline, whatever the size chosen below.
    const double baseline = underline.top() - kLetterGap;
    double size = px, stretch = 1.0;
    for (;;) {
        const double before = textWidth(font, size, text.left(hot)) * stretch;
        const double letter = textWidth(font, size, text.mid(hot, 1)) * stretch;
        const double width = textWidth(font, size, text) * stretch;
        // The ideal left edge centres the hot letter on the underline. It is clamped into the face
        // with a 1-pixel margin, and the right clamp comes last, so a word wider than the face is
        // pushed left. covered is how far the letter's span overlaps the underline.
        double left = underline.center().x() - before - letter / 2;
        left = std::max(left, face.left() + kMargin);
        left = std::min(left, face.right() - kMargin - width);
        const double covered = std::min(left + before + letter, underline.right()) -
                               std::max(left + before, underline.left());
        // A placement fits when the word is inside the face and the letter covers at least 60% of
        // the narrower of letter and underline.
        const bool fits = width <= face.width() - 2 * kMargin &&
                          covered >= 0.6 * std::min(letter, underline.width());
        // Otherwise the stretch drops by 0.01 until it reaches about 0.87, then the size drops by
        // 0.2. The loop gives up once the size is below 75% of px: from 8.6 it returns at 6.4 even
        // if the word still does not fit.
        if (fits || size < px * 0.75) return {left, baseline, size, stretch};
        if (stretch > 0.87)
            stretch -= 0.01;
        else
            size -= 0.2;
    }
}

// A legend centred on the cap by its inked outline.
Placed centredInk(const QFont& font, double px, const QString& text, QPointF centre) {
    // The ink box is measured on the 100-pixel font and scaled by k. Subtracting its scaled centre
    // from the cap's centre gives a left edge and baseline that put the ink's middle on the
    // centre. ink.top is negative above the baseline, so the baseline lands below the centre.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    const double k = px / 100;
    return {centre.x() - (ink.left() + ink.width() / 2) * k,
            centre.y() - (ink.top() + ink.height() / 2) * k, px};
}

void drawBackspace(QPainter& p, QPointF centreBottom, double height, const QColor& colour) {
    // An arrow pointing left, its shaft and head resting on the legend line.
    const double w = height * 1.9, h = height;
    // The arrow is 1.9 times as wide as it is tall; at a height of 6.4 it is about 12.2 wide. The
    // head takes 0.62 of the height from the tip, and the shaft fills the middle third of the
    // height.
    const double left = centreBottom.x() - w / 2, top = centreBottom.y() - h;
    QPainterPath arrow;
    arrow.moveTo(left, top + h / 2);
    arrow.lineTo(left + h * 0.62, top);
    arrow.lineTo(left + h * 0.62, top + h * 0.33);
    arrow.lineTo(left + w, top + h * 0.33);
    arrow.lineTo(left + w, top + h * 0.67);
    arrow.lineTo(left + h * 0.62, top + h * 0.67);
    arrow.lineTo(left + h * 0.62, top + h);
    arrow.closeSubpath();
    p.fillPath(arrow, colour);
}

class LegendPainter {
public:
    // Cap rectangles come from the Small layout (size 1) converted to Small-photograph pixels and
    // indexed by key code. wordLine_ records how far below its cap's top Conv's word stands, so
    // legends without marks can share that line.
    LegendPainter(QPainter& p, const Type& type, Model model) : p_(p), type_(type), model_(model) {
        const Layout small = buildLayout(model, 1);
        for (const KeyPlace& k : small.keys)
            caps_[static_cast<std::size_t>(k.code)] = small.toDesign(k.outline);
        // Word legends without a mark stand on the same line of their cap as Conv's.
        wordLine_ = markUnderline(16).top() - kLetterGap - cap(16).top();
    }

    void paint(int code) {
        // One branch applies to each legend: a drawn minus bar, a drawn backspace arrow over its
        // mark, a word anchored on its hot letter, an unmarked word on the word line, or otherwise
        // a digit or sign centred by its ink.
        const Legend legend = keyLegend(model_, code);
        const QColor ink = coloursOf(keyKind(code)).legend;
        const QRectF face = faceOf(cap(code));
        if (legend.glyph == Glyph::Minus) {
            // An 8.4 by 1.9 bar centred on the face.
            const QRectF bar(face.center().x() - 4.2, face.center().y() - 0.95, 8.4, 1.9);
            p_.fillRect(bar, ink);
        } else if (legend.glyph == Glyph::Backspace) {
            const QRectF line = markUnderline(code);
            // The arrow is 6.4 tall and centred on the mark's underline, with its bottom at the
            // baseline a letter would use.
            drawBackspace(p_, {line.center().x(), line.top() - kLetterGap}, 6.4, ink);
        } else if (legend.hot >= 0) {
            // A legend of one hot letter is set larger than a word, at 10.5 pixels.
            const double px = legend.text.size() == 1 ? 10.5 : kWordPx;
            const Placed at =
                anchoredWord(type_.bold, px, legend.text, legend.hot, face, markUnderline(code));
            drawText(p_, type_.bold, at.px, {at.left, at.baseline}, legend.text, ink, at.stretch);
            if (!legend.above.isEmpty()) {
                const double w = textWidth(type_.bold, 5.6, legend.above);
                // The small upper text is centred over the anchored word's actual drawn width,
                // including its stretch, and sits 7.6 pixels above the word's baseline.
                const double mid =
                    at.left + textWidth(type_.bold, at.px, legend.text) * at.stretch / 2;
                drawText(p_, type_.bold, 5.6, {mid - w / 2, at.baseline - 7.6}, legend.above, ink);
            }
        } else if (legend.text.size() > 1 && !legend.text.at(0).isDigit()) {
            double baseline = cap(code).top() + wordLine_;
            // Off has no mark of its own, so its word shares On/C's mark line and the two top keys
            // line up.
            if (code == rafterline::Key::Off)
                baseline = markUnderline(rafterline::Key::OnC).top() - kLetterGap;
            // Keys from Length to Height take the baseline of their own mark's underline instead
            // of Conv's line.
            if (code >= rafterline::Key::Length && code <= rafterline::Key::Height)
                baseline = markUnderline(code).top() - kLetterGap;
            const double w = textWidth(type_.bold, kWordPx, legend.text);
            drawText(p_, type_.bold, kWordPx, {face.center().x() - w / 2, baseline}, legend.text,
                     ink);
        } else {
            const Placed at = centredInk(type_.bold, kDigitPx, legend.text, face.center());
            drawText(p_, type_.bold, at.px, {at.left, at.baseline}, legend.text, ink);
        }
    }

    void paintSecond(int code) {
        const QString text = secondLegend(model_, code);
        if (text.isEmpty()) return;
        const QRectF c = cap(code);
        const double width = textWidth(type_.bold, kSecondPx, text);
        // A second legend wider than 44 pixels is squeezed to 44; a narrower one is never widened.
        // It stands 1.7 pixels above the cap's top edge.
        const double stretch = std::min(1.0, 44.0 / width);
        drawText(p_, type_.bold, kSecondPx, {c.center().x() - width * stretch / 2, c.top() - 1.7},
                 text, kSecondColour, stretch);
    }

private:
    // Indexes by code with no bounds check; codes must lie in 0..kKeyCount-1.
    QRectF cap(int code) const { return caps_[static_cast<std::size_t>(code)]; }

    QPainter& p_;
    const Type& type_;
    Model model_;
    std::array<QRectF, kKeyCount> caps_;
    double wordLine_;
};

} // namespace

// Each entry is {face top, face bottom, legend}. Memory and Off share the same colours. An
// out-of-range kind gets default colours.
KeyColours coloursOf(KeyKind kind) {
    switch (kind) {
    case KeyKind::Digit: return {{0xf0, 0xee, 0xe7}, {0xcf, 0xcc, 0xc2}, {0x1a, 0x1b, 0x1d}};
    case KeyKind::Operator: return {{0xc3, 0xc8, 0xce}, {0x9c, 0xa2, 0xaa}, {0x14, 0x16, 0x19}};
    case KeyKind::Memory: return {{0x6a, 0x71, 0x7a}, {0x4a, 0x50, 0x57}, {0xf4, 0xf4, 0xf2}};
    case KeyKind::Function: return {{0x55, 0x7a, 0xa3}, {0x36, 0x53, 0x74}, {0xf6, 0xf7, 0xf9}};
    case KeyKind::Unit: return {{0x8c, 0x7b, 0x62}, {0x66, 0x58, 0x44}, {0xfa, 0xf6, 0xee}};
    case KeyKind::Conv: return {{0xf7, 0x98, 0x3c}, {0xd2, 0x6c, 0x15}, {0x22, 0x14, 0x08}};
    case KeyKind::On: return {{0xd4, 0x4e, 0x42}, {0xa5, 0x2e, 0x26}, {0xfb, 0xf4, 0xf2}};
    case KeyKind::Off: return {{0x6a, 0x71, 0x7a}, {0x4a, 0x50, 0x57}, {0xf4, 0xf4, 0xf2}};
    }
    return {};
}

QLinearGradient bodySheen(const QRectF& body) {
    QLinearGradient across(body.left(), 0, body.right(), 0);
    across.setColorAt(0.0, QColor(0x2a, 0x2f, 0x36));
    across.setColorAt(0.18, QColor(0x3b, 0x41, 0x4a));
    across.setColorAt(0.55, QColor(0x33, 0x38, 0x40));
    across.setColorAt(1.0, QColor(0x22, 0x26, 0x2b));
    return across;
}

QLinearGradient bodyShade(const QRectF& body) {
    QLinearGradient down(0, body.top(), 0, body.bottom());
    down.setColorAt(0, QColor(255, 255, 255, 14));
    down.setColorAt(0.4, QColor(0, 0, 0, 0));
    down.setColorAt(1, QColor(0, 0, 0, 60));
    return down;
}

double textWidth(const QFont& font, double px, const QString& text) {
    // The font is set at 100 pixels, so its advance scaled by px/100 is the width at px.
    return QFontMetricsF(font).horizontalAdvance(text) * px / 100;
}

void drawText(QPainter& p, const QFont& font, double px, QPointF baselineLeft, const QString& text,
              const QColor& colour, double stretch) {
    // save and restore keep the caller's transform and pen. Only the x axis takes the stretch, so
    // a squeezed word keeps its height.
    p.save();
    p.translate(baselineLeft);
    p.scale(px / 100 * stretch, px / 100);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

QColor lcdColour(double t) {
    const QColor top{0x9c, 0xa8, 0x8e}, bottom{0xb0, 0xba, 0xa0};
    // A linear blend rounded to whole channel values; t = 0.5 gives a red of (156 + 176) / 2 =
    // 166.
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
            mix(top.blue(), bottom.blue())};
}

Type loadType(const QString& regularFile, const QString& boldFile, const QString& italicFile) {
    auto load = [](const QString& file) {
        // A failed load gives a negative id or no family, and either one throws.
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            throw std::runtime_error("cannot load font " + file.toStdString());
        return families.first();
    };
    auto make = [](const QString& family, bool bold, bool italic) {
        QFont f(family);
        // The 100-pixel size matches the px/100 scaling in textWidth and drawText. Turning hinting
        // off keeps advances proportional, so measured widths scale exactly.
        f.setPixelSize(100);
        f.setBold(bold);
        f.setItalic(italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    };
    return {make(load(regularFile), false, false), make(load(boldFile), true, false),
            make(load(italicFile), true, true)};
}

} // namespace face

namespace face {

QImage paintFace(const Layout& layout, const Type& type, double devicePixelRatio) {
    // The buffer holds photoSize times the device pixel ratio in device pixels. Setting the ratio
    // on the image keeps the painter working in logical pixels.
    QImage image(layout.photoSize * devicePixelRatio, QImage::Format_RGB32);
    // A size whose scaled width is not whole leaves an edge column the
    // backdrop does not reach: it must not keep whatever the memory held.
    image.fill(QColor(0xe9, 0xe9, 0xe6));
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    // One scale maps Small-photograph pixels to this size, so every painting step below works in
    // Small coordinates.
    p.scale(layout.scale, layout.scale);

    paintBackdrop(p);
    paintBody(p);
    paintPlate(p);
    paintBrand(p, type, layout.model);
    paintSolarCell(p);
    paintDisplay(p);
    paintModelName(p, type, layout.model);

    // Every cap is drawn before any legend, so a later cap's shadow cannot fall over an earlier
    // key's legend or the second legend above it.
    for (const KeyPlace& k : layout.keys)
        paintCap(p, layout.toDesign(k.outline), coloursOf(keyKind(k.code)));
    LegendPainter legends(p, type, layout.model);
    for (int code = 0; code < kKeyCount; ++code) {
        legends.paint(code);
        legends.paintSecond(code);
    }
    // The painter must end before addGrain writes the scan lines directly.
    p.end();
    addGrain(image);
    return image;
}

} // namespace face
