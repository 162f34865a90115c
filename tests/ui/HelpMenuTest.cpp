// The Help menu of the keypad window, offscreen, with a stand-in for the
// desktop's opener first on the PATH: a script that writes down what it was
// given and ends with the status the test chooses. What reaches it and what
// the user is told when it fails are checked; nothing is really opened.
#include "KeypadWindow.h"
#include "MemoryPorts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace rafterline;
using namespace rafterline::ui;

namespace {

// xdg-open: its argument, one line per call; xdg-mime: the associated program
// of PDF files from PDF_VIEWER (none when empty).
const char* const kOpener = "#!/bin/sh\n"
                            "printf '%s\\n' \"$*\" >>\"$OPENER_LOG\"\n"
                            "[ -z \"$OPENER_SLEEP\" ] || sleep \"$OPENER_SLEEP\"\n"
                            "exit \"${OPENER_STATUS:-0}\"\n";
const char* const kMime = "#!/bin/sh\n"
                          "[ \"$*\" = 'query default application/pdf' ] || exit 5\n"
                          "[ -z \"$PDF_VIEWER\" ] || echo \"$PDF_VIEWER\"\n";

// QVERIFY inside a void helper only returns from this helper, not from the calling test, but the
// failure is still recorded and fails that test. The owner-only execute bit is what lets the shell
// run the script when it is found through PATH.
void writeScript(const QString& path, const char* text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// One KeypadWindow serves every test: initTestCase builds it and cleanupTestCase destroys it.
// Before each test, init clears the call log and the recorded messages and resets the environment
// variables the scripts read, so each test starts from a successful opener and a PDF viewer that
// is present.
class HelpMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    // The PATH from before initTestCase, kept so tests that replace PATH can restore it and so
    // cleanupTestCase can put it back.
    QByteArray path_;
    MemorySettings settings_;
    std::unique_ptr<KeypadWindow> window_;
    // Filled by the helpFailure callback in place of showing a dialog, so each failure can be
    // compared as text.
    QStringList messages_; // "title: text"

    // Lives in the scratch directory; init deletes it so each test sees only the calls it made.
    QString log() const { return scratch_.filePath("opener.log"); }
    // What the stand-in opener was given, one entry per call.
    QStringList opened() const {
        QFile file(log());
        // No file means the script has not been called yet, which reads as an empty list.
        if (!file.open(QIODevice::ReadOnly)) return {};
        // The script appends "$*" and a newline for each call, and SkipEmptyParts drops the empty
        // piece after the last newline, e.g. "a\nb\n" becomes {"a", "b"}.
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Runs a command and waits until the programs it started have ended and
    // their results have been taken.
    void run(const std::function<void()>& command) {
        command();
        // Polls while running the event loop until no QProcess is left anywhere under the window
        // (findChildren searches recursively), and fails the test if that does not happen within
        // QTRY's timeout.
        QTRY_VERIFY(window_->findChildren<QProcess*>().isEmpty());
    }
    HelpMenu& help() { return window_->help(); }
    static QString guide() { return QDir(FACE_DIR).filePath(QStringLiteral("UG7315E-G_3617.pdf")); }

private slots:
    // OPENER_LOG is exported before the window exists, and PATH puts the scratch bin first, so
    // every xdg-open and xdg-mime started from this process finds the scripts and inherits the log
    // location.
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        QVERIFY(QDir(scratch_.path()).mkdir("bin"));
        writeScript(scratch_.filePath("bin/xdg-open"), kOpener);
        writeScript(scratch_.filePath("bin/xdg-mime"), kMime);
        path_ = qgetenv("PATH");
        // With PATH "/usr/bin", for example, the new PATH is "<scratch>/bin:/usr/bin".
        qputenv("PATH", QFile::encodeName(scratch_.filePath("bin")) + ':' + path_);
        qputenv("OPENER_LOG", QFile::encodeName(log()));
        KeypadWindow::Options options;
        options.folder = FACE_DIR;
        options.screenWidth = 1280;
        options.screenHeight = 800;
        options.helpFailure = [this](const QString& title, const QString& text) {
            messages_ << title + QStringLiteral(": ") + text;
        };
        window_ = std::make_unique<KeypadWindow>(settings_, options);
    }
    // OPENER_SLEEP is not reset here; the one test that sets it clears it itself.
    void init() {
        QFile::remove(log());
        messages_.clear();
        qputenv("OPENER_STATUS", "0");
        qputenv("PDF_VIEWER", "org.gnome.Evince.desktop");
    }

    // Help must be the last top-level menu, with its items in exactly this order. Only Training
    // Materials is both hidden and disabled; every other item is both visible and enabled.
    void helpIsTheLastMenuWithItsCommands() {
        const QList<QAction*> menus = window_->menuBar()->actions();
        QVERIFY(!menus.isEmpty());
        QCOMPARE(menus.last()->text(), QStringLiteral("&Help"));
        QStringList texts;
        for (QAction* a : menus.last()->menu()->actions()) {
            texts << a->text();
            const bool training = a->text() == QStringLiteral("T&raining Materials");
            QCOMPARE(a->isVisible(), !training);
            QCOMPARE(a->isEnabled(), !training);
        }
        QCOMPARE(texts,
                 (QStringList{"&Technical Support", "T&raining Materials", "&User Guide",
                              "&Software Help", "&Feedback", "A&dd a PDF Viewer", "&About"}));
    }

    void userGuideOpensTheGuideBesideThePictures() {
        QVERIFY2(QFile::exists(guide()), "the build writes the guide beside the pictures");
        run([this] { help().userGuide(); });
        QCOMPARE(opened(), QStringList{guide()});
        QCOMPARE(messages_, QStringList{});
    }

    // With PDF_VIEWER empty, xdg-mime prints nothing, so the user guide must not be handed to the
    // opener, and only the install hint is reported.
    void userGuideWithoutAPdfViewerSaysSo() {
        qputenv("PDF_VIEWER", "");
        run([this] { help().userGuide(); });
        QCOMPARE(opened(), QStringList{});
        QCOMPARE(messages_,
                 QStringList{"Error: Please install a PDF viewer (for example Evince or Okular)."});
    }

    // The opener does receive the guide, but its nonzero exit status has to turn into the user
    // guide error.
    void userGuideThatFailsToOpenSaysSo() {
        qputenv("OPENER_STATUS", "4");
        run([this] { help().userGuide(); });
        QCOMPARE(opened(), QStringList{guide()});
        QCOMPARE(messages_, QStringList{"Error: User guide could not be opened."});
    }

    // A nonzero exit status here must not produce any message, unlike the other commands.
    void softwareHelpOpensTheHelpPageAndSaysNothingOnFailure() {
        qputenv("OPENER_STATUS", "2");
        run([this] { help().softwareHelp(); });
        QCOMPARE(opened(), QStringList{QDir(FACE_DIR).filePath("help.htm")});
        QCOMPARE(messages_, QStringList{});
    }

    // The logged argument is parsed as a URL and checked for scheme, path and product query. The
    // second run appends a second log line, so only the message is checked after it.
    void feedbackOpensTheReviewPageOfTheProduct() {
        run([this] { help().feedback(); });
        QCOMPARE(opened().size(), 1);
        const QUrl page(opened().first());
        QCOMPARE(page.scheme(), QStringLiteral("https"));
        QCOMPARE(page.path(), QStringLiteral("/prodreview/"));
        QCOMPARE(QUrlQuery(page).queryItemValue("product"), QStringLiteral(REVIEW_NUMBER));
        QCOMPARE(messages_, QStringList{});

        qputenv("OPENER_STATUS", "4");
        run([this] { help().feedback(); });
        QCOMPARE(messages_, QStringList{"Error: Feedback form could not be opened."});
    }

    // PATH names a directory that does not exist, so xdg-open cannot be started at all. PATH is
    // restored before the comparison, because a failed QCOMPARE returns from the test and would
    // otherwise leave it broken for the tests that follow.
    void anOpenerThatCannotStartIsAFailure() {
        qputenv("PATH", QFile::encodeName(scratch_.filePath("nowhere")));
        run([this] { help().addPdfViewer(); });
        qputenv("PATH", QFile::encodeName(scratch_.filePath("bin")) + ':' + path_);
        QCOMPARE(messages_, QStringList{"Error: URL could not be opened."});
    }

    void addAPdfViewerOpensItsPage() {
        run([this] { help().addPdfViewer(); });
        QCOMPARE(opened().size(), 1);
        QCOMPARE(QUrl(opened().first()).scheme(), QStringLiteral("https"));
        QCOMPARE(messages_, QStringList{});
        qputenv("OPENER_STATUS", "1");
        run([this] { help().addPdfViewer(); });
        QCOMPARE(messages_, QStringList{"Error: URL could not be opened."});
    }

    // The dialog must already be visible right after about() returns. The later link checks emit
    // "#" as the link, yet expect an https URL, so the dialog must open its own address rather
    // than the activated link text.
    void aboutShowsItselfAfreshAfterOk() {
        help().about();
        QDialog* about = help().aboutWindow();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Rafterline Pro Software "));
        QCOMPARE(about->size(), QSize(420, 370));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(224, 223, 227));
        QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* text = about->findChild<QPlainTextEdit*>("txtAbout");
        QVERIFY(text && text->isReadOnly());
        // VERSION is a string literal macro joined to "version " at compile time.
        QVERIFY(text->toPlainText().contains(QStringLiteral("version " VERSION)));

        // The maker's link opens the home page; a failure says so.
        auto* link = about->findChild<QLabel*>("lblLink");
        QVERIFY(link);
        run([link] { emit link->linkActivated(QStringLiteral("#")); });
        QCOMPARE(opened().size(), 1);
        QCOMPARE(QUrl(opened().first()).scheme(), QStringLiteral("https"));
        qputenv("OPENER_STATUS", "4");
        run([link] { emit link->linkActivated(QStringLiteral("#")); });
        QCOMPARE(messages_, QStringList{"Error: URL could not be opened."});

        // Pressing OK must clear aboutWindow(), possibly only after later events, which is why
        // QTRY_VERIFY is used. A second about() must then show a dialog again, and that dialog is
        // closed so later tests do not see it.
        about->findChild<QPushButton*>("cmdOK")->click();
        QTRY_VERIFY(!help().aboutWindow());
        help().about();
        QVERIFY(help().aboutWindow() && help().aboutWindow()->isVisible());
        help().aboutWindow()->close();
    }

