#include "TapeWindow.h"

#include "FaceView.h"
#include "SettingSchema.h"
#include "TapeFile.h"
#include "TapeTableModel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>

#include <array>
#include <vector>

namespace rafterline::ui {

namespace {

// The tape's measures were laid out on a screen of 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kWindowWidth = 4660 / kTwipsPerPixel;
constexpr int kWindowHeight = 8472 / kTwipsPerPixel;
constexpr int kButtonWidth = 1215 / kTwipsPerPixel;
constexpr int kButtonHeight = 315 / kTwipsPerPixel;
const QColor kPlaceholderColour(0xB0, 0xB0, 0xB0);

QString placeholder() {
    return toQString(Text(kCompanyPlaceholder));
}

QString firstCapital(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

QString cellText(const TapeGrid& grid, int r, int c) {
    const std::string_view text = grid.cell(r, c);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The grid asks for the height of its rows (its maximum), so standing at the
// bottom of its place it is as tall as they are, or as its place.
class TapeView : public QTableView {
public:
    QSize sizeHint() const override { return {QTableView::sizeHint().width(), maximumHeight()}; }
};

} // namespace

TapeWindow::TapeWindow(CalculatorSession& session, Options options, QWidget* parent)
    : QMainWindow(parent), session_(session), options_(std::move(options)),
      model_(new TapeTableModel(session.tape(), this)), company_(new QPlainTextEdit),
      view_(new TapeView), clear_(new QPushButton("Clear Tape")), print_(new QPushButton("Print")) {
    setObjectName("frmTape");
    // The window system tells it from the keypad by its role: both carry the
    // model's name.
    setWindowRole("frmTape");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    if (!options_.askClear)
        options_.askClear = [this] {
            return QMessageBox::question(this, windowTitle(), "Clear tape?",
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        };
    if (!options_.askSaveFile)
        options_.askSaveFile = [this](const QString& folder) {
            // The dialog asks before it replaces a file.
            return QFileDialog::getSaveFileName(this, "Save Tape", folder,
                                                "Text Files (*.txt);;All files (*)");
        };
    if (!options_.askLoadFile)
        options_.askLoadFile = [this](const QString& folder) {
            return QFileDialog::getOpenFileName(this, "Open Tape", folder,
                                                "Text Files (*.txt);;All files (*)");
        };
    if (!options_.askPrinter)
        options_.askPrinter = [this](QPrinter& printer) {
            QPrintDialog dialog(&printer, this);
            dialog.setWindowTitle("Print Tape");
            return dialog.exec() == QDialog::Accepted;
        };
    if (!options_.failure)
        options_.failure = [this](const QString& text) {
            QMessageBox box(QMessageBox::Warning, "Error", text, QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        };
    if (!options_.notice)
        options_.notice = [this](const QString& text) {
            QMessageBox::information(this, windowTitle(), text);
        };

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);

    company_->setObjectName("txtCompany");
    company_->setFont(QFont("Arial", 12));
    // Two lines: the placeholder wraps once at the window's width.
    // (The document's lines take a little more than their spacing.)
    company_->setFixedHeight(
        2 * QFontMetrics(company_->font()).height() + 6 +
        2 * (company_->frameWidth() + int(company_->document()->documentMargin())));
    company_->setTabChangesFocus(true);
    company_->installEventFilter(this);
    connect(company_, &QPlainTextEdit::textChanged, this, &TapeWindow::companyEdited);
    layout->addWidget(company_);

    view_->setObjectName("grdRecord");
    view_->setModel(model_);
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    // Every row is one line high and never measured: a tape of 100,000 rows
    // scrolls as one of ten.
    const int rowHeight = view_->fontMetrics().height() + 4;
    view_->verticalHeader()->setMinimumSectionSize(rowHeight);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setWordWrap(false);
    view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(view_, 1, Qt::AlignBottom);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {clear_, print_}) {
        b->setFixedSize(kButtonWidth, kButtonHeight + 6);
        buttons->addWidget(b);
    }
    clear_->setObjectName("cmdClear");
    print_->setObjectName("cmdPrint");
    connect(clear_, &QPushButton::clicked, this, &TapeWindow::clearTape);
    connect(print_, &QPushButton::clicked, this, &TapeWindow::print);
    layout->addLayout(buttons);
    setCentralWidget(central);

    scrollDown_ = new QTimer(this);
    scrollDown_->setSingleShot(true);
    scrollDown_->setInterval(0);
    connect(scrollDown_, &QTimer::timeout, view_, &QTableView::scrollToBottom);

    buildMenus();
    resize(kWindowWidth, kWindowHeight);
    columnsForWidth_ = kWindowWidth;

    const StoredSettings stored(&session_.settings());
    setCompanyText(QString::fromStdString(stored.readText(Setting::CompanyInfo)));
    gridlines_->setChecked(stored.readBool(Setting::GridView));
    view_->setShowGrid(gridlines_->isChecked());
    applyColumnWidths();
    fitGridHeight();
}

TapeWindow::~TapeWindow() = default;

void TapeWindow::buildMenus() {
    // Each shortcut works in its own window: the keypad has a Ctrl+P too.
    auto add = [this](QMenu* menu, const char* text, QKeySequence keys, auto slot) {
        QAction* a = menu->addAction(text, this, slot);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    add(file, "&Load", QKeySequence(Qt::CTRL | Qt::Key_L), &TapeWindow::load);
    add(file, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), &TapeWindow::save);
    add(file, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), &TapeWindow::print);
    file->addSeparator();
    gridlines_ = file->addAction("View &Gridlines", this, [this] { setGridlines(gridlines()); });
    gridlines_->setCheckable(true);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    add(edit, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TapeWindow::copy);
    add(edit, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), &TapeWindow::selectAll);
}

void TapeWindow::refresh() {
    const bool added = model_->refresh();
    applyColumnWidths();
    if (added) {
        fitGridHeight();
        // Scrolling now would lay the table out again inside the click; once
        // the keys of this turn of the event loop are done is soon enough,
        // and once for all of them.
        if (!scrollDown_->isActive()) scrollDown_->start();
    }
}

void TapeWindow::applyColumnWidths() {
    QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < 4; ++c) {
        const int width = session_.tape().columnWidth(c) / kTwipsPerPixel;
        if (header->sectionSize(c) != width) header->resizeSection(c, width);
    }
}

