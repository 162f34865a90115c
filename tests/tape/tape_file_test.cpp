// The tape file: what a save writes, round trips, the earlier rule's files,
// refusals that leave the tape as it was, and saves that fail loudly.
#include "TapeHarness.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace rafterline::test {
namespace {

namespace fs = std::filesystem;

// Builds a grid row of four cells, the trailing three empty unless given.
GridRow rowOf(Text a, Text b = U"", Text c = U"", Text d = U"") {
    GridRow row;
    row.cells = {std::move(a), std::move(b), std::move(c), std::move(d)};
    return row;
}

std::string save(const TapeGrid& grid) {
    // A fixed date and time make the saved bytes depend only on the grid, so two saves can be
    // compared byte for byte.
    return tapeFileText(grid, "2024-05-06", "07:08");
}

// Loads bytes into a fresh grid; the rows and company read back.
TapeGrid load(const std::string& bytes) {
    // EXPECT rather than ASSERT: a refused parse is reported, the content is not applied, and an
    // empty grid is returned so the caller can go on.
    TapeParse parse = parseTapeFile(bytes);
    EXPECT_TRUE(parse.content.has_value()) << parse.error;
    TapeGrid grid;
    if (parse.content) applyTapeContent(grid, std::move(*parse.content), FixedWidthMeasure());
    return grid;
}

TEST(TapeFile, SavingAnEmptyTapeWritesHeaderRowDateAndEnd) {
    TapeGrid grid;
    // A header record, one blank row, a date record and a "noprint" end record, each quoted field
    // by field and ended with CR LF.
    EXPECT_EQ(save(grid), "\"Rafterline tape 2\"\r\n"
                          "\"\",\"\",\"\",\"\"\r\n"
                          "\"\",\"2024-05-06\",\"07:08\",\"\"\r\n"
                          "\"noprint\",\"\",\"\",\"\"\r\n");
    grid.setCompany(U"Smith \"Roofs\", Inc.");
    // The company goes into a "noprint1" record, with its quotation marks doubled as in CSV.
    EXPECT_NE(save(grid).find("\"noprint1\",\"Smith \"\"Roofs\"\", Inc.\",\"\",\"\"\r\n"),
              std::string::npos);
}

// A loaded tape holds its rows' characters and a small index, not an object
// per cell: a 50 MB tape once took twenty times its size.
TEST(TapeFile, ALoadedTapeHoldsLittleMoreThanItsText) {
    constexpr int kRows = 100'000;
    // Header and one blank row, then kRows rows, then the date and end records.
    std::string bytes = "\"Rafterline tape 2\"\r\n\"\",\"\",\"\",\"\"\r\n";
    size_t cellBytes = 0;
    for (int r = 0; r < kRows; ++r) {
        std::string value = std::to_string(r) + "- 3 7/16";
        bytes += "\"" + value + "\",\"FEET INCH\",\"+\",\"\"\r\n";
        // Counts the value plus "FEET INCH" and "+", the label and operator bytes; the note is
        // empty.
        cellBytes += value.size() + std::string_view("FEET INCH+").size();
    }
    bytes += "\"\",\"2024-05-06\",\"07:08\",\"\"\r\n\"noprint\",\"\",\"\",\"\"\r\n";
    TapeParse parse = parseTapeFile(bytes);
    ASSERT_TRUE(parse.content) << parse.error;
    const TapeRows& rows = parse.content->rows;
    // The blank first row plus kRows rows; the date and end records are not rows.
    ASSERT_EQ(rows.size(), kRows + 1);
    // Row index kRows holds the last value written, for r = kRows - 1.
    EXPECT_EQ(rows.cell(kRows, 0), std::to_string(kRows - 1) + "- 3 7/16");
    // At most the cells' own bytes plus 32 bytes per row for the index.
    EXPECT_LE(rows.bytesHeld(), cellBytes + 32 * (kRows + 1));
}

// A cell beyond what a tape cell holds is refused with its record, never cut.
TEST(TapeFile, ACellTooLongForTheTapeIsRefusedWithItsRecord) {
    // The long cell is the first field of the third record, after the header and the blank row.
    std::string bytes = "\"Rafterline tape 2\"\r\n\"\",\"\",\"\",\"\"\r\n\"" +
                        std::string(TapeRows::kMaxCellBytes + 1, '7') +
                        "\",\"\",\"\",\"\"\r\n\"noprint\",\"\",\"\",\"\"\r\n";
    TapeParse parse = parseTapeFile(bytes);
    EXPECT_FALSE(parse.content);
    EXPECT_EQ(parse.error, "record 3 has a text too long for a tape cell");
}

TEST(TapeFile, NastyCellsAndCompanyLinesComeBackAsWritten) {
    TapeGrid grid;
    // Quotes, commas, "¨", the record names "noprint" and "noprint1" as plain text, CR LF, LF and
    // CR inside cells, edge blanks, and 1000-character cells.
    std::vector<GridRow> rows = {
        rowOf(U""),
        rowOf(U"say \"1\" and \"2\"", U"\"", U"\"\"", U"a,b,\"c\""),
        rowOf(U"¨", U"¨\"¨", U"noprint", U"noprint1 "),
        rowOf(U"line\r\nbreak", U"lf\nonly", U"cr\ronly", U" blanks "),
        rowOf(Text(1000, U'"'), Text(1000, U','), Text(1000, U'¨'), Text(1000, U'x')),
        rowOf(U""),
        rowOf(U"1.5^ -3", U"SQ FEET", U"×", U"CONV"),
    };
    grid.replaceRows(rows, static_cast<int>(rows.size()) - 1);
    // Three companies: quotes, comma, CR LF and "¨", then empty, then only line breaks.
    for (const Text& company : {Text(U"Smith \"Roofs\",\r\nInc. ¨"), Text(U""), Text(U"\n\n")}) {
        grid.setCompany(company);
        std::string first = save(grid);
        TapeGrid back = load(first);
        EXPECT_EQ(cellsOf(back), cellsOf(grid));
        EXPECT_EQ(back.company(), company);
        EXPECT_EQ(back.rowCount(), grid.rowCount());
        // A second save of what was loaded must give the same bytes, not merely equal cells.
        EXPECT_EQ(save(back), first);
    }
}

TEST(TapeFile, TapesOfRandomKeysRoundTrip) {
    const char* keys[] = {"1",     "2",     "5",   "7",    "0",    ".",    "+",     "-",
                          "x",     "/",     "=",   "%",    "Feet", "Inch", "Yds",   "Meter",
                          "Conv",  "Store", "Rcl", "M+",   "\\",   "16",   "On/C",  "BS",
                          "Pitch", "Rise",  "Run", "Diag", "Arc",  "Circ", "key:45"};
    // A fixed seed gives the same 40 sequences on every run.
    std::mt19937 random(9);
    for (int run = 0; run < 40; ++run) {
        // Runs alternate between the two models.
        StartedSession session(run % 2 ? Model::ProTrig : Model::Pro);
        std::string sequence;
        for (int k = 0; k < 60; ++k)
            sequence += std::string(keys[random() % std::size(keys)]) + " ";
        // tapeAfter also checks that the driver accepts every token of the sequence.
        auto written = tapeAfter(session, sequence);
        std::string first = save(session.tape());
        TapeGrid back = load(first);
        EXPECT_EQ(cellsOf(back), written) << sequence;
        EXPECT_EQ(save(back), first) << sequence;
    }
}

TEST(TapeFile, EarlierRuleFilesLoadAsBefore) {
    // One quotation mark written as "¨" (here as the single byte of older
    // files), LF line ends, blanks around unquoted fields.
    std::string old = "\"\"\n"
                      "\"\",\"\",\"\",\"\"\n"
                      "\"5 \xA8"
                      "ft\",\"FEET\",\"+\",\"\"\n"
                      "  12 ,\"INCH\",\"=\",\"RCL\"\n"
                      "\"noprint1\",\"Acme\",\"\",\"\"\n"
                      "\"\",\"5/6/2024\",\"7:08 AM\",\"\"\n"
                      "\"noprint\",\"\",\"\",\"\"\n";
    // The file's first record is an empty header. "\xA8" is read as one quotation mark, so "5
    // \xA8ft" becomes 5 "ft, and the unquoted "  12 " becomes "12".
    TapeGrid grid = load(old);
    EXPECT_EQ(cellsOf(grid),
              (std::vector<Row>{
                  {"", "", "", ""}, {"5 \"ft", "FEET", "+", ""}, {"12", "INCH", "=", "RCL"}}));
    // The company comes from the "noprint1" record; the date record in M/D/Y with AM is not kept
    // as a row.
    EXPECT_EQ(toUtf8(grid.company()), "Acme");
    // The same file in UTF-8 with CR LF reads the same.
    std::string utf8;
    // Each LF gets a CR before it, and each "\xA8" byte becomes the UTF-8 "¨".
    for (char c : old) {
        if (c == '\n') utf8 += '\r';
        if (c == '\xA8')
            utf8 += "¨";
        else
            utf8 += c;
    }
    EXPECT_EQ(cellsOf(load(utf8)), cellsOf(grid));
}

// A file without the date record still holds every row before its end
// record; the date record is told by its date and time, not its place.
TEST(TapeFile, AFileWithoutItsDateRecordKeepsEveryRow) {
    const std::string rows = "\"\",\"\",\"\",\"\"\r\n"
                             "\"5\",\"FEET\",\"+\",\"\"\r\n"
                             "\"\",\"INCH\",\"=\",\"RCL\"\r\n";
    const std::string end = "\"noprint\",\"\",\"\",\"\"\r\n";
    const std::vector<Row> all = {
        {"", "", "", ""}, {"5", "FEET", "+", ""}, {"", "INCH", "=", "RCL"}};
    // The header is either the current one or the older empty one; the tail is nothing or a
    // company record.
    struct Case {
        std::string header, tail;
        const char* company; // none: the placeholder
    } cases[] = {
        {"\"Rafterline tape 2\"\r\n", "", nullptr},
        {"\"Rafterline tape 2\"\r\n", "\"noprint1\",\"Acme\",\"\",\"\"\r\n", "Acme"},
        {"\"\"\r\n", "", nullptr},
        {"\"\"\r\n", "\"noprint1\",\"Acme\",\"\",\"\"\r\n", "Acme"},
    };
    for (const Case& c : cases) {
        // Here the date record is missing altogether.
        TapeGrid grid = load(c.header + rows + c.tail + end);
        EXPECT_EQ(cellsOf(grid), all) << c.header << c.tail;
        EXPECT_EQ(grid.hasCompany(), c.company != nullptr);
        if (c.company) {
            EXPECT_EQ(toUtf8(grid.company()), c.company);
        }
        // With the date record, as the save writes it, the same rows.
        for (const char* date :
             {"\"\",\"2024-05-06\",\"07:08\",\"\"\r\n", "\"\",\"5/6/2024\",\"7:08 AM\",\"\"\r\n"})
            EXPECT_EQ(cellsOf(load(c.header + rows + c.tail + date + end)), all) << date;
    }
}

TEST(TapeFile, RefusesWhatIsNoWholeTapeFile) {
    TapeGrid grid;
    std::string good = save(grid);
    // Refused: empty input, a key=value line, a header alone, the saved file cut into its end
    // record's name, the start of an ELF binary, a record of two fields, and an unterminated
    // quote.
    for (const std::string& bad :
         {std::string(), std::string("hello=world\n"), std::string("\"\"\r\n"),
          good.substr(0, good.size() - 12),
          std::string("\x7F"
                      "ELF\0\0\1",
                      7),
          std::string("\"Rafterline tape 2\"\r\n\"a\",\"b\"\r\n\"noprint\",\"\",\"\",\"\"\r\n"),
          std::string("\"Rafterline tape 2\"\r\n\"unterminated,\"\",\"\",\"\"\r\n")}) {
        TapeParse parse = parseTapeFile(bad);
        EXPECT_FALSE(parse.content.has_value()) << bad;
        // A refusal always carries an error text along with having no content.
        EXPECT_FALSE(parse.error.empty()) << bad;
    }
}

TEST(TapeFile, RandomAndTruncatedFilesAreRefusedOrReadNeverCrash) {
    TapeGrid grid;
    // 30 equal rows with a quote and "¨", and a company with CR LF, so cuts fall inside escapes.
    std::vector<GridRow> rows(30, rowOf(U"1.5", U"FEET \"x\"", U"+", U"¨"));
    grid.replaceRows(rows, 29);
    grid.setCompany(U"A\r\nB");
    std::string good = save(grid);
    // A cut that loses any row or the end record is refused; one that loses
    // only the end record's empty fields reads the whole tape.
    size_t endName = good.rfind("\"noprint\"") + 9;
    for (size_t n = 0; n < good.size(); ++n) {
        TapeParse parse = parseTapeFile(good.substr(0, n));
        if (n < endName) {
            EXPECT_FALSE(parse.content.has_value()) << n;
        } else if (parse.content) {
            EXPECT_EQ(parse.content->rows, grid.rows()) << n;
        }
    }
    std::mt19937 random(4);
    // Mostly bytes of the file's own syntax, so edits hit quotes, separators and line ends.
    const std::string alphabet = "\",\r\n ¨ab\xA8\x00";
    for (int run = 0; run < 3000; ++run) {
        // Odd runs edit the saved file; even runs build from nothing.
        std::string bytes = run % 2 ? good : std::string();
        int edits = 1 + static_cast<int>(random() % 20);
        for (int e = 0; e < edits; ++e) {
            // Two runs in three draw from the alphabet, the rest from any byte.
            char c = run % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
            size_t at = bytes.empty() ? 0 : random() % bytes.size();
            // Half the edits overwrite a byte and the rest insert one; an empty text always takes
            // an insert at 0.
            if (random() % 2 && !bytes.empty())
                bytes[at] = c;
            else
                bytes.insert(bytes.begin() + static_cast<long>(at), c);
        }
        TapeParse parse = parseTapeFile(bytes);
        // Exactly one of content and error must be given.
        EXPECT_NE(parse.content.has_value(), !parse.error.empty());
        if (parse.content) {
            // An accepted file never yields zero rows.
            EXPECT_FALSE(parse.content->rows.empty());
        }
    }
}

class TapeFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX, so each test gets a new private folder.
        std::string pattern = (fs::temp_directory_path() / "rafterline-tape-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // Owner permissions come back first, so a folder a test made read-only can still be
        // removed.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
    FixedWidthMeasure measure;
};

TEST_F(TapeFileOnDisk, ARefusedLoadLeavesTheTapeAsItWas) {
    TapeGrid grid;
    grid.replaceRows({rowOf(U""), rowOf(U"7.", U"FEET", U"+")}, 1);
    grid.setCompany(U"Mine");
    auto before = cellsOf(grid);
    // The string is built with its length so the NUL byte is written; "cut.txt" ends inside a
    // quoted field, and "missing.txt" is never made.
    std::ofstream(dir / "binary.txt", std::ios::binary) << std::string("\0\1a=b\n", 6);
    std::ofstream(dir / "cut.txt", std::ios::binary) << "\"Rafterline tape 2\"\r\n\"1\",\"";
    for (const char* name : {"binary.txt", "cut.txt", "missing.txt"}) {
        FileResult r = loadTapeFile((dir / name).string(), grid, measure);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
        EXPECT_EQ(cellsOf(grid), before);
        EXPECT_EQ(toUtf8(grid.company()), "Mine");
    }
    // Loading the folder itself must be refused with its own reason.
    FileResult dirLoad = loadTapeFile(dir.string(), grid, measure);
    EXPECT_FALSE(dirLoad.ok);
    EXPECT_NE(dirLoad.error.find("it is not a regular file"), std::string::npos) << dirLoad.error;
    EXPECT_EQ(cellsOf(grid), before);
}

TEST_F(TapeFileOnDisk, SaveReplacesThroughARenameAndAFailureKeepsTheOldFile) {
    TapeGrid grid;
    grid.replaceRows({rowOf(U""), rowOf(U"7.", U"FEET", U"+")}, 1);
    // 251 × "n" plus ".txt" makes 255 characters.
    fs::path file = dir / std::string(255 - 4, 'n').append(".txt"); // the longest legal name
    ASSERT_TRUE(saveTapeFile(file.string(), grid).ok);
    std::string first = read(file);
    TapeGrid back;
    ASSERT_TRUE(loadTapeFile(file.string(), back, measure).ok);
    EXPECT_EQ(cellsOf(back), cellsOf(grid));
    // One entry: the save left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // The folder "no" does not exist; the error must hold the full path.
    FileResult intoMissing = saveTapeFile((dir / "no" / "t.txt").string(), grid);
    EXPECT_FALSE(intoMissing.ok);
    EXPECT_NE(intoMissing.error.find((dir / "no" / "t.txt").string()), std::string::npos);
}

// A save killed half-way leaves its temporary file; the next save to that
// file removes it, and nothing else.
TEST_F(TapeFileOnDisk, SaveRemovesItsOwnStaleTemporaryFilesOnly) {
    const std::string longName = std::string(255 - 4, 'n') + ".txt";
    // The target's name is cut so that "." + cut + save suffix + six characters is 1 + 231 + 17 +
    // 6 = 255 characters.
    const std::string longTemp = "." + longName.substr(0, 255 - 24) + ".rafterline-save-";
    struct Case {
        std::string target, name;
        bool stale, removed;
    } cases[] = {
        {"job.txt", ".job.txt.rafterline-save-aB3xY9", true, true},
        {"job.txt", ".job.txt.rafterline-save-Zz0000", false, false},
        {"job.txt", ".other.txt.rafterline-save-aB3xY9", true, false},
        {"job.txt", ".job.txt.rafterline-save-aB3xY", true, false},
        {"job.txt", ".job.txt.rafterline-save-aB3xY99", true, false},
        {"job.txt", ".job.txt.rafterline-save-aB3x-9", true, false},
        {"job.txt", "job.txt.rafterline-save-aB3xY9", true, false},
        {"job.txt", ".tape-aB3xY9", true, false},
        {longName, longTemp + "q1w2e3", true, true},
    };
    // Two minutes back counts as stale; the unmarked files stay fresh.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const Case& c : cases) {
        std::ofstream(dir / c.name) << "left";
        if (c.stale) fs::last_write_time(dir / c.name, old);
    }
    // A link and a folder with our name are not our files either.
    fs::create_symlink("job.txt", dir / ".job.txt.rafterline-save-link01");
    fs::create_directory(dir / ".job.txt.rafterline-save-fold01");
    TapeGrid grid;
    for (const std::string& target : {std::string("job.txt"), longName})
        ASSERT_TRUE(saveTapeFile((dir / target).string(), grid).ok);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir / ".job.txt.rafterline-save-link01"));
    EXPECT_TRUE(fs::is_directory(dir / ".job.txt.rafterline-save-fold01"));
    // The two saved files, the link, the folder and what was kept.
    const long kept = std::ranges::count_if(cases, [](const Case& c) { return !c.removed; });
    // 4 is the two saved files, the link and the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4 + kept);
}

