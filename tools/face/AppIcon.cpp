#include "AppIcon.h"

#include "FacePainter.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace face {

namespace {

// The key grids from the smallest icons to the largest, one letter per key: D digit,
// X operator, M memory, F function, U unit, C Conv, O On/C. A grid shows the face's
// colour blocks, not its keys one by one: the digits stay a light block under the blue solver
// keys, with the operators down the right, Conv's orange at the left and On/C's red top right.
struct Grid {
    int upTo; // the largest icon size this grid is drawn at
    int columns;
    std::string_view kinds; // row by row
};
constexpr Grid kGrids[] = {
    {24, 3,
     "CFO"
     "DDX"
     "DDX"},
    {48, 4,
     "CFFO"
     "DDDX"
     "DDDX"
     "DDDX"},
    {64, 5,
     "FFFFO"
     "UUUUM"
     "CDDDX"
     "MDDDX"
     "FDDDX"},
    {256, 5,
     "FFFFO"
     "UUUUM"
     "CDDDX"
     "MDDDX"
     "FDDDX"
     "FDDDX"},
};

KeyKind kindOf(char letter) {
    switch (letter) {
    case 'X': return KeyKind::Operator;
    case 'M': return KeyKind::Memory;
    case 'F': return KeyKind::Function;
    case 'U': return KeyKind::Unit;
    case 'C': return KeyKind::Conv;
    case 'O': return KeyKind::On;
    default: return KeyKind::Digit;
    }
}

const Grid& gridFor(int size) {
    for (const Grid& g : kGrids)
        if (size <= g.upTo) return g;
    return kGrids[std::size(kGrids) - 1];
}

int px(double v) {
    return static_cast<int>(std::lround(v));
}

// The whole-pixel rectangles of the icon: small icons stay sharp only when every edge falls
// on a pixel boundary.
struct Plan {
    QRect body;
    int radius;
    QRect brand; // empty below 64 pixels: the roof mark and the solar cell need room
    QRect glass;
    int bezel;
    QRect keys;
    int gap;
};

Plan planFor(int size) {
    Plan plan;
    const int margin = std::max(1, size / 16);
    const int height = size - 2 * margin;
    // A hand-held is taller than wide; the body's width keeps the size's parity so that it
    // stands centred on whole pixels.
    int width = px(height * 0.72);
    if ((size - width) % 2) width += (height * 0.72 > width) ? 1 : -1;
    plan.body = QRect((size - width) / 2, margin, width, height);
    plan.radius = std::max(1, px(width * 0.1));

    const int border = std::max(1, px(width * 0.08));
    const QRect inner = plan.body.adjusted(border, border, -border, -border);
    int top = inner.top();
    if (size >= 64) {
        plan.brand = QRect(inner.left(), top, inner.width(), px(height * 0.1));
        top = plan.brand.bottom() + 1;
    }
    plan.bezel = size >= 32 ? std::max(1, px(width * 0.025)) : 0;
    const QRect window(inner.left(), top, inner.width(), std::max(3, px(height * 0.2)));
    plan.glass = window.adjusted(plan.bezel, plan.bezel, -plan.bezel, -plan.bezel);
    const int below = std::max(1, px(height * 0.06));
    plan.keys = QRect(QPoint(inner.left(), window.bottom() + 1 + below), inner.bottomRight());
    plan.gap = std::max(1, px(width * 0.05));
    return plan;
}

void paintBody(QPainter& p, const Plan& plan, int size) {
    const QRectF body(plan.body);
    if (size >= 48) {
        // A faint shadow under the body, kept inside the margin.
        const double spread = size / 64.0;
        for (int i = 3; i >= 1; --i) {
            const double grow = spread * i / 3;
            QPainterPath shadow;
            shadow.addRoundedRect(body.translated(0, spread).adjusted(-grow, -grow / 2, grow, grow),
                                  plan.radius + grow, plan.radius + grow);
            p.fillPath(shadow, QColor(0, 0, 0, 28));
        }
    }
    QPainterPath path;
    path.addRoundedRect(body, plan.radius, plan.radius);
    p.fillPath(path, bodySheen(body));
    p.fillPath(path, bodyShade(body));

    // The rim: light along the upper left, shade along the lower right. It also keeps the dark
    // body apart from a dark panel behind the icon.
    const double rim = std::max(1.0, size / 48.0);
    QLinearGradient light(body.topLeft(), body.bottomRight());
    light.setColorAt(0, QColor(0xa8, 0xb0, 0xba));
    light.setColorAt(0.45, QColor(0x6a, 0x71, 0x7a));
    light.setColorAt(1, QColor(0x1b, 0x1d, 0x20));
    QPainterPath edge;
    const double h = rim / 2;
    edge.addRoundedRect(body.adjusted(h, h, -h, -h), plan.radius - h, plan.radius - h);
    p.strokePath(edge, QPen(QBrush(light), rim));
}

// The brand's roof mark at the left of the panel and the solar cell at its right.
void paintBrand(QPainter& p, const QRect& strip) {
    if (strip.isEmpty()) return;
    const QRectF s(strip);
    const double h = s.height();
    QPainterPath roof;
    roof.moveTo(s.left() + h * 0.25, s.top() + h * 0.75);
    roof.lineTo(s.left() + h * 1.0, s.top() + h * 0.15);
    roof.lineTo(s.left() + h * 1.75, s.top() + h * 0.75);
    p.strokePath(roof, QPen(kSecondColour, h * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setPen(QPen(QColor(0xd8, 0xdb, 0xdf), h * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s.left() + h * 0.6, s.top() + h * 0.92),
               QPointF(s.left() + h * 1.4, s.top() + h * 0.92));
    p.setPen(Qt::NoPen);

    const QRectF cell(s.right() + 1 - s.width() * 0.36, s.top() + h * 0.2, s.width() * 0.34,
                      h * 0.6);
    QLinearGradient g(0, cell.top(), 0, cell.bottom());
    g.setColorAt(0, QColor(0x4a, 0x32, 0x2c));
    g.setColorAt(1, QColor(0x2b, 0x1c, 0x19));
    p.fillRect(cell, g);
    for (int i = 1; i < 4; ++i) {
        const double x = cell.left() + cell.width() * i / 4;
        p.fillRect(QRectF(x - h * 0.03, cell.top(), h * 0.06, cell.height()),
                   QColor(0x16, 0x0e, 0x0c));
    }
}

// One digit of the display, from its seven segments (bit 0 the top, clockwise, bit 6 the
// middle), each a bar with pointed ends like the calculator's own.
void paintDigit(QPainter& p, QPointF topLeft, double height, int segments) {
    const double w = height * 0.55, t = height * 0.13, half = height / 2;
    auto bar = [&](QPointF from, QPointF to) {
        const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF across(-along.y(), along.x());
        const double g = t * 0.35; // the gap at each joint
        const QPointF a = from + along * g, b = to - along * g;
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(a + (along + across) * t / 2);
        path.lineTo(b + (-along + across) * t / 2);
        path.lineTo(b);
        path.lineTo(b - (along + across) * t / 2);
        path.lineTo(a + (along - across) * t / 2);
        path.closeSubpath();
        p.fillPath(path, kSegmentColour);
    };
    const QPointF tl = topLeft, tr = tl + QPointF(w, 0), ml = tl + QPointF(0, half),
                  mr = tr + QPointF(0, half), bl = tl + QPointF(0, height),
                  br = tr + QPointF(0, height);
    const std::pair<QPointF, QPointF> ends[] = {{tl, tr}, {tr, mr}, {mr, br}, {bl, br},
                                                {ml, bl}, {tl, ml}, {ml, mr}};
    for (int i = 0; i < 7; ++i)
        if (segments & (1 << i)) bar(ends[i].first, ends[i].second);
}

void paintDisplay(QPainter& p, const Plan& plan, int size) {
    if (plan.bezel > 0) {
        const QRect window = plan.glass.adjusted(-plan.bezel, -plan.bezel, plan.bezel, plan.bezel);
        p.fillRect(window, QColor(0x05, 0x06, 0x07));
    }
    const QRectF glass(plan.glass);
    QLinearGradient ground(0, glass.top(), 0, glass.bottom());
    for (double t : {0.0, 0.5, 1.0})
        ground.setColorAt(t, lcdColour(t));
    p.fillRect(glass, ground);

    if (size < 128) {
        // Digits do not read this small: a line of ink where the number stands.
        const int ink = std::max(1, px(glass.height() * 0.34));
        const int inset = std::max(1, px(glass.height() * 0.25));
        const int width = px(glass.width() * 0.6);
        p.fillRect(QRect(plan.glass.right() + 1 - inset - width,
                         plan.glass.top() + (plan.glass.height() - ink) / 2, width, ink),
                   kSegmentColour);
        return;
    }
    // "12.5" right-aligned, as the calculator shows a number.
    const double h = glass.height() * 0.6, w = h * 0.55, step = h * 0.85;
    const double top = glass.top() + (glass.height() - h) / 2;
    const int digits[] = {0b0000110, 0b1011011, 0b1101101}; // 1, 2, 5
    double x = glass.right() - glass.height() * 0.3 - 2 * step - w;
    for (int i = 0; i < 3; ++i, x += step) {
        paintDigit(p, {x, top}, h, digits[i]);
        if (i == 1) {
            const double dot = h * 0.14;
            p.fillRect(QRectF(x + w + (step - w - dot) / 2, top + h - dot, dot, dot),
                       kSegmentColour);
        }
    }
}

void paintKeys(QPainter& p, const Plan& plan, int size) {
    const Grid& grid = gridFor(size);
    const int columns = grid.columns, rows = static_cast<int>(grid.kinds.size()) / columns;
    const int gap = plan.gap;
    const int w = (plan.keys.width() - (columns - 1) * gap) / columns;
    const int h = (plan.keys.height() - (rows - 1) * gap) / rows;
    const int left = plan.keys.left() + (plan.keys.width() - columns * w - (columns - 1) * gap) / 2;
    const int top = plan.keys.top();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const KeyColours colours =
                coloursOf(kindOf(grid.kinds[static_cast<std::size_t>(r * columns + c)]));
            const QRect cap(left + c * (w + gap), top + r * (h + gap), w, h);
            if (size < 32) {
                // Flat blocks of colour: a shaded cap only blurs at a few pixels.
                p.fillRect(cap, colours.top);
                continue;
            }
            const double radius = std::min(w, h) * 0.22;
            const int skirt = std::max(1, px(h * 0.18));
            QPainterPath whole, face;
            whole.addRoundedRect(QRectF(cap), radius, radius);
            p.fillPath(whole, colours.bottom.darker(165));
            const QRectF faceRect = QRectF(cap).adjusted(0, 0, 0, -skirt);
            face.addRoundedRect(faceRect, radius, radius);
            QLinearGradient g(0, faceRect.top(), 0, faceRect.bottom());
            g.setColorAt(0, colours.top);
            g.setColorAt(1, colours.bottom);
            p.fillPath(face, g);
        }
}

} // namespace

QString iconFile(int size) {
    return QString("icons/hicolor/%1x%1/apps/rafterline.png").arg(size);
}

QImage paintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const Plan plan = planFor(size);
    paintBody(p, plan, size);
    paintBrand(p, plan.brand);
    paintDisplay(p, plan, size);
    paintKeys(p, plan, size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace face
