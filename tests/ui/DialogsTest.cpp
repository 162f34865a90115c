// The preferences and stored values dialogs, offscreen, on a real settings
// file: what they show when they open, what each control stores in the file
// (read back as the file holds it), Cancel, Restore Default, the refused
// boxes, the Pro Trig's shorter list, and the keypad's View menu.
#include "ConstantsDialog.h"
#include "KeypadWindow.h"
#include "PreferencesDialog.h"
#include "QtSettingsStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <numeric>

using namespace rafterline;
using namespace rafterline::ui;

namespace {

using KeyValues = QMap<QString, QString>;

// One calculator on an INI file, started as the program starts it. Keys
// written into the file before the start are the "stored" settings.
struct Bench {
    // With no stored keys, the calculator kept here is itself the first run on an empty file. With
    // stored keys, a first calculator is started and dropped so the file holds every first-run
    // key, the given keys are written over those values, and only then is the kept calculator
    // started, so it reads them as stored settings.
    explicit Bench(Model model = Model::Pro, const KeyValues& stored = {}) {
        if (!stored.isEmpty()) {
            // A first run writes every key; the ones given then replace its values.
            { Calculator(path(), model); }
            // The throwaway calculator has gone out of scope at the closing brace above. These
            // keys go under the "Settings" group, the same group file() reads back.
            QSettings ini(path(), QSettings::IniFormat);
            for (auto [key, value] : stored.asKeyValueRange())
                ini.setValue("Settings/" + key, value);
        }
        // `ini` was destroyed at the end of the if block, and QSettings writes its pending changes
        // then, so this start reads the file with the given keys in it.
        calculator = std::make_unique<Calculator>(path(), model);
    }
    // Pairs a settings store on the file with a session that works through it. `store` is declared
    // before `session`, and members are initialised in declaration order, so the store exists
    // before the session takes its pointer.
    struct Calculator {
        Calculator(const QString& file, Model model)
            : store(QtSettingsStore::atFile(file)), session({.settings = store.get()}) {
            // One write of the file for the whole first run.
            QtSettingsStore::Batch batch(*store);
            session.start(model);
        }
        std::unique_ptr<QtSettingsStore> store;
        CalculatorSession session;
    };
    // The file lives in the temporary directory, which QTemporaryDir removes with the Bench, so
    // every test starts on a fresh file.
    QString path() const { return dir.filePath("settings.ini"); }
    // The raw file, for byte-for-byte checks that Cancel or a refusal wrote nothing. It is an
    // empty array if the file cannot be opened.
    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every key of the file and its value as the file holds them.
    KeyValues file() const {
        // A fresh QSettings on each call, so the values are the ones on disk now, not values
        // cached by an earlier reader.
        QSettings ini(path(), QSettings::IniFormat);
        ini.beginGroup("Settings");
        KeyValues all;
        // childKeys lists only the keys directly in the group. Values become strings, so
        // expectations such as "True" and "18" compare as text.
        for (const QString& key : ini.childKeys())
            all[key] = ini.value(key).toString();
        return all;
    }
    // The live session of the kept calculator; tests press keys on it and open dialogs on it.
    CalculatorSession& session() { return calculator->session; }
    // The engine's fraction text as a QString, which okRedrawsTheDisplay compares with accuracy
    // strings such as "1/32".
    QString fraction() { return QString::fromStdString(toUtf8(session().engine().fractionText())); }

    // Declared before `calculator`, so it is destroyed after it: the calculator and its store go
    // before the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Calculator> calculator;
};

// The keys whose values differ between two readings of the file, with the
// later value. The decimals beside a stored register are a record of the
// moment and are left out.
KeyValues changes(const KeyValues& before, const KeyValues& after) {
    KeyValues changed;
    for (auto [key, value] : after.asKeyValueRange())
        if (!key.contains(" dec-") && before.value(key, "<none>") != value) changed[key] = value;
    return changed;
}

// Splits each "key=value" at its first '='; section(1) keeps everything after that, so "OC
// unit-7315=8" gives key "OC unit-7315" and value "8". With a key given twice, the later one wins.
KeyValues pairs(const QStringList& list) {
    KeyValues out;
    for (const QString& p : list)
        out[p.section('=', 0, 0)] = p.section('=', 1);
    return out;
}

// findChild searches the whole widget tree by object name. A null result is logged with the name,
// so a renamed control shows up in the test output.
template <class W> W* child(QWidget& dialog, const QString& name) {
    W* w = dialog.findChild<W*>(name);
    if (!w) qWarning("no %s", qPrintable(name));
    return w;
}

// Sets a control by name: a list to the item of that text, a check box or
// an option to `choice` "on" or "off".
void set(QWidget& dialog, const QString& name, const QString& choice) {
    // Lists are tried first. findText gives -1 for text the list does not hold, which clears the
    // selection, and the QVERIFY then fails on it.
    if (auto* list = dialog.findChild<QComboBox*>(name)) {
        list->setCurrentIndex(list->findText(choice));
        QVERIFY(list->currentIndex() >= 0);
    } else if (auto* button = dialog.findChild<QAbstractButton*>(name)) {
        button->setChecked(choice == "on");
    } else {
        QFAIL(qPrintable("no control " + name));
    }
}

// Both tab pages hold buttons of the same names (cmdSave is clicked on page 0 and on page 1), so a
// page of 0 or more limits the search to that page. With -1, the first match in the whole dialog
// is clicked.
void click(QWidget& dialog, const QString& button, int page = -1) {
    QWidget* scope = &dialog;
    if (page >= 0) scope = dialog.findChild<QTabWidget*>()->widget(page);
    auto* b = scope->findChild<QPushButton*>(button);
    QVERIFY(b);
    b->click();
}

// The eight preference check boxes of the calculator page. The tests compare each with an expected
// checked list and flip each one; chkTrailing0, on the tape page, is handled on its own.
const QStringList kChecks{"chkExponentEnabled",   "chkFloatingPtMeters", "chkFloatingPtDegrees",
                          "chkJackSpacedRafters", "chkRafterAscending",  "chkRakeAscending",
                          "chkArchStudOutside",   "chkFixedFraction"};

// Settings that differ from the first run in every preference.
const KeyValues kChangedPreferences{
    {"gixPermanentDenominatorAccuracy-7315", "5"},
    {"gaixPreferredDisplayUnit1-7315", "8"},
    {"gaixPreferredDisplayUnit2-7315", "6"},
    {"gaixPreferredDisplayUnit3-7315", "3"},
    {"gbIsPermExponentEnabled-7315", "True"},
    {"gbIsLinearMetricFloat-7315", "True"},
    {"gbIsDegreeFloat-7315", "True"},
    {"gbIsRafterAlignmentDifferent-7315", "True"},
    {"gbIsRafterAscending-7315", "True"},
    {"gbIsRakeAscending-7315", "True"},
    {"gbIsArchStudInside-7315", "True"},
    {"gbFixedFraction-7315", "True"},
    {"TapeDecimalPlaces-7315", "2"},
    {"TapeTrailingZero-7315", "True"},
};

const char* const kRefused = "refused";

} // namespace

