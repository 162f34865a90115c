// The keypad window as a user meets it, offscreen: key regions clicked where
// the layout puts them, hot keys typed, menu commands, start and end.
#include "KeypadWindow.h"
#include "FaceFonts.h"
#include "KeyTokens.h"
#include "MemoryPorts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <memory>

using namespace rafterline;
using namespace rafterline::ui;

namespace {

using Stored = std::map<std::string, std::string>;

// A started keypad window on its own settings store.
struct Session {
    // Stored pairs go into the "Settings" section before the window exists, so its start reads
    // them. The two callbacks capture this, so they report into this Session's fields.
    explicit Session(Stored stored = {}, int screenHeight = 800, QString folder = FACE_DIR,
                     const DisplayFonts& displayFonts = faceFonts()) {
        for (const auto& [key, value] : stored)
            settings.write("Settings", key, value);
        options.folder = folder;
        options.fonts = displayFonts;
        options.screenWidth = 1280;
        options.screenHeight = screenHeight;
        options.fatal = [this](const QString& title, const QString& text) {
            fatalTitle = title;
            fatalText = text;
        };
        // resetAnswer is read each time the window asks, so a test can change it after
        // construction and before calling resetCalculator.
        options.askReset = [this] { return resetAnswer; };
        restart();
    }
    // The program started again on the same settings store.
    void restart() {
        // The old window is destroyed before the new one is built, so the two never work on the
        // same settings store at once.
        window.reset();
        window = std::make_unique<KeypadWindow>(settings, options);
        started = window->start();
    }
    KeypadWindow& w() { return *window; }

    // Clicks the key's region at the middle of its rectangle in the layout.
    void click(int k) {
        // Regions are indexed by key code. Their rectangles are in face coordinates and are mapped
        // into window coordinates, because the click is sent to the window's native handle.
        const QRectF r = window->face().layout().regions[static_cast<size_t>(k)];
        const QPoint at = window->face().mapTo(window.get(), r.center().toPoint());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }
    // Clicks the keys of driver tokens: "5 Feet 3 Inch 7 \ 16 =".
    void clicks(std::string_view tokens) {
        // The key codes come from the model the window shows now, so the same token can press
        // different keys on the two models.
        std::vector<std::string_view> words;
        cli::splitTokens(tokens, words);
        std::vector<cli::KeyPress> presses;
        QVERIFY(!cli::appendAllPresses(words, window->model(), presses));
        for (const auto& p : presses)
            click(p.code);
    }
    QString shown(int i) const { return window->face().displayLabel(i)->text(); }
    // The numbers field is padded to its width, so comparisons use the trimmed text.
    QString numbers() const { return shown(1).trimmed(); }
    QString setting(const char* key) {
        return QString::fromStdString(settings.read("Settings", key).value_or("<none>"));
    }

