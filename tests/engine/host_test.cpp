// The engine host: its keyboard (hexadecimal jumper entry, caption hot
// letters), auxiliary buttons, the model command, and the waits it asks for;
// the keypad window's hot keys.
#include "Calc.h"
#include "DisplayMirror.h"
#include "HotKeys.h"

namespace rafterline::test {
namespace {

void type(Calc& calc, std::u32string_view chars) {
    for (char32_t c : chars)
        calc.host().typeCharacter(c);
}

TEST(Host, HexadecimalJumperEntrySetsTheJumpersOfTheMask) {
    Calc calc;
    type(calc, U"&91"); // 0x91: "1 sec dply" 0x80, JP4 0x10, JP5 0x01
    const Engine& e = calc.host().engine();
    for (int j : {jp::OneSecondDisplay, jp::JP4, jp::JP5})
        EXPECT_TRUE(e.jumper(j)) << j;
    for (int j : {jp::JP1, jp::JP2, jp::JP3, jp::IgnoreUnit})
        EXPECT_FALSE(e.jumper(j)) << j;
    EXPECT_EQ(e.model(), Model::Pro); // not re-derived until the next set-up
    EXPECT_EQ(calc.tape.operators, (std::vector<Text>{U"&", U"9", U"1"}));
    type(calc, U"&g4"); // reading stops at G: mask 0
    for (int j = jp::JP1; j <= jp::IgnoreUnit; ++j)
        EXPECT_FALSE(e.jumper(j)) << j;
    type(calc, U"&4a"); // 0x4A: JP1 0x02, JP3 0x08, "Ignore Unit" 0x40
    for (int j : {jp::JP1, jp::JP3, jp::IgnoreUnit})
        EXPECT_TRUE(e.jumper(j)) << j;
}

TEST(Host, CaptionHotLettersPressTheirKeys) {
    Calc calc;
    type(calc, U"5q1"); // q is Store's hot letter: "Store (&q)"
    EXPECT_EQ(calc.shown().label, "M-1 ");
    type(calc, U"c7x7"); // On/C, 7, Conv (&X), 7: 7 centimetres
    EXPECT_EQ(calc.shown().annunciators, "CM");
    type(calc, U"\t "); // control characters and blanks are ignored
    EXPECT_EQ(calc.shown().annunciators, "CM");
    // The hot letters press without the frame; the 7315 has no Sin to press.
    calc.waits.frames.clear();
    type(calc, U"c$");
    EXPECT_TRUE(calc.waits.frames.empty());
    EXPECT_EQ(calc.shown().main, "      0.");
}

TEST(Host, AuxiliaryButtons) {
    Calc calc;
    calc.press("5 + 3 =");
    calc.tape.rows.clear();
    EXPECT_EQ(calc.host().auxiliaryCaption(AuxiliaryButton::Record), U"Record Off");
    calc.host().auxiliaryButton(AuxiliaryButton::Record); // its caption has no hot letter: no row
    EXPECT_TRUE(calc.host().engine().recording());
    EXPECT_EQ(calc.host().auxiliaryCaption(AuxiliaryButton::Record), U"Record On");
    EXPECT_TRUE(calc.tape.rows.empty());
    calc.host().auxiliaryButton(AuxiliaryButton::DisplayTape); // "&_": the display-tape step alone
    ASSERT_EQ(calc.tape.rows.size(), 1u);
    EXPECT_EQ(calc.tape.rows[0].kind, U"9");
    EXPECT_EQ(calc.tape.rows[0].cells[0], U"8.");
    EXPECT_EQ(calc.tape.rows[0].cells[2], U"_");
    type(calc, U"_"); // the same through its hot letter
    EXPECT_EQ(calc.tape.rows.size(), 2u);
    // Hardware reset on the 7355 keeps the 7355 and empties the memories.
    Calc trig(Model::ProTrig);
    trig.press("5 Store 1 On/C");
    type(trig, U"^");
    EXPECT_EQ(trig.host().engine().model(), Model::ProTrig);
    trig.press("On/C Rcl 1");
    EXPECT_EQ(trig.shown().main, "      0.");
}

TEST(Host, TheModelCommandSetsTheJumpersAndRelabelsTheKeys) {
    Calc calc;
    calc.host().chooseModel(Model::ProTrig);
    const Engine& e = calc.host().engine();
    EXPECT_EQ(e.model(), Model::ProTrig);
    EXPECT_TRUE(e.jumper(jp::JP2));
    EXPECT_FALSE(e.jumper(jp::JP1) || e.jumper(jp::JP3) || e.jumper(jp::JP5));
    EXPECT_EQ(calc.host().caption(Key::Length), U"Sin (&$)");
    EXPECT_EQ(calc.host().calcName(), U"Rafterline Pro Trig 7355");
    calc.host().chooseModel(Model::Pro);
    EXPECT_EQ(e.model(), Model::Pro);
    EXPECT_EQ(e.modelIndex(), 0);
    EXPECT_EQ(calc.host().caption(Key::Length), U"Length (&O)");
}

// The press frame is asked for, never waited for: yellow for Conv and the
// key after it, white otherwise; keys beyond On/C have no outline.
TEST(Host, KeyClicksAskForTheirPressFrame) {
    Calc calc;
    calc.waits.frames.clear();
    calc.press("5 Conv Feet +");
    ASSERT_EQ(calc.waits.frames.size(), 4u);
    const FrameColour expected[] = {FrameColour::White, FrameColour::Yellow, FrameColour::Yellow,
                                    FrameColour::White};
    const KeyCode keys[] = {Key::Digit5, Key::Conv, Key::Feet, Key::Plus};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calc.waits.frames[i].key, keys[i]);
        EXPECT_EQ(calc.waits.frames[i].colour, expected[i]) << i;
        EXPECT_EQ(calc.waits.frames[i].milliseconds, 500);
    }
    calc.host().keyClick(Key::DoubleZero);
    EXPECT_EQ(calc.waits.frames.size(), 4u);
}

