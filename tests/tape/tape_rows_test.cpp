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

} // namespace
} // namespace rafterline::test
