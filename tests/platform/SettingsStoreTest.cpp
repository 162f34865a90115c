// The settings store on QSettings: its place and name, keys with blanks,
// names without regard to case, whole-file writes that fail without harm,
// and files that are not settings at all.
#include "Calc.h"
#include "QtSettingsStore.h"
#include "SettingSchema.h"
#include "SolverShown.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// gtest finds PrintTo beside QString's namespace, so a failed QString comparison prints the text
// in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace rafterline::test {
namespace {

// A file that can't be opened reads as a fixed marker text, which keeps a missing file distinct
// from an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void setContents(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT here leaves only this helper, and the calling test carries on after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each test gets its own fresh temporary folder, which is removed when the fixture ends, so no
// test sees another test's settings file.
class Store : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name = QStringLiteral("settings.ini")) const {
        return dir_.filePath(name);
    }
    QTemporaryDir dir_;
};

struct NameCase {
    const char* executable;
    ProgramVersion version;
    const char* expected;
};

TEST(ApplicationName, IsTheProgramsNameAndVersionDigits) {
    // Each name is the executable's base name without a trailing .exe, then the three version
    // numbers run together, then _big. calc.exe at 1.2.20 gives calc_1220_big, while the inner dot
    // in my.calc stays. A default ProgramVersion gives 120.
    const NameCase cases[] = {
        {"calc.exe", {1, 2, 20}, "calc_1220_big"},
        {"/usr/local/bin/rafterline", {1, 2, 0}, "rafterline_120_big"},
        {"/opt/rafterline-cli", ProgramVersion{}, "rafterline-cli_120_big"},
        {"C:/Program Files/my.calc.exe", {2, 0, 1}, "my.calc_201_big"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingsApplicationName(QString::fromUtf8(c.executable), c.version),
                  QString::fromUtf8(c.expected))
            << c.executable;
}

TEST_F(Store, LivesInTheUsersConfigurationFolderUnderTheApplicationName) {
    // Points the per-user INI location at the temporary folder. forApplication's file then lands
    // in a Rafterline subfolder there, named after the application.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    auto store = QtSettingsStore::forApplication(QStringLiteral("rafterline_120_big"));
    EXPECT_EQ(store->fileName(), path(QStringLiteral("Rafterline/rafterline_120_big.ini")));
    store->write("Settings", "Calc", "7355");
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(contents(store->fileName()).contains("[Settings]\nCalc=7355\n"));
}

TEST_F(Store, ValuesAndKeysWithBlanksSurviveAWriteAndARead) {
    // Blanks, commas, semicolons, edge spaces, non-ASCII signs and text shaped like a serialised
    // QVariant must all come back exactly. An empty value reads back as an empty string, not as
    // absent.
    const std::pair<const char*, const char*> values[] = {
        {"HDRM unit-7315", "8"},
        {"temp dec", "2"},
        {"CompanyInfo", "Company name or project name (optional)"},
        {"gbIsDegreeFloat-7315", "True"},
        {"OC dec-7315", ""},
        {"Commas", "Smith, Jones & Co; Ltd."},
        {"Blanks", "  edges  "},
        {"Signs", "º ¯ ×"},
        {"At", "@Variant(nothing)"},
    };
    {
        // The first store closes at the end of this block, before a second store reads the file.
        auto store = QtSettingsStore::atFile(path());
        for (auto [key, value] : values)
            store->write("Settings", key, value);
    }
    auto again = QtSettingsStore::atFile(path());
    for (auto [key, value] : values)
        EXPECT_EQ(again->read("Settings", key), value) << key;
    // A key that was never written reads as nullopt.
    EXPECT_EQ(again->read("Settings", "HDRM unit-7355"), std::nullopt);
    // In the file, a blank in a key is written as %20.
    EXPECT_TRUE(contents(path()).contains("HDRM%20unit-7315=8"));
}

TEST_F(Store, AChangeIsInTheFileAtOnce) {
    auto store = QtSettingsStore::atFile(path());
    store->write("Settings", "M1-7315", "7");
    EXPECT_TRUE(contents(path()).contains("M1-7315=7")) << contents(path()).constData();
    // The file is deleted so that any later write would show by recreating it.
    QFile::remove(path());
    store->write("Settings", "M1-7315", "7"); // unchanged: no file write
    EXPECT_FALSE(QFile::exists(path()));
    store->write("Settings", "M1-7315", "8");
    EXPECT_TRUE(contents(path()).contains("M1-7315=8"));
}

TEST_F(Store, ABatchOfChangesReachesTheFileWhenItEnds) {
    auto store = QtSettingsStore::atFile(path());
    {
        // Batches nest. Only the end of the outermost batch writes the file, and reads during a
        // batch see the pending values.
        QtSettingsStore::Batch outer(*store);
        {
            QtSettingsStore::Batch inner(*store);
            store->write("Settings", "M1-7315", "7");
        }
        store->write("Settings", "M2-7315", "8");
        EXPECT_FALSE(QFile::exists(path())); // the inner batch's end writes nothing
        EXPECT_EQ(store->read("Settings", "M1-7315"), "7");
    }
    const QByteArray text = contents(path());
    EXPECT_TRUE(text.contains("M1-7315=7") && text.contains("M2-7315=8")) << text.constData();
    // Ending the outer batch wrote everything, so nothing is left pending.
    EXPECT_FALSE(store->changesUnsaved());
    store->write("Settings", "M1-7315", "9"); // after the batch, at once again
    EXPECT_TRUE(contents(path()).contains("M1-7315=9"));
}

TEST_F(Store, SectionAndKeyNamesCompareWithoutRegardToCase) {
    // A hand-edited file, with a lower-case section and keys, a key containing a blank, and blanks
    // around '='.
    setContents(path(), "[settings]\nHDRM unit-7315 = 9\ngbfixedfraction-7315=true\n"
                        "CompanyInfo=Smith, Jones\n");
    auto store = QtSettingsStore::atFile(path());
    EXPECT_EQ(store->read("Settings", "hdrm UNIT-7315"), "9");
    EXPECT_EQ(store->read("SETTINGS", "gbFixedFraction-7315"), "true");
    EXPECT_EQ(store->read("Settings", "CompanyInfo"), "Smith, Jones");
    store->write("Settings", "GBFIXEDFRACTION-7315", "False");
    store->write("Settings", "Size", "2");
    ASSERT_TRUE(store->flush());
    QSettings file(path(), QSettings::IniFormat);
    // The upper-case write replaced the existing lower-case key instead of adding one. The three
    // keys from the file plus Size make 4.
    EXPECT_EQ(file.allKeys().size(), 4);
    // The file keeps the key's first spelling and holds the new value.
    EXPECT_EQ(file.value("settings/gbfixedfraction-7315").toString(), "False");
    EXPECT_EQ(store->read("settings", "size"), "2");
}

TEST_F(Store, TheEngineReadsWhatTheLastRunWrote) {
    {
        auto store = QtSettingsStore::atFile(path());
        Calc calc(Model::Pro, store.get());
        calc.press("Conv Store + On/C 7 Store 1 5 M+");
        // The run ends through shutDown before the file is read below.
        calc.host().shutDown();
    }
    QByteArray text = contents(path());
    // The file written with one spelling, read with another.
    text.replace("[Settings]", "[SETTINGS]");
    // The value flips along with the spelling, so a read that missed the key would show in the
    // display checks below.
    text.replace("gbIsDegreeFloat-7315=False", "GBISDEGREEFLOAT-7315=True");
    setContents(path(), text);
    auto store = QtSettingsStore::atFile(path());
    Calc calc(Model::Pro, store.get());
    calc.press("Conv Store"); // 1/32
    EXPECT_EQ(calc.shown(), (Display{"FRAC", "0", "1 //32", "INCH"}));
    calc.press("Store Store Store Store Store Store Store Store Store Store"); // degree decimals
    EXPECT_EQ(calc.shown(), (Display{"DEG ", " FL0At ", "      ", ""}));
    calc.press("On/C Rcl 1");
    EXPECT_EQ(calc.shown(), (Display{"M-1 ", "      7.", "      ", "STORED"}));
    calc.press("On/C Rcl M+");
    EXPECT_EQ(calc.shown(), (Display{"TTL  ", "      0.", "      ", "STORED"}));
}

// A value of a setting other than its first-run one, within its range.
std::string otherText(const SettingRow& row) {
    // Int and UnitCode take high unless high is the first-run value, in which case they take low.
    // With low 0, high 3 and a first run of 3, the result is "0".
    switch (row.type) {
    case SettingType::Bool: return firstRunBool(row.id) ? "False" : "True";
    case SettingType::Int:
    case SettingType::UnitCode:
        return std::to_string(firstRunInt(row.id) == row.high ? row.low : row.high);
    case SettingType::Text:
        // When the first choice is empty, a fixed text with commas, a semicolon and a percent sign
        // is used. Otherwise the result is whichever of the first two choices is not the first-run
        // value.
        if (row.choices[0].empty()) return "Smith, Jones & Co; 50% off";
        return std::string(row.choices[row.firstRun == row.choices[0] ? 1 : 0]);
    // Register rows have no text form here; otherRegister supplies their value.
    case SettingType::Register: break;
    }
    return {};
}

StoredRegister otherRegister(const SettingRow& row) {
    // Shifts unit and dim by one with wrap-around, so a unit of unit::Count - 1 becomes 0 and each
    // differs from the row's own value.
    return {1234.56789012345, (row.unit + 1) % unit::Count, (row.dim + 1) % (dim::Volume + 1)};
}

// Every setting of the schema, written by its typed writer and read back by
// its typed reader from the file, for both models.
TEST_F(Store, EverySettingSurvivesAWriteAndARead) {
    // Both models write and then read the same file, each through its own StoredSettings.
    for (const char* model : {"7315", "7355"}) {
        {
            // The writing store closes at the end of this block, before a new store reads the
            // file.
            auto store = QtSettingsStore::atFile(path());
            const StoredSettings out(store.get(), model);
            for (const SettingRow& row : settingRows()) {
                const std::string text = otherText(row);
                switch (row.type) {
                case SettingType::Bool: out.writeBool(row.id, text == "True"); break;
                case SettingType::Int:
                case SettingType::UnitCode: out.writeInt(row.id, std::stoi(text)); break;
                case SettingType::Text: out.writeText(row.id, text); break;
                case SettingType::Register: out.writeRegister(row.id, otherRegister(row)); break;
                }
            }
        }
        auto store = QtSettingsStore::atFile(path());
        const StoredSettings in(store.get(), model);
        for (const SettingRow& row : settingRows()) {
            SCOPED_TRACE(std::string(row.key) + " " + model);
            const std::string text = otherText(row);
            switch (row.type) {
            case SettingType::Bool: EXPECT_EQ(in.readBool(row.id), text == "True"); break;
            case SettingType::Int:
            case SettingType::UnitCode: EXPECT_EQ(in.readInt(row.id), std::stoi(text)); break;
            case SettingType::Text: EXPECT_EQ(in.readText(row.id), text); break;
            case SettingType::Register:
                EXPECT_EQ(in.readRegister(row.id), otherRegister(row));
                break;
            }
        }
    }
}

// A file written by an older version, or edited by hand, may hold the model
// and nothing else. The constants take their first-run values (a 9' rise
// gives risers of 108 / 14 = 7 11/16" near the desired 7 1/2"), and reading
// the file writes none of them into it.
TEST_F(Store, AFileHoldingOnlyTheModelLaysOutAStairAndGetsNothingWrittenByTheLoading) {
    setContents(path(), "[Settings]\nCalc=7315\n");
    {
        auto store = QtSettingsStore::atFile(path());
        MemoryDisplay display;
        Engine engine(EnginePorts{store.get(), &display});
        engine.initialise();
        engine.chooseModel(Model::Pro);
    }
    // Only the exponent setting in force, which every model set-up writes.
    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys(), QStringList({QStringLiteral("Settings/Calc"),
                                           QStringLiteral("Settings/gbIsExponentEnabled-7315")}));
    auto store = QtSettingsStore::atFile(path());
    Calc calc(Model::Pro, store.get());
    // The riser count is 108 / 7.5 = 14.4, rounded to 14. The height 108 / 14 = 7.714 is then
    // rounded to sixteenths: 123.4 / 16 becomes 123 / 16 = 7.6875.
    const double risers = std::floor(108 / 7.5 + 0.5);
    calc.press("9 Feet Rise Stair");
    EXPECT_EQ(calc.shown().label, "R-HT");
    EXPECT_EQ(readShown(calc.shown()).value, std::floor(108 / risers * 16 + 0.5) / 16);
    // A second press of Stair shows the riser count.
    EXPECT_EQ(readShown(calc.press("Stair").shown()).value, risers);
}

