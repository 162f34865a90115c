// The expanded tape's rows: a grid of four columns with a company line above
// it. The tape window draws it; the row writer and the tape file fill it.
#pragma once

#include "Ports.h"
#include "Text.h"

#include <array>
#include <vector>

namespace rafterline {

inline constexpr TextView kCompanyPlaceholder = U"Company name or project name (optional)";

struct GridRow {
    std::array<Text, 4> cells;
    std::array<CellAlign, 4> align{CellAlign::Right, CellAlign::Left, CellAlign::Right,
                                   CellAlign::Left};
    // Written by the operator step, the first-row rule, "=" or a load: drawn
    // in the middle of the row's height rather than at its top.
    std::array<bool, 4> centred{};

    bool operator==(const GridRow&) const = default;
};

class TapeGrid {
public:
    static constexpr std::array<int, 4> kStartWidths{1150, 1150, 950, 950}; // twips
    static constexpr int kStartGridWidth = 4055;

    TapeGrid() { clear(); }

    // Back to the starting state: one empty row, no rows written. The
    // company line is the window's and stays.
    void clear();

    int size() const { return static_cast<int>(rows_.size()); }
    const GridRow& row(int r) const { return rows_.at(static_cast<size_t>(r)); }
    GridRow& row(int r) { return rows_.at(static_cast<size_t>(r)); }
    const std::vector<GridRow>& rows() const { return rows_; }
    // The last row written; the operator and touch-up steps edit it.
    int currentRow() const { return current_; }
    GridRow& current() { return rows_[static_cast<size_t>(current_)]; }
    const GridRow& current() const { return rows_[static_cast<size_t>(current_)]; }
    // Appends an empty row and makes it the current one.
    void appendRow();
    // Rows appended since the tape was cleared (row 0 is not counted).
    int rowCount() const { return rowCount_; }
    void setRowCount(int n) { rowCount_ = n; }
    // Replaces every row at once (a load), the last becoming the current one.
    void replaceRows(std::vector<GridRow> rows, int rowCount);

    int columnWidth(int c) const { return widths_.at(static_cast<size_t>(c)); }
    int gridWidth() const { return gridWidth_; }
    // Widens column c to width when it is narrower, the grid with it.
    void widenColumn(int c, int width);

    const Text& company() const { return company_; }
    void setCompany(Text text) { company_ = std::move(text); }
    // The company line is saved and printed unless it is the placeholder.
    bool hasCompany() const;

private:
    std::vector<GridRow> rows_;
    int current_ = 0;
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
