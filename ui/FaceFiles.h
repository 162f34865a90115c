// The files beside the program: the photographs, their layouts, the
// indicator pictures and the display fonts the face tool writes.
#pragma once

#include "Codes.h"
#include "Model.h"

#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace rafterline::ui {

// The folder of the program's pictures: the program's own folder in the
// build tree, else the data folder of the installation. When none holds
// them the program's folder is named, so the failure names it too.
QString dataFolder();

struct KeypadLayout {
    struct Label {
        QRectF rect;
        double fontFactor = 0; // font size in points = factor x twips per pixel
    };
    struct Picture {
        QRectF rect;
        QString file;
    };
    struct Mark {
        QString name; // lblPitch, ...
        int code = 0;
        QRectF underline;
    };
    QSizeF window;
    QRectF photo;
    QString photoFile;
    std::array<QRectF, Key::KeypadCount> regions;
    std::array<QRectF, Key::KeypadCount> outlines;
    Label numbers, label, fraction, annunciators;
    Picture memory, expMinus, warning;
    std::vector<Mark> marks;
};

// The layout of a model at a size (1 Small, 2 Medium, 3 Large); nothing
// when its file is missing or not a layout.
std::optional<KeypadLayout> readLayout(const QString& folder, Model model, int size);

// The model number that names a model's pictures: "7315", "7355".
QString modelFileName(Model model);

// The photograph's file name suffix of a size: "_medium", "_large", "_huge".
QString photoSuffix(int size);

// A picture at the screen's scale: on a scaled desktop its "@2x" file with
// that ratio, when there is one. Null when the file cannot be read.
QPixmap loadPicture(const QString& folder, const QString& file, qreal devicePixelRatio);

} // namespace rafterline::ui
