// The small pictures the keypad window lays over the display: the memory indicator, the minus
// of a negative exponent and the warning caret.
#pragma once

#include "FacePainter.h"

#include <QImage>
#include <QSize>

namespace face {

// Each picture is drawn at `size` pixels times `devicePixelRatio`: dark liquid-crystal ink on
// a transparent ground, its soft edges mixed with the display's ground colour.
QImage paintMemoryIndicator(const Type& type, QSize size, double devicePixelRatio);
QImage paintExpMinus(QSize size, double devicePixelRatio);
QImage paintWarning(QSize size, double devicePixelRatio);

} // namespace face
