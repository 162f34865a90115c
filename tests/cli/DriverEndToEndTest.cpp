// Runs the built rafterline-cli as a user would and checks what it prints.
#include "DriverRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {
namespace {

using Result = DriverResult;

class Driver : public DriverTest {
protected:
    Result run(const std::vector<std::string>& args, const std::string& input = "") {
        return runDriver(args, input);
    }
};

// A display line: the four fields between five bars.
void expectDisplayLine(const std::string& line) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 5) << line;
    EXPECT_TRUE(line.starts_with("|") && line.ends_with("|")) << line;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

const std::vector<std::vector<std::string>> kCalculations = {
    {"2", "+", "3", "x", "4", "="},
    {"5", "Feet", "3", "Inch", "7", "\\", "16", "+", "2", "Feet", "="},
    {"--model", "7355", "30", "Length"},
    {"--model=7315", "12.5", "Meter", "Feet"},
    {"5", "/", "0", "="},
    {"2", "+", "5", "Feet", "="},
    {"key:99"},
    {"Conv", "Store"},
};

TEST_F(Driver, PrintsOneDisplayLineAfterTheLastKey) {
    for (const auto& args : kCalculations) {
        Result r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_EQ(r.lines().size(), 1u) << r.out;
        expectDisplayLine(r.lines()[0]);
    }
}

TEST_F(Driver, ShowsTheResultOfAChain) {
    // A plain number lights no annunciator: the last field is all blanks.
    std::string out = run(words("2 + 3 x 4 =")).out;
    const std::string fields = "|    |     20.|      |";
    ASSERT_TRUE(out.starts_with(fields)) << out;
    EXPECT_TRUE(out.ends_with("|\n")) << out;
    std::string annunciators = out.substr(fields.size(), out.size() - fields.size() - 2);
    EXPECT_FALSE(annunciators.empty());
    EXPECT_EQ(annunciators.find_first_not_of(' '), std::string::npos) << out;
}

TEST_F(Driver, TracesEveryPressedKey) {
    Result r = run(words("--trace 108 + 2 FEET ="));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> prefixes;
    for (const std::string& line : r.lines()) {
        auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        prefixes.push_back(line.substr(0, tab));
        expectDisplayLine(line.substr(tab + 1));
    }
    EXPECT_EQ(prefixes, (std::vector<std::string>{"1", "0", "8", "+", "2", "FEET", "="}));
    EXPECT_EQ(r.lines().back().substr(2) + "\n", run(words("108 + 2 FEET =")).out);
}

TEST_F(Driver, ReadsKeysAndCommentsFromStandardInput) {
    Result fromInput = run({}, "2 + 3   # the first sum\n# a line of comment\n\tx 4 =\n");
    Result fromArgs = run(words("2 + 3 x 4 ="));
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromArgs.out);
}

TEST_F(Driver, KeyNamesIgnoreCase) {
    EXPECT_EQ(run(words("5 FEET 3 inch 2 FRAC 4 bS on/c 7 meter conv INCH")).out,
              run(words("5 Feet 3 Inch 2 Frac 4 BS On/C 7 Meter Conv Inch")).out);
}

TEST_F(Driver, UnknownTokenIsNamedAndNoKeyIsPressed) {
    for (const std::string& input : {std::string(), std::string("2 + foo\n")}) {
        Result r = input.empty() ? run(words("2 + foo")) : run({}, input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("\"foo\""), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("position 3"), std::string::npos) << r.err;
    }
}

// What the user typed comes back in a message with the bytes a terminal acts
// on escaped: an ESC in a token must not colour the terminal red.
TEST_F(Driver, MessagesEscapeTheUsersControlCharacters) {
    const std::string esc = "\x1b[31m";
    const struct {
        std::vector<std::string> args;
        std::string input, shown;
    } cases[] = {
        {{"2", "+", esc + "foo"}, "", "unknown key \"\\x1B[31mfoo\" at position 3"},
        {{}, "2 + " + esc + "foo\n", "unknown key \"\\x1B[31mfoo\" at position 3"},
        {{"--batch"}, "1 +\n2 " + esc + "x\n", "line 2: unknown key \"\\x1B[31mx\" at position 2"},
        {{"--model", "73\r15"}, "", "not \"73\\r15\""},
        {{"--bell\a\xff"}, "", "unknown option \"--bell\\x07\\xFF\""},
        {{"--tape-in", "no\nsuch\xc3\x97" "file"}, "", "no\\nsuch\xc3\x97" "file"},
        // A token that is valid UTF-8 comes back as it is.
        {{"5", "6\xc2\xbd"}, "", "unknown key \"6\xc2\xbd\" at position 2"},
    };
    for (const auto& c : cases) {
        Result r = runDriver(c.args, c.input);
        EXPECT_NE(r.status, 0) << c.shown;
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        // Nothing but the line ends is below a blank.
        for (char ch : r.err)
            EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << r.err;
    }
}

