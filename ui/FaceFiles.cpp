/*
 * Finds the folder holding the program's pictures, reads a model's face layout from its JSON file
 * into a KeypadLayout, and loads the pictures that layout names at the screen's scale. dataFolder
 * picks the folder once. readLayout builds the file name from modelFileName and photoSuffix and
 * gives nothing on any mismatch. loadPicture then reads the photograph and indicator files the
 * layout names from that same folder.
 */
#include "FaceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace rafterline::ui {

namespace {

// The picture the window opens before it knows the model: found, the folder is ours.
const char* const kFirstPicture = "7315_Medium.jpg";

// A missing or non-object value reads as an empty object whose missing keys give 0, so the result
// is a zero rectangle rather than a failure.
QRectF rectOf(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    return {o["left"].toDouble(), o["top"].toDouble(), o["width"].toDouble(),
            o["height"].toDouble()};
}

} // namespace

// Candidates are tried in order: the program's folder, the folder RAFTERLINE_DATA_FROM_BIN names
// relative to it, then a "rafterline" folder under each generic data location. The first that
// holds kFirstPicture wins, and cleanPath folds any ".." step away.
QString dataFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList candidates{program,
                           QDir(program).filePath(QStringLiteral(RAFTERLINE_DATA_FROM_BIN))};
    for (const QString& base :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << QDir(base).filePath(QStringLiteral("rafterline"));
    for (const QString& folder : candidates)
        if (QFileInfo::exists(QDir(folder).filePath(kFirstPicture))) return QDir::cleanPath(folder);
    return program;
}

QString photoSuffix(int size) {
    // Only 3 and 2 have their own suffix; 1 and any other value, out of range included, fall back
    // to "_medium".
    switch (size) {
    case 3: return QStringLiteral("_huge");
    case 2: return QStringLiteral("_large");
    default: return QStringLiteral("_medium");
    }
}

QString modelFileName(Model model) {
    const std::string_view number = modelNumber(model);
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
}

std::optional<KeypadLayout> readLayout(const QString& folder, Model model, int size) {
    // For example "7315" at size 2 opens "7315_large.json".
    QFile file(QDir(folder).filePath(modelFileName(model) + photoSuffix(size) + ".json"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray keys = o["keys"].toArray();
    // The format tag and a key count equal to Key::KeypadCount are both required, so a layout for
    // another keypad is refused rather than half filled.
    if (o["format"].toString() != "rafterline-face 1" || keys.size() != Key::KeypadCount)
        return std::nullopt;

    KeypadLayout l;
    const QJsonObject window = o["window"].toObject();
    l.window = {window["width"].toDouble(), window["height"].toDouble()};
    l.photo = rectOf(o["photo"]);
    l.photoFile = o["photo"].toObject()["file"].toString();
    for (const QJsonValue& k : keys) {
        const int code = k.toObject()["code"].toInt(-1);
        // Each key's code must lie in 0..KeypadCount-1. A code given twice overwrites its slot and
        // leaves another slot holding a default rectangle.
        if (code < 0 || code >= Key::KeypadCount) return std::nullopt;
        l.regions[code] = rectOf(k.toObject()["region"]);
        l.outlines[code] = rectOf(k.toObject()["outline"]);
    }
    for (const QJsonValue& d : o["display"].toArray()) {
        const QString name = d.toObject()["name"].toString();
        // Display entries with other names are skipped; a missing fontFactor reads as 0.
        KeypadLayout::Label* label = name == "lblNumbers" ? &l.numbers
                                     : name == "lblEnn0"  ? &l.label
                                     : name == "lblEnn1"  ? &l.fraction
                                     : name == "lblEnn2"  ? &l.annunciators
                                                          : nullptr;
        if (label) *label = {rectOf(d), d.toObject()["fontFactor"].toDouble()};
    }
    for (const QJsonValue& i : o["indicators"].toArray()) {
        const QString name = i.toObject()["name"].toString();
        KeypadLayout::Picture* picture = name == "imgM"          ? &l.memory
                                         : name == "imgExpMinus" ? &l.expMinus
                                         : name == "imgWarning"  ? &l.warning
                                                                 : nullptr;
        if (picture) *picture = {rectOf(i), i.toObject()["file"].toString()};
    }
    for (const QJsonValue& m : o["hotKeyMarks"].toArray()) {
        const QJsonObject mark = m.toObject();
        // A mark without a code reads as key 0.
        l.marks.push_back(
            {mark["name"].toString(), mark["code"].toInt(), rectOf(mark["underline"])});
    }
    // Only the photograph's file and the numbers field are required here; the indicator files are
    // checked when FaceView loads them.
    if (l.photoFile.isEmpty() || l.numbers.rect.isEmpty()) return std::nullopt;
    return l;
}

QPixmap loadPicture(const QString& folder, const QString& file, qreal devicePixelRatio) {
    const QDir dir(folder);
    if (devicePixelRatio > 1) {
        const QFileInfo name(file);
        const QString doubled = name.completeBaseName() + "@2x." + name.suffix();
        QImageReader reader(dir.filePath(doubled));
        QImage image = reader.read();
        if (!image.isNull()) {
            // Marked with ratio 2, the doubled picture lays out at the size of the plain one.
            image.setDevicePixelRatio(2);
            return QPixmap::fromImage(std::move(image));
        }
    }
    QImageReader reader(dir.filePath(file));
    // This is the fallback for ratio 1 or a missing doubled file; it is null when the file cannot
    // be read.
    return QPixmap::fromImage(reader.read());
}

} // namespace rafterline::ui
