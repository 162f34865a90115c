/*
 * Tests how typed words become key presses. appendPresses turns one token into the KeyPress codes
 * of a chosen model and appends them. appendAllPresses does this for a token list: either every
 * token is pressed, or nothing is added and the first refused token is reported with its 1-based
 * position and whether the model lacks that key. splitTokens breaks input text at blanks and drops
 * `#` comments. keypadKey and namedKeys give the key table that the case-insensitivity check
 * walks.
 */
#include "KeyTokens.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rafterline::cli {
namespace {

// Reduces a token's presses to their codes. An unknown token adds a non-fatal failure naming it
// and yields an empty vector. The model is Pro unless one is given.
std::vector<int> codesOf(std::string_view token, Model model = Model::Pro) {
    std::vector<KeyPress> presses;
    EXPECT_TRUE(appendPresses(token, model, presses)) << token;
    std::vector<int> codes;
    for (const KeyPress& p : presses)
        codes.push_back(p.code);
    return codes;
}

// The model defaults to Pro, so only the rows that need the trig keypad name ProTrig.
struct TokenCase {
    std::string_view token;
    std::vector<int> codes;
    Model model = Model::Pro;
};

class TokenTable : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenTable, PressesItsKeys) {
    EXPECT_EQ(codesOf(GetParam().token, GetParam().model), GetParam().codes);
}

// Digits and "." press one key per character, so "12.5" gives 1, 2, 15, 5 and "000" gives three
// zeros. "x", "X" and "*" all press 13. key:N presses N unchecked, including -1 and 99, with any
// case of "key" and an optional "+" sign.
INSTANTIATE_TEST_SUITE_P(
    Keys, TokenTable,
    testing::Values(TokenCase{"0", {0}}, TokenCase{"7", {7}}, TokenCase{"9", {9}},
                    TokenCase{"108", {1, 0, 8}}, TokenCase{"12.5", {1, 2, 15, 5}},
                    TokenCase{".5", {15, 5}}, TokenCase{"000", {0, 0, 0}}, TokenCase{"+", {11}},
                    TokenCase{"-", {10}}, TokenCase{"/", {12}}, TokenCase{"=", {14}},
                    TokenCase{".", {15}}, TokenCase{"%", {34}}, TokenCase{"*", {13}},
                    TokenCase{"x", {13}}, TokenCase{"X", {13}}, TokenCase{"\\", {38}},
                    TokenCase{"Frac", {38}}, TokenCase{"<==", {39}}, TokenCase{"BS", {39}},
                    TokenCase{"Conv", {16}}, TokenCase{"Store", {17}}, TokenCase{"Rcl", {18}},
                    TokenCase{"M+", {19}}, TokenCase{"Pitch", {20}}, TokenCase{"Rise", {21}},
                    TokenCase{"Run", {22}}, TokenCase{"Diag", {23}}, TokenCase{"Hip/V", {24}},
                    TokenCase{"Miter", {25}}, TokenCase{"Stair", {26}}, TokenCase{"Arc", {27}},
                    TokenCase{"Circ", {28}}, TokenCase{"Jack", {29}}, TokenCase{"Meter", {30}},
                    TokenCase{"Length", {31}}, TokenCase{"Width", {32}}, TokenCase{"Height", {33}},
                    TokenCase{"Yds", {35}}, TokenCase{"Feet", {36}}, TokenCase{"Inch", {37}},
                    TokenCase{"Off", {40}}, TokenCase{"On/C", {41}},
                    // the 7355's Sin, Cos and Tan are the keys in Length's, Width's
                    // and Height's places
                    TokenCase{"Sin", {31}, Model::ProTrig}, TokenCase{"cos", {32}, Model::ProTrig},
                    TokenCase{"TAN", {33}, Model::ProTrig},
                    TokenCase{"Length", {31}, Model::ProTrig}, TokenCase{"key:41", {41}},
                    TokenCase{"KEY:0", {0}}, TokenCase{"Key:99", {99}}, TokenCase{"key:-1", {-1}},
                    TokenCase{"key:+7", {7}}, TokenCase{"FEET", {36}}, TokenCase{"on/c", {41}},
                    TokenCase{"hIP/v", {24}}, TokenCase{"m+", {19}}));

// Each named key is tried on each model, with its name upper-cased byte by byte. Names that
// keypadKey maps to nothing on a model are skipped there, because that model refuses them.
TEST(KeyTokens, EveryNamedKeyIgnoresCase) {
    for (Model model : kModels)
        for (const NamedKey& key : namedKeys()) {
            const auto code = keypadKey(key.code, model);
            if (!code) continue;
            std::string upper(key.name);
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(codesOf(upper, model), std::vector<int>{*code}) << upper;
        }
}

