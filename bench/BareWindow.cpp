// The yardstick for the keypad window's start-up and idle memory: the least a
// Qt Widgets program can do to put a window of the keypad's Small size on the
// screen. Anything added here would flatter the program measured against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(287, 642);
    window.show();
    return app.exec();
}
