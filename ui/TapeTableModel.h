// The expanded tape as a table for a QTableView: it reads the session's grid
// where it lies, one cell at a time as the view paints it, and keeps no copy
// of the rows, so a tape of 100,000 rows costs the view nothing but its rows'
// count.
#pragma once

#include "TapeGrid.h"

#include <QAbstractTableModel>
#include <QFontMetricsF>

namespace rafterline::ui {

class TapeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TapeTableModel(const TapeGrid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid), rowsShown_(grid.size()) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // After the calculator has run a key: the rows it appended are inserted,
    // and the rows it may have edited (the last row before it and the new
    // last row) are drawn again. A grid that has fewer rows than shown was
    // cleared or replaced and is read again whole. True when rows came.
    bool refresh();
    // The grid was cleared or replaced (Clear Tape, Load).
    void reset();

private:
    const TapeGrid& grid_;
    int rowsShown_;
};

// The width of a cell's text as the tape's table draws it, for the row
// writer's columns: a column is widened to what its texts need in the font
// the user sees, not to a count of characters.
class TapeFontMeasure : public TextMeasure {
public:
    TapeFontMeasure();
    int widthTwips(TextView text) const override;

private:
    QFontMetricsF metrics_;
};

} // namespace rafterline::ui
