// The expanded tape's rows: a grid of four columns with a company line above
// it. The tape window draws it; the row writer and the tape file fill it.
#pragma once

#include "Ports.h"
#include "Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rafterline {

inline constexpr TextView kCompanyPlaceholder = U"Company name or project name (optional)";

// One row as it is written or read whole: four cells and how each is drawn.
struct GridRow {
    std::array<Text, 4> cells;
    std::array<CellAlign, 4> align{CellAlign::Right, CellAlign::Left, CellAlign::Right,
                                   CellAlign::Left};
    // Written by the operator step, the first-row rule, "=" or a load: drawn
    // in the middle of the row's height rather than at its top.
    std::array<bool, 4> centred{};

    bool operator==(const GridRow&) const = default;
};

// The rows of a tape, packed: every cell's text in one UTF-8 store, a row its
// place there, four lengths and its alignments. A row costs its characters
// and 24 bytes, so a tape of a million rows fits in a few tens of megabytes,
// and appending a row allocates only when the store grows. Only the last row
// is edited.
class TapeRows {
public:
    // The longest text a cell holds, in UTF-8 bytes.
    static constexpr size_t kMaxCellBytes = 0xFFFF;

    int size() const { return static_cast<int>(index_.size()); }
    bool empty() const { return index_.empty(); }
    std::string_view cell(int r, int c) const;
    CellAlign align(int r, int c) const;
    bool centred(int r, int c) const;
    // The row with its texts, for those who read a row whole.
    GridRow row(int r) const;

    // An empty row after the last.
    void append() { index_.push_back({.start = end_}); }
    void append(const GridRow& row);
    // A row of UTF-8 cells as a file holds them; false, and nothing
    // appended, when a cell is longer than a cell holds.
    bool appendUtf8(const std::array<std::string_view, 4>& cells);
    // Rewrites one cell of the last row.
    void setLastCell(int c, TextView text, CellAlign align, bool centred);
    // Rewrites the whole last row, none of its cells centred: what four
    // setLastCell calls would leave, with one grow of the store.
    void setLastRow(const std::array<TextView, 4>& cells, const std::array<CellAlign, 4>& align);
    void popBack();
    void clear();
    void reserve(size_t rows, size_t textBytes) {
        index_.reserve(rows);
        text_.reserve(textBytes);
    }
    // The memory the rows hold, in bytes.
    size_t bytesHeld() const { return text_.capacity() + index_.capacity() * sizeof(Index); }
    // Gives back what the store holds beyond its texts (after a load).
    void shrinkToFit();

    bool operator==(const TapeRows& other) const;

private:
    struct Index {
        std::uint64_t start = 0;
        std::array<std::uint16_t, 4> length{};
        std::uint8_t rightAligned = 0b0101; // one bit per cell
        std::uint8_t centred = 0;
    };
    size_t cellStart(const Index& row, int c) const;

    // Makes the store hold at least size bytes, the texts' end unmoved.
    void makeRoom(size_t size) {
        if (text_.size() < size) growRoom(size);
    }
    void growRoom(size_t size);
    // The last row's cells, total characters in all, written to the store.
    void writeLastRow(Index& row, const std::array<TextView, 4>& cells, size_t total);

    // The texts end at end_; what text_ holds beyond it is room for the next
    // row, written over without being filled first.
    std::string text_;
    size_t end_ = 0;
    std::vector<Index> index_;
};

class TapeGrid {
public:
    static constexpr std::array<int, 4> kStartWidths{1150, 1150, 950, 950}; // twips
    static constexpr int kStartGridWidth = 4055;

    TapeGrid() { clear(); }

    // Back to the starting state: one empty row, no rows written. The
    // company line is the window's and stays.
    void clear();

    int size() const { return rows_.size(); }
    const TapeRows& rows() const { return rows_; }
    GridRow row(int r) const { return rows_.row(r); }
    std::string_view cell(int r, int c) const { return rows_.cell(r, c); }
    // The last row written; the operator and touch-up steps edit it.
    int currentRow() const { return size() - 1; }
    std::string_view currentCell(int c) const { return rows_.cell(currentRow(), c); }
    bool currentRowBlank() const;
    void setCurrentCell(int c, TextView text, CellAlign align, bool centred = false) {
        rows_.setLastCell(c, text, align, centred);
    }
    void setCurrentRow(const std::array<TextView, 4>& cells,
                       const std::array<CellAlign, 4>& align) {
        rows_.setLastRow(cells, align);
    }
    // Appends an empty row and makes it the current one.
    void appendRow() { rows_.append(); }
    // Rows appended since the tape was cleared (row 0 is not counted).
    int rowCount() const { return rowCount_; }
    void setRowCount(int n) { rowCount_ = n; }
    // Replaces every row at once (a load), the last becoming the current one.
    void replaceRows(TapeRows rows, int rowCount);
    void replaceRows(const std::vector<GridRow>& rows, int rowCount);

    int columnWidth(int c) const { return widths_.at(static_cast<size_t>(c)); }
    int gridWidth() const { return gridWidth_; }
    // Widens column c to width when it is narrower, the grid with it.
    // Asked for every cell written: inline.
    void widenColumn(int c, int width) {
        int& w = widths_.at(static_cast<size_t>(c));
        if (width <= w) return;
        gridWidth_ += width - w;
        w = width;
    }
    // The window was made wider or narrower by the factor given: every column
    // keeps its share of it.
    void scaleColumns(double factor);

    const Text& company() const { return company_; }
    void setCompany(Text text) { company_ = std::move(text); }
    // The company line is saved and printed unless it is the placeholder.
    bool hasCompany() const;

private:
    TapeRows rows_;
    int rowCount_ = 0;
    std::array<int, 4> widths_ = kStartWidths;
    int gridWidth_ = kStartGridWidth;
    Text company_{kCompanyPlaceholder};
};

// Width of a text in the tape's font, in twips. The windows measure with the
// real font; tests and the driver count characters.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int widthTwips(TextView text) const = 0;
};

class FixedWidthMeasure : public TextMeasure {
public:
    explicit FixedWidthMeasure(int twipsPerCharacter = 120) : perCharacter_(twipsPerCharacter) {}
    int widthTwips(TextView text) const override {
        return static_cast<int>(text.size()) * perCharacter_;
    }

private:
    int perCharacter_;
};

} // namespace rafterline
