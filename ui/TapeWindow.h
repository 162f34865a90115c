// The expanded tape's window: the company or project line above the rows the
// calculator writes, with Save, Load, Print, Copy, Select All, gridlines and
// Clear Tape. The rows are the session's; the window only shows them and
// hands them to the tape file and the printer.
#pragma once

#include "CalculatorSession.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableView;
class QTimer;

namespace rafterline::ui {

class TapeTableModel;

class TapeWindow : public QMainWindow {
    Q_OBJECT
public:
    // What the window asks of the user; each empty one is the usual dialog.
    // Tests answer them without a modal dialog.
    struct Options {
        // "Clear tape?": QMessageBox::Yes, No or Cancel.
        std::function<int()> askClear;
        // The file to save to or load from, the dialog starting in `folder`;
        // empty when the user cancelled.
        std::function<QString(const QString& folder)> askSaveFile;
        std::function<QString(const QString& folder)> askLoadFile;
        // Lets the user choose the printer (or a PDF file); false: cancelled.
        std::function<bool(QPrinter& printer)> askPrinter;
        // A command that failed: the text names the file or printer and why.
        std::function<void(const QString& text)> failure;
        // Something the user should know before a command goes on.
        std::function<void(const QString& text)> notice;
    };

    TapeWindow(CalculatorSession& session, Options options = {}, QWidget* parent = nullptr);
    ~TapeWindow() override;

    // After the calculator ran a key or a command: shows the rows it wrote,
    // the newest scrolled into view, and widens the columns it widened.
    void refresh();

    // The commands of the menus and buttons.
    void clearTape();
    void save();
    void load();
    void print();
    void copy();
    void selectAll();
    void setGridlines(bool on);

    // The tape printed on a printer set up already (a PDF file, for one).
    // False with the reason in *error when the printer would not take it.
    bool printTo(QPrinter& printer, QString* error = nullptr);

    bool gridlines() const;
    QString companyText() const;
    void setCompanyText(const QString& text);
    TapeTableModel& model() { return *model_; }
    QTableView& view() { return *view_; }
    CalculatorSession& session() { return session_; }

signals:
    // The user closed the window (hiding it from the keypad does not count).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void companyEdited();
    // The company line's colour and the grid's copy of it, from the box.
    void showCompany();
    void applyColumnWidths();
    void fitGridHeight();
    void remember(const QString& file);

    CalculatorSession& session_;
    Options options_;
    TapeTableModel* model_;
    QPlainTextEdit* company_;
    QTableView* view_;
    QPushButton* clear_;
    QPushButton* print_;
    QAction* gridlines_ = nullptr;
    QTimer* scrollDown_ = nullptr;
    QString folder_; // where the file dialogs start
    bool settingCompany_ = false;
    int columnsForWidth_ = 0; // the window's width the columns were set for
};

} // namespace rafterline::ui