// QtTest runs each private slot as one test. A slot named X_data fills a table, and X then runs
// once for each row, reading the columns with QFETCH.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void preferencesShowTheStoredValues_data();
    void preferencesShowTheStoredValues();
    void eachPreferenceControlStoresItsKey_data();
    void eachPreferenceControlStoresItsKey();
    void cancelLeavesTheFileAsItWas();
    void restorePreferences_data();
    void restorePreferences();
    void aPreferenceKeyedMeanwhileStays();
    void aUnitTheListDoesNotHoldStays();
    void okRedrawsTheDisplay();

    // The stored values dialog tests; Restore Default there is the cmdImperial button.
    void constantsShowTheStoredValues_data();
    void constantsShowTheStoredValues();
    void eachConstantRowStoresItsKeys_data();
    void eachConstantRowStoresItsKeys();
    void refusedBoxes_data();
    void refusedBoxes();
    void numbersInTheUsersLocale();
    void cancelLeavesTheConstantsAsTheyWere();
    void restoreConstants_data();
    void restoreConstants();
    void aUnitNoListHoldsStays();
    void aConstantStoredMeanwhileStays();
    void theRefusalIsPlainText();

    // Opens both dialogs from the keypad's menu and checks that a model switch deletes them.
    void theViewMenuOpensThemAndAModelSwitchClosesThem();
};

// ---------------------------------------------------------------- preferences

void DialogsTest::preferencesShowTheStoredValues_data() {
    // Columns are filled by position in each newRow, so the << order below must match this order.
    QTest::addColumn<KeyValues>("stored");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QStringList>("lists"); // linear, area, volume
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<bool>("trailing");
    // First run: accuracy option 3, matching the accuracy 3 checked at the end of
    // cancelLeavesTheFileAsItWas, and tape places on optDec5, the value 5 that the engine reads as
    // kTapeFloat.
    QTest::newRow("first run") << KeyValues{} << "optFrac3"
                               << QStringList{"Standard", "Standard", "Standard"}
                               << QStringList{"chkJackSpacedRafters", "chkArchStudOutside",
                                              "chkFixedFraction"}
                               << "optDec5" << false;
    // The stored codes 8, 6 and 3 show as Feet Inches, Meters and Yards. Three boxes read
    // inverted: True for gbIsRafterAlignmentDifferent, gbIsArchStudInside and gbFixedFraction
    // unchecks chkJackSpacedRafters, chkArchStudOutside and chkFixedFraction.
    QTest::newRow("changed") << kChangedPreferences << "optFrac5"
                             << QStringList{"Feet Inches", "Meters", "Yards"}
                             << QStringList{"chkExponentEnabled", "chkFloatingPtMeters",
                                            "chkFloatingPtDegrees", "chkRafterAscending",
                                            "chkRakeAscending"}
                             << "optDec2" << true;
}

void DialogsTest::preferencesShowTheStoredValues() {
    QFETCH(KeyValues, stored);
    QFETCH(QString, accuracy);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, checked);
    QFETCH(QString, decimals);
    QFETCH(bool, trailing);
    // The dialog is built but never shown: its controls already hold the stored values once the
    // constructor returns.
    Bench bench(Model::Pro, stored);
    PreferencesDialog dialog(bench.session());
    // The keypad's title, so it differs with the model.
    QCOMPARE(dialog.windowTitle(), "Rafterline Pro"); // the keypad's title
    QCOMPARE(dialog.tabs()->count(), 2);
    // The tab texts end with a space, and the comparison is exact.
    QCOMPARE(dialog.tabs()->tabText(0), "Calculator Preferences ");
    QCOMPARE(dialog.tabs()->tabText(1), "Tape Preferences ");
    QCOMPARE(dialog.accuracy()->checkedButton()->objectName(), accuracy);
    const QStringList listNames{"lstLinearUnits", "lstArea", "lstVolume"};
    // Index i pairs each list name with the expected text in the same position: linear, area,
    // volume.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(child<QComboBox>(dialog, listNames[i])->currentText(), lists[i]);
    // Every box must be checked exactly when the row names it, so a box the row leaves out must be
    // unchecked.
    for (const QString& name : kChecks)
        QVERIFY2(child<QCheckBox>(dialog, name)->isChecked() == checked.contains(name),
                 qPrintable(name));
    QCOMPARE(dialog.tapeDecimals()->checkedButton()->objectName(), decimals);
    QCOMPARE(dialog.trailingZero()->isChecked(), trailing);
}

