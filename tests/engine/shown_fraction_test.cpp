// The pieces of a tape entry read without a text made for each: the fraction
// of the shown value reads every field as the fraction text does, whether it
// is a view into the field, built in its own characters or too long for
// them, and a copy keeps it; the parts of a value or label are joined
// without the blanks at either end, however long they are.
#include "TapeCode.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace rafterline {
namespace {

struct FractionCase {
    const char32_t* field;
    const char32_t* fraction; // worked out by hand from the field
};

const FractionCase kFractions[] = {
    {U"", U""},
    {U"      ", U""},
    {U"  09  ", U"09"},          // small digits alone
    {U"3/8", U"3/8"},            // already one piece
    {U" 3 / 8", U"3/8"},         // blanks around the bar
    {U"15//16", U"15/16"},       // a double bar
    {U"7 //16", U"7/16"},        //
    {U"1 ///123", U"1/123"},     // a bar as long as the denominator
    {U"3 \n--\n8", U"3 \n/\n8"}, // the drawn bar of two minus signs
    {U"/8", U""},                // no numerator: nothing
    {U" 3 /  ", U"3"},           // no denominator: the numerator
    {U"5/-9", U"5/9"},           // a bar of both marks reads as one
    {U"\u00BA", U"\u00BA"},      // a degree sign
    {U"123456789012 / 345678901234", U"123456789012/345678901234"}, // past its own room
};

TEST(ShownFraction, ReadsEveryFieldAsTheFractionText) {
    for (const FractionCase& c : kFractions) {
        const ShownFraction read(c.field);
        EXPECT_EQ(Text(TextView(read)), Text(c.fraction)) << toUtf8(c.field);
        EXPECT_EQ(Text(TextView(read)), fractionText(c.field)) << toUtf8(c.field);
    }
}

TEST(ShownFraction, ACopyOutlivesTheOriginal) {
    for (const FractionCase& c : kFractions) {
        std::optional<ShownFraction> original(std::in_place, TextView(c.field));
        const ShownFraction copy = *original;
        // The original's room is written over by another fraction.
        original.emplace(TextView(U"98 //99"));
        EXPECT_EQ(Text(TextView(copy)), Text(c.fraction)) << toUtf8(c.field);
    }
}

// Up to five parts, as the entries join them; an empty part adds nothing.
struct JoinCase {
    std::array<TextView, 5> parts;
    const char32_t* text; // worked out by hand from the parts
};

TEST(JoinedTrimmed, DropsTheBlanksAtEitherEndOnly) {
    const Text longPart(70, U'7'); // past the room on the stack
    const JoinCase cases[] = {
        {{}, U""},
        {{U"", U" ", U""}, U""},
        {{U"-", U"5", U"^ ", U" ", U""}, U"-5^"},
        {{U"", U"12", U"", U" ", U"3/8"}, U"12 3/8"},
        {{U" ", U"FEET      INCH"}, U"FEET      INCH"},
        {{U"", U"1.5", U"^ ", U" ", U"\u00AF09"}, U"1.5^  \u00AF09"},
        {{U"  ", longPart, U" x "}, nullptr},
    };
    for (const JoinCase& c : cases) {
        const Text expected = c.text ? Text(c.text) : longPart + U" x";
        const auto& p = c.parts;
        EXPECT_EQ(joinedTrimmed({p[0], p[1], p[2], p[3], p[4]}), expected) << toUtf8(expected);
    }
}

} // namespace
} // namespace rafterline
