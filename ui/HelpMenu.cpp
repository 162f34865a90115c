/*
 * Builds the Help menu's entries and carries out its commands. Files in the options' folder and
 * web or mail addresses are handed to the DesktopOpener, and its result callback decides whether
 * the failure callback speaks. The About and Technical Support windows exist at most once each: a
 * repeated command raises the shown window, which a QPointer field tracks until the window deletes
 * itself on close. Both windows take their frame, flags and background from makeInformationWindow.
 */
#include "HelpMenu.h"

#include "FaceFiles.h"
#include "ProductInfo.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rafterline::ui {

namespace {

// Shared by the Window and Base roles, so the read-only text box in About blends into the window
// instead of showing a white field.
const QColor kBackground(224, 223, 227);

// The product constants are UTF-8 byte strings; each goes through here before it is shown or
// opened.
QString text(const char* s) {
    return QString::fromUtf8(s);
}

// A fixed window of its own kind: a border that does not resize, a close
// button and no minimise or maximise; above other windows from the start.
void makeInformationWindow(QDialog& window, const QString& caption) {
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowStaysOnTopHint);
    // Closing deletes the dialog, which nulls about_ or techSupport_, so the next command builds a
    // fresh window instead of raising a dead one.
    window.setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::Base, kBackground);
    window.setPalette(palette);
    // Without this the palette's Window colour is not painted behind the child widgets.
    window.setAutoFillBackground(true);
}

// A label that looks and works as a link: blue, underlined, the hand cursor.
// Its address is not taken from the label: the click runs `open`.
QLabel* linkLabel(QWidget* parent, const QString& caption, std::function<void()> open) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    // The href is a placeholder that only makes the text a link; the caption is escaped so an
    // ampersand or angle bracket in a name or address shows as text.
    label->setText(QStringLiteral("<a href=\"#\" style=\"color:#0000ff;text-decoration:underline\">"
                                  "%1</a>")
                       .arg(caption.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    label->setAccessibleName(caption);
    // The activated href is ignored; `open` is copied into the lambda, so it outlives the caller's
    // argument.
    QObject::connect(label, &QLabel::linkActivated, label, [open](const QString&) { open(); });
    return label;
}

QLabel* picture(QWidget* parent, const QString& file, int height) {
    auto* label = new QLabel(parent);
    QPixmap pixmap(file);
    // A missing or unreadable file leaves an empty label and no message; the window still opens
    // without the picture.
    if (!pixmap.isNull()) label->setPixmap(pixmap.scaledToHeight(height, Qt::SmoothTransformation));
    return label;
}

QString logoFile(const QString& folder) {
    // The logo is looked up under the options' folder, not a system icon path.
    return QDir(folder).filePath(QStringLiteral("icons/hicolor/64x64/apps/rafterline.png"));
}

} // namespace

HelpMenu::HelpMenu(QMenu* menu, QWidget* owner, Options options)
    : QObject(owner), owner_(owner), options_(std::move(options)), opener_(this) {
    // The default is used only when the caller gave none; it reaches owner_ through `this`, so it
    // must not outlive the HelpMenu.
    if (!options_.failure)
        options_.failure = [this](const QString& title, const QString& message) {
            // Plain text: a message never takes part of itself for markup.
            QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, owner_);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        };
    menu->addAction("&Technical Support", this, &HelpMenu::technicalSupport);
    // Kept for its place in the menu: there are no training materials yet.
    QAction* training = menu->addAction("T&raining Materials");
    training->setObjectName("mnuTraining");
    training->setVisible(false);
    training->setEnabled(false);
    menu->addAction("&User Guide", this, &HelpMenu::userGuide);
    menu->addAction("&Software Help", this, &HelpMenu::softwareHelp);
    menu->addAction("&Feedback", this, &HelpMenu::feedback);
    menu->addAction("A&dd a PDF Viewer", this, &HelpMenu::addPdfViewer);
    menu->addAction("&About", this, &HelpMenu::about);
}

void HelpMenu::fail(const QString& message) {
    // Every failure from this menu carries the same title.
    options_.failure(QStringLiteral("Error"), message);
}

void HelpMenu::openAddress(const QUrl& url, const QString& failureText) {
    opener_.openUrl(url, [this, failureText](DesktopOpener::Result result) {
        // Any result but Opened gets the one text, so a missing program and a failed launch read
        // alike.
        if (result != DesktopOpener::Result::Opened) fail(failureText);
    });
}

void HelpMenu::userGuide() {
    const QString file = QDir(options_.folder).filePath(text(product::kUserGuideFile));
    // Unlike openAddress, only NoProgram and Failed are reported here; every other result passes
    // silently.
    opener_.openFile(file, QStringLiteral("application/pdf"), [this](DesktopOpener::Result r) {
        if (r == DesktopOpener::Result::NoProgram)
            fail(QStringLiteral("Please install a PDF viewer (for example Evince or Okular)."));
        else if (r == DesktopOpener::Result::Failed)
            fail(QStringLiteral("User guide could not be opened."));
    });
}

void HelpMenu::softwareHelp() {
    // The help page is a convenience: when it cannot be shown nothing is said.
    opener_.openFile(QDir(options_.folder).filePath(text(product::kHelpPageFile)), QString(),
                     [](DesktopOpener::Result) {});
}

void HelpMenu::feedback() {
    openAddress(QUrl(text(product::kFeedbackPage)),
                QStringLiteral("Feedback form could not be opened."));
}

void HelpMenu::addPdfViewer() {
    openAddress(QUrl(text(product::kPdfViewersPage)), QStringLiteral("URL could not be opened."));
}

