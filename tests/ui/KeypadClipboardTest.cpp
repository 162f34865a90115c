// The keypad window's Edit menu, offscreen, on the real clipboard: Copy puts
// the shown value there, Paste keys it back, and a text that writes no one
// dimension is refused with a message.
#include "FaceFonts.h"
#include "KeyTokens.h"
#include "KeypadWindow.h"
#include "MemoryPorts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

using namespace rafterline;
using namespace rafterline::ui;

namespace {

// A started keypad window on an empty settings store that records what its
// paste refusals would say.
struct Window {
    // Every option is filled in before the window is built, because the window takes its options
    // when it is constructed. The refusal callback captures this object, so refusals land in this
    // Window's own list.
    Window() {
        options.folder = FACE_DIR;
        options.fonts = faceFonts();
        options.screenWidth = 1280;
        options.screenHeight = 800;
        // Paste refusals are collected here, not shown, so a test can compare the exact reasons it
        // got.
        options.pasteRefused = [this](const QString& reason) { refusals << reason; };
        window = std::make_unique<KeypadWindow>(settings, options);
        // Only theEditMenuFollowsTheFileMenu checks started; the other tests assume the start
        // succeeded.
        started = window->start();
    }
    // Clicks keys without the mouse: the tokens are turned into key presses for the window's
    // current model, and each press's code goes to the window's click.
    void clicks(std::string_view tokens) {
        std::vector<std::string_view> words;
        cli::splitTokens(tokens, words);
        std::vector<cli::KeyPress> presses;
        // A true result from appendAllPresses fails the test, and no key is clicked. QVERIFY
        // returns from this helper only, so the calling test goes on after a failure here.
        QVERIFY(!cli::appendAllPresses(words, window->model(), presses));
        for (const auto& p : presses)
            window->click(p.code);
    }
    void command(const char* caption) {
        // Actions are matched by their full caption, ampersand included. The first match is
        // triggered; with no match, the caption itself becomes the failure message.
        for (QAction* a : window->menu("mnuEdit")->actions())
            if (a->text() == caption) return a->trigger();
        QFAIL(caption);
    }
    // The display as the picture shows it: numbers, fraction, annunciators.
    QStringList shown() const {
        QStringList fields;
        // Fields 0 to 3 are the label line, the numbers, the stacked fraction and the
        // annunciators. Each field's raw text is kept, padding included.
        for (int i = 0; i < 4; ++i)
            fields << window->face().displayLabel(i)->text();
        return fields;
    }

    MemorySettings settings;
    KeypadWindow::Options options;
    std::unique_ptr<KeypadWindow> window;
    bool started = false;
    QStringList refusals;
};

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace

class KeypadClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void theEditMenuFollowsTheFileMenu();
    void copyPutsTheShownValueOnTheClipboard();
    void pasteKeysTheClipboardBack();
    void pasteKeysADimensionAsWritten();
    void aRefusedPasteSaysWhyAndLeavesTheDisplayCleared();
};

void KeypadClipboardTest::theEditMenuFollowsTheFileMenu() {
    Window w;
    QVERIFY(w.started);
    QStringList menus;
    for (QAction* a : w.window->menuBar()->actions())
        menus << a->text();
    // The Edit menu must come directly after File in the menu bar.
    QCOMPARE(menus.indexOf("&Edit"), menus.indexOf("&File") + 1);
    QStringList commands, shortcuts;
    for (QAction* a : w.window->menu("mnuEdit")->actions()) {
        commands << a->text();
        shortcuts << a->shortcut().toString();
    }
    QCOMPARE(commands, (QStringList{"&Copy", "&Paste"}));
    QCOMPARE(shortcuts, (QStringList{"Ctrl+C", "Ctrl+V"}));
}

void KeypadClipboardTest::copyPutsTheShownValueOnTheClipboard() {
    Window w;
    // Seeding the clipboard with unrelated text makes the comparison fail unless Copy overwrote
    // it.
    QGuiApplication::clipboard()->setText("old");
    w.clicks("5 Feet 3 Inch 7 \\ 16 =");
    w.command("&Copy");
    // 5 feet 3 7/16 inches is copied in the display's own form, with "-" between feet and inches.
    QCOMPARE(clipboardText(), QString("5- 3 7/16"));
    w.clicks("7 - 12 =");
    w.command("&Copy");
    // 7 − 12 = −5 keeps the display's trailing point.
    QCOMPARE(clipboardText(), QString("-5."));
}

void KeypadClipboardTest::pasteKeysTheClipboardBack() {
    Window w;
    w.clicks("2 Feet 11 Inch 15 \\ 16 Conv - =");
    const QStringList before = w.shown();
    w.command("&Copy");
    // The display is cleared and changed to 4, so the later match can only come from the paste.
    w.clicks("On/C On/C 4");
    QVERIFY(w.shown() != before);
    w.command("&Paste");
    // Paste only keys the value in; "=" completes it before the displays are compared.
    w.clicks("=");
    QCOMPARE(w.shown(), before);
    QVERIFY(w.refusals.isEmpty());
}

void KeypadClipboardTest::pasteKeysADimensionAsWritten() {
    Window w, byHand;
    // The prime and double-prime marks stand for feet and inches, and the text after the newline
    // must be ignored. No "=" is pressed on either window.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("4\u2032-8 3/8\u2033\nnext line"));
    w.command("&Paste");
    byHand.clicks("4 Feet 8 Inch 3 \\ 8");
    QCOMPARE(w.shown(), byHand.shown());
}

void KeypadClipboardTest::aRefusedPasteSaysWhyAndLeavesTheDisplayCleared() {
    Window w, cleared;
    // Two feet values in one text do not make a single dimension.
    QGuiApplication::clipboard()->setText("4' 5' 6\"");
    w.clicks("7 + 3");
    w.command("&Paste");
    // QTRY_COMPARE waits on the event loop, because the refusal may be reported after the
    // triggered action returns.
    QTRY_COMPARE(w.refusals, QStringList{"Not one dimension: 4' 5' 6\""});
    cleared.clicks("7 + 3 On/C");
    QCOMPARE(w.shown(), cleared.shown());
}

QTEST_MAIN(KeypadClipboardTest)
#include "KeypadClipboardTest.moc"