// A run that only starts leaves the file of the run before as it was.
TEST_F(Store, AStartThatChangesNothingLeavesTheFileAsItWas) {
    {
        auto store = QtSettingsStore::atFile(path());
        Calc calc(Model::ProTrig, store.get());
        // The first run changes settings and ends through shutDown, so the file holds them.
        calc.press("Conv Store + On/C 7 Store 1");
        calc.host().shutDown();
    }
    const QByteArray before = contents(path());
    {
        auto store = QtSettingsStore::atFile(path());
        // This run only constructs a calculator and closes it, and the file must come out byte for
        // byte the same.
        Calc calc(Model::ProTrig, store.get());
    }
    EXPECT_EQ(contents(path()), before);
}

struct InvalidCase {
    const char* name;
    QByteArray bytes;
};

// Runs the Store fixture once per bad file, each time in its own temporary folder.
class InvalidFile : public Store, public ::testing::WithParamInterface<InvalidCase> {};

// A file that is not a settings file counts as absent: the program starts as
// on a first run, and the file is kept under another name.
TEST_P(InvalidFile, IsSetAsideAndTheProgramStartsAfresh) {
    setContents(path(), GetParam().bytes);
    auto store = QtSettingsStore::atFile(path());
    // The store still writes at path() after moving the bad file aside under the .unreadable
    // suffix, with its bytes unchanged.
    EXPECT_FALSE(store->memoryOnly());
    EXPECT_EQ(store->setAside(), path() + ".unreadable");
    EXPECT_EQ(contents(store->setAside()), GetParam().bytes);
    Calc calc(Model::ProTrig, store.get());
    calc.press("2 + 3 =");
    EXPECT_EQ(calc.shown().main, "      5.");
    EXPECT_TRUE(store->flush());
    // flush wrote a new file at path(). Its Calc value, 7355, is this run's ProTrig model.
    EXPECT_EQ(QtSettingsStore::atFile(path())->read("Settings", "Calc"), "7355");
}

