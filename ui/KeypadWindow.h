// The keypad window: the photograph of the chosen calculator with its key
// regions and display, the menus, the sizes and fonts, the hot keys, and
// the program's start and end.
#pragma once

#include "CalculatorSession.h"
#include "FaceView.h"
#include "HelpMenu.h"
#include "HotKeys.h"
#include "KeypadPresenter.h"
#include "TapeTableModel.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace rafterline::ui {

class ConstantsDialog;
class PreferencesDialog;
class TapeWindow;

class KeypadWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        QString folder;      // the pictures, layouts and fonts
        DisplayFonts fonts;  // registered display fonts
        int screenWidth = 0; // pixels; 0: the primary screen's
        int screenHeight = 0;
        // Says that a picture is missing; the program then ends. A message box
        // unless a test listens.
        std::function<void(const QString& title, const QString& text)> fatal;
        // Asks "Reset calculator?": QMessageBox::Yes, No or Cancel.
        std::function<int()> askReset;
        // Says why a pasted text was not keyed. A message box unless a test listens.
        std::function<void(const QString& reason)> pasteRefused;
        // A Help command that failed: title "Error" and the text.
        std::function<void(const QString& title, const QString& text)> helpFailure;
    };

    KeypadWindow(SettingsStore& settings, Options options);
    ~KeypadWindow() override;

    // The display fonts, when they are registered while the window is made;
    // before start().
    void setFonts(const DisplayFonts& fonts);

    // The expanded tape's window, which this one shows, hides, keeps beside
    // itself and prints from; before start().
    void setTapeWindow(TapeWindow* tape);

    // The start-up up to the shown window and the calculator switched on.
    // False when a picture is missing: the message has been given.
    bool start();

    // The menu commands.
    void chooseModel(Model model);
    void chooseSize(int size);  // 1 Small, 2 Medium, 3 Large
    void chooseFont(int index); // 0 the calculator fonts, 1 Arial
    void toggleAlwaysOnTop();
    void toggleHotKeys();
    void resetCalculator();
    void toggleExpandedTape();
    void printTape();
    // The preferences and stored values dialogs, each opened once and raised
    // when it is open already; a model switch closes them.
    void showPreferences();
    void showStoredValues();
    // Puts the tape window beside this one: on its right, or on its left
    // when the right would go beyond the screen.
    void follow();
    // The Edit menu: the shown value to the clipboard, the clipboard's text keyed in.
    void copyDisplay();
    void pasteClipboard();
    // A key as a click or a hot key presses it: in turn after the keys and
    // holds before it.
    void click(int k);
    // A character typed on the window.
    void typeCharacter(char32_t c);

    Model model() const { return model_; }
    int size() const { return size_; }
    bool calculatorFonts() const;
    bool hotKeysShown() const;
    bool alwaysOnTop() const;
    bool expandedTape() const;
    bool sizeEnabled(int size) const;
    bool fontMenuShown() const;
    bool failed() const { return failed_; }
    FaceView& face() { return *face_; }
    CalculatorSession& session() { return session_; }
    EngineHost& host() { return session_.host(); }
    KeypadPresenter& presenter() { return presenter_; }
    QMenu* menu(const QString& name) const;
    PreferencesDialog* preferencesDialog() const;
    ConstantsDialog* constantsDialog() const;
    HelpMenu& help() { return *help_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    bool applyFace();
    void fail();
    void nameKeys();
    void applyTopmost(bool on);
    // After the calculator ran something: the tape window shows its rows.
    void tapeWritten();
    void tapeClosed();
    template <class Dialog> void openOnce(QPointer<Dialog>& dialog);

    SettingsStore& settings_;
    Options options_;
    FaceView* face_;
    KeypadPresenter presenter_;
    TapeFontMeasure tapeMeasure_; // before the session, which measures with it
    CalculatorSession session_;
    HotKeyMap hotKeys_;
    Model model_ = Model::Pro;
    int size_ = 1;
    bool failed_ = false;
    bool exiting_ = false;
    bool deferFace_ = false;

    QMenu* fontMenu_ = nullptr;
    QAction* pro_ = nullptr;
    QAction* proTrig_ = nullptr;
    QAction* fontCalculator_ = nullptr;
    QAction* fontArial_ = nullptr;
    std::array<QAction*, 4> sizes_{};
    QAction* alwaysOnTop_ = nullptr;
    QAction* expandedTape_ = nullptr;
    TapeWindow* tape_ = nullptr;
    bool tapeMinimisedWithUs_ = false;
    QAction* showHotKeys_ = nullptr;
    QPointer<PreferencesDialog> preferences_;
    QPointer<ConstantsDialog> constants_;
    HelpMenu* help_ = nullptr;
};

} // namespace rafterline::ui
