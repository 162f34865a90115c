// Hands one of the program's files or web addresses to the desktop's opener
// (xdg-open) and tells afterwards whether it worked. The opener runs as a
// process of its own so that its exit status is seen: a viewer or browser
// that cannot be started is a failure the user is told of, which opening
// through Qt's desktop services would report as a success.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace rafterline::ui {

class DesktopOpener : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Opened,
        NoProgram, // no program is associated with the file's type
        Failed,
    };
    using Done = std::function<void(Result)>;

    explicit DesktopOpener(QObject* parent = nullptr);
    // Openers still running are told nothing more: whoever asked is going.
    ~DesktopOpener() override;

    // A file of the program's. With its type given (application/pdf), a type
    // no program is associated with is NoProgram, asked of xdg-mime first.
    void openFile(const QString& path, const QString& mimeType, Done done);
    // One of the program's fixed addresses (https:, mailto:).
    void openUrl(const QUrl& url, Done done);

private:
    void runOpener(const QUrl& url, bool file, Done done);
};

} // namespace rafterline::ui