// The clear-all message is held as a marker between the label changes: the
// label changes that follow the hold come after it, so a window can keep the
// message up for a second while the engine has long gone on.
class Log : public DisplayObserver, public Waits {
public:
    void labelChanged(int index, const Text& text) override {
        events.push_back(std::to_string(index) + ":" + toUtf8(text));
    }
    void pressFrame(int, FrameColour, int) override {}
    void holdDisplay(int ms) override { events.push_back("hold " + std::to_string(ms)); }
    std::vector<std::string> events;
};

TEST(Host, TheMessageHoldIsAMarkerAmongTheLabelChanges) {
    Log log;
    CalculatorSession session({.display = &log, .waits = &log});
    session.start(Model::Pro);
    session.press(Key::Digit5);
    session.press(Key::Conv);
    log.events.clear();
    session.press(Key::Multiply);
    auto hold = std::find(log.events.begin(), log.events.end(), "hold 1000");
    ASSERT_NE(hold, log.events.end());
    EXPECT_NE(std::find(log.events.begin(), hold, "1: CLEArEd"), hold);
    EXPECT_NE(std::find(log.events.begin(), hold, "0:ALL"), hold);
    EXPECT_NE(std::find(hold, log.events.end(), "1:      0."), log.events.end());
}

// The keypad picture's display texts.
TEST(DisplayMirror, MirrorsTheLabelsAsThePictureShowsThem) {
    DisplayMirror mirror;
    std::array<Text, 4> labels{U"    ", U"  5- 3", U"15//16", U"FEET"};
    for (int i = 0; i < 4; ++i)
        mirror.displayChanged(i, labels);
    EXPECT_EQ(mirror.picture().fraction, U"15\n--\n16");
    EXPECT_EQ(mirror.picture().numbers, U"  5- 3");
    labels[2] = U"3 / 8 ";
    mirror.displayChanged(2, labels);
    EXPECT_EQ(mirror.picture().fraction, U"3 \n/ \n8 ");
    labels[2] = U"";
    mirror.displayChanged(2, labels);
    EXPECT_EQ(mirror.picture().fraction, U"\n\n");
    labels[3] = U"   ^   INCH";
    mirror.displayChanged(3, labels);
    EXPECT_EQ(mirror.picture().annunciators, U"       INCH"); // the warning picture shows instead
    labels = {U"MATH", U"Error ", U"", U""};
    mirror.displayChanged(0, labels);
    EXPECT_EQ(mirror.picture().numbers, U"Error");
    labels = {U"", U"  1.5¯", U"09", U""};
    mirror.displayChanged(1, labels);
    EXPECT_TRUE(mirror.picture().expMinus);
    mirror.setCalculatorFonts(false, labels);
    EXPECT_FALSE(mirror.picture().expMinus);
    EXPECT_EQ(mirror.picture().numbers, U"  1.5¯");
    labels = {U"", U"  30.00", U"° ", U""};
    mirror.setCalculatorFonts(true, labels);
    mirror.displayChanged(2, labels);
    EXPECT_TRUE(mirror.picture().fractionInArial);
}