void DialogsTest::eachPreferenceControlStoresItsKey_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("stored"); // every key OK changes, "key=value"
    auto row = [](const char* name, const char* control, const char* choice, QStringList keys) {
        QTest::newRow(name) << control << choice << keys;
    };
    // An accuracy writes both the permanent and the current denominator key, and the exponent box
    // likewise writes the Perm and the current key.
    row("1/32", "optFrac4", "on",
        {"gixPermanentDenominatorAccuracy-7315=4", "gixDenominatorAccuracy-7315=4"});
    row("1/2", "optFrac0", "on",
        {"gixPermanentDenominatorAccuracy-7315=0", "gixDenominatorAccuracy-7315=0"});
    // The list texts and the codes stored for them: Feet Inches 8, Feet 2, Inches 1, Meters 6,
    // Yards 3.
    row("linear feet inches", "lstLinearUnits", "Feet Inches",
        {"gaixPreferredDisplayUnit1-7315=8"});
    row("linear feet", "lstLinearUnits", "Feet", {"gaixPreferredDisplayUnit1-7315=2"});
    row("linear inches", "lstLinearUnits", "Inches", {"gaixPreferredDisplayUnit1-7315=1"});
    row("linear meters", "lstLinearUnits", "Meters", {"gaixPreferredDisplayUnit1-7315=6"});
    row("area feet", "lstArea", "Feet", {"gaixPreferredDisplayUnit2-7315=2"});
    row("area yards", "lstArea", "Yards", {"gaixPreferredDisplayUnit2-7315=3"});
    row("volume meters", "lstVolume", "Meters", {"gaixPreferredDisplayUnit3-7315=6"});
    row("exponent", "chkExponentEnabled", "on",
        {"gbIsPermExponentEnabled-7315=True", "gbIsExponentEnabled-7315=True"});
    row("meters float", "chkFloatingPtMeters", "on", {"gbIsLinearMetricFloat-7315=True"});
    row("degrees float", "chkFloatingPtDegrees", "on", {"gbIsDegreeFloat-7315=True"});
    // The inverted boxes: turning these off is what stores True.
    row("jack to jack", "chkJackSpacedRafters", "off", {"gbIsRafterAlignmentDifferent-7315=True"});
    row("rafters ascending", "chkRafterAscending", "on", {"gbIsRafterAscending-7315=True"});
    row("rake ascending", "chkRakeAscending", "on", {"gbIsRakeAscending-7315=True"});
    row("studs inside", "chkArchStudOutside", "off", {"gbIsArchStudInside-7315=True"});
    row("fixed fractions", "chkFixedFraction", "off", {"gbFixedFraction-7315=True"});
    row("tape 2 places", "optDec2", "on", {"TapeDecimalPlaces-7315=2"});
    row("tape 0 places", "optDec0", "on", {"TapeDecimalPlaces-7315=0"});
    row("tape trailing zeros", "chkTrailing0", "on", {"TapeTrailingZero-7315=True"});
}

// On a first-run file, one control changed must change exactly the listed keys. The whole change
// map is compared, so an extra key written by OK also fails.
void DialogsTest::eachPreferenceControlStoresItsKey() {
    QFETCH(QString, control);
    QFETCH(QString, choice);
    QFETCH(QStringList, stored);
    Bench bench;
    const KeyValues before = bench.file();
    PreferencesDialog dialog(bench.session());
    dialog.show();
    set(dialog, control, choice);
    // The optDec options and chkTrailing0 sit on the tape page (1), so Save is clicked there;
    // every other control is on page 0.
    click(dialog, "cmdSave", control.startsWith("optDec") || control == "chkTrailing0" ? 1 : 0);
    // Save closes the dialog before the file is read.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(changes(before, bench.file()), pairs(stored));
}

