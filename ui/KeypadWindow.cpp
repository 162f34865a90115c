#include "KeypadWindow.h"

#include "ModelTitle.h"

#include "ConstantsDialog.h"
#include "PreferencesDialog.h"
#include "SettingSchema.h"
#include "TapeWindow.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace rafterline::ui {

namespace {

const char* const kMissingPicture =
    "One or more of the required .jpg files that accompany this program could not be opened.  "
    "Please ensure accompanying .jpg files are in the folder %1.";

// The screen the sizes were laid out on: 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
// The lowest screen, in twips, each size fits on: Small, Medium, Large.
constexpr int kSizeMinTwips[4] = {0, 9000, 11520, 14500};

// What a screen reader calls a key where its caption is a sign.
struct SpokenName {
    const char32_t* caption;
    const char* name;
};
constexpr SpokenName kSpokenNames[] = {
    {U"-", "Minus"},       {U"+", "Plus"},    {U"/", "Divide"},      {U"*", "Multiply"},
    {U"=", "Equals"},      {U".", "Point"},   {U"%", "Percent"},     {U"\\", "Fraction bar"},
    {U"<==", "Backspace"}, {U"Yds", "Yards"}, {U"x^2", "x squared"}, {U"Pi", "Pi"},
};

// A caption without its hot-letter marks: "Store (&q)" is "Store", "&Rcl" "Rcl".
QString plainCaption(const Text& caption) {
    Text t = caption;
    if (size_t open = t.find(U" (&"); open != Text::npos) t.erase(open);
    std::erase(t, U'&');
    for (const auto& s : kSpokenNames)
        if (t == s.caption) return QString::fromLatin1(s.name);
    return toQString(t);
}

} // namespace

KeypadWindow::KeypadWindow(SettingsStore& settings, Options options)
    : settings_(settings), options_(std::move(options)), face_(new FaceView), presenter_(*face_),
      session_({.settings = &settings_,
                .display = &presenter_,
                .indicators = &presenter_,
                .waits = &presenter_,
                .measure = &tapeMeasure_}) {
    setObjectName("frmPicture");
    setWindowTitle(titleOf(model_));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCentralWidget(face_);
    // A fixed border: the window is the photograph's size, at every size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    face_->setFonts(options_.fonts);
    face_->keyClicked = [this](int k) { click(k); };
    face_->holdTimeout = [this] { presenter_.holdEnded(); };
    face_->frameTimeout = [this](int k) { presenter_.frameEnded(k); };
    setFocusPolicy(Qt::StrongFocus);

    if (options_.screenWidth <= 0 || options_.screenHeight <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        if (options_.screenWidth <= 0) options_.screenWidth = g.width();
        if (options_.screenHeight <= 0) options_.screenHeight = g.height();
    }
    if (!options_.fatal)
        options_.fatal = [this](const QString& title, const QString& text) {
            QMessageBox::critical(this, title, text);
        };
    if (!options_.askReset)
        options_.askReset = [this] {
            return QMessageBox::question(this, windowTitle(), "Reset calculator?",
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        };

    if (!options_.pasteRefused)
        options_.pasteRefused = [this](const QString& reason) {
            QMessageBox::information(this, windowTitle(), reason);
        };

    buildMenus();
    // Help is the menu bar's last menu, after whatever the others become.
    QMenu* helpMenu = menuBar()->addMenu("&Help");
    helpMenu->setObjectName("mnuHelp");
    help_ = new HelpMenu(helpMenu, this, {options_.folder, options_.helpFailure});
}

KeypadWindow::~KeypadWindow() = default;

void KeypadWindow::setFonts(const DisplayFonts& fonts) {
    options_.fonts = fonts;
    face_->setFonts(fonts);
}

void KeypadWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    file->addAction("&Reset Calculator", this, &KeypadWindow::resetCalculator);
    // The tape window has a Ctrl+P of its own: each works in its own window.
    QAction* printTape = file->addAction("&Print Expanded Tape", this, &KeypadWindow::printTape);
    printTape->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    printTape->setShortcutContext(Qt::WindowShortcut);
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    edit->addAction("&Copy", this, &KeypadWindow::copyDisplay)->setShortcut(QKeySequence::Copy);
    edit->addAction("&Paste", this, &KeypadWindow::pasteClipboard)
        ->setShortcut(QKeySequence::Paste);

    QMenu* calculator = menuBar()->addMenu("&Calculator");
    calculator->setObjectName("mnuCalculator");
    auto* models = new QActionGroup(this);
    pro_ = calculator->addAction("Rafterline &Pro", this, [this] { chooseModel(Model::Pro); });
    proTrig_ = calculator->addAction("Rafterline Pro &Trig", this,
                                     [this] { chooseModel(Model::ProTrig); });
    for (QAction* a : {pro_, proTrig_}) {
        a->setCheckable(true);
        models->addAction(a);
    }

    QMenu* view = menuBar()->addMenu("&View");
    view->setObjectName("mnuView");
    fontMenu_ = view->addMenu("&Font");
    fontMenu_->setObjectName("mnuFont");
    auto* fonts = new QActionGroup(this);
    fontCalculator_ = fontMenu_->addAction("&Calculator", this, [this] { chooseFont(0); });
    fontArial_ = fontMenu_->addAction("&Arial", this, [this] { chooseFont(1); });
    for (QAction* a : {fontCalculator_, fontArial_}) {
        a->setCheckable(true);
        fonts->addAction(a);
    }
    QMenu* size = view->addMenu("Si&ze");
    size->setObjectName("mnuSize");
    auto* sizes = new QActionGroup(this);
    const char* names[4] = {nullptr, "&Small", "&Medium", "&Large"};
    for (int s = 1; s <= 3; ++s) {
        sizes_[s] = size->addAction(names[s], this, [this, s] { chooseSize(s); });
        sizes_[s]->setCheckable(true);
        sizes->addAction(sizes_[s]);
        // A size the screen cannot hold is not offered.
        sizes_[s]->setEnabled(options_.screenHeight * kTwipsPerPixel >= kSizeMinTwips[s]);
    }
    sizes_[1]->setChecked(true);
    view->addAction("&Preferences", this, &KeypadWindow::showPreferences);
    view->addAction("Stored &Values", this, &KeypadWindow::showStoredValues);
    view->addSeparator();
    expandedTape_ = view->addAction("&Expanded Tape", this, &KeypadWindow::toggleExpandedTape);
    expandedTape_->setCheckable(true);
    alwaysOnTop_ = view->addAction("&Always on Top", this, &KeypadWindow::toggleAlwaysOnTop);
    alwaysOnTop_->setObjectName("mnuViewAction");
    alwaysOnTop_->setCheckable(true);
    showHotKeys_ = view->addAction("&Show Hot Keys", this, &KeypadWindow::toggleHotKeys);
    showHotKeys_->setCheckable(true);
}