// The binary cases give their lengths so that bytes after an embedded zero are kept. One of them
// carries a well-formed [Settings] section and must still be set aside.
const InvalidCase kInvalid[] = {
    {"UnclosedSection", "[Settings\nCalc=7315\n"},
    {"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    {"Prose", "Just some notes\nwithout any settings\n"},
    {"BinaryWithKeyValueBytes", QByteArray("\x7f"
                                           "ELF\x02\x01\n[Settings]\nCalc=7355\n\0\0\x01",
                                           31)},
    {"NotUtf8", "[Settings]\nCompanyInfo=caf\xe9\n"},
    {"AnotherProgramsIni", "[Window]\nwidth=300\n"},
    {"KeyOutsideAnySection", "Calc=7315\n"},
};
// Names each instance after its case, for example
// Files/InvalidFile.IsSetAsideAndTheProgramStartsAfresh/Prose.
INSTANTIATE_TEST_SUITE_P(Files, InvalidFile, ::testing::ValuesIn(kInvalid),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, AnEarlierSetAsideFileIsKept) {
    setContents(path("settings.ini.unreadable"), "first");
    setContents(path(), "[broken\n");
    auto store = QtSettingsStore::atFile(path());
    // The existing .unreadable file stays as it was, and the new one takes the suffix
    // .unreadable1.
    EXPECT_EQ(store->setAside(), path() + ".unreadable1");
    EXPECT_EQ(contents(path("settings.ini.unreadable")), "first");
}

TEST_F(Store, AnEmptyFileIsAFirstRun) {
    setContents(path(), "");
    auto store = QtSettingsStore::atFile(path());
    // An empty file is not set aside, so setAside gives an empty name.
    EXPECT_TRUE(store->setAside().isEmpty());
    Calc calc(Model::Pro, store.get());
    // Once the calculator is made, a first-run value can be read back from the store.
    EXPECT_EQ(store->read("Settings", "gixPermanentDenominatorAccuracy-7355"), "3");
}

TEST_F(Store, AFolderInPlaceOfTheFileLeavesTheSettingsInMemory) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("settings.ini")));
    auto store = QtSettingsStore::atFile(path());
    // Nothing can be written where a folder stands, so the store keeps its settings in memory.
    EXPECT_TRUE(store->memoryOnly());
    Calc calc(Model::Pro, store.get());
    calc.press("Conv Store + 1 Inch / 3 =");
    EXPECT_EQ(calc.shown().fraction, "11//32");
    // The calculator keeps working, and only flush reports the failure; the folder stays in place.
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Permissions do not bind the superuser: the checks that need a file the
// program may not write run as an ordinary user in a child process, and
// report each failure on the error stream.
int failures = 0;
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