// Every control is changed, then Cancel is clicked on the tape page. The file must be
// byte-identical, and the engine must still hold accuracy 3 and float places, so nothing reached
// the engine either.
void DialogsTest::cancelLeavesTheFileAsItWas() {
    Bench bench;
    const QByteArray before = bench.bytes();
    PreferencesDialog dialog(bench.session());
    dialog.show();
    set(dialog, "optFrac5", "on");
    set(dialog, "lstLinearUnits", "Meters");
    set(dialog, "lstArea", "Yards");
    set(dialog, "lstVolume", "Feet");
    // Each box is flipped from the state it opened in, so every one differs from the file.
    for (const QString& name : kChecks)
        set(dialog, name, child<QCheckBox>(dialog, name)->isChecked() ? "off" : "on");
    set(dialog, "optDec1", "on");
    set(dialog, "chkTrailing0", "on");
    click(dialog, "cmdCancel", 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(bench.bytes(), before);
    QCOMPARE(bench.session().engine().preference(Setting::PermanentDenominatorAccuracy), 3);
    QCOMPARE(bench.session().engine().tapeDecimalPlaces(), kTapeFloat);
}

// Six rows: each of Yes, No and Cancel on each page. `stored` lists the values a Yes writes back:
// accuracy 3, units 0, every flag False, and for the tape 5 places with no trailing zeros.
void DialogsTest::restorePreferences_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("stored"); // on Yes
    const QStringList calculator{"gixPermanentDenominatorAccuracy-7315=3",
                                 "gixDenominatorAccuracy-7315=3",
                                 "gaixPreferredDisplayUnit1-7315=0",
                                 "gaixPreferredDisplayUnit2-7315=0",
                                 "gaixPreferredDisplayUnit3-7315=0",
                                 "gbIsPermExponentEnabled-7315=False",
                                 "gbIsExponentEnabled-7315=False",
                                 "gbIsLinearMetricFloat-7315=False",
                                 "gbIsDegreeFloat-7315=False",
                                 "gbIsRafterAlignmentDifferent-7315=False",
                                 "gbIsRafterAscending-7315=False",
                                 "gbIsRakeAscending-7315=False",
                                 "gbIsArchStudInside-7315=False",
                                 "gbFixedFraction-7315=False"};
    const QStringList tape{"TapeDecimalPlaces-7315=5", "TapeTrailingZero-7315=False"};
    // The answers are cast to int so they pass through the int column and compare with
    // QMessageBox::Yes.
    for (auto [answer, name] : {std::pair{int(QMessageBox::Yes), "Yes"},
                                {int(QMessageBox::No), "No"},
                                {int(QMessageBox::Cancel), "Cancel"}}) {
        QTest::addRow("calculator page, %s", name)
            << 0 << answer << "Reset preferences?" << calculator;
        QTest::addRow("tape page, %s", name) << 1 << answer << "Reset tape preferences?" << tape;
    }
}

// Starting from kChangedPreferences makes every key a Yes restores differ from its stored value,
// so each restore shows up as a change.
void DialogsTest::restorePreferences() {
    QFETCH(int, page);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, stored);
    Bench bench(Model::Pro, kChangedPreferences);
    const KeyValues before = bench.file();
    const QByteArray bytes = bench.bytes();
    QStringList asked;
    // The `ask` hook stands in for the message box: it records the question and returns the
    // scripted answer, so no modal box waits for input.
    PreferencesDialog dialog(bench.session(), {.ask = [&](const QString& text) {
                                 asked << text;
                                 return answer;
                             }});
    dialog.show();
    click(dialog, "btnRestore", page);
    QCOMPARE(asked, QStringList{question});
    // On Yes the dialog closes and each listed key holds its first-run value.
    if (answer == QMessageBox::Yes) {
        QVERIFY(!dialog.isVisible());
        const KeyValues after = bench.file();
        for (auto [key, value] : pairs(stored).asKeyValueRange())
            QCOMPARE(after.value(key), value);
        // The other page is left as it was.
        const KeyValues changed = changes(before, after);
        // Every changed key must come from this page's list, so a Yes on one page leaves the other
        // page's keys as they were.
        for (const QString& key : changed.keys())
            QVERIFY2(stored.join('\n').contains(key), qPrintable(key));
    } else {
        // No and Cancel keep the dialog open and the file unchanged. checkedId 5 shows that the
        // controls still hold the stored accuracy 5 and were not reset either.
        QVERIFY(dialog.isVisible());
        QCOMPARE(bench.bytes(), bytes);
        QCOMPARE(dialog.accuracy()->checkedId(), 5);
    }
}

// A keypad change made while the dialog is open is written at once. The dialog opened showing
// accuracy 3, yet saving it with an unrelated change must keep the keypad's 4.
void DialogsTest::aPreferenceKeyedMeanwhileStays() {
    Bench bench;
    PreferencesDialog dialog(bench.session());
    dialog.show();
    // On the keypad while the dialog is open: Conv Store + sets 1/32.
    for (KeyCode k : {Key::Conv, Key::Store, Key::Plus, Key::OnC})
        bench.session().press(k);
    QCOMPARE(bench.file().value("gixPermanentDenominatorAccuracy-7315"), "4");
    set(dialog, "chkRakeAscending", "on");
    click(dialog, "cmdSave", 0);
    QCOMPARE(bench.file().value("gixPermanentDenominatorAccuracy-7315"), "4");
    QCOMPARE(bench.file().value("gbIsRakeAscending-7315"), "True");
}

// Code 10 is not in the list, so the list opens with no item (-1). Saving an unrelated change must
// keep 10 rather than store a list item.
void DialogsTest::aUnitTheListDoesNotHoldStays() {
    // Inch-fraction: a unit the linear list does not offer.
    Bench bench(Model::Pro, {{"gaixPreferredDisplayUnit1-7315", "10"}});
    PreferencesDialog dialog(bench.session());
    dialog.show();
    QCOMPARE(child<QComboBox>(dialog, "lstLinearUnits")->currentIndex(), -1);
    set(dialog, "chkRakeAscending", "on");
    click(dialog, "cmdSave", 0);
    QCOMPARE(bench.file().value("gaixPreferredDisplayUnit1-7315"), "10");
}