    void technicalSupportShowsItsTextsAndOpensItsLinks() {
        help().technicalSupport();
        QDialog* support = help().techSupportWindow();
        QVERIFY(support && support->isVisible());
        QVERIFY(support->windowTitle().endsWith(QStringLiteral(" Technical Support")));
        QCOMPARE(support->palette().color(QPalette::Window), QColor(224, 223, 227));
        const QString intro = support->findChild<QLabel*>("lblIntro")->text();
        const QStringList lines = intro.split('\n');
        // The intro label holds five newline-separated lines. Only the end of the first line is
        // fixed, and the remaining four must match exactly, trailing spaces included.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].endsWith(QStringLiteral(" provides product and service-related")));
        QCOMPARE(lines.mid(1), (QStringList{QString::fromUtf8("support for the Rafterline\u00AE "
                                                              "line and related products "),
                                            "online and toll-free.", "   ",
                                            "Online Support - 24 hours/day, 7 days/week   "}));
        QVERIFY(support->findChild<QLabel*>("lblPhone")
                    ->text()
                    .startsWith(
                        "Free telephone support is available 8am - 4pm (PT) Monday - Friday   \n"));

        // The page link opens the address it shows.
        auto* page = support->findChild<QLabel*>("lblSupportPage");
        run([page] { emit page->linkActivated(QStringLiteral("#")); });
        // The page link must hand the opener the label's accessibleName, and that address must
        // also appear in the label's visible text.
        QCOMPARE(opened(), QStringList{page->accessibleName()});
        QVERIFY(page->text().contains(page->accessibleName()));
        QCOMPARE(messages_, QStringList{});

        // The e-mail link writes a new message to the address it shows.
        auto* mail = support->findChild<QLabel*>("lblEmail");
        // The log is cleared so the next check sees only the e-mail call.
        QFile::remove(log());
        run([mail] { emit mail->linkActivated(QStringLiteral("#")); });
        QCOMPARE(opened(), QStringList{QStringLiteral("mailto:") + mail->accessibleName()});

        // With both openers failing, the messages must arrive in run order, and each link has its
        // own wording.
        qputenv("OPENER_STATUS", "4");
        run([page] { emit page->linkActivated(QStringLiteral("#")); });
        run([mail] { emit mail->linkActivated(QStringLiteral("#")); });
        QCOMPARE(messages_, (QStringList{"Error: URL could not be opened.",
                                         "Error: Link could not be opened."}));
        support->findChild<QPushButton*>("cmdOK")->click();
        QTRY_VERIFY(!help().techSupportWindow());
    }

