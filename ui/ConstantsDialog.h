// The stored values dialog: the construction constants the solvers and
// estimators use, each with its unit, for the current model (the Pro Trig
// keeps no footing and block sizes). It shows the constants as the
// calculator holds them when it opens, refuses a box that is not a finite
// number or not a sensible value for its constant, and on OK stores only
// the rows the user changed, so a constant stored on the keypad meanwhile
// stays.
#pragma once

#include "CalculatorSession.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace rafterline::ui {

class ConstantsDialog : public QDialog {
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
        // Says why a box is refused, with an OK button. A message box unless
        // a test listens.
        std::function<void(const QString& text)> refuse;
    };

    ConstantsDialog(CalculatorSession& session, Options options = {}, QWidget* parent = nullptr);

    // OK: every box checked, then the changed rows stored and the dialog
    // closed; a refused box keeps it open with the focus on the box.
    void accept() override;
    // Asks, then fills in the first-run values and does OK.
    void restoreDefaults();

    // A row's controls by the constant; null where the row has none.
    QLineEdit* box(Setting s) const;
    QComboBox* units(Setting s) const;
    QLabel* label(Setting s) const;

private:
    enum class UnitKind { Linear, Area, Weight, HeadRoom, Degrees };
    struct Row {
        Setting setting = Setting::Count;
        UnitKind kind = UnitKind::Linear;
        const char* field = ""; // as the refusal names it
        QLabel* label = nullptr;
        QLineEdit* box = nullptr;
        QComboBox* units = nullptr;
        // What the row showed when the dialog opened.
        QString shownText;
        int shownIndex = -1;
        bool changed() const;
    };
    void load();
    const Row* find(Setting s) const;
    // The value the row's box and list stand for, in its register's units;
    // false, after saying why, when the box is refused.
    bool readRow(const Row& row, StoredRegister& out) const;

    CalculatorSession& session_;
    Options options_;
    std::vector<Row> rows_;
};

} // namespace rafterline::ui