// After OK the engine reports the new accuracy, and the next result is shown to that accuracy.
void DialogsTest::okRedrawsTheDisplay() {
    Bench bench;
    PreferencesDialog dialog(bench.session());
    dialog.show();
    set(dialog, "optFrac4", "on");
    click(dialog, "cmdSave", 0);
    // The accuracy is shown as the keypad's preference list shows it.
    QCOMPARE(bench.fraction(), "1/32");
    for (KeyCode k : {Key::Digit1, Key::Inch, Key::Divide, Key::Digit3, Key::Equals})
        bench.session().press(k);
    // A third of an inch to the nearest 32nd, reduced.
    const int n = static_cast<int>(std::lround(32.0 / 3)), g = std::gcd(n, 32);
    QCOMPARE(bench.fraction(), QString("%1/%2").arg(n / g).arg(32 / g));
}

// ------------------------------------------------------------------ constants

namespace {

// The rows the window shows, top to bottom: label, box text, list text.
QStringList shownRows(ConstantsDialog& dialog) {
    // Label names carry a three-letter prefix; mid(3) drops it, and the rest names the row's "txt"
    // box and "cbo" list. A row whose list is named with "Feet" added, such as Headroom, is found
    // by the second lookup. Rows come out in findChildren order, and the expected lists rely on
    // that order.
    QStringList out;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // isVisibleTo works before the dialog is shown, so rows the Pro Trig hides drop out even
        // though constantsShowTheStoredValues never shows the dialog.
        if (!label->isVisibleTo(&dialog)) continue;
        const QString name = label->objectName().mid(3);
        auto* box = dialog.findChild<QLineEdit*>("txt" + name);
        auto* list = dialog.findChild<QComboBox*>("cbo" + name);
        if (!list) list = dialog.findChild<QComboBox*>("cbo" + name + "Feet");
        out << QString("%1|%2|%3")
                   .arg(label->text(), box ? box->text() : "", list ? list->currentText() : "");
    }
    return out;
}

// Ten rows. Headroom has no box, and its value is the list text; Spring Angle has no list.
const QStringList kProRows{"On Center|16|Inches",      "Desired Riser|7.5|Inches",
                           "Desired Tread|10|Inches",  "Footing Area|264|Sq Inches",
                           "Block Area|128|Sq Inches", "Block Length|16|Inches",
                           "Weight|1.5|Tons/Cu Yard",  "Headroom||6 Feet - 8 Inch",
                           "Floor Height|10|Inches",   "Spring Angle Degrees|45|"};

} // namespace

void DialogsTest::constantsShowTheStoredValues_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<KeyValues>("stored");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("7315 first run") << Model::Pro << KeyValues{} << kProRows;
    // Removing indexes 3 to 5 drops Footing Area, Block Area and Block Length.
    QStringList trig = kProRows;
    trig.remove(3, 3);
    QTest::newRow("7355 first run") << Model::ProTrig << KeyValues{} << trig;
    // 18 with unit 8 shows as 1.5 Feet (18 / 12), 288 with unit 2 as 2 Sq Feet (288 / 144), and
    // HDRM 84.5 as 7 Feet - 0 Inch: 84 in is 7 ft, and the half inch rounds to the even 0.
    QStringList changed = kProRows;
    changed[0] = "On Center|1.5|Feet";
    changed[3] = "Footing Area|2|Sq Feet";
    changed[6] = "Weight|800|Kgs/Cu Meter";
    changed[7] = "Headroom||7 Feet - 0 Inch";
    changed[8] = "Floor Height|0.3|Meters";
    QTest::newRow("7315 changed") << Model::Pro
                                  << KeyValues{{"OC-7315", "18"},     {"OC unit-7315", "8"},
                                               {"F-AR-7315", "288"},  {"F-AR unit-7315", "2"},
                                               {"WTVol-7315", "800"}, {"WTVol unit-7315", "57"},
                                               {"HDRM-7315", "84.5"}, // halves to even
                                               {"FLOR-7315", "0.3"},  {"FLOR unit-7315", "6"}}
                                  << changed;
}

// The title follows the model; the rows are compared label, box and list together.
void DialogsTest::constantsShowTheStoredValues() {
    QFETCH(Model, model);
    QFETCH(KeyValues, stored);
    QFETCH(QStringList, rows);
    Bench bench(model, stored);
    ConstantsDialog dialog(bench.session());
    QCOMPARE(dialog.windowTitle(), model == Model::Pro ? "Rafterline Pro" : "Rafterline Pro Trig");
    QCOMPARE(shownRows(dialog), rows);
}

