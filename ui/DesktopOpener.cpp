#include "DesktopOpener.h"

#include <QProcess>

#include <memory>

namespace rafterline::ui {

namespace {

// xdg-open's status when a tool it needs (a program for the type) is missing.
constexpr int kOpenerToolMissing = 3;

// A process whose end is told once, then deleted; one that cannot be started
// ends as a crash would.
void startProcess(QObject* parent, const QString& program, const QStringList& arguments,
                  bool readOutput, std::function<void(bool ok, int status, QProcess&)> finished) {
    auto* process = new QProcess(parent);
    auto told = std::make_shared<bool>(false);
    auto tell = [process, told, finished](bool ok, int status) {
        if (*told) return;
        *told = true;
        finished(ok, status, *process);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [tell](int status, QProcess::ExitStatus how) {
                         tell(how == QProcess::NormalExit, status);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [tell](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) tell(false, -1);
                     });
    process->setStandardInputFile(QProcess::nullDevice());
    // The opener's chatter is no message for the user.
    if (!readOutput) process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
}

} // namespace

DesktopOpener::DesktopOpener(QObject* parent) : QObject(parent) {}

DesktopOpener::~DesktopOpener() {
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
        process->disconnect();
}

void DesktopOpener::openFile(const QString& path, const QString& mimeType, Done done) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (mimeType.isEmpty()) {
        runOpener(url, true, std::move(done));
        return;
    }
    startProcess(this, QStringLiteral("xdg-mime"),
                 {QStringLiteral("query"), QStringLiteral("default"), mimeType}, true,
                 [this, url, done](bool ok, int status, QProcess& query) {
                     // Without xdg-mime the opener decides (and fails alike).
                     if (ok && status == 0 && query.readAllStandardOutput().trimmed().isEmpty())
                         done(Result::NoProgram);
                     else
                         runOpener(url, true, done);
                 });
}

void DesktopOpener::openUrl(const QUrl& url, Done done) {
    runOpener(url, false, std::move(done));
}

void DesktopOpener::runOpener(const QUrl& url, bool file, Done done) {
    // A file goes as its path: every opener takes that.
    const QString argument = file ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    startProcess(this, QStringLiteral("xdg-open"), {argument}, false,
                 [file, done](bool ok, int status, QProcess&) {
                     if (ok && status == 0)
                         done(Result::Opened);
                     else if (ok && file && status == kOpenerToolMissing)
                         done(Result::NoProgram);
                     else
                         done(Result::Failed);
                 });
}

} // namespace rafterline::ui
