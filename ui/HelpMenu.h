// The keypad window's Help menu: the user guide and the help page beside the
// pictures, the feedback page and the page on PDF viewers opened by the
// desktop, and the About and Technical Support windows. The maker's texts and
// addresses are the build's (ProductInfo.h).
#pragma once

#include "DesktopOpener.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;

namespace rafterline::ui {

class HelpMenu : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString folder; // where the user guide and the help page are
        // A command that failed: the title ("Error") and the text. A message
        // box unless a test listens.
        std::function<void(const QString& title, const QString& text)> failure;
    };

    // Fills `menu`; the windows and messages belong to `owner`.
    HelpMenu(QMenu* menu, QWidget* owner, Options options);

    // The menu's commands.
    void technicalSupport();
    void userGuide();
    void softwareHelp();
    void feedback();
    void addPdfViewer();
    void about();

    // The windows while they are shown; null once closed.
    QDialog* aboutWindow() const { return about_; }
    QDialog* techSupportWindow() const { return techSupport_; }

private:
    // Opens a fixed address; when that fails, says `failureText`.
    void openAddress(const QUrl& url, const QString& failureText);
    void fail(const QString& text);

    QWidget* owner_;
    Options options_;
    DesktopOpener opener_;
    QPointer<QDialog> about_;
    QPointer<QDialog> techSupport_;
};

} // namespace rafterline::ui
