// rafterline-cli --settings FILE: runs that follow each other share their
// preferences and memories through the INI file; without the option every
// run is a first run.
#include "DriverRun.h"

#include <sys/stat.h>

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

class SettingsFile : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        file_ = (dir_ / "calc.ini").string();
    }

    // Runs the driver with the given words; "FILE" stands for the settings file.
    Result run(const std::string& words, const std::string& input = "") {
        std::vector<std::string> args;
        std::istringstream in(words);
        for (std::string word; in >> word;) {
            if (auto at = word.find("FILE"); at != std::string::npos) word.replace(at, 4, file_);
            args.push_back(word);
        }
        return runDriver(args, input);
    }
    // The display line of a run that must succeed.
    std::string shown(const std::string& words, const std::string& input = "") {
        Result r = run(words, input);
        EXPECT_EQ(r.status, 0) << words << ": " << r.err;
        return r.out;
    }

    std::string file_;
};

const std::string kOneThirdAt32nds = "|    |      0|11//32|                                INCH|\n";
const std::string kOneThirdAt16ths = "|    |      0|5 //16|                                INCH|\n";

#ifdef RAFTERLINE_SETTINGS_FILE

TEST_F(SettingsFile, APreferenceHoldsInTheNextRun) {
    shown("--settings FILE Conv Store +");
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(shown("--settings FILE 1 Inch / 3 ="), kOneThirdAt32nds);
    EXPECT_EQ(shown("--settings=FILE 1 Inch / 3 ="), kOneThirdAt32nds);
    EXPECT_EQ(shown("1 Inch / 3 ="), kOneThirdAt16ths);
}

TEST_F(SettingsFile, NumberedMemoriesOutliveTheRunAndTheMemoryDoesNot) {
    shown("--settings FILE 7 Store 1 5 M+");
    EXPECT_EQ(shown("--settings FILE Rcl 1"),
              "|M-1 |      7.|      | STORED                             |\n");
    std::string text = readFile(file_);
    EXPECT_NE(text.find("\nM1-7315=7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\neMem1-7315=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\neMemoryCount-7315=0\n"), std::string::npos) << text;
}

TEST_F(SettingsFile, EachModelKeepsItsOwnSettings) {
    shown("--settings FILE --model 7355 Conv Store +");
    EXPECT_EQ(shown("--settings FILE --model 7315 1 Inch / 3 ="), kOneThirdAt16ths);
    EXPECT_EQ(shown("--model 7355 --settings FILE 1 Inch / 3 ="), kOneThirdAt32nds);
}

// Length is the sine key of the 7355 and the room's length on the 7315.
const std::string kSineOf30 = "|    |     0.5|      |                                    |\n";
const std::string kLengthOf30 = "|LNTH|     30.|      |                                    |\n";

TEST_F(SettingsFile, WithoutModelTheStoredModelRunsAndStays) {
    EXPECT_EQ(shown("--settings FILE 30 Length"), kLengthOf30); // none stored: the 7315
    EXPECT_NE(readFile(file_).find("\nCalc=7315\n"), std::string::npos);
    EXPECT_EQ(shown("--settings FILE --model 7355 30 Length"), kSineOf30);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(shown("--settings FILE 30 Length"), kSineOf30) << run;
        EXPECT_EQ(shown("--settings FILE --batch", "30 Length\n"), kSineOf30) << run;
        EXPECT_NE(readFile(file_).find("\nCalc=7355\n"), std::string::npos) << run;
    }
    EXPECT_EQ(shown("--settings FILE --model 7315 30 Length"), kLengthOf30);
    EXPECT_EQ(shown("--settings FILE 30 Length"), kLengthOf30);
    EXPECT_EQ(shown("30 Length"), kLengthOf30); // no settings: the 7315
}

TEST_F(SettingsFile, TheHeadRoomRaisedInEachRunBuildsOnTheStoredOne) {
    const std::string keys = "--settings FILE Conv Store Store Store Store + =";
    EXPECT_NE(shown(keys).find("|   6- 9|"), std::string::npos);
    EXPECT_NE(shown(keys).find("|   6-10|"), std::string::npos);
    EXPECT_NE(shown("--model 7355 " + keys).find("|   6- 9|"), std::string::npos);
    // The 7355 is stored now: its head room, 6- 9, is raised (the 7315's is 6-10).
    EXPECT_NE(shown(keys).find("|   6-10|"), std::string::npos);
}

// A construction constant stored in one run serves the estimators of the
// next: studs at 24" on centre in a 10' wall are 120 / 24 + 1 = 6, where the
// default 16" gives 120 / 16 = 7.5, so 8 spaces and 9 studs.
TEST_F(SettingsFile, AStoredConstantServesTheNextRun) {
    EXPECT_NE(shown("--settings FILE 10 Feet Conv 5").find("|STUD|      9.|"), std::string::npos);
    shown("--settings FILE 24 Inch Store 5");
    EXPECT_NE(shown("--settings FILE Rcl 5").find("|OC  |     24|"), std::string::npos);
    EXPECT_NE(shown("--settings FILE 10 Feet Conv 5").find("|STUD|      6.|"), std::string::npos);
    // the other model keeps its own spacing
    EXPECT_NE(shown("--settings FILE --model 7355 10 Feet Conv 5").find("|STUD|      9.|"),
              std::string::npos);
}

// A file holding the model alone, as an older version or a hand may leave
// it: the constants take their first-run values, so a 9' rise is shared
// among 108 / 7.5 = 14.4, that is 14, risers of 7 11/16" (to the sixteenth).
TEST_F(SettingsFile, AFileHoldingOnlyTheModelServesWithTheFirstRunConstants) {
    std::ofstream(file_) << "[Settings]\nCalc=7315\n";
    EXPECT_NE(shown("--settings FILE 9 Feet Rise Stair").find("|R-HT|      7|11//16|"),
              std::string::npos);
    EXPECT_NE(shown("--settings FILE 10 Feet Conv 5").find("|STUD|      9.|"), std::string::npos);
}