    MemorySettings settings;
    KeypadWindow::Options options;
    std::unique_ptr<KeypadWindow> window;
    bool started = false;
    int resetAnswer = QMessageBox::Yes;
    QString fatalTitle, fatalText;
};

QString annunciatorWords(const QString& field) {
    // simplified trims and collapses each run of spaces and newlines to one space, so the padded
    // annunciator line reads as, for example, "FEET INCH".
    return field.simplified();
}

// The pixels a display field draws on, as the field shows itself over the
// photograph (the field itself is transparent).
QImage ink(QWidget* field) {
    // The canvas starts fully transparent, so only what the field itself paints carries alpha.
    QImage picture(field->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Only DrawChildren is passed, without DrawWindowBackground, so no background is painted under
    // the text.
    field->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage marks(picture.size(), QImage::Format_Mono);
    marks.fill(0);
    // A pixel counts as ink when its alpha is above 32 of 255. Faint antialiasing below that is
    // ignored, and set pixels in the mono image mark the ink.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 32) marks.setPixel(x, y, 1);
    return marks;
}

QRect inkBounds(const QImage& marks) {
    // Each ink pixel is united into the rectangle; with no ink at all the result stays an empty
    // QRect.
    QRect bounds;
    for (int y = 0; y < marks.height(); ++y)
        for (int x = 0; x < marks.width(); ++x)
            if (marks.pixelIndex(x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// What a field drew that its own rectangle cut off: the field drawn again
// twice as wide and high, its text kept at the same top-left place, must
// have all its ink inside the field's rectangle and exactly the ink the
// field showed. Empty when nothing was cut.
QString cutGlyphs(QLabel* field) {
    // The field is drawn at its own size, then at double width and height, then put back to its
    // size. Glyphs cut off by the small rectangle show up in full in the doubled drawing.
    const QImage shown = ink(field);
    const QRect inside = field->contentsRect();
    const QSize size = field->size();
    field->resize(size * 2);
    const QImage whole = ink(field);
    field->resize(size);
    const QRect bounds = inkBounds(whole);
    if (bounds.isEmpty()) return "nothing drawn";
    // The doubled drawing's ink is checked against the contents rectangle of the original size.
    // Ink past it is what the normal field would lose at its edge.
    if (!inside.contains(bounds))
        return QStringLiteral("ink %1,%2 to %3,%4 outside the field's %5 x %6")
            .arg(bounds.left())
            .arg(bounds.top())
            .arg(bounds.right())
            .arg(bounds.bottom())
            .arg(inside.width())
            .arg(inside.height());
    // The doubled drawing's top-left corner, the size of the normal field, must match the normal
    // drawing pixel for pixel. This proves the ink that was checked is the same ink the field
    // showed.
    if (whole.copy(QRect(QPoint(), size)) != shown) return "the field's own drawing differs";
    return {};
}

// Where the rows of a stacked fraction touch: each row drawn alone in the
// field must end above the next one's ink. Empty when they stand apart.
QString touchingRows(QLabel* field) {
    const QString text = field->text();
    const QStringList rows = text.split('\n');
    int above = -1;
    QString touching;
    // Each row is drawn with the other rows left empty but still present, so every row keeps its
    // line position. For "7 \n--\n16" that gives three drawings: "7 " alone, "--" alone and "16"
    // alone.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList alone(rows.size(), QString());
        alone[r] = rows[r];
        field->setText(alone.join('\n'));
        const QRect bounds = inkBounds(ink(field));
        // An empty row, such as a blank bar, is skipped, and above keeps the bottom of the last
        // row that drew ink.
        if (bounds.isEmpty()) continue;
        // A top at or above the previous ink's bottom means the two rows share a pixel line. Only
        // the last such pair is reported.
        if (bounds.top() <= above)
            touching = QStringLiteral("row %1 reaches row %2").arg(r).arg(r - 1);
        above = bounds.bottom();
    }
    // The field's original text is restored, so the caller's display is left as it found it.
    field->setText(text);
    return touching;
}

} // namespace

class KeypadWindowTest : public QObject {
    Q_OBJECT
private slots:
    void clickedKeysCalculate_data();
    void clickedKeysCalculate();
    void anErrorAndItsClear();
    void theWarningPictureStandsForTheCaret();
    void convFramesAreYellowAndFramesEnd();
    void aSecondClickDuringAFrameCounts();
    void keysDuringAMessageHoldWaitTheirTurn();
    void modelSwitch();
    void aModelChosenDuringAHoldSwitchesAfterIt();
    void sizesEnabledByScreenHeight_data();
    void sizesEnabledByScreenHeight();
    void sizeCommandsLoadTheirFace();
    void fontSwitch();
    void withoutTheSegmentFontsTheFontMenuGoes();
    void scaledDesktopsGetTheDoublePictures();
    void aModelChosenWhileOffSwitchesTheCalculatorOn();
    void hotKeysTyped_data();
    void hotKeysTyped();
    void returnAndBackspaceKeys();
    void showHotKeysFollowsTheModel();
    void hotKeyMarksPressTheirKeys();
    void lettersWithAltOrMetaPressNoKey();
    void startWithAnEmptyStore();
    void startWithAFilledStore();
    void startChoosesTheSizeByScreenHeight_data();
    void startChoosesTheSizeByScreenHeight();
    void exitForgetsTheMemory();
    void closingDuringAFrameOrAHoldEndsCleanly();
    void resetCalculator();
    void alwaysOnTopIsStored();
    void aMissingPictureEndsTheStart();
    void keysAndDisplayAreAccessible();
    void everyFractionIsDrawnWhole();
    void annunciatorWordsKeepTheirPlaces_data();
    void annunciatorWordsKeepTheirPlaces();
};

void KeypadWindowTest::clickedKeysCalculate_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("annunciators");
    // Each row keys tokens into a fresh session and gives the expected label, numbers, three-row
    // fraction and annunciator words. Here operations chain in entry order: 12 + 3 = 15, then × 2
    // = 30. With no fraction, every fraction row is blank.
    QTest::newRow("arithmetic") << "1 2 + 3 x 2 ="
                                << ""
                                << "30."
                                << "  \n  \n  "
                                << "";
    // 5' 3 7/16" + 2' = 7' 3 7/16"
    QTest::newRow("feet-inch") << "5 Feet 3 Inch 7 \\ 1 6 + 2 Feet ="
                               << ""
                               << "7- 3"
                               << "7 \n--\n16"
                               << "FEET INCH";
    // With the denominator not yet keyed, the fraction shows the numerator over a "/" and an empty
    // bottom row.
    QTest::newRow("entry in progress") << "5 Feet 3 Inch 7 \\"
                                       << ""
                                       << "5- 3"
                                       << "7 \n/ \n  "
                                       << "FEET INCH";
}

void KeypadWindowTest::clickedKeysCalculate() {
    QFETCH(QString, keys);
    Session s;
    QVERIFY(s.started);
    s.clicks(keys.toStdString());
    // QTEST compares against the named column of the current data row.
    QTEST(s.shown(0).trimmed(), "label");
    QTEST(s.numbers(), "numbers");
    QTEST(s.shown(2), "fraction");
    QTEST(annunciatorWords(s.shown(3)), "annunciators");
}

void KeypadWindowTest::anErrorAndItsClear() {
    Session s;
    s.clicks("1 / 0 =");
    // Division by zero puts "MATH" on the label line and "Error" in the numbers, and On/C brings
    // back a plain "0.".
    QCOMPARE(s.shown(0).trimmed(), QString("MATH"));
    QCOMPARE(s.numbers(), QString("Error"));
    s.clicks("On/C");
    QCOMPARE(s.shown(0).trimmed(), QString());
    QCOMPARE(s.numbers(), QString("0."));
}

void KeypadWindowTest::theWarningPictureStandsForTheCaret() {
    Session s;
    auto* warning = s.w().face().findChild<QLabel*>("imgWarning");
    s.clicks("9 Feet Rise Stair"); // a riser height cut to the sixteenth: "^"
    QCOMPARE(s.shown(0).trimmed(), QString("R-HT"));
    QVERIFY(warning->isVisible());
    // The caret never appears as text; the warning picture stands in for it, while the INCH word
    // stays lit.
    QVERIFY(!s.shown(3).contains('^'));
    QCOMPARE(annunciatorWords(s.shown(3)), QString("INCH"));
    s.clicks("On/C");
    QVERIFY(!warning->isVisible());
}

void KeypadWindowTest::convFramesAreYellowAndFramesEnd() {
    Session s;
    FaceView& face = s.w().face();
    // The start presses On/C itself, so its frame has to end before the new frames are checked.
    QTRY_VERIFY(!face.frame(Key::OnC)->isVisible()); // the start's On/C frame ends
    // Conv and Feet draw yellow outlines, while a digit draws a white one.
    const int keys[] = {Key::Conv, Key::Feet, Key::Digit5};
    const QColor colours[] = {Qt::yellow, Qt::yellow, Qt::white};
    for (int i = 0; i < 3; ++i) {
        s.click(keys[i]);
        QVERIFY(face.frame(keys[i])->isVisible());
        QCOMPARE(face.frameColour(keys[i]), colours[i]);
    }
    // Half a second later every outline is hidden again.
    QTRY_VERIFY_WITH_TIMEOUT(!face.frame(Key::Digit5)->isVisible(), 2000);
    // Conv and Feet were clicked before Digit5, so their outlines must already be gone once
    // Digit5's has ended.
    QVERIFY(!face.frame(Key::Conv)->isVisible());
    QVERIFY(!face.frame(Key::Feet)->isVisible());
}

void KeypadWindowTest::aSecondClickDuringAFrameCounts() {
    Session s;
    s.click(Key::Digit1);
    QVERIFY(s.w().face().frame(Key::Digit1)->isVisible());
    s.click(Key::Digit2);
    s.click(Key::Digit2); // the same key again while its own frame shows
    // Three clicks give three digits: the click on Digit2 while its outline still shows is not
    // swallowed.
    QCOMPARE(s.numbers(), QString("122"));
    QVERIFY(s.w().face().frame(Key::Digit2)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!s.w().face().frame(Key::Digit2)->isVisible(), 2000);
}

void KeypadWindowTest::keysDuringAMessageHoldWaitTheirTurn() {
    Session s(Stored{{"Font", "0"}});
    s.clicks("7 Conv x"); // AC: "ALL CLEArEd" for a second
    QCOMPARE(s.shown(0).trimmed(), QString("ALL"));
    QCOMPARE(s.numbers(), QString("CLEArEd"));
    s.clicks("5");
    // While the message holds, the window reports busy, and the clicked 5 waits instead of
    // replacing the message.
    QVERIFY(s.w().presenter().busy());
    QCOMPARE(s.numbers(), QString("CLEArEd")); // the message stands its second
    // Up to three seconds are allowed for the one-second hold to end and the queued 5 to be keyed.
    QTRY_COMPARE_WITH_TIMEOUT(s.numbers(), QString("5"), 3000);
    QCOMPARE(s.shown(0).trimmed(), QString());
}

void KeypadWindowTest::modelSwitch() {
    Session s;
    // 12 goes into memory and 3 is left as an unfinished entry, so the switch below can show that
    // the entry is dropped and the memory kept.
    s.clicks("1 2 M+ 3");
    QCOMPARE(s.w().model(), Model::Pro);
    QCOMPARE(s.w().face().region(Key::Length)->accessibleName(), QString("Length"));
    s.w().chooseModel(Model::ProTrig);
    // The model is stored by its number, 7355 for ProTrig, and the photograph is chosen by the
    // same number.
    QCOMPARE(s.setting("Calc"), QString("7355"));
    QCOMPARE(s.w().face().layout().photoFile, QString("7355_medium.jpg"));
    QCOMPARE(s.w().face().region(Key::Length)->accessibleName(), QString("Sin"));
    QCOMPARE(s.w().face().region(Key::Height)->accessibleName(), QString("Tan"));
    QCOMPARE(s.w().windowTitle(), QString("Rafterline Pro Trig"));
    // Switched off and on again: the entry is gone; each model keeps its own memory.
    QCOMPARE(s.numbers(), QString("0."));
    s.clicks("3 0 Length"); // Sin 30° on the 7355
    QCOMPARE(s.numbers(), QString("0.5"));
    s.w().chooseModel(Model::Pro);
    QCOMPARE(s.setting("Calc"), QString("7315"));
    QCOMPARE(s.w().face().layout().photoFile, QString("7315_medium.jpg"));
    QCOMPARE(s.w().face().region(Key::Length)->accessibleName(), QString("Length"));
    QCOMPARE(s.w().windowTitle(), QString("Rafterline Pro"));
    // Back on the Pro, Rcl Rcl shows that model's memory of 12 from before the switch.
    s.clicks("Rcl Rcl");
    QCOMPARE(s.numbers(), QString("12."));
}

void KeypadWindowTest::aModelChosenDuringAHoldSwitchesAfterIt() {
    Session s(Stored{{"Font", "0"}});
    s.clicks("7 Conv x");
    // A model chosen while a message holds is queued: the model, face and entry change only once
    // the hold ends.
    s.w().chooseModel(Model::ProTrig);
    QCOMPARE(s.numbers(), QString("CLEArEd"));
    QCOMPARE(s.w().model(), Model::Pro); // the message has its second first
    QTRY_COMPARE_WITH_TIMEOUT(s.w().model(), Model::ProTrig, 3000);
    QCOMPARE(s.w().face().region(Key::Length)->accessibleName(), QString("Sin"));
    QCOMPARE(s.w().face().layout().photoFile, QString("7355_medium.jpg"));
    // The switch turns the calculator off and on, so the entry that was pending is gone.
    QCOMPARE(s.numbers(), QString("0."));
}

void KeypadWindowTest::sizesEnabledByScreenHeight_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<bool>>("enabled");
    // Small from 9000 twips, Medium from 11520, Large from 14500, at 15 twips a pixel.
    QTest::newRow("599 px") << 599 << QList<bool>{false, false, false};
    QTest::newRow("600 px") << 600 << QList<bool>{true, false, false};
    QTest::newRow("768 px") << 768 << QList<bool>{true, true, false};
    QTest::newRow("966 px") << 966 << QList<bool>{true, true, false};
    QTest::newRow("967 px") << 967 << QList<bool>{true, true, true};
}

void KeypadWindowTest::sizesEnabledByScreenHeight() {
    QFETCH(int, height);
    QFETCH(QList<bool>, enabled);
    Session s(Stored{}, height);
    // enabled holds Small, Medium and Large at indexes 0 to 2, one below the size number.
    for (int size = 1; size <= 3; ++size)
        QCOMPARE(s.w().sizeEnabled(size), enabled[size - 1]);
}

void KeypadWindowTest::sizeCommandsLoadTheirFace() {
    Session s(Stored{{"Calc", "7355"}});
    // Index 0 is unused so size numbers 1 to 3 index directly. On the 7355, Small uses the medium
    // photograph, Medium the large one and Large the huge one.
    const char* photos[] = {nullptr, "7355_medium.jpg", "7355_large.jpg", "7355_huge.jpg"};
    const char* memory[] = {nullptr, "m_small.gif", "m_medium.gif", "m_large.gif"};
    int lastWidth = 0;
    for (int size = 1; size <= 3; ++size) {
        s.w().chooseSize(size);
        const KeypadLayout& l = s.w().face().layout();
        QCOMPARE(l.photoFile, QString(photos[size]));
        QCOMPARE(l.memory.file, QString(memory[size]));
        // Each size command stores its number at once.
        QCOMPARE(s.setting("Size"), QString::number(size));
        // The window ends at the photograph's bottom.
        QCOMPARE(s.w().face().height(), qRound(l.photo.bottom()));
        // The face must widen with each step from Small to Large.
        QVERIFY(s.w().face().width() > lastWidth);
        // A fixed border: the window cannot be stretched past its photograph.
        QCOMPARE(s.w().minimumSize(), s.w().maximumSize());
        lastWidth = s.w().face().width();
        // Every region lies where the layout puts it.
        for (int k = 0; k < 42; ++k)
            QVERIFY(s.w().face().region(k)->geometry().contains(
                l.regions[static_cast<size_t>(k)].center().toPoint()));
    }
}

void KeypadWindowTest::fontSwitch() {
    // The first half needs the segment fonts; without them the test is skipped rather than failed.
    if (!faceFonts().calculatorFontsAvailable())
        QSKIP("the display fonts are not beside the program");
    Session s(Stored{{"Font", "0"}});
    s.clicks("3 Conv \\ Conv - 8 =");
    QLabel* numbers = s.w().face().displayLabel(1);
    QCOMPARE(numbers->font().family(), faceFonts().segments7);
    QCOMPARE(s.w().face().displayLabel(0)->font().family(), faceFonts().segments14);
    // The segment font has no exponent minus: the picture draws it.
    QVERIFY(s.w().face().findChild<QLabel*>("imgExpMinus")->isVisible());
    // U+00AF, the macron, is the text's exponent minus. In the segment font it must be absent from
    // the text, because the picture replaces it.
    QVERIFY(!numbers->text().contains(QChar(0x00AF)));
    QCOMPARE(s.setting("Font"), QString("0"));

    s.w().chooseFont(1);
    QCOMPARE(s.setting("Font"), QString("1"));
    // QFontInfo reports the family actually resolved, not the one requested, so this checks that
    // another font really draws the numbers.
    QVERIFY(QFontInfo(numbers->font()).family() != faceFonts().segments7);
    QVERIFY(!s.w().face().findChild<QLabel*>("imgExpMinus")->isVisible());
    QVERIFY(numbers->text().contains(QChar(0x00AF)));

    s.w().chooseFont(0);
    s.clicks("On/C 2 Pitch"); // degrees: the fraction field's degree sign is drawn in Arial
    // Either the degree sign U+00B0 or the masculine ordinal U+00BA is accepted as the degree
    // mark.
    QVERIFY(s.shown(2).contains(QChar(0x00B0)) || s.shown(2).contains(QChar(0x00BA)));
    QVERIFY(s.w().face().displayLabel(2)->font().family() != faceFonts().segments7);
}

void KeypadWindowTest::withoutTheSegmentFontsTheFontMenuGoes() {
    // An empty DisplayFonts has no segment fonts. The stored "0" asks for them, but the window
    // must fall back and hide the Font menu.
    Session s(Stored{{"Font", "0"}}, 800, FACE_DIR, DisplayFonts{});
    QVERIFY(s.started);
    QVERIFY(!s.w().fontMenuShown());
    QVERIFY(!s.w().calculatorFonts());
    s.clicks("7 Conv x"); // Arial shows the message in capitals
    // Without the segment font, the message is spelled in capitals instead of the segment spelling
    // "CLEArEd".
    QCOMPARE(s.numbers(), QString("CLEARED"));
    QVERIFY(QFontInfo(s.w().face().displayLabel(1)->font()).family() != faceFonts().segments7);
}

void KeypadWindowTest::scaledDesktopsGetTheDoublePictures() {
    // The same picture is loaded at scale 1 and scale 2. The doubled one has twice the pixels at a
    // device pixel ratio of 2, so both take the same room on screen. A missing file gives a null
    // pixmap.
    const QPixmap single = loadPicture(FACE_DIR, "7315_medium.jpg", 1);
    const QPixmap doubled = loadPicture(FACE_DIR, "7315_medium.jpg", 2);
    QVERIFY(!single.isNull() && !doubled.isNull());
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    QCOMPARE(doubled.size(), single.size() * 2);
    QCOMPARE(doubled.deviceIndependentSize(), QSizeF(single.size()));
    QVERIFY(loadPicture(FACE_DIR, "no-such-picture.jpg", 2).isNull());
}

void KeypadWindowTest::aModelChosenWhileOffSwitchesTheCalculatorOn() {
    Session s;
    s.clicks("Off");
    // Off leaves the numbers field empty; choosing a model must switch the calculator back on,
    // showing "0.".
    QCOMPARE(s.numbers(), QString());
    s.w().chooseModel(Model::ProTrig);
    QCOMPARE(s.numbers(), QString("0."));
}

void KeypadWindowTest::hotKeysTyped_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("numbers");
    // Each row starts on the stored model, types the text into the window and checks the label and
    // numbers. Here 12 + 3 = 15, then × 2 = 30.
    QTest::newRow("digits and operators") << "7315"
                                          << "12+3*2="
                                          << ""
                                          << "30.";
    // 9 / 4 = 2.25, minus .25 gives 2.
    QTest::newRow("divide, minus, point") << "7355"
                                          << "9/4-.25="
                                          << ""
                                          << "2.";
    // Capital letters act as their hot keys. The diagonal of 6 and 12 is √(36 + 144) = √180 ≈
    // 13.41641.
    QTest::newRow("capitals are letters") << "7315"
                                          << "6R12UD"
                                          << "DIAG"
                                          << "13.41641";
    // Characters with no key, like k and ?, are ignored and leave the entry as typed.
    QTest::newRow("k is no key") << "7315"
                                 << "12k"
                                 << ""
                                 << "12";
    QTest::newRow("? is no key") << "7315"
                                 << "12?"
                                 << ""
                                 << "12";
    QTest::newRow("pitch") << "7355"
                           << "30p"
                           << "PTCH"
                           << "30.00";
    // On the 7355 the Length key is Sin, so l presses nothing and 5 stays as entered.
    QTest::newRow("no Length on the 7355") << "7355"
                                           << "5l"
                                           << ""
                                           << "5";
    // On the 7315, 5 f l keys 5 feet and then Length, shown as "5- 0" with no inches.
    QTest::newRow("Length on the 7315") << "7315"
                                        << "5fl"
                                        << "LNTH"
                                        << "5- 0";
}