void HelpMenu::about() {
    // A window already shown is brought forward rather than opened a second time.
    if (about_) {
        about_->raise();
        about_->activateWindow();
        return;
    }
    auto* window = new QDialog(owner_);
    window->setObjectName("frmAbout");
    makeInformationWindow(*window, QStringLiteral("About Rafterline Pro Software "));
    // Every child below is placed by absolute geometry inside this 420 by 370 area.
    window->setFixedSize(420, 370);

    QLabel* logo = picture(window, logoFile(options_.folder), 64);
    logo->setObjectName("imgLogo");
    logo->setGeometry(24, 12, 64, 64);
    // The product picture is the Pro model's first photo, named as the keypad's own pictures are.
    const QString photo = modelFileName(Model::Pro) + photoSuffix(1) + QStringLiteral(".jpg");
    QLabel* product = picture(window, QDir(options_.folder).filePath(photo), 104);
    product->setObjectName("imgProduct");
    product->setGeometry(232, 12, 160, 104);

    const QString maker = text(product::kMakerName);
    // The link's action is the home page, not the maker name shown as its caption.
    QLabel* link = linkLabel(window, maker, [this] {
        openAddress(QUrl(text(product::kHomePage)), QStringLiteral("URL could not be opened."));
    });
    link->setObjectName("lblLink");
    link->setGeometry(24, 80, 200, 24);

    auto* about = new QPlainTextEdit(window);
    about->setObjectName("txtAbout");
    about->setReadOnly(true);
    about->setFrameShape(QFrame::NoFrame);
    // %1 takes the version, %2 the trademark notice and %3 the maker; set as plain text, none of
    // them can become markup.
    about->setPlainText(QStringLiteral("Rafterline Pro Software, version %1\n"
                                       "The Rafterline Pro 7315 and Pro Trig 7355 "
                                       "construction-math calculators on the desktop.\n\n%2\n\n"
                                       "Made by the %3.")
                            .arg(text(product::kVersion), text(product::kTrademarkNotice), maker));
    about->setGeometry(24, 120, 334, 150);

    auto* ok = new QPushButton(QStringLiteral("OK"), window);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    // (420 - 90) / 2 = 165 centres the 90-pixel button in the 420-pixel window.
    ok->setGeometry((420 - 90) / 2, 288, 90, 30);
    // Closing here also deletes the window, through WA_DeleteOnClose.
    connect(ok, &QPushButton::clicked, window, &QDialog::close);

    // Recorded before show, so a command that runs while the window is up finds it.
    about_ = window;
    window->show();
}

void HelpMenu::technicalSupport() {
    if (techSupport_) {
        techSupport_->raise();
        techSupport_->activateWindow();
        return;
    }
    const QString maker = text(product::kMakerName);
    auto* window = new QDialog(owner_);
    window->setObjectName("frmTechSup");
    makeInformationWindow(*window, maker + QStringLiteral(" Technical Support"));

    auto* column = new QVBoxLayout(window);
    // With SetFixedSize the window takes the layout's preferred size and cannot be resized, in
    // place of About's explicit fixed size.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(20, 16, 20, 16);
    auto* top = new QHBoxLayout;
    QLabel* logo = picture(window, logoFile(options_.folder), 64);
    logo->setObjectName("imgLogo");
    top->addWidget(logo, 0, Qt::AlignTop);
    auto* intro = new QLabel(window);
    intro->setObjectName("lblIntro");
    // Plain text keeps the maker's name from being read as markup.
    intro->setTextFormat(Qt::PlainText);
    intro->setText(maker + QStringLiteral(" provides product and service-related\n") +
                   QString::fromUtf8("support for the Rafterline\u00AE line and related products \n"
                                     "online and toll-free.\n"
                                     "   \n"
                                     "Online Support - 24 hours/day, 7 days/week   "));
    top->addWidget(intro, 1);
    column->addLayout(top);

    auto* visit = new QHBoxLayout;
    visit->addWidget(new QLabel(QStringLiteral("Visit"), window));
    const QString page = text(product::kSupportPage);
    // `page` is captured by value, so the lambda keeps its own copy after this function returns.
    QLabel* pageLink = linkLabel(window, page, [this, page] {
        openAddress(QUrl(page), QStringLiteral("URL could not be opened."));
    });
    pageLink->setObjectName("lblSupportPage");
    visit->addWidget(pageLink);
    visit->addStretch();
    column->addLayout(visit);

    auto* email = new QHBoxLayout;
    email->addWidget(new QLabel(QStringLiteral("or email "), window));
    const QString address = text(product::kSupportEmail);
    QLabel* mailLink = linkLabel(window, address, [this, address] {
        // Scheme and path are set apart, so the address is never parsed as a URL of its own;
        // name@host becomes mailto:name@host.
        QUrl mail;
        mail.setScheme(QStringLiteral("mailto"));
        mail.setPath(address);
        openAddress(mail, QStringLiteral("Link could not be opened."));
    });
    mailLink->setObjectName("lblEmail");
    email->addWidget(mailLink);
    email->addStretch();
    column->addLayout(email);

    auto* phone = new QLabel(window);
    phone->setObjectName("lblPhone");
    phone->setTextFormat(Qt::PlainText);
    phone->setText(QStringLiteral("Free telephone support is available 8am - 4pm (PT) Monday - "
                                  "Friday   \n") +
                   text(product::kSupportPhone));
    column->addWidget(phone);

    auto* ok = new QPushButton(QStringLiteral("OK"), window);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, window, &QDialog::close);
    column->addWidget(ok, 0, Qt::AlignHCenter);

    // As in About, the pointer is set before show.
    techSupport_ = window;
    window->show();
}

} // namespace rafterline::ui
