// --paste and --copy of the built rafterline-cli: a pasted text shows what
// the same value keyed by hand shows, the copied text follows the display
// line, and a refused paste ends the run with a message and status 2.
#include "DriverRun.h"

#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {
namespace {

// Splits on runs of whitespace, so a blank or empty text gives no words; pasted texts are never
// passed through here, as their blanks belong to the one argument.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Takes the first list by value and appends the second to it, so an option list such as
// {"--model", model} ends up in front of the hand-keyed words.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ClipboardOptions : public DriverTest {};

struct PasteCase {
    std::string text;
    std::string byHand; // keys for the same value
};

// Each case runs under both models; the pasted text and the keys typed by hand must print
// identical output, so "abc" is expected to succeed and show what On/C shows.
TEST_F(ClipboardOptions, PasteShowsWhatTheKeysByHandShow) {
    const PasteCase cases[] = {
        {"5-6 1/2", "5 Feet 6 Inch 1 \\ 2"},
        {"6 1/2", "6 Inch 1 \\ 2"},
        {"-5", "Conv - 5"},
        {"1.5^ -3", "1 . 5 Conv \\ 3 Conv -"},
        {"abc", "On/C"},
        {"4'-8 3/8\"", "4 Feet 8 Inch 3 \\ 8"},
        {"1200 mm", "1200 Conv 9"},
    };
    for (const PasteCase& c : cases)
        for (const char* model : {"7315", "7355"}) {
            // The paste text travels as a single argument, so its blanks, quotes and fraction bar
            // reach the driver unsplit.
            const DriverResult pasted = runDriver({"--model", model, "--paste", c.text});
            const DriverResult byHand = runDriver(joined({"--model", model}, words(c.byHand)));
            EXPECT_EQ(pasted.status, 0) << c.text << ": " << pasted.err;
            EXPECT_EQ(pasted.out, byHand.out) << c.text;
        }
}

// The tokens after the paste text are keys pressed after it; here "5-6" is expected to act like 5
// Feet 6.
TEST_F(ClipboardOptions, TheKeysFollowThePaste) {
    const DriverResult pasted = runDriver(words("--paste 5-6 + 1 Feet ="));
    const DriverResult byHand = runDriver(words("5 Feet 6 + 1 Feet ="));
    EXPECT_EQ(pasted.status, 0) << pasted.err;
    EXPECT_EQ(pasted.out, byHand.out);
}

TEST_F(ClipboardOptions, APasteReadsNoStandardInput) {
    // The second argument is fed to standard input; the output must equal that of "5" alone, so "9
    // +" must go unread.
    const DriverResult pasted = runDriver({"--paste", "5"}, "9 +\n");
    EXPECT_EQ(pasted.out, runDriver({"5"}).out);
}

TEST_F(ClipboardOptions, CopyFollowsTheDisplayLine) {
    const DriverResult r = runDriver(words("--copy 5 Feet 3 Inch 7 \\ 16 ="));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    // With --copy the run prints its display line and then one line starting with "copy: ".
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0] + "\n", runDriver(words("5 Feet 3 Inch 7 \\ 16 =")).out);
    EXPECT_EQ(lines[1], "copy: 5- 3 7/16");
}

TEST_F(ClipboardOptions, BatchCopiesEveryCalculation) {
    const DriverResult r = runDriver({"--batch", "--copy"}, "7 - 12 =\n5 Feet 6 Inch =\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    // Each batch calculation prints a display line followed by its copy line, so two calculations
    // give four lines and the copies sit at indices 1 and 3.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[1], "copy: -5.");
    EXPECT_EQ(lines[3], "copy: 5- 6");
}

TEST_F(ClipboardOptions, TraceShowsThePasteFirst) {
    const DriverResult r = runDriver(words("--trace --paste 5-6 ="));
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // The first traced line is labelled "paste" and shows what keying 5 Feet 6 by hand shows.
    EXPECT_EQ(lines[0], "paste\t" + runDriver(words("5 Feet 6")).lines().at(0));
    EXPECT_TRUE(lines[1].starts_with("=\t")) << lines[1];
}

TEST_F(ClipboardOptions, APasteWritesNoTapeRows) {
    const DriverResult pasted = runDriver({"--tape", "--paste", "-5"});
    const DriverResult byHand = runDriver(words("--tape Conv - 5"));
    // The same display; the change of sign keyed by hand writes its row.
    EXPECT_EQ(pasted.lines().at(0), byHand.lines().at(0));
    EXPECT_LT(pasted.lines().size(), byHand.lines().size()) << pasted.out;
    // The paste run prints as many lines as a run of On/C alone, so the paste itself adds no tape
    // rows.
    EXPECT_EQ(pasted.lines().size(), runDriver(words("--tape On/C")).lines().size());
}

TEST_F(ClipboardOptions, ARefusedPasteEndsTheRun) {
    const DriverResult r = runDriver({"--paste", "4' 5' 6\"", "+", "2", "="});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "rafterline-cli: --paste: Not one dimension: 4' 5' 6\"\n");
}

TEST_F(ClipboardOptions, MisusedOptionsAreUsageErrors) {
    const std::vector<std::vector<std::string>> misuses = {
        {"--paste", "5", "--paste", "6"},
        {"--paste"},
        {"--batch", "--paste", "5"},
    };
    for (const auto& args : misuses) {
        const DriverResult r = runDriver(args);
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("rafterline-cli: --")) << r.err;
    }
}

// What one run copies, the next one pastes: the same display.
TEST_F(ClipboardOptions, CopyThenPasteAcrossRuns) {
    for (const std::string keys :
         {"2 Feet 11 Inch 15 \\ 16 Conv - =", "56 Inch 3 \\ 8 =", "7 - 12 =", "123456.789 ="}) {
        const DriverResult copied = runDriver(joined({"--copy"}, words(keys)));
        ASSERT_EQ(copied.lines().size(), 2u) << copied.out;
        // Strips the "copy: " prefix so that only the copied value is pasted into the next run.
        const std::string text = copied.lines()[1].substr(std::string("copy: ").size());
        // The second run also copies and ends with =, so its whole output, copy line included,
        // must match the first run's.
        const DriverResult pasted = runDriver({"--copy", "--paste", text, "="});
        EXPECT_EQ(pasted.status, 0) << pasted.err;
        EXPECT_EQ(pasted.out, copied.out) << keys;
    }
}

} // namespace
} // namespace rafterline::test
