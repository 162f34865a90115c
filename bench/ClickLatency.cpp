// How long a click on a key region takes to reach the display: from the mouse
// button's release over the region to the display labels holding the new
// text, over 10,000 clicks of a working mix (digits, operators, equals), with
// an empty tape and with 10,000 and 100,000 rows already on it, the tape
// window shown beside the keypad and its table taking every row the clicks
// write. Prints the median and the 99th percentile of each; asserts no timing.
//   QT_QPA_PLATFORM=offscreen build-release/bench/click_latency
#include "KeypadWindow.h"
#include "MemoryPorts.h"
#include "SettingSchema.h"
#include "TapeTableModel.h"
#include "TapeWindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace rafterline;
using namespace rafterline::ui;

class ClickLatency : public QObject {
    Q_OBJECT
private slots:
    void clickToDisplay_data();
    void clickToDisplay();
};

void ClickLatency::clickToDisplay_data() {
    QTest::addColumn<int>("rows");
    for (int rows : {0, 10'000, 100'000})
        QTest::addRow("%d rows", rows) << rows;
}

void ClickLatency::clickToDisplay() {
    QFETCH(int, rows);
    MemorySettings settings;
    KeypadWindow::Options options;
    options.folder = FACE_DIR;
    options.fonts = registerDisplayFonts(FACE_DIR);
    options.screenWidth = 1280;
    options.screenHeight = 800;
    options.fatal = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
    StoredSettings(&settings).writeInt(Setting::Font, 0);
    KeypadWindow window(settings, options);
    TapeWindow tape(window.session());
    window.setTapeWindow(&tape);
    QVERIFY(window.start());
    if (!window.expandedTape()) window.toggleExpandedTape();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&tape));
    // A long day's tape, written as the keys write it.
    const std::vector<GridRow> day(static_cast<size_t>(rows) + 1,
                                   GridRow{{U"5- 3 7/16", U"FEET INCH", U"+", U""}});
    window.session().tape().replaceRows(day, rows);
    tape.refresh();

    // 12 + 7 = 19.: every click changes the display.
    const int keys[] = {Key::Digit1, Key::Digit2, Key::Plus, Key::Digit7, Key::Equals};
    QLabel* numbers = window.face().displayLabel(1);
    QWindow* handle = window.windowHandle();
    auto centre = [&](int k) {
        const QRectF r = window.face().layout().regions[static_cast<size_t>(k)];
        return window.face().mapTo(&window, r.center().toPoint());
    };
    constexpr int kClicks = 10000;
    std::vector<qint64> ns;
    ns.reserve(kClicks);
    QElapsedTimer clock;
    for (int i = 0; i < kClicks; ++i) {
        const int k = keys[i % 5];
        const QPoint at = centre(k);
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        const QString before = numbers->text();
        clock.start();
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        const qint64 elapsed = clock.nsecsElapsed();
        QVERIFY2(numbers->text() != before, "the display did not change");
        ns.push_back(elapsed);
        // Let the frames' timers run now and then, as a user's pauses would.
        if (i % 100 == 99) QCoreApplication::processEvents();
    }
    QCOMPARE(numbers->text().trimmed(), QString("19."));
    QCOMPARE(tape.model().rowCount(), window.session().tape().size());
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[static_cast<size_t>(q * (ns.size() - 1))] / 1e6; };
    qInfo("click to display over %d clicks, %d rows on the tape: median %.3f ms, "
          "99th percentile %.3f ms, max %.3f ms",
          kClicks, rows, at(0.5), at(0.99), at(1.0));
}

QTEST_MAIN(ClickLatency)
#include "ClickLatency.moc"