void TapeWindow::fitGridHeight() {
    // As tall as its rows, standing on the buttons: the grid grows upwards
    // as paper comes out of the calculator, until it reaches the company
    // line; then it scrolls. Beyond the screen's height more rows change
    // nothing, so a long tape's rows are not measured again one by one.
    const QScreen* shown = screen();
    const int tallest = shown ? shown->availableGeometry().height() : 4096;
    const int frame = 2 * view_->frameWidth();
    const qint64 rows =
        qint64(model_->rowCount()) * view_->verticalHeader()->defaultSectionSize() + frame;
    if (rows >= tallest && view_->maximumHeight() == tallest) return;
    int columns = 0;
    for (int c = 0; c < 4; ++c)
        columns += view_->horizontalHeader()->sectionSize(c);
    const int scrollBar =
        columns > view_->width() - frame ? view_->horizontalScrollBar()->sizeHint().height() : 0;
    const int height = static_cast<int>(std::min<qint64>(rows + scrollBar, tallest));
    if (height == view_->maximumHeight()) return;
    view_->setMaximumHeight(height);
    view_->updateGeometry();
}

void TapeWindow::clearTape() {
    if (options_.askClear() != QMessageBox::Yes) return;
    // A cleared tape starts as a new one: the window at its first width, then
    // the columns at theirs.
    if (!isMaximized() && !isFullScreen()) {
        resize(kWindowWidth, height());
        columnsForWidth_ = kWindowWidth;
    }
    session_.tape().clear();
    model_->reset();
    applyColumnWidths();
    fitGridHeight();
}

void TapeWindow::remember(const QString& file) {
    folder_ = QFileInfo(file).absolutePath();
}

void TapeWindow::save() {
    const QString file = options_.askSaveFile(folder_);
    if (file.isEmpty()) return;
    remember(file);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileResult result = saveTapeFile(QFile::encodeName(file).toStdString(), session_.tape());
    QApplication::restoreOverrideCursor();
    if (!result.ok) options_.failure(firstCapital(QString::fromStdString(result.error)));
}

void TapeWindow::load() {
    const QString file = options_.askLoadFile(folder_);
    if (file.isEmpty()) return; // the tape stays as it is
    remember(file);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileResult result =
        loadTapeFile(QFile::encodeName(file).toStdString(), session_.tape(), session_.measure());
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        options_.failure(firstCapital(QString::fromStdString(result.error)));
        return;
    }
    model_->reset();
    setCompanyText(toQString(session_.tape().company()));
    companyEdited(); // the loaded line is stored as a typed one is
    applyColumnWidths();
    fitGridHeight();
    scrollDown_->start();
}

void TapeWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer is set up: the dialog offers a PDF file only.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder_).filePath("tape.pdf"));
        options_.notice("No printer is set up: the tape can be printed to a PDF file.");
    }
    if (!options_.askPrinter(printer)) return;
    QString error;
    if (!printTo(printer, &error)) options_.failure(error);
}