QMenu* KeypadWindow::menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

bool KeypadWindow::start() {
    // The window's own load: the hot-key marks as stored, the default picture.
    showHotKeys_->setChecked(!StoredSettings(&settings_).readBool(Setting::Hotkeys));
    toggleHotKeys();
    if (!QImageReader(QDir(options_.folder).filePath("7315_Medium.jpg")).canRead()) {
        fail();
        return false;
    }
    // The start runs the model and size commands one after the other; the
    // face they end with is loaded once, before the window is shown.
    deferFace_ = true;

    presenter_.perform([this] { session_.load(); });
    if (session_.engine().alwaysOnTop()) {
        alwaysOnTop_->setChecked(true);
        applyTopmost(true);
    }
    const StoredSettings stored(&settings_);
    chooseModel(session_.engine().storedModel().value_or(Model::Pro));
    chooseFont(stored.readInt(Setting::Font));
    int size = stored.readInt(Setting::Size); // 0: none stored
    if (size == 0) size = options_.screenHeight * kTwipsPerPixel >= kSizeMinTwips[3] ? 2 : 1;
    // A size stored on a taller screen than this one gives way to the largest
    // that fits: a window beyond the screen's bottom hides its lowest keys.
    while (size > 1 && !sizeEnabled(size))
        --size;
    chooseSize(size);
    deferFace_ = false;
    if (!applyFace()) return false;

    // The keypad's right edge at the middle of the screen, 20 pixels from the top.
    adjustSize();
    move(options_.screenWidth / 2 - frameGeometry().width(), 20);
    show();
    // The frame's width is known once the window is shown.
    if (frameGeometry().right() + 1 != options_.screenWidth / 2)
        move(options_.screenWidth / 2 - frameGeometry().width(), 20);
    presenter_.perform([this] {
        if (trimmed(session_.display(DisplayField::Main)).empty()) session_.press(Key::OnC);
        tapeWritten();
    });
    // The tape window as it was left: the command runs once from the other
    // state, so it comes up beside the keypad when it was shown.
    expandedTape_->setChecked(!StoredSettings(&settings_).readBool(Setting::ViewTape));
    toggleExpandedTape();
    return true;
}

void KeypadWindow::fail() {
    failed_ = true;
    options_.fatal("Error locating file...",
                   QString::fromLatin1(kMissingPicture)
                       .arg(QDir::toNativeSeparators(QDir(options_.folder).absolutePath())));
    close();
}