// A token presses what the chosen model's keypad has: the 7315 has no Sin,
// Cos or Tan, and no model has a double-zero key.
TEST(KeyTokens, KeysTheModelLacksAreRefusedAsKeysOfThatModel) {
    // Every case must be refused on its model with notOnModel set, not as an unknown word.
    const struct {
        std::string_view token;
        Model model;
    } cases[] = {{"Sin", Model::Pro},
                 {"cos", Model::Pro},
                 {"Tan", Model::Pro},
                 {"00", Model::Pro},
                 {"00", Model::ProTrig}};
    // "30" is valid, yet the list is refused at position 2, and presses keeps only its earlier
    // On/C entry. None of "30"'s presses are added: the whole list is all-or-nothing.
    for (const auto& c : cases) {
        std::vector<KeyPress> presses{{41, "On/C"}};
        std::vector<std::string_view> tokens{"30", c.token};
        auto unknown = appendAllPresses(tokens, c.model, presses);
        ASSERT_TRUE(unknown.has_value()) << c.token;
        EXPECT_EQ(unknown->position, 2);
        EXPECT_TRUE(unknown->notOnModel) << c.token;
        EXPECT_EQ(presses, (std::vector<KeyPress>{{41, "On/C"}}));
    }
    // key:N still presses any code as it is.
    EXPECT_EQ(codesOf("key:42"), std::vector<int>{42});
}

// A named key's label is the token as typed ("FEET", not "Feet"). A number's labels are its single
// characters, so "10.5" labels four presses.
TEST(KeyTokens, LabelsAreTheTokenOrItsCharacters) {
    std::vector<KeyPress> presses;
    ASSERT_TRUE(appendPresses("FEET", Model::Pro, presses));
    ASSERT_TRUE(appendPresses("10.5", Model::Pro, presses));
    std::vector<std::string_view> labels;
    for (const KeyPress& p : presses)
        labels.push_back(p.label);
    EXPECT_EQ(labels, (std::vector<std::string_view>{"FEET", "1", "0", ".", "5"}));
}

class UnknownTokens : public testing::TestWithParam<std::string_view> {};

TEST_P(UnknownTokens, PressNothing) {
    std::vector<KeyPress> presses;
    EXPECT_FALSE(appendPresses(GetParam(), Model::ProTrig, presses));
    EXPECT_TRUE(presses.empty());
}

// The refused tokens include an empty token, key: with no digits, a fraction or trailing letters,
// a key code too long to fit, signed or mixed numbers such as "-5", "1-2" and "5ft", and doubled
// operators.
INSTANTIATE_TEST_SUITE_P(Keys, UnknownTokens,
                         testing::Values("", "foo", "key:", "key:x", "key:1.5", "key:4x",
                                         "key:99999999999", "1-2", "5ft", "-5", "--", "++", "on",
                                         "feet2", "xx", "1/2", "#"));

// A `#` starts a comment to the end of the line, even when it is glued to a token as in "=#tail"
// and "5#". Tabs, "\r" and blank lines only separate tokens.
TEST(KeyTokens, SplitsAtBlanksAndDropsComments) {
    std::vector<std::string_view> tokens;
    splitTokens("2 + 3 # three\n#only a comment\n\n  x\t4\r\n=#tail\n5#", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string_view>{"2", "+", "3", "x", "4", "=", "5"}));
}

// "foo" is the third token, so its position is 3. "bar" after it is never looked at, and the
// earlier "2" and "+" are not added.
TEST(KeyTokens, FirstUnknownTokenIsNamedWithItsPosition) {
    std::vector<KeyPress> presses{{41, "On/C"}};
    std::vector<std::string_view> tokens{"2", "+", "foo", "bar"};
    auto unknown = appendAllPresses(tokens, Model::Pro, presses);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->token, "foo");
    EXPECT_FALSE(unknown->notOnModel);
    EXPECT_EQ(unknown->position, 3);
    EXPECT_EQ(presses, (std::vector<KeyPress>{{41, "On/C"}}));
}

// Six codes come from five tokens, because "12" presses two keys.
TEST(KeyTokens, AllKnownTokensPressInOrder) {
    std::vector<KeyPress> presses;
    std::vector<std::string_view> tokens{"12", "Feet", "x", "3", "="};
    EXPECT_FALSE(appendAllPresses(tokens, Model::Pro, presses).has_value());
    std::vector<int> codes;
    for (const KeyPress& p : presses)
        codes.push_back(p.code);
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 36, 13, 3, 14}));
}

} // namespace
} // namespace rafterline::cli
