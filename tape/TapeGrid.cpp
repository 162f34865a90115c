#include "TapeGrid.h"

namespace rafterline {

void TapeGrid::clear() {
    rows_.assign(1, GridRow{});
    current_ = 0;
    rowCount_ = 0;
    widths_ = kStartWidths;
    gridWidth_ = kStartGridWidth;
}

void TapeGrid::appendRow() {
    rows_.emplace_back();
    current_ = size() - 1;
}

void TapeGrid::replaceRows(std::vector<GridRow> rows, int rowCount) {
    if (rows.empty()) rows.emplace_back();
    rows_ = std::move(rows);
    current_ = size() - 1;
    rowCount_ = rowCount;
}

void TapeGrid::widenColumn(int c, int width) {
    int& w = widths_.at(static_cast<size_t>(c));
    if (width <= w) return;
    gridWidth_ += width - w;
    w = width;
}

bool TapeGrid::hasCompany() const {
    return trimmed(company_) != kCompanyPlaceholder;
}

} // namespace rafterline