// An empty text leaves the box as it is, just as an empty unit leaves the list.
void DialogsTest::eachConstantRowStoresItsKeys_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<Setting>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit"); // empty: as it is
    QTest::addColumn<QStringList>("stored");
    auto row = [](const char* name, Model m, Setting s, const char* text, const char* unit,
                  QStringList keys) { QTest::newRow(name) << m << s << text << unit << keys; };
    const Model pro = Model::Pro, trig = Model::ProTrig;
    // 1.5 Feet stores 18 (1.5 × 12) with unit code 8, while 190 Millimeters stores 190 as typed.
    row("on centre in feet", pro, Setting::StudSpacing, "1.5", "Feet",
        {"OC-7315=18", "OC unit-7315=8"});
    row("riser in millimetres", pro, Setting::RiserHeight, "190", "Millimeters",
        {"R-HT-7315=190", "R-HT unit-7315=4"});
    row("tread in inches", pro, Setting::TreadWidth, "11", "", {"T-WD-7315=11"});
    // 2 Sq Feet stores 288, that is 2 × 144.
    row("footing in square feet", pro, Setting::FootingArea, "2", "Sq Feet",
        {"F-AR-7315=288", "F-AR unit-7315=2"});
    row("block area in square metres", pro, Setting::BlockArea, "0.08", "Sq Meters",
        {"B-AR-7315=0.08", "B-AR unit-7315=6"});
    row("block length in centimetres", pro, Setting::BlockLength, "40", "Centimeters",
        {"B-LN-7315=40", "B-LN unit-7315=5"});
    // A weight also writes its dim key as 0 and copies its unit code into
    // gixCurrentWeightPerCubic.
    row("weight in kilograms", pro, Setting::WeightPerVolume, "1500", "Kgs/Cu Meter",
        {"WTVol-7315=1500", "WTVol unit-7315=57", "WTVol dim-7315=0",
         "gixCurrentWeightPerCubic-7315=57"});
    // Headroom has no box: the list item 7 Feet - 6 Inch stores 90, that is 7 × 12 + 6.
    row("head room", pro, Setting::HeadRoom, "", "7 Feet - 6 Inch", {"HDRM-7315=90"});
    row("floor beyond the keypad's limit", pro, Setting::FloorThickness, "200", "",
        {"FLOR-7315=200"});
    row("spring angle", pro, Setting::SpringAngle, "52", "", {"SPRG-7315=52"});
    // 90 is accepted: the angle range includes both ends, and refusedBoxes refuses 91 and -1.
    row("spring angle upright", pro, Setting::SpringAngle, "90", "", {"SPRG-7315=90"});
    row("7355 on centre", trig, Setting::StudSpacing, "24", "", {"OC-7355=24"});
    row("7355 weight", trig, Setting::WeightPerVolume, "100", "Lbs/Cu Foot",
        {"WTVol-7355=100", "WTVol unit-7355=55", "WTVol dim-7355=0",
         "gixCurrentWeightPerCubic-7355=55"});
}

// The whole change map is compared, so only the listed keys may change. A second dialog on the
// same session then shows the saved text and unit.
void DialogsTest::eachConstantRowStoresItsKeys() {
    QFETCH(Model, model);
    QFETCH(Setting, row);
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(QStringList, stored);
    Bench bench(model);
    const KeyValues before = bench.file();
    ConstantsDialog dialog(bench.session());
    dialog.show();
    if (!text.isEmpty()) dialog.box(row)->setText(text);
    if (!unit.isEmpty()) dialog.units(row)->setCurrentIndex(dialog.units(row)->findText(unit));
    click(dialog, "btnSave");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(changes(before, bench.file()), pairs(stored));
    // Shown as stored the next time.
    ConstantsDialog again(bench.session());
    if (!text.isEmpty()) QCOMPARE(again.box(row)->text(), text);
    if (!unit.isEmpty()) QCOMPARE(again.units(row)->currentText(), unit);
}

void DialogsTest::refusedBoxes_data() {
    QTest::addColumn<Setting>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // %1 is filled with the row's label.
    const QString numeric = "Please enter a numeric value for \"%1\"";
    const QString positive = "Please enter a value greater than 0 for \"%1\"";
    const QString angle = "Please enter a value from 0 to 90 for \"Spring Angle\"";
    auto row = [](Setting s, const char* text, const QString& message) {
        // The row name is the text between the message's first pair of quotes followed by the
        // entry, for example "On Center abc".
        QTest::addRow("%s %s", qPrintable(message.section('"', 1, 1)), text)
            << s << text << message;
    };
    // Empty, letters, nan, inf, 1e999 (beyond double range) and -inf are all refused as not
    // numeric; zero and negatives are refused as not positive.
    row(Setting::TreadWidth, "", numeric.arg("Desired Tread"));
    row(Setting::StudSpacing, "abc", numeric.arg("On Center"));
    row(Setting::RiserHeight, "nan", numeric.arg("Desired Riser"));
    row(Setting::FloorThickness, "inf", numeric.arg("Floor Height"));
    row(Setting::WeightPerVolume, "1e999", numeric.arg("Weight"));
    row(Setting::SpringAngle, "-inf", numeric.arg("Spring Angle"));
    row(Setting::StudSpacing, "0", positive.arg("On Center"));
    row(Setting::RiserHeight, "-7", positive.arg("Desired Riser"));
    row(Setting::TreadWidth, "0", positive.arg("Desired Tread"));
    row(Setting::FootingArea, "-1", positive.arg("Footing Area"));
    row(Setting::BlockArea, "0", positive.arg("Block Area"));
    row(Setting::BlockLength, "0", positive.arg("Block Length"));
    row(Setting::SpringAngle, "91", angle);
    row(Setting::SpringAngle, "-1", angle);
}

// The `refuse` hook records the message in place of a box. Exactly one message is expected, the
// dialog stays open with focus on the refused box, and the file is unchanged even though Floor
// Height held a valid 12.
void DialogsTest::refusedBoxes() {
    QFETCH(Setting, row);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Bench bench;
    const QByteArray before = bench.bytes();
    QStringList said;
    ConstantsDialog dialog(bench.session(), {.refuse = [&](const QString& t) { said << t; }});
    dialog.show();
    // A valid change above the refused box is not stored either.
    dialog.box(Setting::FloorThickness)->setText("12");
    dialog.box(row)->setText(text);
    click(dialog, "btnSave");
    QCOMPARE(said, QStringList{message});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), dialog.box(row));
    QCOMPARE(bench.bytes(), before);
}