bool KeypadWindow::applyFace() {
    if (deferFace_) return true;
    const auto layout = readLayout(options_.folder, model_, size_);
    if (!layout || !face_->applyLayout(*layout, options_.folder)) {
        fail();
        return false;
    }
    nameKeys();
    adjustSize();
    return true;
}

void KeypadWindow::nameKeys() {
    std::array<QString, Key::KeypadCount> names, seconds;
    for (int k = 0; k < Key::KeypadCount; ++k) {
        names[k] = plainCaption(session_.host().caption(k));
        seconds[k] = toQString(session_.host().secondLabel(k)).trimmed();
    }
    face_->nameKeys(names, seconds);
}

void KeypadWindow::chooseModel(Model model) {
    // The dialogs show the settings of the model they opened on: left
    // open, their OK would store them for the other one.
    for (QDialog* dialog : {static_cast<QDialog*>(preferences_), static_cast<QDialog*>(constants_)})
        if (dialog) dialog->reject();
    (model == Model::ProTrig ? proTrig_ : pro_)->setChecked(true);
    // In turn with the keys: a model chosen during a message hold switches
    // when the message has had its time, captions and picture together.
    presenter_.perform([this, model] {
        model_ = model;
        session_.switchModel(model);
        if (!applyFace()) return;
        setWindowTitle(titleOf(model));
        face_->showMarks(showHotKeys_->isChecked(), model == Model::ProTrig);
        if (tape_) tape_->setWindowTitle(windowTitle());
        tapeWritten();
    });
}

void KeypadWindow::chooseSize(int size) {
    if (size < 1 || size > 3) return;
    size_ = size;
    sizes_[size]->setChecked(true);
    if (!applyFace()) return;
    StoredSettings(&settings_).writeInt(Setting::Size, size);
}

bool KeypadWindow::sizeEnabled(int size) const {
    return size >= 1 && size <= 3 && sizes_[static_cast<size_t>(size)]->isEnabled();
}

bool KeypadWindow::calculatorFonts() const {
    return fontCalculator_->isChecked() && options_.fonts.calculatorFontsAvailable();
}

bool KeypadWindow::fontMenuShown() const {
    return fontMenu_->menuAction()->isVisible();
}

void KeypadWindow::chooseFont(int index) {
    (index == 0 ? fontCalculator_ : fontArial_)->setChecked(true);
    StoredSettings(&settings_).writeInt(Setting::Font, index);
    // Without the segment fonts the display stays in Arial and the choice goes.
    if (!options_.fonts.calculatorFontsAvailable()) fontMenu_->menuAction()->setVisible(false);
    face_->useCalculatorFonts(calculatorFonts());
    presenter_.setCalculatorFonts(calculatorFonts());
}

bool KeypadWindow::alwaysOnTop() const {
    return alwaysOnTop_->isChecked();
}

void KeypadWindow::toggleAlwaysOnTop() {
    if (sender() != alwaysOnTop_) alwaysOnTop_->setChecked(!alwaysOnTop_->isChecked());
    const bool on = alwaysOnTop_->isChecked();
    StoredSettings(&settings_).writeBool(Setting::AlwaysOnTop, on);
    applyTopmost(on);
}

void KeypadWindow::applyTopmost(bool on) {
    // Tell the window system only: re-creating the window would move it.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    overrideWindowFlags(flags);
    if (QWindow* w = windowHandle()) w->setFlags(flags);
}

bool KeypadWindow::hotKeysShown() const {
    return showHotKeys_->isChecked();
}

void KeypadWindow::toggleHotKeys() {
    // A menu's check mark has turned already when its command runs.
    if (sender() != showHotKeys_) showHotKeys_->setChecked(!showHotKeys_->isChecked());
    const bool now = showHotKeys_->isChecked();
    face_->showMarks(now, model_ == Model::ProTrig);
    StoredSettings(&settings_).writeBool(Setting::Hotkeys, now);
}

void KeypadWindow::resetCalculator() {
    const int answer = options_.askReset();
    presenter_.perform([this, answer] {
        if (answer == QMessageBox::Yes) {
            session_.host().auxiliaryButton(AuxiliaryButton::HardwareReset);
            face_->clearFraction();
        }
        session_.engine().saveMemory();
        tapeWritten();
    });
}

