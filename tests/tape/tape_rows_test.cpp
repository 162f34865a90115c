// The packed rows of the tape: a row written whole is stored as the same row
// written cell by cell.
#include "TapeGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rafterline::test {
namespace {

struct RowCase {
    const char* what;
    std::array<Text, 4> cells;
};

TEST(TapeRows, AWholeRowIsStoredAsItsCellsWrittenOneByOne) {
    const Text longAscii(TapeRows::kMaxCellBytes + 3, U'7');
    Text longWide(TapeRows::kMaxCellBytes / 2 + 2, U'°'); // two bytes each
    const std::vector<RowCase> cases = {
        {"ascii", {U"12 5/8", U"FEET", U"+", U"RCL"}},
        {"empty cells", {U"", U"", U"", U""}},
        {"beyond ascii", {U"45.25°", U"€", U"×", U"1.5^ -3¯\U0001F600"}},
        {"too long", {U"1", longAscii, U"=", U""}},
        {"too long beyond ascii", {longWide, U"IN", U"", U"x"}},
    };
    constexpr std::array<CellAlign, 4> align{CellAlign::Right, CellAlign::Left, CellAlign::Right,
                                             CellAlign::Left};
    for (const RowCase& c : cases) {
        // A row before and after, and a centred cell the rewrite clears.
        TapeRows whole, byCell;
        for (TapeRows* rows : {&whole, &byCell}) {
            rows->append();
            rows->setLastCell(0, U"9.", CellAlign::Right, false);
            rows->append();
            rows->setLastCell(2, U"old", CellAlign::Left, true);
        }
        whole.setLastRow({c.cells[0], c.cells[1], c.cells[2], c.cells[3]}, align);
        for (int k = 0; k < 4; ++k)
            byCell.setLastCell(k, c.cells[static_cast<size_t>(k)], align[static_cast<size_t>(k)],
                               false);
        for (TapeRows* rows : {&whole, &byCell}) {
            rows->append();
            rows->setLastCell(1, U"after", CellAlign::Left, false);
        }
        EXPECT_TRUE(whole == byCell) << c.what;
        EXPECT_EQ(whole.row(1), byCell.row(1)) << c.what;
        EXPECT_EQ(whole.cell(2, 1), "after") << c.what;
    }
}

// The store keeps room behind its last row that a row is written into: what
// a longer row, a popped row or a load left there never shows in a cell.
TEST(TapeRows, EditsInAnyOrderReadBackAsTheCellsWritten) {
    TapeRows rows;
    std::vector<std::array<std::string, 4>> model; // UTF-8, as each edit wrote it
    const auto check = [&](const char* step) {
        ASSERT_EQ(rows.size(), static_cast<int>(model.size())) << step;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(rows.cell(r, c), model[static_cast<size_t>(r)][static_cast<size_t>(c)])
                    << step << " row " << r << " cell " << c;
    };
    const auto setRow = [&](std::array<TextView, 4> cells) {
        rows.setLastRow(cells,
                        {CellAlign::Right, CellAlign::Left, CellAlign::Right, CellAlign::Left});
        for (size_t c = 0; c < 4; ++c)
            model.back()[c] = toUtf8(cells[c]);
    };
    const auto setCell = [&](int c, TextView text) {
        rows.setLastCell(c, text, CellAlign::Left, false);
        model.back()[static_cast<size_t>(c)] = toUtf8(text);
    };
    const Text longValue(300, U'8');
    rows.append(), model.emplace_back();
    setRow({longValue, U"FEET INCH", U"+", U"CONV"});
    check("a long row");
    setRow({U"2.", U"", U"=", U""});
    check("the row rewritten shorter");
    setCell(1, U"SQ YD");
    check("a middle cell rewritten, the cells after it moved");
    rows.append(), model.emplace_back();
    setRow({U"", U"", U"", U""});
    check("a blank row");
    setCell(2, U"×");
    check("a cell beyond ascii");
    rows.popBack(), model.pop_back();
    rows.append(), model.emplace_back();
    check("a row popped and appended again");
    ASSERT_TRUE(rows.appendUtf8({"5- 3 7/16", "FEET INCH", "÷", ""}));
    model.push_back({"5- 3 7/16", "FEET INCH", "÷", ""});
    check("a row loaded");
    setRow({U"45.25°", U"DEG", U"", U"1"});
    check("a loaded row rewritten");
    rows.append(), model.emplace_back();
    setRow({U"1.", U"", U"", U""});
    check("a row after it");
}

} // namespace
} // namespace rafterline::test
