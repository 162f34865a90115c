/*
 * Exposes the tape grid to a table view as a flat four-column table, reading text and alignment
 * from the grid on each request. rowsShown_ counts the rows the view has been told about, so
 * refresh() announces only the difference. TapeFontMeasure turns the table font's pixel widths
 * into twips.
 */
#include "TapeTableModel.h"

#include <QApplication>

#include <cmath>

namespace rafterline::ui {

int TapeTableModel::rowCount(const QModelIndex& parent) const {
    // The view sees rowsShown_, not the grid's size, until refresh() or reset() announces the
    // change.
    return parent.isValid() ? 0 : rowsShown_;
}

int TapeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TapeTableModel::data(const QModelIndex& index, int role) const {
    const int r = index.row(), c = index.column();
    // Covers a grid that shrank before reset() was called.
    if (!index.isValid() || r >= grid_.size()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string_view text = grid_.cell(r, c);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::TextAlignmentRole: {
        const TapeRows& rows = grid_.rows();
        const Qt::Alignment across =
            rows.align(r, c) == CellAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(across | (rows.centred(r, c) ? Qt::AlignVCenter : Qt::AlignTop));
    }
    default: return {};
    }
}

bool TapeTableModel::refresh() {
    const int now = grid_.size();
    if (now < rowsShown_) {
        // Returns true here too, after a whole reset.
        reset();
        return true;
    }
    // The row that was last before the key may have got its operator.
    const int firstEdited = std::max(rowsShown_ - 1, 0);
    const bool added = now > rowsShown_;
    if (added) {
        beginInsertRows({}, rowsShown_, now - 1);
        rowsShown_ = now;
        endInsertRows();
    }
    emit dataChanged(index(firstEdited, 0), index(now - 1, 3));
    return added;
}

void TapeTableModel::reset() {
    beginResetModel();
    rowsShown_ = grid_.size();
    endResetModel();
}

TapeFontMeasure::TapeFontMeasure() : metrics_(QApplication::font("QTableView")) {}

int TapeFontMeasure::widthTwips(TextView text) const {
    // The screen the tape's measures were laid out on: 15 twips per pixel.
    const QString shown = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
    // Pixels times 15, rounded up: 10.3 px gives 155 twips.
    return static_cast<int>(std::ceil(metrics_.horizontalAdvance(shown) * 15));
}

} // namespace rafterline::ui