// A token presses what the chosen keypad has. The 7355's Sin is the key in
// Length's place and writes the keypad's sine row; the 7315 has no Sin, and
// no model a double-zero key.
TEST_F(Driver, TokensPressOnlyTheKeysOfTheChosenModel) {
    Result trig = run(words("--model 7355 --tape 2 + 30 Sin ="));
    EXPECT_EQ(trig.status, 0) << trig.err;
    EXPECT_NE(trig.out.find("|30.|SINE|=||"), std::string::npos) << trig.out;
    EXPECT_EQ(trig.out.find("SIN ($)"), std::string::npos) << trig.out;
    const struct {
        const char* args;
        const char* model;
    } refused[] = {{"--model 7315 30 Sin", "7315"},
                   {"--model 7315 30 cos", "7315"},
                   {"--model 7315 5 00", "7315"},
                   {"--model 7355 5 00", "7355"}};
    for (const auto& c : refused) {
        Result r = run(words(c.args));
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(std::string("the ") + c.model + " has no such key"), std::string::npos)
            << r.err;
    }
    Result help = run({"--help"});
    EXPECT_NE(help.out.find("the 7355 also: Sin Cos Tan"), std::string::npos);
}

TEST_F(Driver, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--model", "9999"}, {"--model"}, {"--model=7315x"}, {"--trace", "--batch"},
        {"--bogus"},         {"-q"},      {"--batch", "2"},
    };
    for (const auto& args : cases) {
        Result r = run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err, "") << args[0];
    }
}

TEST_F(Driver, HelpDescribesTheInterface) {
    for (const char* option : {"-h", "--help"}) {
        Result r = run({option});
        EXPECT_EQ(r.status, 0);
        for (const char* word : {"--model", "--trace", "--batch", "key:N", "On/C", "Exit status"})
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST_F(Driver, BatchPrintsALinePerCalculation) {
    Result r = run({"--batch"}, "2 + 3 x 4 =\n\n# a comment line\n5 / 0 =\n2 + foo\n"
                                "  # indented comment\n1 + 1 =   # trailing comment\n");
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.lines().size(), 3u) << r.out;
    for (const std::string& line : r.lines())
        expectDisplayLine(line);
    EXPECT_EQ(r.lines()[0] + "\n", run(words("2 + 3 x 4 =")).out);
    EXPECT_NE(r.err.find("line 5"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"foo\" at position 3"), std::string::npos) << r.err;
}

TEST_F(Driver, BatchLinesDoNotInfluenceEachOther) {
    Result alone = run({"--batch"}, "7 + 8 =\n");
    Result after = run({"--batch"}, "5 Feet 3 Inch + 9 Feet\n5 / 0 =\n12 +\n7 + 8 =\n");
    EXPECT_EQ(alone.status, 0);
    ASSERT_EQ(after.lines().size(), 4u);
    EXPECT_EQ(after.lines()[3] + "\n", alone.out);
}

// Between lines the batch presses On/C twice and nothing more: the memory M,
// M1 to M3 and the preferences carry on to the next line, as on the
// calculator. Each line shows what one run of all the lines so far, On/C
// twice before each, shows at its end.
TEST_F(Driver, BatchLinesShareTheMemoriesAsTheCalculatorDoes) {
    const std::vector<std::string> lines = {"5 M+",  "3 M+",    "Rcl M+", "7 Store 1",
                                            "Rcl 1", "Rcl Rcl", "Rcl M+"};
    std::string input;
    for (const std::string& line : lines)
        input += line + "\n";
    Result batch = run({"--batch"}, input);
    ASSERT_EQ(batch.status, 0) << batch.err;
    ASSERT_EQ(batch.lines().size(), lines.size()) << batch.out;
    std::string keys;
    for (size_t i = 0; i < lines.size(); ++i) {
        keys += " On/C On/C " + lines[i];
        EXPECT_EQ(batch.lines()[i] + "\n", run(words(keys)).out) << lines[i];
    }
    // 5 + 3 in M; 7 in M1; Rcl Rcl recalls M and clears it.
    EXPECT_NE(batch.lines()[2].find("|      8.|"), std::string::npos) << batch.lines()[2];
    EXPECT_NE(batch.lines()[4].find("|      7.|"), std::string::npos) << batch.lines()[4];
    EXPECT_NE(batch.lines()[5].find("|      8.|"), std::string::npos) << batch.lines()[5];
    EXPECT_NE(batch.lines()[6].find("|      0.|"), std::string::npos) << batch.lines()[6];
}

} // namespace
} // namespace rafterline::test
