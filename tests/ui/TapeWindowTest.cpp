// The tape window beside the keypad window, offscreen: the rows the clicked
// keys write, Save against the headless driver's file, Load, Clear Tape,
// gridlines, the company line, Copy, printing to a PDF file read back with
// pdftotext, and the window following the keypad.
#include "TapeWindow.h"
#include "FaceFonts.h"
#include "KeyTokens.h"
#include "KeypadWindow.h"
#include "MemoryPorts.h"
#include "TapeFile.h"
#include "TapeTableModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>

using namespace rafterline;
using namespace rafterline::ui;

namespace {

// Passed to the keypad as its screen width and reused by followsTheKeypad to put the keypad 20
// pixels from that right edge, so both uses must read this one constant.
constexpr int kScreenWidth = 1280;

// Both windows started on one settings store, as the program makes them;
// every question the tape window asks is answered here.
struct Windows {
    // Each callback records what it was asked and answers from a field read at call time, so a
    // test sets clearAnswer, fileChosen or pdfChosen first and then triggers the action; the
    // fields keep their values across restart().
    Windows() {
        options.folder = FACE_DIR;
        options.fonts = faceFonts();
        options.screenWidth = kScreenWidth;
        options.screenHeight = 800;
        // Any fatal message from the keypad fails the running test with that text.
        options.fatal = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
        tapeOptions.askClear = [this] { return clearAnswer; };
        // Save and Load both log the folder they were offered and answer fileChosen; an empty
        // fileChosen is the answer the tests use for a cancelled dialog.
        tapeOptions.askSaveFile = [this](const QString& folder) {
            foldersOffered << folder;
            return fileChosen;
        };
        tapeOptions.askLoadFile = [this](const QString& folder) {
            foldersOffered << folder;
            return fileChosen;
        };
        // Notes whether the printer arrived already set to PDF output, counts the dialog, and with
        // no pdfChosen answers false as a cancel; otherwise it sends the print to the chosen PDF
        // file.
        tapeOptions.askPrinter = [this](QPrinter& printer) {
            pdfOffered = printer.outputFormat() == QPrinter::PdfFormat;
            ++printDialogs;
            if (pdfChosen.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfChosen);
            return true;
        };
        tapeOptions.failure = [this](const QString& text) { failures << text; };
        tapeOptions.notice = [this](const QString& text) { notices << text; };
        // The constructor's first start goes through restart() so a test can later call it again
        // on the same settings store.
        restart();
    }
    void restart() {
        // The old tape window is destroyed before the keypad is replaced, because it was built on
        // the old keypad's session.
        tape.reset();
        keypad = std::make_unique<KeypadWindow>(settings, options);
        tape = std::make_unique<TapeWindow>(keypad->session(), tapeOptions);
        // The tape window is handed over before start(), so a stored "ViewTape" of True can show
        // it at once, as viewTapeAtStartShowsItBeside checks.
        keypad->setTapeWindow(tape.get());
        started = keypad->start();
    }
    ~Windows() { tape.reset(); }

