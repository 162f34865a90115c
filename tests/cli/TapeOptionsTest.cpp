// The driver's tape options end to end: printing, saving and loading the tape.
#include "DriverRun.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace rafterline::test {
namespace {

class TapeOptions : public DriverTest {};

TEST_F(TapeOptions, PrintsTheTapeAfterTheDisplayLine) {
    DriverResult r = runDriver({"--tape", "2", "+", "3", "="});
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = r.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "|    |      5.|      |                                    |");
    EXPECT_EQ(lines.back(), "|5.||||");
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '|'), 5) << lines[i];
    // UTF-8 cells: the conversion's row.
    r = runDriver({"--tape", "1", "Meter", "=", "Inch"});
    EXPECT_EQ(r.lines().back(), "|39 3/8|INCH||CONV|");
}

TEST_F(TapeOptions, BatchRunsOneTapeAcrossItsLinesAndPrintsItOnce) {
    DriverResult r = runDriver({"--batch", "--tape"}, "2 + 3 =\n4 x 5 =\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = r.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "|    |      5.|      |                                    |");
    EXPECT_EQ(lines[1], "|    |     20.|      |                                    |");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "|5.||||"), 1);
    EXPECT_EQ(lines.back(), "|20.||||");
}

TEST_F(TapeOptions, SavedTapeLoadsAndRunsOn) {
    std::string file = (dir_ / "job.txt").string();
    DriverResult first = runDriver({"--tape", "--tape-out", file, "2", "+", "3", "="});
    ASSERT_EQ(first.status, 0) << first.err;
    std::string saved = readFile(file);
    EXPECT_TRUE(saved.starts_with("\"Rafterline tape 2\"\r\n")) << saved;
    DriverResult second =
        runDriver({"--tape", "--tape-in=" + file, "--tape-out", file, "4", "x", "5", "="});
    ASSERT_EQ(second.status, 0) << second.err;
    auto lines = second.lines();
    auto firstTape = first.lines();
    // The loaded rows come first, then the new ones; the last loaded row is
    // the current one, where the next "=" writes its operator.
    ASSERT_GT(lines.size(), firstTape.size());
    for (size_t i = 1; i + 1 < firstTape.size(); ++i)
        EXPECT_EQ(lines[i], firstTape[i]);
    EXPECT_TRUE(lines[firstTape.size() - 1].starts_with("|5.|")) << lines[firstTape.size() - 1];
    EXPECT_EQ(lines.back(), "|20.||||");
    DriverResult third = runDriver({"--tape", "--tape-in", file});
    EXPECT_EQ(third.lines().size(), lines.size());
}

TEST_F(TapeOptions, ARefusedTapeFileStopsTheRunBeforeAnyKey) {
    std::string file = (dir_ / "notes.txt").string();
    std::ofstream(file) << "shopping list\nmilk, eggs\n";
    std::string out = (dir_ / "out.txt").string();
    DriverResult r = runDriver({"--tape-in", file, "--tape-out", out, "2", "+", "3", "="});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_EQ(readFile(file), "shopping list\nmilk, eggs\n");
    EXPECT_FALSE(fs::exists(out));
    r = runDriver({"--tape-in", (dir_ / "missing.txt").string(), "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
}

// A FIFO nobody writes to would block a load for ever: the run is given a
// time limit, so that such a hang fails the test instead of stopping it.
TEST_F(TapeOptions, AFifoIsRefusedAsNoRegularFileWithoutWaiting) {
    std::string fifo = (dir_ / "pipe.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    DriverResult r = runDriver({"--tape-in", fifo, "2"}, "", 10);
    EXPECT_EQ(r.status, 1) << "124 means the load waited on the FIFO";
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(fifo + ": it is not a regular file"), std::string::npos) << r.err;
}

TEST_F(TapeOptions, AFailedSaveIsReportedAndKeepsTheOldFile) {
    std::string missing = (dir_ / "no-such-folder" / "t.txt").string();
    DriverResult r = runDriver({"--tape-out", missing, "2", "+", "3", "="});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_EQ(r.lines().size(), 1u); // the display was still printed
}

// Permissions do not bind the superuser, and the tests run as root on the
// build machines: the save into a read-only folder runs the driver as user
// nobody from a child process, which reports each failure on its error
// stream and exits with their number.
int failures = 0;
void check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what.c_str());
        ++failures;
    }
}

void failedSaveAsNobody() {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "cannot leave the superuser\n");
        std::exit(100);
    }
    std::string pattern = (fs::temp_directory_path() / "rafterline-cli-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::exit(101);
    const fs::path dir = pattern, work = dir / "work", file = work / "kept.txt";
    fs::create_directory(work);
    auto run = [&](const std::string& keys) {
        std::string command = shellQuoted(RAFTERLINE_CLI) + " --tape-out " +
                              shellQuoted(file.string()) + " " + keys + " >" +
                              shellQuoted(dir / "out") + " 2>" + shellQuoted(dir / "err");
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    check(run("7") == 0, "the first save");
    const std::string before = readFile(file);
    check(!before.empty(), "the first save wrote the tape");
    fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec);
    const int status = run("8 + 1 =");
    const std::string err = readFile(dir / "err");
    check(status == 1, "exit status 1, not " + std::to_string(status));
    check(err.find(file.string()) != std::string::npos, "the message names the file: " + err);
    check(readFile(dir / "out").find('|') != std::string::npos, "the display was still printed");
    check(readFile(file) == before, "the old file is kept whole");
    check(std::distance(fs::directory_iterator(work), fs::directory_iterator()) == 1,
          "no stray files");
    fs::permissions(work, fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST(TapeOptionsAsUser, AFailedSaveIsReportedAndKeepsTheOldFile) {
    EXPECT_EXIT(
        {
            failedSaveAsNobody();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TapeOptions, FileOptionsNeedAName) {
    for (const char* option : {"--tape-in", "--tape-out", "--tape-in=", "--tape-out="}) {
        DriverResult r = runDriver({option});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_NE(r.err.find("tape file"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace rafterline::test
