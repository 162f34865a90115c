#include "TapeGrid.h"

#include <algorithm>
#include <cmath>

namespace rafterline {

size_t TapeRows::cellStart(const Index& row, int c) const {
    size_t start = row.start;
    for (int k = 0; k < c; ++k)
        start += row.length[static_cast<size_t>(k)];
    return start;
}

std::string_view TapeRows::cell(int r, int c) const {
    const Index& row = index_.at(static_cast<size_t>(r));
    return std::string_view(text_).substr(cellStart(row, c), row.length.at(static_cast<size_t>(c)));
}

CellAlign TapeRows::align(int r, int c) const {
    return (index_.at(static_cast<size_t>(r)).rightAligned >> c) & 1 ? CellAlign::Right
                                                                     : CellAlign::Left;
}

bool TapeRows::centred(int r, int c) const {
    return (index_.at(static_cast<size_t>(r)).centred >> c) & 1;
}

GridRow TapeRows::row(int r) const {
    GridRow out;
    for (int c = 0; c < 4; ++c) {
        const auto k = static_cast<size_t>(c);
        out.cells[k] = fromUtf8(cell(r, c));
        out.align[k] = align(r, c);
        out.centred[k] = centred(r, c);
    }
    return out;
}

void TapeRows::append(const GridRow& row) {
    append();
    for (int c = 0; c < 4; ++c) {
        const auto k = static_cast<size_t>(c);
        setLastCell(c, row.cells[k], row.align[k], row.centred[k]);
    }
}

bool TapeRows::appendUtf8(const std::array<std::string_view, 4>& cells) {
    if (std::ranges::any_of(cells, [](std::string_view c) { return c.size() > kMaxCellBytes; }))
        return false;
    Index row{.start = end_};
    text_.resize(end_);
    for (size_t c = 0; c < 4; ++c) {
        text_.append(cells[c]);
        row.length[c] = static_cast<std::uint16_t>(cells[c].size());
    }
    end_ = text_.size();
    index_.push_back(row);
    return true;
}

namespace {

// One character as UTF-8 at to, as appendUtf8 writes it; the end returned.
char* putUtf8(char* to, char32_t c) {
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

} // namespace

// The last row's texts are the store's tail: the cell is cut out and the
// cells after it moved up behind the new text.
void TapeRows::setLastCell(int c, TextView text, CellAlign align, bool centred) {
    if (index_.empty() || c < 0 || c > 3) return;
    Index& row = index_.back();
    const auto k = static_cast<size_t>(c);
    const size_t start = cellStart(row, c);
    const size_t tailStart = start + row.length[k];
    // The cells after this one, kept aside while it is rewritten; the cell is
    // mostly the row's last (the common case: nothing to move).
    std::string after;
    if (tailStart < end_) after.assign(text_, tailStart, end_ - tailStart);
    makeRoom(start + 4 * text.size());
    char* const from = text_.data() + start;
    char* to = from;
    for (char32_t ch : text)
        to = putUtf8(to, ch);
    size_t length = static_cast<size_t>(to - from);
    if (length > kMaxCellBytes) {
        // Never written by the calculator; a longer text keeps its start.
        size_t cut = kMaxCellBytes;
        while (cut > 0 && (static_cast<unsigned char>(from[cut]) & 0xC0) == 0x80)
            --cut;
        length = cut;
    }
    end_ = start + length;
    if (!after.empty()) {
        makeRoom(end_ + after.size());
        std::copy(after.begin(), after.end(), text_.begin() + static_cast<std::ptrdiff_t>(end_));
        end_ += after.size();
    }
    row.length[k] = static_cast<std::uint16_t>(length);
    const auto bit = static_cast<std::uint8_t>(1u << c);
    row.rightAligned = align == CellAlign::Right ? row.rightAligned | bit : row.rightAligned & ~bit;
    row.centred = centred ? row.centred | bit : row.centred & ~bit;
}

void TapeRows::setLastRow(const std::array<TextView, 4>& cells,
                          const std::array<CellAlign, 4>& align) {
    if (index_.empty()) return;
    Index& row = index_.back();
    // A cell of up to a quarter of the longest holds in any encoding.
    size_t total = 0;
    bool fits = true;
    for (TextView cell : cells) {
        total += cell.size();
        fits = fits && cell.size() <= kMaxCellBytes / 4;
    }
    if (!fits) {
        // Cut as setLastCell cuts a cell too long.
        for (size_t c = 0; c < 4; ++c)
            setLastCell(static_cast<int>(c), cells[c], align[c], false);
        return;
    }
    if (total == 0) {
        // A blank row (a clear's): nothing to write.
        row.length = {};
        end_ = row.start;
    } else {
        writeLastRow(row, cells, total);
    }
    std::uint8_t right = 0;
    for (size_t c = 0; c < 4; ++c)
        if (align[c] == CellAlign::Right) right |= static_cast<std::uint8_t>(1u << c);
    row.rightAligned = right;
    row.centred = 0;
}

void TapeRows::writeLastRow(Index& row, const std::array<TextView, 4>& cells, size_t total) {
    // Written as ASCII, one byte a character, and checked to be so after:
    // a row with a character beyond it (a "×", a "°") is written again.
    makeRoom(row.start + total);
    char* to = text_.data() + row.start;
    char32_t all = 0;
    for (size_t c = 0; c < 4; ++c) {
        for (char32_t ch : cells[c]) {
            all |= ch;
            *to++ = static_cast<char>(ch);
        }
        row.length[c] = static_cast<std::uint16_t>(cells[c].size());
    }
    if (all >= 0x80) {
        makeRoom(row.start + 4 * total);
        to = text_.data() + row.start;
        for (size_t c = 0; c < 4; ++c) {
            char* const start = to;
            for (char32_t ch : cells[c])
                to = putUtf8(to, ch);
            row.length[c] = static_cast<std::uint16_t>(to - start);
        }
    }
    end_ = static_cast<size_t>(to - text_.data());
}

// The room is filled some tens of rows' worth at a time, within the store's
// capacity: a row is then written with no fill and no call. (Not the whole
// capacity: a cleared tape keeps a loaded tape's, maybe megabytes.)
void TapeRows::growRoom(size_t size) {
    constexpr size_t kRoomBytes = 1024;
    text_.resize(std::max(size, std::min(size + kRoomBytes, text_.capacity())));
}

void TapeRows::popBack() {
    if (index_.empty()) return;
    end_ = index_.back().start;
    text_.resize(end_);
    index_.pop_back();
}

void TapeRows::clear() {
    text_.clear();
    end_ = 0;
    index_.clear();
}

void TapeRows::shrinkToFit() {
    text_.resize(end_);
    text_.shrink_to_fit();
    index_.shrink_to_fit();
}

bool TapeRows::operator==(const TapeRows& other) const {
    if (size() != other.size()) return false;
    for (int r = 0; r < size(); ++r)
        for (int c = 0; c < 4; ++c)
            if (cell(r, c) != other.cell(r, c) || align(r, c) != other.align(r, c) ||
                centred(r, c) != other.centred(r, c))
                return false;
    return true;
}

void TapeGrid::clear() {
    rows_.clear();
    rows_.append();
    rowCount_ = 0;
    widths_ = kStartWidths;
    gridWidth_ = kStartGridWidth;
}

bool TapeGrid::currentRowBlank() const {
    for (int c = 0; c < 4; ++c)
        if (currentCell(c).find_first_not_of(' ') != std::string_view::npos) return false;
    return true;
}

void TapeGrid::replaceRows(TapeRows rows, int rowCount) {
    if (rows.empty()) rows.append();
    rows_ = std::move(rows);
    rowCount_ = rowCount;
}

void TapeGrid::replaceRows(const std::vector<GridRow>& rows, int rowCount) {
    TapeRows packed;
    for (const GridRow& row : rows)
        packed.append(row);
    replaceRows(std::move(packed), rowCount);
}

void TapeGrid::scaleColumns(double factor) {
    if (!(factor > 0) || !std::isfinite(factor)) return;
    for (int& w : widths_)
        if (w > 0) w = static_cast<int>(std::lround(w * factor));
    gridWidth_ = static_cast<int>(std::lround(gridWidth_ * factor));
}

bool TapeGrid::hasCompany() const {
    return trimmedView(company_) != kCompanyPlaceholder;
}

} // namespace rafterline
