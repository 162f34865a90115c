// Draws the photograph of the hand-held: body, display window, keys and their legends.
#pragma once

#include "FaceLayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace face {

// Text helpers shared by the face and the indicator pictures. Fonts are used at 100 pixels and
// scaled by the painter, so sizes below one pixel step stay exact at every picture size.
struct Type {
    QFont regular;
    QFont bold;
    QFont italic; // bold italic, for the brand
};
Type loadType(const QString& regularFile, const QString& boldFile, const QString& italicFile);

double textWidth(const QFont& font, double px, const QString& text);
void drawText(QPainter& p, const QFont& font, double px, QPointF baselineLeft, const QString& text,
              const QColor& colour, double stretch = 1.0);

// A key cap's colours by its kind: the top and bottom of its face, and its legend.
struct KeyColours {
    QColor top;
    QColor bottom;
    QColor legend;
};
KeyColours coloursOf(KeyKind kind);

// Moulded graphite plastic: a soft sheen across the width of `body`.
QLinearGradient bodySheen(const QRectF& body);
// Laid over the sheen: the body darkens towards the bottom.
QLinearGradient bodyShade(const QRectF& body);

inline const QColor kSecondColour{0xf5, 0x9a, 0x40}; // Conv's orange, bright enough for the body

// The LCD's ground colour at a height of the glass (0 top, 1 bottom).
QColor lcdColour(double t);
inline const QColor kSegmentColour{0x1c, 0x22, 0x1a};

// The picture of `layout` at `devicePixelRatio` times its pixel size.
QImage paintFace(const Layout& layout, const Type& type, double devicePixelRatio);

} // namespace face