bool TapeWindow::printTo(QPrinter& printer, QString* error) {
    const QString where = printer.outputFileName().isEmpty()
                              ? QStringLiteral("the printer %1").arg(printer.printerName())
                              : printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error =
                QStringLiteral("Cannot print the tape to %1: it cannot be written.").arg(where);
        return false;
    }
    const QRectF page = painter.viewport();
    const TapeGrid& grid = session_.tape();
    qreal y = 0;

    QFont font("Arial");
    if (grid.hasCompany()) {
        font.setPointSize(13);
        painter.setFont(font);
        const QString text = toQString(grid.company()).trimmed();
        const QRectF box(0, 0, page.width(), page.height());
        const QRectF used = painter.boundingRect(box, Qt::TextWordWrap, text);
        painter.drawText(box, Qt::TextWordWrap, text);
        y = used.height() + painter.fontMetrics().lineSpacing();
    }

    font.setPointSize(9);
    painter.setFont(font);
    const qreal line = painter.fontMetrics().lineSpacing();
    const qreal ascent = painter.fontMetrics().ascent();
    // Each cell starts at its tab stop: the grid's columns, in the grid's
    // proportions.
    std::array<qreal, 4> stops{};
    for (int c = 1; c < 4; ++c)
        stops[c] = stops[c - 1] + grid.columnWidth(c - 1) / 1440.0 * printer.resolution();
    for (int r = 0; r < grid.size(); ++r) {
        if (y + line > page.height()) {
            if (!printer.newPage()) break;
            y = 0;
        }
        if (grid.cell(r, 0) != "noprint1")
            for (int c = 0; c < 4; ++c)
                painter.drawText(QPointF(stops[c], y + ascent), cellText(grid, r, c));
        y += line;
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error) {
        if (error) *error = QStringLiteral("Cannot print the tape to %1.").arg(where);
        return false;
    }
    return true;
}

void TapeWindow::copy() {
    const QItemSelection selection = view_->selectionModel()->selection();
    if (selection.isEmpty()) return;
    // The selected columns of each row, whatever order the ranges came in.
    int first = model_->rowCount(), last = -1;
    for (const QItemSelectionRange& range : selection) {
        first = std::min(first, range.top());
        last = std::max(last, range.bottom());
    }
    std::vector<unsigned char> columns(static_cast<size_t>(last - first + 1));
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            for (int c = range.left(); c <= range.right(); ++c)
                columns[static_cast<size_t>(r - first)] |= static_cast<unsigned char>(1u << c);
    QStringList lines;
    for (int r = first; r <= last; ++r) {
        const unsigned mask = columns[static_cast<size_t>(r - first)];
        if (mask == 0) continue;
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            if (mask & (1u << c)) cells.append(cellText(session_.tape(), r, c));
        lines.append(cells.join('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join('\n'));
}

void TapeWindow::selectAll() {
    view_->selectAll();
    view_->scrollToTop();
}

bool TapeWindow::gridlines() const {
    return gridlines_->isChecked();
}

void TapeWindow::setGridlines(bool on) {
    gridlines_->setChecked(on);
    view_->setShowGrid(on);
    StoredSettings(&session_.settings()).writeBool(Setting::GridView, on);
}

QString TapeWindow::companyText() const {
    return company_->toPlainText();
}

void TapeWindow::setCompanyText(const QString& text) {
    settingCompany_ = true;
    company_->setPlainText(text);
    settingCompany_ = false;
    showCompany();
}

void TapeWindow::showCompany() {
    const QString text = company_->toPlainText();
    QPalette p = company_->palette();
    p.setColor(QPalette::Text, text == placeholder() ? kPlaceholderColour : QColor(Qt::black));
    company_->setPalette(p);
    const std::u32string chars = text.toStdU32String();
    session_.tape().setCompany(Text(chars.begin(), chars.end()));
}

void TapeWindow::companyEdited() {
    if (settingCompany_) return;
    showCompany();
    StoredSettings(&session_.settings())
        .writeText(Setting::CompanyInfo, companyText().toStdString());
}

bool TapeWindow::eventFilter(QObject* watched, QEvent* event) {
    // The placeholder goes when the user comes to type.
    if (watched == company_ && event->type() == QEvent::FocusIn &&
        company_->toPlainText() == placeholder())
        company_->clear();
    return QMainWindow::eventFilter(watched, event);
}

void TapeWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The columns keep their share of a window made wider or narrower; the
    // company line and the grid follow its width through the layout.
    // The window may be resized again before its last resize arrives, so the
    // columns are scaled from the width they were last set for.
    const int now = event->size().width();
    if (columnsForWidth_ > 0 && now > 0 && now != columnsForWidth_) {
        session_.tape().scaleColumns(static_cast<double>(now) / columnsForWidth_);
        applyColumnWidths();
    }
    if (now > 0) columnsForWidth_ = now;
}

void TapeWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides the window: the rows stay until cleared or the end.
    event->accept();
    emit closed();
}

} // namespace rafterline::ui