// A save over a FIFO or a device would swap the node for a file. Device
// nodes can be made only by the superuser, and not in every container.
TEST_F(TapeFileOnDisk, SaveRefusesToReplaceWhatIsNoRegularFile) {
    TapeGrid grid;
    const fs::path fifo = dir / "pipe.txt", device = dir / "null.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::pair<fs::path, fs::file_type>> nodes = {{fifo, fs::file_type::fifo}};
    // mknod needs the superuser; when it fails only the FIFO is checked.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        nodes.emplace_back(device, fs::file_type::character);
    for (const auto& [node, type] : nodes) {
        FileResult r = saveTapeFile(node.string(), grid);
        EXPECT_FALSE(r.ok) << node;
        EXPECT_NE(r.error.find(node.string() + ": it is not a regular file"), std::string::npos)
            << r.error;
        // symlink_status does not follow the node, so this checks it was not replaced.
        EXPECT_EQ(fs::symlink_status(node).type(), type) << node;
    }
    // Nothing but the nodes: no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              static_cast<long>(nodes.size()));
    // The skip comes after the checks, so the FIFO's results still count.
    if (nodes.size() == 1) GTEST_SKIP() << "no device node can be made here: only the FIFO ran";
}

TEST_F(TapeFileOnDisk, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    TapeGrid grid;
    grid.replaceRows({rowOf(U""), rowOf(U"7.", U"FEET", U"+")}, 1);
    const fs::path real = dir / "real.txt";
    fs::create_directory(dir / "sub");
    // A relative link, a chain through it from a subfolder, and an absolute link.
    fs::create_symlink("real.txt", dir / "link.txt");
    fs::create_symlink("../link.txt", dir / "sub" / "chain.txt");
    fs::create_symlink(real, dir / "absolute.txt");
    for (const char* name : {"link.txt", "sub/chain.txt", "absolute.txt"}) {
        // Each pass resets the target to "old", readable and writable only by its owner.
        std::ofstream(real) << "old";
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        const fs::path link = dir / name;
        const fs::path pointsTo = fs::read_symlink(link);
        ASSERT_TRUE(saveTapeFile(link.string(), grid).ok) << name;
        TapeGrid back;
        EXPECT_TRUE(loadTapeFile(real.string(), back, measure).ok) << name;
        EXPECT_EQ(cellsOf(back), cellsOf(grid)) << name;
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(fs::read_symlink(link), pointsTo) << name;
        // The target keeps its owner-only permissions after being replaced.
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
    // real.txt, link.txt, absolute.txt and sub.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);

    fs::create_symlink("nothing.txt", dir / "dangling.txt");
    // The dangling link is refused, its target is not created, and the link itself stays.
    FileResult r = saveTapeFile((dir / "dangling.txt").string(), grid);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("dangling.txt: it is a link to a file that does not exist"),
              std::string::npos)
        << r.error;
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_FALSE(fs::exists(dir / "nothing.txt"));
}