void asOrdinaryUser() {
    // Only a process running as root changes identity. The group is dropped first, because after
    // setuid a process can no longer change its group. Exit code 100 fails the death test.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "cannot leave the superuser\n");
        std::exit(100);
    }
}

// A store in a folder the user may not write: every write fails, none is an
// error to the caller, and the file keeps the settings it had.
void readOnlyFolder() {
    asOrdinaryUser();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        auto store = QtSettingsStore::atFile(file);
        Calc calc(Model::Pro, store.get());
        calc.press("7 Store 1");
    }
    const QByteArray before = contents(file);
    // Removes write permission from the folder only; the file's own permissions stay as they were.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        auto store = QtSettingsStore::atFile(file);
        check(!store->memoryOnly(), "the file is readable");
        Calc calc(Model::Pro, store.get());
        calc.press("Rcl 1");
        check(calc.shown().main == "      7.", "M1 is read");
        calc.press("On/C Conv Store + On/C 9 Store 1 Rcl 1");
        check(calc.shown().main == "      9.", "the calculator goes on");
        check(!store->flush(), "the write fails");
        check(store->read("Settings", "M1-7315") == "9", "this run keeps its settings");
    }
    check(contents(file) == before, "the file is unchanged");
    // Exactly one file, hidden ones included, so a failed write leaves nothing beside the settings
    // file.
    check(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1, "no stray files");
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A file the user may not read is never replaced.
void unreadableFile() {
    asOrdinaryUser();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        auto store = QtSettingsStore::atFile(file);
        Calc calc(Model::Pro, store.get());
    }
    const QByteArray before = contents(file);
    // The file becomes write-only for its owner, so the store cannot read it.
    QFile::setPermissions(file, QFile::WriteOwner);
    {
        auto store = QtSettingsStore::atFile(file);
        check(store->memoryOnly(), "the store keeps to memory");
        Calc calc(Model::ProTrig, store.get());
        // The value comes from memory, since the store does not use the file.
        check(store->read("Settings", "Calc") == "7355", "this run's settings are read back");
    }
    // Read permission is restored only so the bytes can be compared.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    check(contents(file) == before, "the file is unchanged");
}

TEST(StoreAsUser, AReadOnlyFolderKeepsTheFileWhole) {
    // EXPECT_EXIT runs the body in a child process, so dropping root there leaves the test
    // runner's identity alone. The exit code is the failure count, and the empty pattern accepts
    // any error output.
    EXPECT_EXIT(
        {
            readOnlyFolder();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StoreAsUser, AnUnreadableFileIsNotReplaced) {
    EXPECT_EXIT(
        {
            unreadableFile();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace rafterline::test