TEST_F(SettingsFile, BatchLinesShareOneRun) {
    std::ofstream(dir_ / "lines") << "Conv Store +\n1 Inch / 3 =\n";
    std::string command = shellQuoted(RAFTERLINE_CLI) + " --batch --settings " +
                          shellQuoted(file_) + " <" + shellQuoted(dir_ / "lines") + " >" +
                          shellQuoted(dir_ / "out");
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string out = readFile(dir_ / "out");
    EXPECT_TRUE(out.ends_with(kOneThirdAt32nds)) << out;
    EXPECT_EQ(shown("--settings FILE 1 Inch / 3 ="), kOneThirdAt32nds);
}

TEST_F(SettingsFile, IsCreatedWithItsFolder) {
    file_ = (dir_ / "new" / "folder" / "calc.ini").string();
    shown("--settings FILE 2 +");
    EXPECT_NE(readFile(file_).find("[Settings]\n"), std::string::npos);
}

TEST_F(SettingsFile, AFileThatIsNoSettingsFileIsKeptAndTheRunGoesOn) {
    std::ofstream(file_) << "[not a settings file\n";
    EXPECT_EQ(shown("--settings FILE 2 + 3 ="),
              "|    |      5.|      |                                    |\n");
    EXPECT_EQ(readFile(file_ + ".unreadable"), "[not a settings file\n");
    EXPECT_NE(readFile(file_).find("Calc=7315"), std::string::npos);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsNoError) {
    fs::create_directory(file_); // a folder where the file should be
    Result r = run("--settings FILE Conv Store + 1 Inch / 3 =");
    EXPECT_EQ(r.status, 0);
    // ... but it is said, once, that this run's changes are not kept.
    EXPECT_EQ(r.err, "rafterline-cli: the settings could not be written to " + file_ +
                         "; this run's changes are not kept\n");
    EXPECT_EQ(r.out, kOneThirdAt32nds);
}

// A FIFO would hold the run forever waiting for a writer; a device is no file
// of settings. Either is refused before it is opened, with the reason.
TEST_F(SettingsFile, AFifoOrADeviceIsRefusedBeforeItIsOpened) {
    ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    Result r = runDriver({"--settings", file_, "1", "+", "2", "="}, "", 10);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "rafterline-cli: --settings: " + file_ + " is not a regular file (a FIFO)\n");
    EXPECT_EQ(r.out, "");
    r = runDriver({"--settings", "/dev/null", "1", "="}, "", 10);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "rafterline-cli: --settings: /dev/null is not a regular file (a device)\n");
}

TEST_F(SettingsFile, AReadableFileIsNoComplaint) {
    EXPECT_EQ(run("--settings FILE Conv Store").err, "");
    EXPECT_EQ(run("--settings FILE 1 Inch / 3 =").err, "");
}

TEST_F(SettingsFile, TheLongestLegalNamesKeepTheirSettings) {
    for (size_t length : {249u, 252u, 255u}) {
        file_ = (dir_ / std::string(length - 4, 'c').append(".ini")).string();
        Result first = run("--settings FILE Conv Store +");
        EXPECT_EQ(first.err, "") << length;
        EXPECT_NE(readFile(file_).find("Calc=7315"), std::string::npos) << length;
        EXPECT_EQ(shown("--settings FILE 1 Inch / 3 ="), kOneThirdAt32nds) << length;
    }
}

TEST_F(SettingsFile, NamesThatDifferInBytesNeverShareAFile) {
    // Not UTF-8: no Qt file name spells these bytes, so the option is
    // refused rather than writing some other file.
    for (const char* name : {"a\xff.ini", "a\xfe.ini"}) {
        file_ = (dir_ / name).string();
        Result r = run("--settings FILE Conv Store");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("cannot be used"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Only the driver run's own input, output and error files are there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
    file_ = (dir_ / "caf\xc3\xa9.ini").string(); // UTF-8 names are used as they are
    EXPECT_EQ(run("--settings FILE Conv Store").status, 0);
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(SettingsFile, ABinaryFileWithKeyValueBytesIsSetAsideUntouched) {
    const std::string picture("\x89PNG\r\n\x1a\n[Settings]\nCalc=7355\nSize=2\n\0\0\x01\xff", 34);
    std::ofstream(file_, std::ios::binary) << picture;
    EXPECT_EQ(shown("--settings FILE 2 + 3 ="),
              "|    |      5.|      |                                    |\n");
    EXPECT_EQ(readFile(file_ + ".unreadable"), picture);
    EXPECT_NE(readFile(file_).find("Calc=7315"), std::string::npos);
    // Another program's INI file is not ours either.
    std::ofstream(file_, std::ios::binary) << "[Window]\nwidth=300\n";
    shown("--settings FILE 2");
    EXPECT_EQ(readFile(file_ + ".unreadable1"), "[Window]\nwidth=300\n");
}

TEST_F(SettingsFile, WithoutAFileNameTheOptionIsRefused) {
    Result r = run("--settings");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--settings"), std::string::npos) << r.err;
}

TEST_F(SettingsFile, HelpDescribesTheOption) {
    std::string help = shown("--help");
    EXPECT_NE(help.find("--settings FILE"), std::string::npos) << help;
    EXPECT_NE(help.find("the model stored in the settings"), std::string::npos) << help;
}

#else

TEST_F(SettingsFile, IsNotAvailableWithoutQt) {
    Result r = run("--settings FILE 2 +");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not available in this build"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file_));
}

#endif

} // namespace
} // namespace rafterline::test