// The clear after an error writes the digits before it empties the label:
// the picture leaves "Error" either way.
TEST(DisplayMirror, AnErrorLeavesWithItsLabelInEitherOrder) {
    for (int first : {0, 1}) {
        DisplayMirror mirror;
        std::array<Text, 4> labels{U"MATH", U"Error ", U"", U""};
        mirror.displayChanged(0, labels);
        mirror.displayChanged(1, labels);
        ASSERT_EQ(mirror.picture().numbers, U"Error");
        const int second = 1 - first;
        labels[static_cast<size_t>(first)] = first == 0 ? U"    " : U"      0.";
        mirror.displayChanged(first, labels);
        labels[static_cast<size_t>(second)] = second == 0 ? U"    " : U"      0.";
        mirror.displayChanged(second, labels);
        EXPECT_EQ(mirror.picture().numbers, U"      0.") << "label " << first << " first";
    }
}

struct TypedCase {
    char32_t typed;
    Model model;
    std::vector<KeyCode> keys;
};

// The keypad window's map: one key per letter, the letter folded from a
// capital, Return as "=", the Backspace key as backspace.
TEST(HotKeys, ACharacterPressesTheOneKeyWithItsLetter) {
    const HotKeyMap map;
    const TypedCase cases[] = {
        {U'p', Model::Pro, {Key::Pitch}},
        {U'P', Model::ProTrig, {Key::Pitch}},
        {U'e', Model::Pro, {Key::Circ}},
        {U'\\', Model::Pro, {Key::FractionBar}},
        {U'7', Model::Pro, {Key::Digit7}},
        {U'*', Model::Pro, {Key::Multiply}},
        {13, Model::Pro, {Key::Equals}},
        {8, Model::ProTrig, {Key::Backspace}},
        {U'l', Model::Pro, {Key::Length}},
        {U'H', Model::Pro, {Key::Height}},
        {U'l', Model::ProTrig, {}}, // the 7355's Length is its Sin
        {U'w', Model::ProTrig, {}},
        {U'k', Model::Pro, {}}, // Backspace's letter, which no one types
        {U'K', Model::Pro, {}},
        {U'b', Model::Pro, {}},
        {U'?', Model::Pro, {}},
        {U'q', Model::Pro, {}},
        {U'$', Model::ProTrig, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.keysFor(c.typed, c.model), c.keys)
            << static_cast<unsigned>(c.typed) << " model " << c.model;
    for (char32_t c = 1; c < 128; ++c)
        EXPECT_LE(map.keysFor(c, Model::Pro).size(), 1u) << static_cast<unsigned>(c);
    EXPECT_EQ(map.character(Key::Backspace), U'k');
    EXPECT_EQ(map.character(Key::Store), HotKeyMap::kNone);
}

} // namespace
} // namespace rafterline::test
