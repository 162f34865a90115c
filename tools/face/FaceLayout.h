// The layout of one model at one window size: where the keypad window puts its photograph, key
// regions, press outlines, display labels, indicator pictures and hot-key marks. The painter
// draws the keys from the same layout, so picture and layout always agree.
#pragma once

#include "FaceTables.h"

#include <QJsonDocument>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace face {

struct KeyPlace {
    int code = 0;
    QRectF region;  // the hot region
    QRectF outline; // the press frame; the key cap is drawn exactly here
};

struct MarkPlace {
    QString name;
    int code = 0;
    QPointF position;  // the mark label's left, top
    double fontPoints; // its font size at 15 twips per pixel
    QRectF underline;  // the underline stroke itself, under the hot-key letter
    bool shown;        // false for the marks the model never shows
};

struct DisplayPlace {
    QString name; // lblNumbers, lblEnn0, lblEnn1, lblEnn2
    QRectF rect;
    double fontFactor; // points = factor x vertical twips per pixel
    QString font;      // with the calculator fonts: "7SEG", "Calc14" or "Arial"
};

struct IndicatorPlace {
    QString name; // imgM, imgExpMinus, imgWarning
    QString file;
    QRectF rect; // imgWarning is stretched to its rectangle; the others keep the picture's size
};

struct Layout {
    Model model;
    const SizeTable* size;
    double scale;        // this size's pixels per Small pixel
    QPointF photoOrigin; // the photograph's left, top in the window
    QSize photoSize;
    std::array<KeyPlace, kKeyCount> keys;
    std::vector<MarkPlace> marks;
    std::vector<DisplayPlace> display;
    std::vector<IndicatorPlace> indicators;

    QString photoFile() const;  // "7315_medium.jpg"
    QString layoutFile() const; // "7315_medium.json"
    // A rectangle in window pixels of this size, in the Small photograph's pixels.
    QRectF toDesign(const QRectF& window) const;
};

Layout buildLayout(Model model, int sizeNumber);

// Geometry of a hot-key mark's underline for a label at `position` with a font of `points`
// (at 15 twips per pixel), and the label's position for an underline.
QRectF underlineFor(QPointF position, double points);
QPointF markPositionFor(const QRectF& underline, double points);

// The indicator pictures' pixel sizes at a size (1x).
QSize memoryPictureSize(const SizeTable& size);
QSize expMinusPictureSize(const SizeTable& size);
inline const char* kWarningFile = "warning.gif";
QSize warningPictureSize(); // drawn once, at the largest size, and stretched by the window

QJsonDocument toJson(const Layout& layout);

} // namespace face