void KeypadWindowTest::hotKeysTyped() {
    QFETCH(QString, model);
    QFETCH(QString, typed);
    Session s(Stored{{"Calc", model.toStdString()}});
    // The characters go to the window, so its own key handling maps them to keys.
    QTest::keyClicks(s.window.get(), typed);
    QTEST(s.shown(0).trimmed(), "label");
    QTEST(s.numbers(), "numbers");
}
void KeypadWindowTest::returnAndBackspaceKeys() {
    // Both models are checked: Backspace drops the last digit (123 becomes 12). Return and the
    // keypad's Enter each finish the sum: 12 + 3 = 15 and 4 + 4 = 8.
    for (const char* model : {"7315", "7355"}) {
        Session s(Stored{{"Calc", model}});
        QTest::keyClicks(s.window.get(), "123");
        QTest::keyClick(s.window.get(), Qt::Key_Backspace);
        QCOMPARE(s.numbers(), QString("12"));
        QTest::keyClicks(s.window.get(), "+3");
        QTest::keyClick(s.window.get(), Qt::Key_Return);
        QCOMPARE(s.numbers(), QString("15."));
        QTest::keyClicks(s.window.get(), "4+4");
        QTest::keyClick(s.window.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(s.numbers(), QString("8."));
    }
}

void KeypadWindowTest::showHotKeysFollowsTheModel() {
    Session s;
    // A mark counts as shown when the widget with that object name is visible.
    auto markShown = [&](const char* name) {
        return s.w().face().findChild<QWidget*>(name)->isVisible();
    };
    QVERIFY(!s.w().hotKeysShown());
    QVERIFY(!markShown("lblPitch"));
    s.w().toggleHotKeys();
    QCOMPARE(s.setting("Hotkeys"), QString("True"));
    // With hot keys shown on the 7315, all five marks appear. On the 7355 the Length, Width and
    // Height marks hide, and they come back on the Pro.
    for (const char* name : {"lblPitch", "lblOnC", "lblLength", "lblWidth", "lblHeight"})
        QVERIFY2(markShown(name), name);
    s.w().chooseModel(Model::ProTrig);
    QVERIFY(markShown("lblPitch"));
    for (const char* name : {"lblLength", "lblWidth", "lblHeight"})
        QVERIFY2(!markShown(name), name);
    s.w().chooseModel(Model::Pro);
    for (const char* name : {"lblLength", "lblWidth", "lblHeight"})
        QVERIFY2(markShown(name), name);
    s.w().toggleHotKeys();
    QCOMPARE(s.setting("Hotkeys"), QString("False"));
    QVERIFY(!markShown("lblPitch"));
}

void KeypadWindowTest::hotKeyMarksPressTheirKeys() {
    Session s(Stored{{"Hotkeys", "True"}});
    QVERIFY(s.w().hotKeysShown());
    QTest::keyClicks(s.window.get(), "30");
    auto* pitch = s.w().face().findChild<QWidget*>("lblPitch");
    QVERIFY(pitch && pitch->isVisible());
    // The click lands at the centre of the Pitch mark, in window coordinates, and must press Pitch
    // on the entered 30.
    QTest::mouseClick(s.w().windowHandle(), Qt::LeftButton, {},
                      pitch->mapTo(s.window.get(), pitch->rect().center()));
    QCOMPARE(s.shown(0).trimmed(), QString("PTCH"));
    // A mark is the key's decoration, no second button with the key's name.
    QVERIFY(!qobject_cast<QAbstractButton*>(pitch));
    QCOMPARE(pitch->accessibleName(), QString("hot key for Pitch: p"));
}

// Alt and Meta with a letter are for the menus: Alt+H would store a height.
void KeypadWindowTest::lettersWithAltOrMetaPressNoKey() {
    Session s;
    QTest::keyClicks(s.window.get(), "5");
    // All twelve combinations of modifier and key are sent, Control and the plus key included.
    // None may change the entry 5 or light a label.
    for (Qt::KeyboardModifier held : {Qt::AltModifier, Qt::MetaModifier, Qt::ControlModifier})
        for (Qt::Key letter : {Qt::Key_H, Qt::Key_D, Qt::Key_E, Qt::Key_Plus})
            QTest::keyClick(s.window.get(), letter, held);
    QCOMPARE(s.numbers(), QString("5"));
    QCOMPARE(s.shown(0).trimmed(), QString(""));
    QTest::keyClicks(s.window.get(), "h"); // without them, h is Height
    QCOMPARE(s.shown(0).trimmed(), QString("HGHT"));
}

void KeypadWindowTest::startWithAnEmptyStore() {
    Session s;
    QVERIFY(s.started);
    QCOMPARE(s.w().model(), Model::Pro);
    // Size 1 is chosen although Medium is enabled at 12000 twips: an empty store does not start at
    // Medium here.
    QCOMPARE(s.w().size(), 1);         // 800 px is 12000 twips: Small
    QVERIFY(!s.w().calculatorFonts()); // "Font" missing: Arial
    QVERIFY(!s.w().hotKeysShown());
    QVERIFY(!s.w().alwaysOnTop());
    QVERIFY(s.w().isVisible());
    QCOMPARE(s.numbers(), QString("0.")); // switched on
    // What the start stored: the model, size, font and hot keys as chosen.
    QCOMPARE(s.setting("Calc"), QString("7315"));
    QCOMPARE(s.setting("Size"), QString("1"));
    QCOMPARE(s.setting("Font"), QString("1"));
    QCOMPARE(s.setting("Hotkeys"), QString("False"));
    // The keypad's right edge at the middle of the 1280 px screen, 20 px down.
    QCOMPARE(s.w().frameGeometry().right() + 1, 640);
    // This is the frame's top edge, title bar included.
    QCOMPARE(s.w().frameGeometry().top(), 20);
}

void KeypadWindowTest::startWithAFilledStore() {
    // A run that leaves the 7355 at Medium with the calculator fonts and hot keys.
    Session s;
    s.w().chooseModel(Model::ProTrig);
    s.w().chooseSize(2);
    s.w().chooseFont(0);
    s.w().toggleHotKeys();
    s.w().toggleAlwaysOnTop();
    s.clicks("5 Store 1"); // M1 = 5
    // Closing writes the chosen model, size, font, hot keys and on-top flag, and restart reads
    // them back from the same store.
    s.w().close();
    s.restart();
    QVERIFY(s.started);
    QCOMPARE(s.w().model(), Model::ProTrig);
    QCOMPARE(s.w().size(), 2);
    // Medium on the 7355 shows the large photograph.
    QCOMPARE(s.w().face().layout().photoFile, QString("7355_large.jpg"));
    // The font choice is honoured only where the segment fonts are found.
    QCOMPARE(s.w().calculatorFonts(), faceFonts().calculatorFontsAvailable());
    QVERIFY(s.w().hotKeysShown());
    QVERIFY(s.w().alwaysOnTop());
    QVERIFY(s.w().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A restart begins switched on with an empty entry, yet the M1 store keeps its 5.
    QCOMPARE(s.numbers(), QString("0."));
    s.clicks("Rcl 1");
    QCOMPARE(s.numbers(), QString("5."));
}

void KeypadWindowTest::startChoosesTheSizeByScreenHeight_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("size");
    // Each row gives a screen height, an optional stored Size and the size the start must choose.
    // 800 px is 12000 twips, and 1000 px is 15000.
    QTest::newRow("12000 twips, none stored") << 800 << "" << 1;
    QTest::newRow("15000 twips, none stored") << 1000 << "" << 2;
    // A stored value outside 1 to 3 is treated as if none were stored.
    QTest::newRow("15000 twips, foreign value") << 1000 << "7" << 2;
    // 500 px is 7500 twips, below Small's 9000, yet the start still uses Small.
    QTest::newRow("below 9000 twips") << 500 << "" << 1;
    QTest::newRow("stored Large") << 1000 << "3" << 3;
    // Large needs 14500 twips, and 800 px gives only 12000, so the stored Large falls to Medium.
    QTest::newRow("stored Large, 800 px screen") << 800 << "3" << 2;
    // 700 px is 10500 twips, below Medium's 11520, so the stored Medium falls to Small.
    QTest::newRow("stored Medium, 700 px screen") << 700 << "2" << 1;
}

void KeypadWindowTest::startChoosesTheSizeByScreenHeight() {
    QFETCH(int, height);
    QFETCH(QString, stored);
    std::map<std::string, std::string> settings;
    // Without a stored value the Size key is left out entirely, not stored as empty.
    if (!stored.isEmpty()) settings["Size"] = stored.toStdString();
    Session s(settings, height);
    QTEST(s.w().size(), "size");
}

void KeypadWindowTest::exitForgetsTheMemory() {
    Session s;
    s.clicks("2 5 M+");
    // The M picture shows that a memory of 25 is held.
    QVERIFY(s.w().face().findChild<QLabel*>("imgM")->isVisible());
    s.resetAnswer = QMessageBox::No;
    s.w().resetCalculator(); // writes the memory as it stands
    QCOMPARE(s.setting("eMem1-7315"), QString("25"));
    s.w().close();
    // Closing writes a cleared memory: both the value and the memory count are stored as 0.
    QCOMPARE(s.setting("eMem1-7315"), QString("0"));
    QCOMPARE(s.setting("eMemoryCount-7315"), QString("0"));
}

void KeypadWindowTest::closingDuringAFrameOrAHoldEndsCleanly() {
    // "7" leaves a key frame showing at the close; "7 Conv x 5" leaves a message hold with a key
    // still queued.
    for (const char* keys : {"7", "7 Conv x 5"}) {
        Session s;
        s.clicks(keys);
        s.w().close();
        // Even when a hold is pending, the close writes the cleared memory.
        QCOMPARE(s.setting("eMem1-7315"), QString("0"));
        s.window.reset(); // the frame's timer and any hold go with the window
        // The wait is longer than the half-second frame and the one-second hold, so any timer left
        // behind would fire after its window is gone.
        QTest::qWait(1200);
    }
}

void KeypadWindowTest::resetCalculator() {
    // Cancel stands for any answer other than Yes: the calculator and the stored memory keep their
    // values.
    for (int answer : {QMessageBox::Cancel, QMessageBox::Yes}) {
        Session s;
        s.clicks("5 Store 1 2 5 M+"); // M1 = 5, M = 25
        s.resetAnswer = answer;
        s.w().resetCalculator();
        s.clicks("Rcl 1");
        // Yes is the factory state: M1 empty; any other answer keeps it.
        QCOMPARE(s.numbers(), QString(answer == QMessageBox::Yes ? "0." : "5."));
        QCOMPARE(s.setting("eMem1-7315"), QString(answer == QMessageBox::Yes ? "0" : "25"));
        // A reset keeps the chosen model.
        QCOMPARE(s.w().model(), Model::Pro);
    }
}

void KeypadWindowTest::alwaysOnTopIsStored() {
    Session s;
    s.w().toggleAlwaysOnTop();
    QCOMPARE(s.setting("AlwaysOnTop"), QString("True"));
    QVERIFY(s.w().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(s.w().isVisible());
    s.w().toggleAlwaysOnTop();
    QCOMPARE(s.setting("AlwaysOnTop"), QString("False"));
    QVERIFY(!s.w().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void KeypadWindowTest::aMissingPictureEndsTheStart() {
    // The folder is expected to hold none of the pictures, so the start must fail through the
    // fatal callback.
    Session s(Stored{}, 800, QDir::tempPath() + "/rafterline-no-pictures");
    QVERIFY(!s.started);
    QVERIFY(s.w().failed());
    QCOMPARE(s.fatalTitle, QString("Error locating file..."));
    QVERIFY(s.fatalText.startsWith("One or more of the required .jpg files"));
    // The message names the folder looked in, not a Windows program's.
    QVERIFY(s.fatalText.contains(QDir::tempPath() + "/rafterline-no-pictures"));
    QVERIFY(!s.fatalText.contains(".exe"));
    QVERIFY(!s.w().isVisible());
}

void KeypadWindowTest::keysAndDisplayAreAccessible() {
    Session s;
    for (int k :
         {int(Key::Digit7), int(Key::Conv), int(Key::Plus), int(Key::Backspace), int(Key::HipV)}) {
        // Each sampled key region must have an accessibility interface with the Button role and a
        // non-empty name.
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(s.w().face().region(k));
        QVERIFY(key);
        QCOMPARE(key->role(), QAccessible::Button);
        QVERIFY(!key->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(s.w().face().region(Key::Plus)->accessibleName(), QString("Plus"));
    QCOMPARE(s.w().face().region(Key::HipV)->accessibleName(), QString("Hip/V"));
    QCOMPARE(s.w().face().region(Key::Store)->accessibleName(), QString("Store"));
    // Pressing a key through its accessible action presses the key.
    QAccessible::queryAccessibleInterface(s.w().face().region(Key::Digit7))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_COMPARE waits, since the press triggered through accessibility may reach the keypad
    // only through the event loop.
    QTRY_COMPARE(s.numbers(), QString("7"));
    s.clicks("Feet 3 Inch");
    QAccessibleInterface* display =
        QAccessible::queryAccessibleInterface(s.w().face().displayLabel(1));
    // The display's accessible name joins the shown numbers with the lit annunciator words.
    QCOMPARE(display->text(QAccessible::Name), QString("7- 3 FEET INCH"));
}

// Every denominator the calculator takes, with the widest numerator over
// it, at every size and in both fonts: no digit loses a segment to the edge
// of its field, and the bar touches neither number.
void KeypadWindowTest::everyFractionIsDrawnWhole() {
    for (const char* font : {"0", "1"}) {
        // 1400 px is 21000 twips, above Large's 14500, so all three sizes can be chosen.
        Session s(Stored{{"Font", font}}, 1400);
        for (int size = 1; size <= 3; ++size) {
            s.w().chooseSize(size);
            QLabel* fraction = s.w().face().displayLabel(2);
            for (int d = 2; d <= 64; ++d) {
                auto digits = [](int n) {
                    return QString::number(n).split("", Qt::SkipEmptyParts).join(' ');
                };
                s.clicks(QStringLiteral("On/C 1 Inch %1 \\ %2")
                             .arg(digits(d - 1), digits(d))
                             .toStdString());
                // The last row of the stacked fraction must be the keyed denominator, which shows
                // the fraction was taken.
                QCOMPARE(fraction->text().split('\n').last().trimmed(), QString::number(d));
                // Both checks return empty strings on success, so any text in the joined result
                // names a fault.
                const QString cut = cutGlyphs(fraction) + touchingRows(fraction);
                QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("font %1, size %2, %3/%4: %5")
                                                       .arg(font)
                                                       .arg(size)
                                                       .arg(d - 1)
                                                       .arg(d)
                                                       .arg(cut)));
            }
        }
    }
}

void KeypadWindowTest::annunciatorWordsKeepTheirPlaces_data() {
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("words");
    QTest::newRow("feet and inch") << "5 Feet 3 Inch"
                                   << "5 Feet"
                                   << "3 Inch"
                                   << "FEET INCH";
    // A stored memory leaves the line's memory place to its picture.
    QTest::newRow("memory picture") << "1 2 M+ 5 Feet 3 Inch"
                                    << "1 2 M+ 5 Feet"
                                    << "3 Inch"
                                    << "FEET INCH";
    QTest::newRow("stored and inch") << "5 Inch Store 1"
                                     << "5 Store 1"
                                     << "3 Inch"
                                     << "STORED INCH";
}

// A word has its fixed place on the glass: lit beside other words or alone,
// it is drawn on the same pixels, and inside the field.
void KeypadWindowTest::annunciatorWordsKeepTheirPlaces() {
    QFETCH(QString, both);
    QFETCH(QString, first);
    QFETCH(QString, second);
    for (int size = 1; size <= 3; ++size) {
        // Each size gets a fresh session at 1400 px, so Large is enabled and no earlier entry is
        // carried over.
        Session s(Stored{}, 1400);
        s.w().chooseSize(size);
        QLabel* field = s.w().face().displayLabel(3);
        // Each word ends inside the field, clear of its edge pixels.
        const QRect inside = field->contentsRect().adjusted(1, 1, -1, -1);
        auto drawn = [&](const QString& keys) {
            // Off and then On/C clear the display before each key set, so words lit by one drawing
            // don't carry into the next.
            s.clicks(("Off On/C " + keys).toStdString());
            const QImage marks = ink(field);
            // QVERIFY returns nothing from the function it sits in, so it is wrapped in an
            // immediately called lambda. That lets drawn still return its image, and a failure
            // names the keys.
            [&] { QVERIFY2(inside.contains(inkBounds(marks)), qPrintable(keys)); }();
            return marks;
        };
        const QImage together = drawn(both);
        QTEST(annunciatorWords(s.shown(3)), "words");
        const QImage one = drawn(first), other = drawn(second);
        // The first word's ink must lie wholly to the left of the second word's.
        QVERIFY(inkBounds(one).right() < inkBounds(other).left());
        // The two single-word drawings are merged pixel by pixel. The drawing with both words lit
        // must equal that merge exactly, so each word keeps the same pixels whether lit alone or
        // together.
        QImage apart = one;
        for (int y = 0; y < apart.height(); ++y)
            for (int x = 0; x < apart.width(); ++x)
                if (other.pixelIndex(x, y)) apart.setPixel(x, y, 1);
        QVERIFY2(together == apart, qPrintable(QStringLiteral("size %1").arg(size)));
    }
}

QTEST_MAIN(KeypadWindowTest)
#include "KeypadWindowTest.moc"
