#include "DisplayFields.h"

#include "Codes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace rafterline::ui {

void FractionField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(font());
    // The font's own line spacing, unless three rows of it would not fit.
    const double pitch = std::min(metrics.lineSpacing(), (area.height() - metrics.ascent()) / 2);
    const QStringList rows = text().split('\n');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QPointF at(area.left(), area.top() + metrics.ascent() + double(i) * pitch);
        // The other font's "/" reaches below the baseline, into the
        // denominator's digits: a row's ink is kept between its baseline and
        // the height of the digits.
        const QRectF ink = metrics.tightBoundingRect(rows[i]);
        if (ink.bottom() > 0)
            at.ry() -= ink.bottom();
        else if (ink.top() < -metrics.ascent())
            at.ry() += -metrics.ascent() - ink.top();
        p.drawText(at, rows[i]);
    }
}

void AnnunciatorField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QString line = text();
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(font());
    const qsizetype columns = std::max<qsizetype>(df::AnnunciatorColumns, line.size());
    const double column = area.width() / double(columns);
    // The line's end is the INCH place; the memory place at its start is left
    // out while the memory picture stands in, so columns count from the end.
    const qsizetype first = columns - line.size();
    const double baseline = area.top() + metrics.ascent();
    for (qsizetype start = 0; start < line.size();) {
        if (line[start] == ' ') {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < line.size() && line[end] != ' ')
            ++end;
        const QString word = line.mid(start, end - start);
        // A word wider than its columns is narrowed to them, so it never
        // runs into the next word's place ("SQ" before "FEET").
        const double room = double(word.size()) * column - 1;
        const double wide =
            std::max(metrics.horizontalAdvance(word), metrics.tightBoundingRect(word).right());
        p.save();
        p.translate(area.left() + double(first + start) * column, baseline);
        if (wide > room) p.scale(room / wide, 1);
        p.drawText(QPointF(0, 0), word);
        p.restore();
        start = end;
    }
}

} // namespace rafterline::ui