// Under a German default locale the stored 7.5 shows as "7,5". "7.500" is refused rather than read
// as 7.5 or 7500; "7500" and "1,5" are then accepted, and 1.5 Feet stores 18.
void DialogsTest::numbersInTheUsersLocale() {
    // The locale in use before the change, restored once the dialog scope has closed so later
    // tests run in it.
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Bench bench;
    {
        QStringList said;
        ConstantsDialog dialog(bench.session(), {.refuse = [&](const QString& t) { said << t; }});
        dialog.show();
        QCOMPARE(dialog.box(Setting::RiserHeight)->text(), "7,5");
        // A point is no decimal mark here, nor a thousands mark to skip.
        dialog.box(Setting::FloorThickness)->setText("7.500");
        click(dialog, "btnSave");
        QCOMPARE(said, QStringList{"Please enter a numeric value for \"Floor Height\""});
        dialog.box(Setting::FloorThickness)->setText("7500");
        dialog.box(Setting::StudSpacing)->setText("1,5");
        // Index 1 of the on-centre list is Feet, so 1,5 is 1.5 ft and is stored as 18.
        dialog.units(Setting::StudSpacing)->setCurrentIndex(1); // Feet
        click(dialog, "btnSave");
    }
    QLocale::setDefault(was);
    QCOMPARE(bench.file().value("OC-7315"), "18");
    QCOMPARE(bench.file().value("FLOR-7315"), "7500");
}

// Every box is set to "3" and every list to index 2, then Cancel. The file must be byte-identical
// and the engine must still hold the first-run spacing of 16.
void DialogsTest::cancelLeavesTheConstantsAsTheyWere() {
    Bench bench;
    const QByteArray before = bench.bytes();
    ConstantsDialog dialog(bench.session());
    dialog.show();
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        box->setText("3");
    for (QComboBox* list : dialog.findChildren<QComboBox*>())
        list->setCurrentIndex(2);
    click(dialog, "cmdCancel");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(bench.bytes(), before);
    QCOMPARE(bench.session().engine().storedConstant(Setting::StudSpacing).value, 16.0);
}

// Three answers on the 7315; the 7355 is checked on Yes only.
void DialogsTest::restoreConstants_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("answer");
    QTest::newRow("7315 Yes") << Model::Pro << int(QMessageBox::Yes);
    QTest::newRow("7315 No") << Model::Pro << int(QMessageBox::No);
    QTest::newRow("7315 Cancel") << Model::Pro << int(QMessageBox::Cancel);
    QTest::newRow("7355 Yes") << Model::ProTrig << int(QMessageBox::Yes);
}

// Six keys are stored away from the first run, with the model number added: "OC=24" becomes key
// "OC-7315" (or "OC-7355") with value 24.
void DialogsTest::restoreConstants() {
    QFETCH(Model, model);
    QFETCH(int, answer);
    const QString m = model == Model::Pro ? "7315" : "7355";
    KeyValues stored;
    for (const char* changed : {"OC=24", "SPRG=38", "HDRM=90", "WTVol unit=55", "F-AR=300",
                                "gixCurrentWeightPerCubic=55"}) {
        const QString pair = changed;
        stored[pair.section('=', 0, 0) + "-" + m] = pair.section('=', 1);
    }
    Bench bench(model, stored);
    const QByteArray before = bench.bytes();
    QStringList asked;
    ConstantsDialog dialog(bench.session(), {.ask = [&](const QString& text) {
                               asked << text;
                               return answer;
                           }});
    dialog.show();
    // cmdImperial is the Restore Default button, and it asks once before resetting.
    click(dialog, "cmdImperial");
    QCOMPARE(asked, QStringList{"Reset stored values?"});
    // No and Cancel leave both the dialog and the file as they were.
    if (answer != QMessageBox::Yes) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(bench.bytes(), before);
        return;
    }
    QVERIFY(!dialog.isVisible());
    // The first-run values a Yes writes back; each key gets the model suffix when checked below.
    QStringList expected{"OC=16",
                         "OC unit=10",
                         "R-HT=7.5",
                         "T-WD=10",
                         "WTVol=1.5",
                         "WTVol unit=53",
                         "gixCurrentWeightPerCubic=53",
                         "HDRM=80",
                         "FLOR=10",
                         "SPRG=45",
                         "SPRG unit=58"};
    // The 7355 has no footing or block rows: its footing stays as stored.
    if (model == Model::Pro)
        expected << "F-AR=264"
                 << "F-AR unit=1"
                 << "B-AR=128"
                 << "B-LN=16";
    else
        expected << "F-AR=300";
    // Only the listed keys are checked; keys not listed may hold anything.
    const KeyValues after = bench.file();
    for (const QString& pair : expected)
        QCOMPARE(after.value(pair.section('=', 0, 0) + "-" + m), pair.section('=', 1));
    // A new dialog on the restored values shows the first-run rows, without the Pro Trig's three
    // hidden rows.
    ConstantsDialog again(bench.session());
    QStringList rows = kProRows;
    if (model == Model::ProTrig) rows.remove(3, 3);
    QCOMPARE(shownRows(again), rows);
}

