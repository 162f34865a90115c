// Copy and Paste of the keypad's Edit menu, through the calculator session:
// the copied text of what the display shows, the keys a pasted text stands
// for, and the display a paste leaves. Every pasted value is checked against
// the same value keyed by hand on a calculator of its own.
#include "Calc.h"

#include <stdexcept>

namespace rafterline::test {
namespace {

// The key codes of driver tokens on the 7315's keypad.
std::vector<KeyCode> codesOf(std::string_view tokens) {
    std::vector<std::string_view> words;
    cli::splitTokens(tokens, words);
    std::vector<cli::KeyPress> presses;
    if (auto unknown = cli::appendAllPresses(words, Model::Pro, presses))
        ADD_FAILURE() << "unknown key token " << unknown->token;
    std::vector<KeyCode> codes;
    for (const auto& p : presses)
        codes.push_back(p.code);
    return codes;
}

std::vector<KeyCode> pastedCodes(std::string_view text) {
    const PastePlan plan = pasteKeys(text);
    return {plan.keys.keys().begin(), plan.keys.keys().end()};
}

// ----------------------------------------------------------------- Copy

struct CopyCase {
    const char* keys;
    const char* copied;
};

std::ostream& operator<<(std::ostream& os, const CopyCase& c) {
    return os << c.keys;
}

class Copy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(Copy, WritesTheShownValue) {
    for (Model model : kModels) {
        Calc calc(model);
        calc.press(GetParam().keys);
        EXPECT_EQ(calc.session().copyText(), GetParam().copied) << model << " " << calc.shown();
    }
}

const CopyCase kCopies[] = {
    {"5 Feet 3 Inch 7 \\ 16 =", "5- 3 7/16"}, // "7 //16" in the fraction field
    {"56 Inch 3 \\ 8 =", "56 3/8"},
    // no fraction: no blank after the digits
    {"5 Feet 6 Inch =", "5- 6"},
    {"12.5 =", "12.5"},
    {"7 - 12 =", "-5."},               // the sign at the digits, not the field's edge
    {"1234567 Conv - =", "-1234567."}, // the minus marker of the label field
    {"123456.789 =", "123456. 78"},    // two decimals beside a long number: no exponent
    {"2.5 Conv \\ 4", "2.5 ^ 4"},      // small digits beside a point inside: an exponent
    {"1.5 Conv \\ Conv - 3", "1.5^ - 3"},
    {"2 Conv \\", "2. ^"}, // an exponent begun, no digit of it yet
    {"5 / 0 =", "Error"},
    {"12.3.45 =", "12.03.45"},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, Copy, ::testing::ValuesIn(kCopies));

// ------------------------------------------- Paste: the calculator's copies

struct KeysCase {
    const char* text;
    const char* keys; // driver tokens
};

std::ostream& operator<<(std::ostream& os, const KeysCase& c) {
    return os << c.text;
}

class PastedCopy : public ::testing::TestWithParam<KeysCase> {};

TEST_P(PastedCopy, PressesTheKeysOfEachCharacter) {
    const PastePlan plan = pasteKeys(GetParam().text);
    EXPECT_TRUE(plan.ok) << plan.reason;
    EXPECT_EQ(pastedCodes(GetParam().text), codesOf(GetParam().keys));
}

const KeysCase kCopiedTexts[] = {
    {"5-6 1/2", "5 Feet 6 Inch 1 \\ 2"},
    {"6 1/2", "6 Inch 1 \\ 2"},
    {"-5", "Conv - 5"},
    {"1.5^ -3", "1 . 5 Conv \\ 3 Conv -"},
    {"1.5\u00AF3", "1 . 5 Conv \\ 3 Conv -"}, // the display's own exponent minus
    {"1.5^ - 3", "1 . 5 Conv \\ 3 Conv -"},
    {"abc", ""},
    {"5-  6   1 / 2", "5 Feet 6 Inch 1 \\ 2"}, // blank runs are one blank
    {"5- 3 7/16", "5 Feet 3 Inch 7 \\ 1 6"},
    {"123456. 78", "1 2 3 4 5 6 . 7 8"},
    {"12.03.45", "1 2 . 0 3 . 4 5"},
    {"-2- 6", "Conv - 2 Feet 6"},
    {"", ""},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, PastedCopy, ::testing::ValuesIn(kCopiedTexts));

TEST(Paste, LettersKeyNothingButTheDisplayIsCleared) {
    Calc pasted, byHand;
    pasted.press("7 + 3");
    const PasteResult r = pasted.session().paste("abc");
    EXPECT_TRUE(r.ok);
    byHand.press("7 + 3 On/C");
    EXPECT_EQ(pasted.shown(), byHand.shown());
}

TEST(Paste, WritesNoTapeRows) {
    // Conv - writes a row of its own when it is pressed.
    CalculatorSession byHand;
    byHand.start(Model::Pro);
    const int before = byHand.tape().size();
    for (KeyCode k : codesOf("On/C Conv - 5 Feet 6 Inch 1 \\ 2 +"))
        byHand.press(k);
    ASSERT_GT(byHand.tape().size(), before);

    CalculatorSession pasted;
    pasted.start(Model::Pro);
    for (const char* text : {"-5-6 1/2", "-4' 8 3/8\"", "1.5^ -3"}) {
        const int rows = pasted.tape().size();
        EXPECT_TRUE(pasted.paste(text).ok);
        EXPECT_EQ(pasted.tape().size(), rows) << text;
    }
}

// A display whose label changes fail while it is armed.
class FailingDisplay : public DisplayObserver {
public:
    void labelChanged(int, const Text&) override {
        if (armed) throw std::runtime_error("the display failed");
    }
    bool armed = false;
};

TEST(Paste, TheTapeIsWrittenAgainAfterAKeyFailed) {
    FailingDisplay display;
    CalculatorSession session({.display = &display});
    session.start(Model::Pro);
    display.armed = true;
    EXPECT_THROW(session.paste("-5"), std::runtime_error);
    display.armed = false;
    const int rows = session.tape().size();
    for (KeyCode k : codesOf("Conv - 4 +"))
        session.press(k);
    EXPECT_GT(session.tape().size(), rows);
}

TEST(Paste, KeysTheFirstLineOnly) {
    for (const char* text : {"5-6 1/2\n99", "5-6 1/2\r\n99", "5-6 1/2\r99"})
        EXPECT_EQ(pastedCodes(text), codesOf("5 Feet 6 Inch 1 \\ 2")) << text;
    EXPECT_EQ(pastedCodes("\n5"), codesOf(""));
}

TEST(Paste, KeysAtMostAHundredCharacters) {
    // Characters, not bytes: "é" is two bytes of UTF-8.
    std::string text;
    for (int i = 0; i < 99; ++i)
        text += "\u00E9";
    EXPECT_EQ(toUtf8(pastedLine(text + "ab")), text + "a");
    // A clipboard of a million digits is cut before it is read.
    const std::string digits(1'000'000, '7');
    EXPECT_EQ(pastedLine(digits).size(), kPasteCharacters);
    EXPECT_EQ(pastedCodes(digits).size(), kPasteCharacters);
}

// ------------------------------------------- Paste: dimensions as written

struct NotationCase {
    const char* text;
    const char* byHand; // the keys a user presses for the same value
};

std::ostream& operator<<(std::ostream& os, const NotationCase& c) {
    return os << c.text;
}

class PastedNotation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(PastedNotation, ShowsWhatTheKeysByHandShow) {
    for (Model model : kModels) {
        Calc pasted(model), byHand(model);
        const PasteResult r = pasted.session().paste(GetParam().text);
        ASSERT_TRUE(r.ok) << r.reason;
        byHand.press(GetParam().byHand);
        EXPECT_EQ(pasted.shown(), byHand.shown()) << model;
        // And as a closed value, whatever the order of its keys.
        pasted.press("=");
        byHand.press("=");
        EXPECT_EQ(pasted.shown(), byHand.shown()) << model;
    }
}

const NotationCase kNotations[] = {
    {"4'-8 3/8\"", "4 Feet 8 Inch 3 \\ 8"},
    {"4' 8-3/8\"", "4 Feet 8 Inch 3 \\ 8"},
    {"4'8-3/8\"", "4 Feet 8 Inch 3 \\ 8"},
    {"56 3/8\"", "56 Inch 3 \\ 8"},
    {"5 ft 6 in", "5 Feet 6 Inch"},
    {"5 FT. 6 IN.", "5 Feet 6 Inch"},
    {"5 ft 6", "5 Feet 6 Inch"},
    {"2 feet 11 15/16 inches", "2 Feet 11 Inch 15 \\ 16"},
    {"10'6\"", "10 Feet 6 Inch"},
    {"5\u2032 3\u2033", "5 Feet 3 Inch"}, // prime signs
    {"4\u2019 2\u201D", "4 Feet 2 Inch"}, // a word processor's quotation marks
    {"6''", "6 Inch"},                    // two apostrophes for inches
    {"12 inches", "12 Inch"},
    {"7 foot", "7 Feet"},
    {"5' 3/8\"", "5 Feet 3 \\ 8"}, // 5 feet 0 3/8 inches
    {"3/8\"", "3 \\ 8"},
    {"3\u20444\"", "3 \\ 4"},        // the fraction slash
    {"6\u00BD\"", "6 Inch 1 \\ 2"},  // 6½"
    {"6\u00BD", "6 Inch 1 \\ 2"},    // a fraction's unit is the inch
    {"1 \u215B\"", "1 Inch 1 \\ 8"}, // 1 ⅛"
    {"\u2153\"", "1 \\ 3"},          // ⅓": the bar keys thirds too
    {"-2' 6\"", "2 Feet 6 Inch Conv -"},
    {"\u22122' 6\"", "2 Feet 6 Inch Conv -"}, // the minus sign
    {"5' 6.5\"", "5 Feet 6 Inch 1 \\ 2"},     // decimal inches after feet as a fraction
    {"5' .375\"", "5 Feet 3 \\ 8"},
    {"5' 6.0\"", "5 Feet 6 Inch"},
    {"5' 6.015625\"", "5 Feet 6 Inch 1 \\ 64"},
    {"5.5'", "5.5 Feet"},
    {"5.5 ft", "5.5 Feet"},
    {"6.25\"", "6.25 Inch"},
    {"3 yd", "3 Yds"},
    {"2.5 yds", "2.5 Yds"},
    {"1.2 m", "1.2 Meter"},
    {".75 m", "0.75 Meter"},
    {"-1.2 m", "1.2 Meter Conv -"},
    {"5 cm", "5 Conv 7"},
    {"1200 mm", "1200 Conv 9"},
    {"250 MM", "250 Conv 9"},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, PastedNotation, ::testing::ValuesIn(kNotations));

// The millimetres come out as the same length as the metres keyed by hand.
TEST(PastedNotation, MetricUnitsKeepTheirLength) {
    Calc pasted, byHand;
    ASSERT_TRUE(pasted.session().paste("1200 mm").ok);
    pasted.press("= Meter");
    byHand.press("1.2 Meter =");
    EXPECT_EQ(pasted.shown().main, byHand.shown().main);
    EXPECT_EQ(pasted.shown().annunciators, "M");
}

struct RefusedCase {
    const char* text;
    const char* reason;
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) {
    return os << c.text;
}

class RefusedNotation : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNotation, KeysOnlyTheClearing) {
    Calc pasted, cleared;
    pasted.press("7 + 3");
    const PasteResult r = pasted.session().paste(GetParam().text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, GetParam().reason);
    cleared.press("7 + 3 On/C");
    EXPECT_EQ(pasted.shown(), cleared.shown());
}

const RefusedCase kRefused[] = {
    {"4' 5' 6\"", "Not one dimension: 4' 5' 6\""},
    {"3 m 2 ft", "Not one dimension: 3 m 2 ft"},
    {"5 ft ft", "Not one dimension: 5 ft ft"},
    {"6\" 5'", "Not one dimension: 6\" 5'"},
    {"1 m 20 cm", "Not one dimension: 1 m 20 cm"},
    {"5 6 ft", "Not one dimension: 5 6 ft"},
    {"ft", "Not one dimension: ft"},
    {"5 1/2'", "Only inches take a fraction: 5 1/2'"},
    {"2\u00BD m", "Only inches take a fraction: 2\u00BD m"},
    {"5' 6.3\"", "No decimal inches after feet: 5' 6.3\""},
    {"12345678 mm", "Too many digits for the calculator: 12345678 mm"},
    {"5' 123\"", "Too many digits for the calculator: 5' 123\""},
    {"12345' 6\"", "Too many digits for the calculator: 12345' 6\""},
    {"1 3/128\"", "Too many digits for the calculator: 1 3/128\""},
    {"about 5 ft", "Not a dimension: about 5 ft"},
    {"3/0\"", "Not a dimension: 3/0\""},
    // control characters are echoed as escapes; outer blanks are dropped
    {"  5\tft\x1B[2J ", "Not a dimension: 5\\tft\\x1B[2J"},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, RefusedNotation, ::testing::ValuesIn(kRefused));

// ------------------------------------------------------ Copy, then Paste

struct RoundTrip {
    const char* keys;
    // The copied text keeps feet and inches but no other unit: its key,
    // pressed after the paste, gives the unit back.
    const char* unitKey = "";
};

std::ostream& operator<<(std::ostream& os, const RoundTrip& c) {
    return os << c.keys;
}

class CopyThenPaste : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CopyThenPaste, ShowsTheSameValue) {
    const RoundTrip& c = GetParam();
    for (Model model : kModels) {
        Calc original(model), pasted(model);
        original.press(c.keys);
        const std::string copied = original.session().copyText();
        ASSERT_TRUE(pasted.session().paste(copied).ok) << copied;
        EXPECT_EQ(pasted.session().copyText(), copied) << model;
        pasted.press(c.unitKey);
        // A pasted value is being keyed in: = closes it as the original was.
        if (std::string_view(c.keys).ends_with("=")) pasted.press("=");
        EXPECT_EQ(pasted.shown(), original.shown()) << model << " copied " << copied;
    }
}

const RoundTrip kRoundTrips[] = {
    {"5 Feet 3 Inch 7 \\ 16 ="},
    {"5 Feet 6 Inch ="},
    {"56 Inch 3 \\ 8 ="},
    {"1 Inch 1 \\ 64 ="},
    {"2 Feet 6 Inch Conv - ="},
    {"12.5 ="},
    {"123456.789 ="},
    {"7 - 12 ="},
    {"1234567 Conv - ="},
    {"1.2 Meter =", "Meter"},
    {"1200 Conv 9 =", "Conv 9"},
    {"5 Conv 7 Conv - =", "Conv 7"},
    {"5.5 Feet =", "Feet"},
    {"2.5 Yds =", "Yds"},
    {"2.5 Conv \\ 4"},
    {"1.5 Conv \\ Conv - 3"},
    {"12.3.45 ="},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, CopyThenPaste, ::testing::ValuesIn(kRoundTrips));

} // namespace
} // namespace rafterline::test