template <class Dialog> void KeypadWindow::openOnce(QPointer<Dialog>& dialog) {
    if (!dialog) {
        typename Dialog::Options options;
        // In turn with the keys, and drawn on the keypad's display.
        options.inTurn = [this](std::function<void()> change) {
            presenter_.perform([this, change = std::move(change)] {
                change();
                tapeWritten();
            });
        };
        dialog = new Dialog(session_, std::move(options), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->move(pos());
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void KeypadWindow::showPreferences() {
    openOnce(preferences_);
}

void KeypadWindow::showStoredValues() {
    openOnce(constants_);
}

PreferencesDialog* KeypadWindow::preferencesDialog() const {
    return preferences_;
}

ConstantsDialog* KeypadWindow::constantsDialog() const {
    return constants_;
}

void KeypadWindow::copyDisplay() {
    // In turn with the keys: what is copied is what the display shows once
    // the keys before have been shown.
    presenter_.perform([this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(session_.copyText()));
    });
}

void KeypadWindow::pasteClipboard() {
    presenter_.perform([this, text = QGuiApplication::clipboard()->text().toStdString()] {
        const PasteResult pasted = session_.paste(text);
        // The message waits until the cleared display has been shown.
        if (!pasted.ok)
            QMetaObject::invokeMethod(
                this,
                [this, reason = QString::fromStdString(pasted.reason)] {
                    options_.pasteRefused(reason);
                },
                Qt::QueuedConnection);
    });
}

void KeypadWindow::click(int k) {
    presenter_.perform([this, k] {
        session_.press(k);
        tapeWritten();
    });
}

void KeypadWindow::typeCharacter(char32_t c) {
    for (int k : hotKeys_.keysFor(c, model_))
        click(k);
}

void KeypadWindow::keyPressEvent(QKeyEvent* event) {
    char32_t c = 0;
    if (event->key() == Qt::Key_Backspace)
        c = 8;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        c = 13;
    // With Ctrl, Alt or Meta held a letter is for the menus, never a key.
    else if (event->text().size() == 1 &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        c = event->text().at(0).unicode();
    if (c == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    typeCharacter(c);
    event->accept();
}

void KeypadWindow::closeEvent(QCloseEvent* event) {
    if (!exiting_) {
        exiting_ = true;
        // The memory M and its count never outlive the program.
        if (!failed_) session_.shutDown();
        // The end: the tape window goes too, leaving "ViewTape" as it is.
        if (tape_) tape_->close();
    }
    event->accept();
}

void KeypadWindow::setTapeWindow(TapeWindow* tape) {
    tape_ = tape;
    tape_->setWindowTitle(windowTitle());
    connect(tape_, &TapeWindow::closed, this, &KeypadWindow::tapeClosed);
    // A tape window that goes first (the program's end) is not followed.
    connect(tape_, &QObject::destroyed, this, [this] { tape_ = nullptr; });
}

void KeypadWindow::tapeWritten() {
    if (tape_) tape_->refresh();
}

bool KeypadWindow::expandedTape() const {
    return expandedTape_->isChecked();
}

void KeypadWindow::toggleExpandedTape() {
    if (sender() != expandedTape_) expandedTape_->setChecked(!expandedTape_->isChecked());
    const bool on = expandedTape_->isChecked();
    StoredSettings(&settings_).writeBool(Setting::ViewTape, on);
    if (tape_) {
        if (on) {
            follow();
            tape_->show();
            // The frame's width is known once the window is shown.
            follow();
        } else {
            tape_->hide();
        }
    }
    // The host's record mode goes with the tape window; the tape is written
    // whether the window is shown or not, so no row is lost meanwhile.
    presenter_.perform([this] {
        session_.host().auxiliaryButton(AuxiliaryButton::Record);
        tapeWritten();
    });
}

void KeypadWindow::tapeClosed() {
    if (exiting_) return;
    expandedTape_->setChecked(false);
    StoredSettings(&settings_).writeBool(Setting::ViewTape, false);
}

void KeypadWindow::printTape() {
    if (tape_) tape_->print();
}

void KeypadWindow::follow() {
    if (!tape_ || tape_->isMinimized()) return;
    const QRect keypad = frameGeometry();
    const int width = tape_->frameGeometry().width();
    const int left = keypad.right() + 1 + width > options_.screenWidth ? keypad.left() - width
                                                                       : keypad.right() + 1;
    tape_->move(left, keypad.top());
}

void KeypadWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    follow();
}

void KeypadWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    follow();
}

void KeypadWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !tape_) return;
    // The two windows are minimised and restored together.
    if (isMinimized()) {
        if (tape_->isVisible() && !tape_->isMinimized()) {
            tape_->showMinimized();
            tapeMinimisedWithUs_ = true;
        }
    } else if (tapeMinimisedWithUs_) {
        tapeMinimisedWithUs_ = false;
        tape_->showNormal();
        follow();
    }
}

} // namespace rafterline::ui
