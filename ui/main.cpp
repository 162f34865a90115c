// rafterline: the calculator on the desktop.
#include "FaceFiles.h"
#include "KeypadWindow.h"
#include "ProductInfo.h"
#include "QtSettingsStore.h"
#include "TapeWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <future>

int main(int argc, char** argv) {
    // Before any window system is reached: the version is asked for in
    // scripts and on machines without a screen.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("rafterline %s\n", rafterline::product::kVersion);
            return 0;
        }
    QApplication app(argc, argv);
    QApplication::setApplicationName("rafterline");
    // No display name: the window system would get it after every window's
    // title, and the title is the model's name already ("Rafterline Pro").
    QGuiApplication::setDesktopFileName("rafterline");
    QApplication::setQuitOnLastWindowClosed(true);

    using namespace rafterline;
    const QString folder = ui::dataFolder();
    // Registering the display fonts builds the font database, the largest
    // single part of the start after the display connection; it runs on
    // another core while the window is made (the font database is
    // thread-safe), and the window takes the fonts before it starts. Without
    // a thread to spare it runs when the fonts are taken.
    std::future<ui::DisplayFonts> fonts =
        std::async(std::launch::async | std::launch::deferred, ui::registerDisplayFonts, folder);

    auto settings = QtSettingsStore::forApplication(
        settingsApplicationName(QCoreApplication::applicationFilePath(), ProgramVersion{}));
    ui::KeypadWindow::Options options;
    options.folder = folder;
    ui::KeypadWindow window(*settings, options);
    window.setFonts(fonts.get());
    // The tape window is made with the keypad, hidden; the start shows it
    // when it was shown at the last exit. It lives on the keypad's session.
    ui::TapeWindow tape(window.session());
    window.setTapeWindow(&tape);
    {
        // The start reads every setting and on a first run writes them all:
        // the file is replaced once for all of them.
        QtSettingsStore::Batch batch(*settings);
        if (!window.start()) return 1;
    }
    // The icon is read once the window is up: the window shows without it.
    QTimer::singleShot(0, &window, [&window, folder] {
        QIcon icon;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addFile(QDir(folder).filePath(
                QStringLiteral("icons/hicolor/%1x%1/apps/rafterline.png").arg(size)));
        window.setWindowIcon(icon);
    });
    const int status = app.exec();
    return window.failed() ? 1 : status;
}