// Unit code 3 is not in the on-centre list, so the list opens on -1 while the box shows 0.5 as
// stored. Saving 0.75 must keep unit 3 rather than store a list item.
void DialogsTest::aUnitNoListHoldsStays() {
    // Yards: a unit the on-centre list does not offer.
    Bench bench(Model::Pro, {{"OC-7315", "0.5"}, {"OC unit-7315", "3"}});
    ConstantsDialog dialog(bench.session());
    dialog.show();
    QCOMPARE(dialog.units(Setting::StudSpacing)->currentIndex(), -1);
    QCOMPARE(dialog.box(Setting::StudSpacing)->text(), "0.5");
    dialog.box(Setting::StudSpacing)->setText("0.75");
    click(dialog, "btnSave");
    QCOMPARE(bench.file().value("OC-7315"), "0.75");
    QCOMPARE(bench.file().value("OC unit-7315"), "3");
}

// 24 Store 5 on the keypad writes OC 24 at once. Saving the dialog, which opened showing 16, with
// only the spring angle changed must keep the 24.
void DialogsTest::aConstantStoredMeanwhileStays() {
    Bench bench;
    ConstantsDialog dialog(bench.session());
    dialog.show();
    // On the keypad while the dialog is open: 24 Store 5, the spacing on centre.
    for (KeyCode k : {Key::Digit2, Key::Digit4, Key::Store, Key::Digit5})
        bench.session().press(k);
    QCOMPARE(bench.file().value("OC-7315"), "24");
    dialog.box(Setting::SpringAngle)->setText("52");
    click(dialog, "btnSave");
    QCOMPARE(bench.file().value("OC-7315"), "24");
    QCOMPARE(bench.file().value("SPRG-7315"), "52");
}

// With no refuse hook the dialog shows a real modal QMessageBox. The zero-time timer fires inside
// that box's event loop, reads its format and text, and accepts it so click() returns.
void DialogsTest::theRefusalIsPlainText() {
    Bench bench;
    ConstantsDialog dialog(bench.session());
    dialog.show();
    dialog.box(Setting::StudSpacing)->setText("<b>x</b>");
    // The starting value is RichText, so if the timer never finds a box, the PlainText comparison
    // fails.
    Qt::TextFormat format = Qt::RichText;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        format = box->textFormat();
        text = box->text();
        box->accept();
    });
    click(dialog, "btnSave");
    QCOMPARE(format, Qt::PlainText);
    // The message names the row, not the entry, so the markup typed into the box appears nowhere
    // in it.
    QCOMPARE(text, "Please enter a numeric value for \"On Center\"");
}

// ---------------------------------------------------------------- the keypad

void DialogsTest::theViewMenuOpensThemAndAModelSwitchClosesThem() {
    // Static, so the display fonts are registered once however many times the test runs.
    static const DisplayFonts fonts = registerDisplayFonts(FACE_DIR);
    MemorySettings settings;
    KeypadWindow::Options options;
    options.folder = FACE_DIR;
    options.fonts = fonts;
    options.screenWidth = 1280;
    options.screenHeight = 800;
    // Any fatal report from the keypad window fails the test with its text.
    options.fatal = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
    KeypadWindow keypad(settings, options);
    QVERIFY(keypad.start());
    QStringList texts;
    QMenu* view = keypad.menu("mnuView");
    QVERIFY(view);
    // Submenus give their titles (Font, Size), plain actions their text; only the first four
    // entries are compared.
    for (QAction* a : view->actions())
        texts << (a->menu() ? a->menu()->title() : a->text());
    QCOMPARE(texts.mid(0, 4), (QStringList{"&Font", "Si&ze", "&Preferences", "Stored &Values"}));
    // Entries 2 and 3 open Preferences and Stored Values, and both can be open at once. The Pro's
    // constants dialog has a footing area box.
    view->actions()[2]->trigger();
    view->actions()[3]->trigger();
    QVERIFY(keypad.preferencesDialog() && keypad.preferencesDialog()->isVisible());
    QVERIFY(keypad.constantsDialog() && keypad.constantsDialog()->isVisible());
    QVERIFY(keypad.constantsDialog()->box(Setting::FootingArea));
    // OK draws the keypad's display: the accuracy chosen, as Conv Store shows it.
    set(*keypad.preferencesDialog(), "optFrac4", "on");
    // accept() is the dialog's OK. QTRY_COMPARE runs the event loop until display label 0 reads
    // FRAC and label 2 contains 32, or its timeout runs out.
    keypad.preferencesDialog()->accept();
    QTRY_COMPARE(keypad.face().displayLabel(0)->text().trimmed(), "FRAC");
    QVERIFY2(keypad.face().displayLabel(2)->text().contains("32"),
             qPrintable(keypad.face().displayLabel(2)->text()));
    // Preferences is opened again before the switch, so the switch must close an open dialog as
    // well.
    view->actions()[2]->trigger();
    keypad.chooseModel(Model::ProTrig);
    // Running the posted DeferredDelete events deletes the dialogs that deleteLater marked, after
    // which the keypad reports no dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!keypad.preferencesDialog());
    QVERIFY(!keypad.constantsDialog());
    // Waits, repeating the check until the keypad reports the Pro Trig.
    QTRY_COMPARE(keypad.model(), Model::ProTrig);
    view->actions()[3]->trigger();
    // Stored Values opens again for the new model, now with no footing area row.
    QVERIFY(!keypad.constantsDialog()->box(Setting::FootingArea));
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc file is included
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