// Permissions do not bind the superuser, and the tests run as root on the
// build machines: a save into a read-only folder runs as user nobody in a
// child process, which reports each failure on its error stream and exits
// with their number.
int failures = 0;
// Reports a failure on stderr and counts it; the child process exits with the count, so 0 means
// all passed.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

// Reads the whole file as raw bytes.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the child process: the user "nobody" when started as the superuser
// (whom no permission stops), and a private folder of that user's.
fs::path folderAsAUser() {
    // Supplementary groups and the group are dropped before the user, since once the user is
    // changed the process may no longer change its group. 100 and 101 both differ from 0, so
    // EXPECT_EXIT fails, and the code says which step failed.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "cannot leave the superuser\n");
        std::exit(100);
    }
    // Made after dropping to that user, so the folder is its own.
    std::string pattern = (fs::temp_directory_path() / "rafterline-tape-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::exit(101);
    return pattern;
}

void saveIntoAReadOnlyFolder() {
    const fs::path dir = folderAsAUser(), file = dir / "job.txt";
    TapeGrid grid;
    grid.replaceRows({rowOf(U""), rowOf(U"7.", U"FEET", U"+")}, 1);
    check(saveTapeFile(file.string(), grid).ok, "the first save");
    const std::string first = bytesOf(file);

    // Read and search only: no file can be created in the folder, so the save cannot place a new
    // file there.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Different rows, so a kept old file can be told from a new one.
    grid.replaceRows({rowOf(U"other")}, 0);
    FileResult denied = saveTapeFile(file.string(), grid);
    check(!denied.ok, "the save into a read-only folder fails");
    check(denied.error.find(file.string()) != std::string::npos, "the message names the file");
    check(bytesOf(file) == first, "the old file is kept whole");
    check(std::distance(fs::directory_iterator(dir), fs::directory_iterator()) == 1,
          "no stray files");
    // Write permission comes back so remove_all can empty the folder.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
}