    // A separate HelpMenu under a plain widget is used, so its owner can be destroyed while the
    // opener is still running. A failure that ends after that must reach neither the callback nor
    // anything else.
    void aWindowGoneWhileItsOpenerRunsIsToldNothing() {
        QStringList told;
        auto owner = std::make_unique<QWidget>();
        auto* menu = new QMenu(owner.get());
        // Created with new and owned through the parent widget, so owner.reset() destroys it.
        // findChild on the owner below locates it.
        new HelpMenu(menu, owner.get(),
                     {FACE_DIR, [&told](const QString&, const QString& text) { told << text; }});
        qputenv("OPENER_STATUS", "4");
        qputenv("OPENER_SLEEP", "1");
        owner->findChild<HelpMenu*>()->feedback();
        // A log line means the script has started, and the one-second sleep keeps it running past
        // the reset.
        QTRY_COMPARE(opened().size(), 1); // the opener runs
        owner.reset();
        // Cleared so later processes don't sleep. The process already running keeps the value it
        // inherited when it started.
        qputenv("OPENER_SLEEP", "");
        // Gives any late failure report time to be delivered through the event loop before
        // checking that nothing was told.
        QTest::qWait(300);
        QCOMPARE(told, QStringList{});
    }

    // The window goes first, while PATH still points at the scripts, and PATH is restored after
    // it.
    void cleanupTestCase() {
        window_.reset();
        qputenv("PATH", path_);
    }
};

QTEST_MAIN(HelpMenuTest)
#include "HelpMenuTest.moc"
