// The two display fields whose text is not one plain line: the stacked
// fraction and the annunciator line. They keep QLabel's text, font and
// accessible name, and draw the text as the glass shows it.
#pragma once

#include <QLabel>

namespace rafterline::ui {

// Numerator, bar and denominator on three rows. The rows are placed by the
// field's own font: a character that font lacks (the seven-segment font has
// no "/") is drawn from another font, and a label laying the rows out would
// take that font's taller line and push the denominator past the field's
// bottom edge.
class FractionField : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The annunciator words, each at its own place on the glass. The line is
// fixed-width text: a word's column is its place, so it stays put whichever
// other words are lit, where a proportional font drawn centred would move it.
class AnnunciatorField : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace rafterline::ui