// A read-only file in a writable folder is kept, as cp keeps it; once the
// user may write it, it is replaced with its permissions.
void saveOverAReadOnlyFile() {
    const fs::path dir = folderAsAUser(), file = dir / "job.txt";
    TapeGrid grid;
    grid.replaceRows({rowOf(U""), rowOf(U"7.", U"FEET", U"+")}, 1);
    std::ofstream(file) << "mine";
    // Read-only for owner, group and others.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    FileResult denied = saveTapeFile(file.string(), grid);
    check(!denied.ok, "the save over a read-only file fails");
    check(denied.error.find(file.string() + ": it is read-only") != std::string::npos,
          "the message names the file and says why");
    check(bytesOf(file) == "mine", "the read-only file is kept");
    check(std::distance(fs::directory_iterator(dir), fs::directory_iterator()) == 1,
          "no stray files");
    // With owner write added the save goes through, and the file keeps the read bits along with
    // it.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    check(saveTapeFile(file.string(), grid).ok, "a file the user may write is replaced");
    check(bytesOf(file).starts_with("\"Rafterline tape 2\""), "with the tape");
    check((fs::status(file).permissions() & fs::perms::all) ==
              (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
               fs::perms::others_read),
          "and its permissions");
    fs::remove_all(dir);
}

TEST(TapeFileAsUser, ASaveKeepsAReadOnlyFile) {
    // EXPECT_EXIT runs the block in a child process, whose exit code is the number of failed
    // checks.
    EXPECT_EXIT(
        {
            saveOverAReadOnlyFile();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

// The superuser may write any file, and cp replaces a read-only one for
// him: so does a save.
TEST_F(TapeFileOnDisk, TheSuperuserSavesOverAReadOnlyFile) {
    // Anyone but the superuser is stopped by the read-only file, so the test has nothing to check
    // for them.
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser writes read-only files";
    const fs::path file = dir / "job.txt";
    std::ofstream(file) << "mine";
    fs::permissions(file, fs::perms::owner_read);
    TapeGrid grid;
    ASSERT_TRUE(saveTapeFile(file.string(), grid).ok);
    EXPECT_TRUE(read(file).starts_with("\"Rafterline tape 2\""));
    // The replaced file keeps its owner-read-only permissions.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read);
}

TEST(TapeFileAsUser, AFailedSaveIsReportedAndKeepsTheOldFile) {
    // The folder case runs in a child process, like the read-only file case.
    EXPECT_EXIT(
        {
            saveIntoAReadOnlyFolder();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace rafterline::test
