// rafterline-face: draws the calculator's face for both models at the three window sizes, the
// layout the keypad window reads for each, the display's indicator pictures and the program's
// icon in the sizes of the desktop's icon theme (under DIR/icons/hicolor).
//
//   rafterline-face --out DIR --sans REGULAR BOLD BOLDITALIC --segments SEG7 SEG14
//                   [--review DIR]

#include "AppIcon.h"
#include "FaceLayout.h"
#include "FacePainter.h"
#include "GifWriter.h"
#include "Indicators.h"
#include "Review.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonObject>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace face;

// Command-line settings. `out` is required; `review` is optional, and empty means no review
// pictures.
struct Options {
    QString out;
    QString review;
    QStringList sans;     // regular, bold, bold italic
    QStringList segments; // seven-segment, fourteen-segment
};

Options parse(const QStringList& args) {
    Options o;
    // Starts at 1 to skip the program name. A repeated option replaces its earlier value.
    for (int i = 1; i < args.size(); ++i) {
        // Consumes the next n arguments and advances the loop index so they are not read again as
        // options. Running out of arguments throws.
        auto take = [&](int n) {
            QStringList values;
            for (int j = 0; j < n; ++j) {
                if (++i >= args.size()) throw std::runtime_error("missing value after option");
                values << args[i];
            }
            return values;
        };
        if (args[i] == "--out")
            o.out = take(1).first();
        else if (args[i] == "--review")
            o.review = take(1).first();
        else if (args[i] == "--sans")
            o.sans = take(3);
        else if (args[i] == "--segments")
            o.segments = take(2);
        else
            throw std::runtime_error("unknown option " + args[i].toStdString());
    }
    // All three groups must be present with their exact counts: "--out d --sans a b" fails because
    // --sans takes three values and --segments two.
    if (o.out.isEmpty() || o.sans.size() != 3 || o.segments.size() != 2)
        throw std::runtime_error("usage: rafterline-face --out DIR --sans REGULAR BOLD "
                                 "BOLDITALIC --segments SEG7 SEG14 [--review DIR]");
    return o;
}

// "name.ext" -> "name@2x.ext"
QString doubled(const QString& file) {
    const int dot = file.lastIndexOf('.');
    return file.left(dot) + "@2x" + file.mid(dot);
}

void save(const QImage& image, const QString& path) {
    // The extension picks the writer: ".gif" goes through giflib, ".jpg" is JPEG at quality 95,
    // and anything else is PNG at Qt's default compression.
    const bool jpeg = path.endsWith(".jpg");
    if (path.endsWith(".gif"))
        writeGif(image, path);
    else if (!image.save(path, jpeg ? "JPG" : "PNG", jpeg ? 95 : -1))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeText(const QByteArray& text, const QString& path) {
    QFile f(path);
    // A failed open or a short write both count as failure. The file is truncated first, so no old
    // content remains after it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QFont segmentFont(const QString& file) {
    // Registers the font file with Qt and takes its first family. The 100-pixel size matches the
    // px/100 scaling the review's text drawing uses.
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0) throw std::runtime_error("cannot load font " + file.toStdString());
    QFont f(QFontDatabase::applicationFontFamilies(id).value(0));
    f.setPixelSize(100);
    return f;
}

void run(const Options& o) {
    const Type type = loadType(o.sans[0], o.sans[1], o.sans[2]);
    const QDir out(o.out);
    if (!out.mkpath(".")) throw std::runtime_error("cannot make " + o.out.toStdString());
    // Only the file names are written, without the folders they were read from.
    const QJsonObject fonts{{"7SEG", QFileInfo(o.segments[0]).fileName()},
                            {"Calc14", QFileInfo(o.segments[1]).fileName()}};

    // The warning picture does not depend on the window size, so one 1x and 2x pair serves all
    // sizes.
    const QSize warningSize = warningPictureSize();
    const QImage warning = paintWarning(warningSize, 1), warning2x = paintWarning(warningSize, 2);
    save(warning, out.filePath(kWarningFile));
    save(warning2x, out.filePath(doubled(kWarningFile)));

    for (int size : kIconSizes) {
        const QString file = out.filePath(iconFile(size));
        // Each icon size has its own folder, made before writing.
        if (!QFileInfo(file).dir().mkpath("."))
            throw std::runtime_error("cannot make the folder of " + file.toStdString());
        save(paintAppIcon(size), file);
    }

    for (const SizeTable& size : kSizes) {
        // The indicator pictures are sized and named from the Pro layout of this size and shared
        // by both models. indicators[0] is taken as the memory picture and [1] as the minus.
        const Layout sizeLayout = buildLayout(Model::Pro, size.number);
        const IndicatorPlace& memory = sizeLayout.indicators[0];
        const IndicatorPlace& expMinus = sizeLayout.indicators[1];
        const QSize memorySize = memoryPictureSize(size), minusSize = expMinusPictureSize(size);
        save(paintMemoryIndicator(type, memorySize, 1), out.filePath(memory.file));
        save(paintExpMinus(minusSize, 1), out.filePath(expMinus.file));
        const QImage memory2x = paintMemoryIndicator(type, memorySize, 2);
        const QImage minus2x = paintExpMinus(minusSize, 2);
        save(memory2x, out.filePath(doubled(memory.file)));
        save(minus2x, out.filePath(doubled(expMinus.file)));

        for (Model model : kModels) {
            const Layout layout = buildLayout(model, size.number);
            const QImage photo = paintFace(layout, type, 1);
            const QImage photo2x = paintFace(layout, type, 2);
            save(photo, out.filePath(layout.photoFile()));
            save(photo2x, out.filePath(doubled(layout.photoFile())));
            // The layout JSON gains the font file names before it is written.
            QJsonObject json = toJson(layout).object();
            json.insert("fonts", fonts);
            writeText(QJsonDocument(json).toJson(QJsonDocument::Indented),
                      out.filePath(layout.layoutFile()));

            // Before the model is known the window opens the 7315's Small picture by this name.
            if (model == Model::Pro && size.number == 1) {
                save(photo, out.filePath("7315_Medium.jpg"));
                save(photo2x, out.filePath("7315_Medium@2x.jpg"));
            }
            if (!o.review.isEmpty()) {
                QDir(o.review).mkpath(".");
                // The review uses the 2x face and 2x indicator pictures, matching its doubled
                // canvas.
                const ReviewInputs in{photo2x,
                                      memory2x,
                                      minus2x,
                                      warning2x,
                                      segmentFont(o.segments[0]),
                                      segmentFont(o.segments[1])};
                save(paintReview(layout, type, in),
                     QDir(o.review).filePath("review_" + modelNumberText(model) + "_" + size.name +
                                             ".png"));
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // A QGuiApplication must exist before fonts are loaded or text is painted.
    QGuiApplication app(argc, argv);
    try {
        run(parse(app.arguments()));
    } catch (const std::exception& e) {
        // Every failure reaches here as an exception. Its message goes to standard error and the
        // exit status is 1.
        std::fprintf(stderr, "rafterline-face: %s\n", e.what());
        return 1;
    }
    return 0;
}
