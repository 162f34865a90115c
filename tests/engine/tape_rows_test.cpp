// The entries the keys hand to the expanded tape. Every entry reads the shown
// value the same way: the sign, the number, the exponent mark "^ " beside
// small digits, the fraction field compacted ("7 //16" reads "7/16"), the
// label and the annunciators. What differs between the kinds of entry is which
// of these parts each one writes.
#include "Calc.h"

namespace rafterline::test {
namespace {

struct TapeCase {
    const char* keys;
    const char32_t* kind; // the last entry of this kind is checked
    std::string value, labelWords, op, note;
    Model model = Model::Pro;
    bool firstOfKind = false; // the first entry of the kind instead
};

std::ostream& operator<<(std::ostream& os, const TapeCase& c) {
    return os << c.keys;
}

const TapeRow* lastOfKind(const MemoryTape& tape, const char32_t* kind) {
    for (auto row = tape.rows.rbegin(); row != tape.rows.rend(); ++row)
        if (row->kind == kind) return &*row;
    return nullptr;
}

class TapeEntries : public ::testing::TestWithParam<TapeCase> {};

TEST_P(TapeEntries, ReadTheShownValue) {
    const TapeCase& c = GetParam();
    Calc calc(c.model);
    calc.press(c.keys);
    const TapeRow* row = lastOfKind(calc.tape, c.kind);
    if (c.firstOfKind)
        for (const TapeRow& r : calc.tape.rows)
            if (r.kind == c.kind) {
                row = &r;
                break;
            }
    ASSERT_NE(row, nullptr) << "no entry of kind " << toUtf8(c.kind);
    EXPECT_EQ(toUtf8(row->cells[0]), c.value);
    EXPECT_EQ(words(row->cells[1]), c.labelWords);
    EXPECT_EQ(toUtf8(row->cells[2]), c.op);
    EXPECT_EQ(toUtf8(row->cells[3]), c.note);
}

const TapeCase kEntries[] = {
    // Change sign writes the value as shown before the key: 5' 3 7/16".
    {"5 Feet 3 Inch 7 \\ 16 = Conv -", tapekind::ChangeSign, "5- 3 7/16", "FEET INCH", "+/-", ""},
    // A keyed number without a fraction ends with the number itself.
    {"4 Conv -", tapekind::ChangeSign, "4", "", "+/-", ""},
    // A conversion writes the value before and after: a metre is 39.37 inches,
    // 39 3/8 to the nearest sixteenth.
    {"1 Meter = Inch", tapekind::ConversionFrom, "1.000", "M", "=", ""},
    {"1 Meter = Inch", tapekind::ConversionTo, "39 3/8", "INCH", "", "CONV "},
    // Beside a number with a point inside, small digits are an exponent: the
    // tape marks them.
    {"1 Conv \\ 9 Meter = Inch", tapekind::ConversionFrom, "1.00000^  09", "M", "=", ""},
    // A result: 5' 3 7/16" + 2' is 7' 3 7/16".
    {"5 Feet 3 Inch 7 \\ 16 + 2 Feet =", tapekind::Result, "7- 3 7/16", "FEET INCH", "", ""},
    // A result shown in degrees-minutes-seconds says so instead of a fraction.
    {"30.5 Conv . =", tapekind::Result, "30.30.00 DMS", "DMS", "", ""},
    // The board-feet step: 2 x 6 inches x 8 feet is 8 board feet; the value
    // is the number only, and the fraction field goes to the label column.
    {"2 x 6 x 8 Conv 8", tapekind::BoardFeet, "8", "", "=", "", Model::Pro, true},
    // After the key, the host writes the board feet shown: 2 x 4 inches x 12
    // feet is 2 * 4 * 12 / 12 = 8 board feet.
    {"2 x 4 x 12 Conv 8", tapekind::BoardFeet, "8.", "BDFT", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Kinds, TapeEntries, ::testing::ValuesIn(kEntries));

// A result's label column is the display's label and its annunciator line as
// it stands, blanks and all, so that the row writer can place the words.
TEST(TapeEntries, AResultKeepsTheAnnunciatorLine) {
    Calc calc;
    calc.press("5 Feet 3 Inch 7 \\ 16 + 2 Feet =");
    const TapeRow* row = lastOfKind(calc.tape, tapekind::Result);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cells[1], calc.session().display(DisplayField::Annunciators));
}

} // namespace
} // namespace rafterline::test
