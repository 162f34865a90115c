// The preferences dialog: the calculator's preferences and the expanded
// tape's decimals of the current model, on two pages. It shows what the
// calculator holds when it opens and on OK stores only what the user
// changed, so a preference changed on the keypad meanwhile stays.
#pragma once

#include "CalculatorSession.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTabWidget;

namespace rafterline::ui {

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    struct Options {
        // Asks a question with Yes, No and Cancel: QMessageBox::Yes, No or
        // Cancel. A message box unless a test answers.
        std::function<int(const QString& text)> ask;
        // Runs the changes OK makes to the calculator: at once unless the
        // keypad window runs them in turn with its keys, so that its display
        // shows them.
        std::function<void(std::function<void()> change)> inTurn;
    };

    PreferencesDialog(CalculatorSession& session, Options options = {}, QWidget* parent = nullptr);

    // OK: the changed preferences stored, the display drawn again, closed.
    void accept() override;
    // Restore Default of each page: asks, then sets the page's first-run
    // values and does OK.
    void restoreCalculatorDefaults();
    void restoreTapeDefaults();

    QTabWidget* tabs() const { return tabs_; }
    QButtonGroup* accuracy() const { return accuracy_; }
    QButtonGroup* tapeDecimals() const { return tapeDecimals_; }
    QCheckBox* trailingZero() const { return trailingZero_; }

private:
    QWidget* calculatorPage();
    QWidget* tapePage();
    QWidget* buttonRow(void (PreferencesDialog::*restore)());
    void load();

    CalculatorSession& session_;
    Options options_;
    QTabWidget* tabs_;
    QButtonGroup* accuracy_ = nullptr;
    std::array<QComboBox*, 3> units_{};
    std::array<QCheckBox*, 8> checks_{};
    QButtonGroup* tapeDecimals_ = nullptr;
    QCheckBox* trailingZero_ = nullptr;

    // What the controls showed when the dialog opened.
    struct Shown {
        int accuracy = -1;
        std::array<int, 3> units{};
        std::array<bool, 8> checks{};
        int tapeDecimals = -1;
        bool trailingZero = false;
    } shown_;
    // Restore Default stores the whole page, changed or not: the first-run
    // values are the point, even over a change made on the keypad meanwhile.
    struct {
        bool calculator = false, tape = false;
    } restoring_;
};

} // namespace rafterline::ui