    // Turns the words into presses for the keypad's current model, then clicks the centre of each
    // key's region; "4 x 5 =" becomes four left clicks.
    void clicks(std::string_view tokens) {
        std::vector<std::string_view> words;
        cli::splitTokens(tokens, words);
        std::vector<cli::KeyPress> presses;
        // appendAllPresses returning true means a word could not be turned into a press.
        QVERIFY(!cli::appendAllPresses(words, keypad->model(), presses));
        for (const auto& p : presses) {
            // Regions are indexed by key code and lie in the face's coordinates; mapTo moves the
            // centre into the keypad window's coordinates, which the click on its window handle
            // expects.
            const QRectF r = keypad->face().layout().regions[static_cast<size_t>(p.code)];
            const QPoint at = keypad->face().mapTo(keypad.get(), r.center().toPoint());
            QTest::mouseClick(keypad->windowHandle(), Qt::LeftButton, {}, at);
        }
    }
    // The model's rows as the driver prints them: "|value|label|operator|note|".
    QStringList rows() const {
        // A row whose value is "20." and whose other three cells are empty becomes "|20.||||"; a
        // row of four empty cells becomes "|||||".
        QStringList out;
        const TapeTableModel& m = tape->model();
        for (int r = 0; r < m.rowCount(); ++r) {
            QString line = "|";
            for (int c = 0; c < 4; ++c)
                line += m.index(r, c).data().toString() + "|";
            out << line;
        }
        return out;
    }
    QString setting(const char* key) {
        return QString::fromStdString(settings.read("Settings", key).value_or("<none>"));
    }
    QAction* action(const char* menu, const QString& text) const {
        // The menu is found by object name and the action by its text, ampersand included, e.g.
        // "&Save".
        for (QAction* a : tape->findChild<QMenu*>(menu)->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    QPlainTextEdit* company() const { return tape->findChild<QPlainTextEdit*>("txtCompany"); }

    // This in-memory store outlives restart(), so what one run writes the next run reads.
    MemorySettings settings;
    KeypadWindow::Options options;
    TapeWindow::Options tapeOptions;
    std::unique_ptr<KeypadWindow> keypad;
    std::unique_ptr<TapeWindow> tape;
    bool started = false;
    int clearAnswer = QMessageBox::Yes;
    QString fileChosen;
    QStringList foldersOffered;
    int printDialogs = 0;
    bool pdfOffered = false;
    QString pdfChosen; // the PDF file chosen in the print dialog; empty: cancelled
    QStringList failures, notices;
};

// The headless driver run on the same keys; its standard output.
QString driver(const QStringList& arguments) {
    // Runs the program at CLI_PATH with the given arguments and up to 30 seconds to finish; a
    // timeout or nonzero exit returns a "driver failed:" text that no expected row list matches.
    QProcess p;
    p.start(CLI_PATH, arguments);
    p.closeWriteChannel(); // no keys but those given
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "driver failed: " + p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList keyWords(const char* keys) {
    // Splits on single spaces, dropping empties, so each key word becomes its own argument; the
    // "\\" in kKeys arrives as the one-character argument "\".
    return QString(keys).split(' ', Qt::SkipEmptyParts);
}

// The driver's rows for the keys: its display line dropped.
QStringList driverRows(const char* keys) {
    // Output lines that are empty are dropped before the display line is removed; a failed run's
    // one-line message is removed the same way, leaving an empty list.
    QStringList lines =
        driver(QStringList{"--tape"} + keyWords(keys)).split('\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
}

// A tape file's bytes with the date and time of its save masked: the record
// before the end record.
QByteArray masked(const QString& file) {
    // An unreadable file gives a "cannot read" text naming the path, which differs from any real
    // file's bytes.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return "cannot read " + file.toUtf8();
    QList<QByteArray> lines = f.readAll().split('\n');
    // Scans from the end for the last line starting with "noprint" in quotes and masks the line
    // above it; a match on the very first line has nothing above, so the scan goes on.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith("\"noprint\"") && i > 0) {
            lines[i - 1] = "<date and time>";
            break;
        }
    return lines.join('\n');
}

QString pdfText(const QString& pdf, int page = 0) {
    // -layout keeps the columns side by side; a page above zero limits the text to that page with
    // -f and -l, and "-" sends it to standard output.
    QStringList arguments{"-layout"};
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    QProcess p;
    p.start("pdftotext", arguments << pdf << "-");
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    // Reads the count from pdfinfo's "Pages:" line; -1 when no such line is found, which fails
    // every page comparison.
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(p.readAllStandardOutput());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool havePoppler() {
    // Both tools must be on the path; the PDF-reading tests skip without them.
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

// Mixes feet and inch entry, a fraction after a backslash, plus, times, a division by zero, On/C,
// and the Rise, Run and Diag keys, so the tape gets rows of several kinds.
const char* const kKeys =
    "5 Feet 3 Inch 7 \\ 16 + 2 Feet = 12 x 3 = 1 / 0 = On/C 9 Inch Rise 12 Inch "
    "Run Diag";

} // namespace

// Each slot builds its own Windows, so no test sees another's rows or settings.
class TapeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void clickedKeysAppearAsRows();
    void saveWritesTheDriversFile();
    void loadShowsRowsAndCompany();
    void aCancelledOrFailedLoadChangesNothing_data();
    void aCancelledOrFailedLoadChangesNothing();
    void saveFailureIsShown();
    void clearTapeAsksFirst_data();
    void clearTapeAsksFirst();
    void columnsKeepTheirShareOfAResizedWindow();
    void gridlinesAreStoredAndRestored();
    void companyLine();
    void selectAllAndCopy();
    void printsCompanyAndEveryRowToPdf();
    void longTapesPrintOnSeveralPages();
    void printWithoutAnyPrinterSaysSo();
    void aPrintThatFailsIsShown();
    void ctrlPWorksInEachWindow();
    void keypadMenus();
    void followsTheKeypad();
    void minimisedTogether();
    void closingKeepsTheRowsAndUnchecksExpandedTape();
    void viewTapeAtStartShowsItBeside();
    void hundredThousandRows();
};

void TapeWindowTest::clickedKeysAppearAsRows() {
    Windows w;
    QVERIFY(w.started);
    // Shows the tape window so the view has a real viewport to scroll and measure.
    w.keypad->toggleExpandedTape();
    w.clicks(kKeys);
    const QStringList expected = driverRows(kKeys);
    // More than five rows proves the driver ran: a failed run gives an empty list, which could
    // equal an empty window.
    QVERIFY2(expected.size() > 5, qPrintable(expected.join('\n')));
    QCOMPARE(w.rows(), expected);
    // The newest row is in view, the columns as wide as the writer made them.
    const QTableView& view = w.tape->view();
    const QModelIndex last = w.tape->model().index(w.tape->model().rowCount() - 1, 0);
    // QTRY waits for the event loop, since the view scrolls to the newest row after the rows
    // arrive.
    QTRY_VERIFY(view.viewport()->rect().contains(view.visualRect(last)));
    for (int c = 0; c < 4; ++c)
        QCOMPARE(view.columnWidth(c), w.keypad->session().tape().columnWidth(c) / 15);
    // Every text whole in its column, measured in the font the table draws.
    for (int r = 0; r < w.tape->model().rowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            // Trimmed so spaces around a cell's text are not measured.
            const QString text = w.tape->model().index(r, c).data().toString().trimmed();
            QVERIFY2(view.fontMetrics().horizontalAdvance(text) < view.columnWidth(c),
                     qPrintable(text));
        }
}

void TapeWindowTest::saveWritesTheDriversFile() {
    QTemporaryDir dir;
    Windows w;
    w.clicks(kKeys);
    w.fileChosen = dir.filePath("window.txt");
    w.action("mnuFile", "&Save")->trigger();
    QVERIFY2(w.failures.isEmpty(), qPrintable(w.failures.join('\n')));
    const QString byDriver = dir.filePath("driver.txt");
    driver(QStringList{"--tape-out", byDriver} + keyWords(kKeys));
    // Both files are masked since the two saves happen at different times.
    QCOMPARE(masked(w.fileChosen), masked(byDriver));
    // Proves the mask found its record in a real file, so the equality above is not two read
    // errors or two unmasked files.
    QVERIFY(masked(byDriver).contains("<date and time>"));
    // The dialogs start in the documents folder, then where the last file was.
    w.fileChosen.clear();
    w.action("mnuFile", "&Load")->trigger();
    // The first dialog, Save, opened in the documents folder; the second, Load, opened in the
    // folder where Save wrote.
    QCOMPARE(w.foldersOffered,
             (QStringList{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                          QFileInfo(dir.filePath("window.txt")).absolutePath()}));
}

void TapeWindowTest::loadShowsRowsAndCompany() {
    QTemporaryDir dir;
    const QString file = dir.filePath("job.txt");
    driver(QStringList{"--tape-out", file} + keyWords(kKeys));
    Windows w;
    // The window already holds rows, so Load must replace them, not append.
    w.clicks("4 x 5 =");
    w.fileChosen = file;
    w.action("mnuFile", "&Load")->trigger();
    QVERIFY2(w.failures.isEmpty(), qPrintable(w.failures.join('\n')));
    // The file's rows, read back by the driver as the window's Load reads them.
    QStringList expected = driver({"--tape", "--tape-in", file}).split('\n', Qt::SkipEmptyParts);
    expected.removeFirst();
    QCOMPARE(w.rows(), expected);

    // A company line travels with the file.
    w.company()->setPlainText("Smith Framing, 12 Elm St.");
    w.action("mnuFile", "&Save")->trigger();
    // A second Windows has its own empty settings store, so its company text and setting can only
    // come from the file.
    Windows other;
    other.fileChosen = file;
    other.action("mnuFile", "&Load")->trigger();
    QCOMPARE(other.tape->companyText(), QString("Smith Framing, 12 Elm St."));
    QCOMPARE(other.setting("CompanyInfo"), QString("Smith Framing, 12 Elm St."));
    QCOMPARE(other.rows().mid(0, expected.size() - 1), expected.mid(0, expected.size() - 1));
}

void TapeWindowTest::aCancelledOrFailedLoadChangesNothing_data() {
    // An empty content writes no file and leaves fileChosen empty, which the Load callback answers
    // as a cancel.
    QTest::addColumn<QByteArray>("content"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("failureShown");
    QTest::newRow("cancelled") << QByteArray() << false;
    QTest::newRow("not a tape") << QByteArray("just some notes\r\n") << true;
    // The length is given because the literal holds zero bytes, which a length-less construction
    // would stop at.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << true;
}

void TapeWindowTest::aCancelledOrFailedLoadChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(bool, failureShown);
    QTemporaryDir dir;
    Windows w;
    w.clicks("2 + 3 =");
    w.company()->setPlainText("Job 7");
    const QStringList before = w.rows();
    if (!content.isEmpty()) {
        w.fileChosen = dir.filePath("notes.txt");
        QFile f(w.fileChosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    w.action("mnuFile", "&Load")->trigger();
    QCOMPARE(w.rows(), before);
    QCOMPARE(w.tape->companyText(), QString("Job 7"));
    // A cancel shows nothing; a file that is no tape shows exactly one failure, and that failure
    // names the file.
    QCOMPARE(w.failures.size(), failureShown ? 1 : 0);
    if (failureShown) QVERIFY2(w.failures[0].contains(w.fileChosen), qPrintable(w.failures[0]));
}

void TapeWindowTest::saveFailureIsShown() {
    QTemporaryDir dir;
    Windows w;
    w.clicks("2 + 3 =");
    // The folder does not exist, so writing the file has to fail.
    w.fileChosen = dir.filePath("no such folder/tape.txt");
    w.action("mnuFile", "&Save")->trigger();
    QCOMPARE(w.failures.size(), 1);
    QVERIFY2(w.failures[0].contains(w.fileChosen), qPrintable(w.failures[0]));
}

void TapeWindowTest::clearTapeAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void TapeWindowTest::clearTapeAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    Windows w;
    w.clicks("2 + 3 =");
    const QStringList before = w.rows();
    QVERIFY(before.size() > 2);
    w.clearAnswer = answer;
    // The Clear button asks through askClear, which answers with the row's answer.
    w.tape->findChild<QAbstractButton*>("cmdClear")->click();
    // Only Yes clears; the cleared window shows one row of empty cells.
    QCOMPARE(w.rows(), cleared ? QStringList{"|||||"} : before);
    // The session's grid counts one row fewer than the window shows, and none once cleared.
    QCOMPARE(w.keypad->session().tape().rowCount(), cleared ? 0 : before.size() - 1);
    // The keys go on writing after a clear.
    w.clicks("4 x 5 =");
    // 4 times 5 writes its result row, "20." in the value column, whether or not the tape was
    // cleared.
    QCOMPARE(w.rows().last(), QString("|20.||||"));
}

void TapeWindowTest::columnsKeepTheirShareOfAResizedWindow() {
    Windows w;
    w.tape->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.tape.get()));
    const TapeGrid& grid = w.keypad->session().tape();
    const int first = w.tape->width();
    std::array<int, 4> before{};
    for (int c = 0; c < 4; ++c)
        before[c] = grid.columnWidth(c);
    // Half as wide again: a first width of 400 becomes 600, a factor of 1.5, so a grid column of
    // 1000 becomes 1500 and its header section 100 pixels.
    const int wider = first * 3 / 2;
    w.tape->resize(wider, w.tape->height());
    QTRY_COMPARE(w.tape->width(), wider);
    const double factor = static_cast<double>(wider) / first;
    for (int c = 0; c < 4; ++c) {
        // lround matches the rounding the window applies when scaling each column.
        QCOMPARE(grid.columnWidth(c), static_cast<int>(std::lround(before[c] * factor)));
        QCOMPARE(w.tape->view().horizontalHeader()->sectionSize(c), grid.columnWidth(c) / 15);
    }
    // A cleared tape starts at the first width with the first columns.
    w.clearAnswer = QMessageBox::Yes;
    w.tape->clearTape();
    // QTRY because the window resizes itself back after the clear, through the event loop.
    QTRY_COMPARE(w.tape->width(), first);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(grid.columnWidth(c), TapeGrid::kStartWidths[static_cast<size_t>(c)]);
}

void TapeWindowTest::gridlinesAreStoredAndRestored() {
    Windows w;
    // A fresh settings store starts with gridlines off in both the window's flag and the view.
    QVERIFY(!w.tape->gridlines());
    QVERIFY(!w.tape->view().showGrid());
    w.action("mnuFile", "View &Gridlines")->trigger();
    QVERIFY(w.tape->view().showGrid());
    QCOMPARE(w.setting("GridView"), QString("True"));
    // Restart reads "GridView" back from the store, so the lines return on.
    w.restart();
    QVERIFY(w.tape->gridlines());
    QVERIFY(w.tape->view().showGrid());
    w.action("mnuFile", "View &Gridlines")->trigger();
    QCOMPARE(w.setting("GridView"), QString("False"));
}

void TapeWindowTest::companyLine() {
    // The placeholder is shown as text, grey, in Arial 12, and does not count as a company.
    const QString placeholder = "Company name or project name (optional)";
    Windows w;
    QPlainTextEdit* box = w.company();
    QCOMPARE(box->toPlainText(), placeholder);
    QCOMPARE(box->font().family(), QString("Arial"));
    QCOMPARE(box->font().pointSize(), 12);
    QCOMPARE(box->palette().color(QPalette::Text), QColor(0xB0, 0xB0, 0xB0));
    QVERIFY(!w.keypad->session().tape().hasCompany());
    // Coming to it empties the placeholder; what is typed is stored as it comes.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(box, &focus);
    QCOMPARE(box->toPlainText(), QString());
    // Typed one key at a time; each change is stored, and the text turns black.
    QTest::keyClicks(box, "Acme Roofs");
    QCOMPARE(w.setting("CompanyInfo"), QString("Acme Roofs"));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(toQString(w.keypad->session().tape().company()), QString("Acme Roofs"));
    // A text that only starts like the placeholder is the user's.
    box->setPlainText(placeholder + " ");
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    box->setPlainText("Acme Roofs");
    // The restarted window reads the company from the store, not from the grey placeholder.
    w.restart();
    QCOMPARE(w.company()->toPlainText(), QString("Acme Roofs"));
    QVERIFY(w.keypad->session().tape().hasCompany());
}

void TapeWindowTest::selectAllAndCopy() {
    Windows w;
    w.clicks(kKeys);
    w.action("mnuEdit", "Select &All")->trigger();
    w.action("mnuEdit", "&Copy")->trigger();
    QStringList expected;
    // Each driver row loses its outer bars and its inner bars become tabs: "|20.||||" becomes
    // "20." followed by three tabs.
    for (QString row : driverRows(kKeys)) {
        row.chop(1);
        expected << row.mid(1).replace('|', '\t');
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.join('\n'));
    // One cell alone is its text.
    w.tape->view().setCurrentIndex(w.tape->model().index(1, 0));
    w.action("mnuEdit", "&Copy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected[1].section('\t', 0, 0));
}

void TapeWindowTest::printsCompanyAndEveryRowToPdf() {
    if (!havePoppler()) QSKIP("pdftotext and pdfinfo (poppler-utils) are needed");
    QTemporaryDir dir;
    Windows w;
    // A long company line; simplified() below turns any wrapping into single spaces, so it still
    // matches whole.
    w.company()->setPlainText("Smith Framing and Roofing, job 41: the garage at 12 Elm Street, "
                              "rafters and stairs");
    w.clicks(kKeys);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("tape.pdf"));
    QString error;
    // printTo is called directly on a PDF printer, without the print dialog; on failure error says
    // why.
    QVERIFY2(w.tape->printTo(printer, &error), qPrintable(error));
    QCOMPARE(pdfPages(printer.outputFileName()), 1);
    const QString text = pdfText(printer.outputFileName()).simplified();
    QVERIFY2(text.startsWith("Smith Framing and Roofing, job 41: the garage at 12 Elm Street, "
                             "rafters and stairs"),
             qPrintable(text));
    // Every row, in order, each cell of it.
    qsizetype at = 0;
    // Each cell must be found after the previous one, so the PDF has every row in order; empty
    // cells are skipped.
    for (const QString& row : driverRows(kKeys))
        for (const QString& cell : row.split('|', Qt::SkipEmptyParts)) {
            const qsizetype found = text.indexOf(cell.simplified(), at);
            QVERIFY2(found >= 0, qPrintable(cell + " not after " + text.mid(at)));
            at = found + cell.simplified().size();
        }
}

void TapeWindowTest::longTapesPrintOnSeveralPages() {
    if (!havePoppler()) QSKIP("pdftotext and pdfinfo (poppler-utils) are needed");
    QTemporaryDir dir;
    Windows w;
    std::vector<GridRow> rows;
    // 201 rows, row0 to row200, more than one page holds.
    for (int r = 0; r <= 200; ++r)
        rows.push_back(GridRow{{fromUtf8("row" + std::to_string(r)), U"FEET", U"+", U""}});
    w.keypad->session().tape().replaceRows(rows, 200);
    // The window reloads its model from the replaced grid.
    w.tape->refresh();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("long.pdf"));
    QVERIFY(w.tape->printTo(printer));
    const int pages = pdfPages(printer.outputFileName());
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QString text = pdfText(printer.outputFileName());
    for (int r = 0; r <= 200; ++r)
        QCOMPARE(text.count(QRegularExpression(QString("\\brow%1\\b").arg(r))), 1);
    // The last page holds the last rows: no empty page after them.
    QVERIFY(pdfText(printer.outputFileName(), pages).contains("row200"));
}

void TapeWindowTest::printWithoutAnyPrinterSaysSo() {
    Windows w;
    // pdfChosen is empty, so the dialog answers as cancelled and nothing is printed.
    w.tape->print();
    QCOMPARE(w.printDialogs, 1);
    // This machine has no printer set up: the user is told so before the
    // dialog, which then offers the PDF file.
    const bool none = QPrinterInfo::availablePrinterNames().isEmpty();
    QCOMPARE(w.notices.size(), none ? 1 : 0);
    QCOMPARE(w.pdfOffered, none);
    if (!w.notices.isEmpty()) QVERIFY(w.notices[0].contains("No printer"));
    QVERIFY(w.failures.isEmpty());
}

void TapeWindowTest::aPrintThatFailsIsShown() {
    QTemporaryDir dir;
    Windows w;
    w.clicks("2 + 3 =");
    // The folder does not exist, so the PDF cannot be written and the failure must name it.
    w.pdfChosen = dir.filePath("no such folder/tape.pdf");
    w.tape->findChild<QAbstractButton*>("cmdPrint")->click();
    QCOMPARE(w.failures.size(), 1);
    QVERIFY2(w.failures[0].contains(w.pdfChosen), qPrintable(w.failures[0]));
    // The same print to a folder that is there is whole.
    w.pdfChosen = dir.filePath("tape.pdf");
    w.tape->findChild<QAbstractButton*>("cmdPrint")->click();
    // Still the one earlier failure: the second print succeeded and wrote a nonempty file.
    QCOMPARE(w.failures.size(), 1);
    QVERIFY(QFileInfo(w.pdfChosen).size() > 0);
}

void TapeWindowTest::ctrlPWorksInEachWindow() {
    Windows w;
    w.keypad->toggleExpandedTape();
    // The keypad's "Print Expanded Tape" and the tape window's "Print" share
    // Ctrl+P; each window's own is the one that runs, without ambiguity.
    for (QMainWindow* window :
         {static_cast<QMainWindow*>(w.keypad.get()), static_cast<QMainWindow*>(w.tape.get())}) {
        const int before = w.printDialogs;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w.printDialogs, before + 1);
    }
}

void TapeWindowTest::keypadMenus() {
    Windows w;
    // Lists the menu's visible action texts, separators left out.
    auto texts = [&](const char* menu) {
        QStringList out;
        for (QAction* a : w.keypad->menu(menu)->actions())
            if (!a->isSeparator() && a->isVisible()) out << a->text();
        return out;
    };
    QCOMPARE(texts("mnuFile").mid(0, 2),
             (QStringList{"&Reset Calculator", "&Print Expanded Tape"}));
    const QStringList view = texts("mnuView");
    // "Expanded Tape" comes right before "Always on Top".
    QCOMPARE(view.indexOf("&Expanded Tape") + 1, view.indexOf("&Always on Top"));
    // The command goes with the host's record mode, as the Record button does.
    const bool recording = w.keypad->host().engine().recording();
    w.keypad->toggleExpandedTape();
    // Toggling the expanded tape flips the host's record mode.
    QCOMPARE(w.keypad->host().engine().recording(), !recording);
}

void TapeWindowTest::followsTheKeypad() {
    Windows w;
    w.keypad->toggleExpandedTape();
    QVERIFY(w.tape->isVisible());
    QCOMPARE(w.setting("ViewTape"), QString("True"));
    const QRect keypad = w.keypad->frameGeometry();
    // QRect::right() is left + width - 1, so +1 puts the tape's left edge just past the keypad's
    // frame, at the same top.
    QCOMPARE(w.tape->frameGeometry().topLeft(), QPoint(keypad.right() + 1, keypad.top()));
    // Near the right screen edge it goes to the keypad's left.
    w.keypad->move(kScreenWidth - keypad.width() - 20, 60);
    QTRY_COMPARE(w.keypad->frameGeometry().topLeft(),
                 QPoint(kScreenWidth - keypad.width() - 20, 60));
    QCOMPARE(w.tape->frameGeometry().topLeft(),
             QPoint(w.keypad->frameGeometry().left() - w.tape->frameGeometry().width(), 60));
    // With room again on the right, the tape returns beside the keypad's right edge, at the new
    // top of 30.
    w.keypad->move(100, 30);
    QTRY_COMPARE(w.tape->frameGeometry().topLeft(),
                 QPoint(w.keypad->frameGeometry().right() + 1, 30));
    // The hidden window is hidden again by the command.
    w.keypad->toggleExpandedTape();
    QVERIFY(!w.tape->isVisible());
    QCOMPARE(w.setting("ViewTape"), QString("False"));
}

void TapeWindowTest::minimisedTogether() {
    Windows w;
    w.keypad->toggleExpandedTape();
    w.keypad->showMinimized();
    QVERIFY(w.tape->isMinimized());
    w.keypad->showNormal();
    QVERIFY(!w.tape->isMinimized());
    QVERIFY(w.tape->isVisible());
    // A tape window minimised alone stays where it was when the keypad moves.
    w.tape->showMinimized();
    const QPoint before = w.tape->pos();
    w.keypad->move(200, 100);
    QTRY_COMPARE(w.keypad->pos(), QPoint(200, 100));
    QCOMPARE(w.tape->pos(), before);
    QVERIFY(w.tape->isMinimized());
}

void TapeWindowTest::closingKeepsTheRowsAndUnchecksExpandedTape() {
    Windows w;
    w.keypad->toggleExpandedTape();
    w.clicks("2 + 3 =");
    const QStringList rows = w.rows();
    w.tape->close();
    QVERIFY(!w.tape->isVisible());
    QVERIFY(!w.keypad->expandedTape());
    QCOMPARE(w.setting("ViewTape"), QString("False"));
    // Keys go on writing while the window is hidden: 5 times 2 gives the "10." row.
    w.clicks("x 2 =");
    w.keypad->toggleExpandedTape();
    QVERIFY(w.tape->isVisible());
    QCOMPARE(w.rows().mid(0, rows.size() - 1), rows.mid(0, rows.size() - 1));
    QCOMPARE(w.rows().last(), QString("|10.||||"));
    // Exiting closes it too, and leaves "ViewTape" as it was.
    w.keypad->close();
    QVERIFY(!w.tape->isVisible());
    QCOMPARE(w.setting("ViewTape"), QString("True"));
}

void TapeWindowTest::viewTapeAtStartShowsItBeside() {
    // Shown when the program ended: shown beside the keypad at the next start.
    Windows w;
    w.keypad->toggleExpandedTape();
    // The keypad closes with the tape shown, so "ViewTape" stays True for the next start.
    w.keypad->close();
    w.restart();
    QVERIFY(w.keypad->expandedTape());
    QVERIFY(w.tape->isVisible());
    QCOMPARE(w.tape->frameGeometry().left(), w.keypad->frameGeometry().right() + 1);
    // The tape window takes the keypad's title and follows it when the model changes.
    QCOMPARE(w.tape->windowTitle(), w.keypad->windowTitle());
    w.keypad->chooseModel(Model::ProTrig);
    QCOMPARE(w.tape->windowTitle(), QString("Rafterline Pro Trig"));
    // Closing the tape itself stores "ViewTape" as False, so the next start leaves it hidden.
    w.tape->close();
    w.restart();
    QVERIFY(!w.keypad->expandedTape());
    QVERIFY(!w.tape->isVisible());
}

void TapeWindowTest::hundredThousandRows() {
    Windows w;
    w.keypad->toggleExpandedTape();
    // 100,001 identical rows, each one line of text.
    const std::vector<GridRow> day(100'001, GridRow{{U"5- 3 7/16", U"FEET INCH", U"+", U""}});
    w.keypad->session().tape().replaceRows(day, 100'000);
    w.tape->refresh();
    // 12 + 7 writes its "19." row after the loaded rows.
    w.clicks("1 2 + 7 =");
    // The window's rows match the grid's size, so none were dropped.
    QCOMPARE(w.tape->model().rowCount(), w.keypad->session().tape().size());
    QCOMPARE(w.rows().last(), QString("|19.||||"));
    // Every row one line high: nothing measured them.
    const QTableView& view = w.tape->view();
    // A middle row as high as the first shows all rows share one height rather than each being
    // measured.
    QCOMPARE(view.rowHeight(50'000), view.rowHeight(0));
    QTRY_VERIFY(view.viewport()->rect().contains(
        view.visualRect(w.tape->model().index(w.tape->model().rowCount() - 1, 0))));
}

QTEST_MAIN(TapeWindowTest)
#include "TapeWindowTest.moc"
