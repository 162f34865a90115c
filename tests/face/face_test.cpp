// The pictures and layouts beside the program: sizes against the window sizes, key regions over
// drawn keys, hot-key marks under drawn letters, real GIF indicators and the display fonts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// Every picture and layout is looked up in the folder named by FACE_DIR, so the tests read the
// files that sit beside the program.
const QDir kDir(FACE_DIR);

// One window size. suffix picks the picture and layout file names, and windowWidth and
// windowHeight are the window size that the layout must state, in the same units as its
// rectangles.
struct SizeCase {
    int size;
    const char* suffix;
    const char* indicators;
    double windowWidth;
    double windowHeight;
};
const SizeCase kSizes[] = {
    {1, "_medium", "_small", 287, 641.75},
    {2, "_large", "_medium", 372, 799},
    {3, "_huge", "_large", 433, 911.47},
};
// Each model is checked at each of the three sizes, which gives six faces.
const char* const kModels[] = {"7315", "7355"};

// A file that won't open records a failure. readAll then gives no bytes and the result is an empty
// object, so every lookup in it gives zero values.
QJsonObject readLayout(const QString& name) {
    QFile f(kDir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Each missing field counts as 0, so an absent rectangle becomes an empty one at the origin.
QRectF rectOf(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    return {o["left"].toDouble(), o["top"].toDouble(), o["width"].toDouble(),
            o["height"].toDouble()};
}

// Mean colour of a picture area given in window pixels.
struct Mean {
    double r = 0, g = 0, b = 0;
};
// Subtracting origin, the photo's top-left in the window, turns window coordinates into picture
// pixels. toAlignedRect rounds outward to whole pixels, and the intersection drops whatever lies
// off the picture. An area wholly outside gives n = 0, and the mean stays black (0, 0, 0).
Mean meanColour(const QImage& photo, QPointF origin, const QRectF& window) {
    const QRect area = window.translated(-origin).toAlignedRect() & photo.rect();
    Mean m;
    int n = 0;
    // QRect's right and bottom are the last pixels inside it, hence the inclusive bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = photo.pixel(x, y);
            m.r += qRed(c), m.g += qGreen(c), m.b += qBlue(c), ++n;
        }
    if (n) m.r /= n, m.g /= n, m.b /= n;
    return m;
}
// Straight-line distance between colours in RGB space, each channel from 0 to 255. Pure black to
// pure white is about 441.
double distance(const Mean& a, const Mean& b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// The largest distance of a pixel in an area from a colour.
double farthest(const QImage& photo, QPointF origin, const QRectF& window, const Mean& from) {
    // Uses the same mapping and clipping as meanColour. An empty area leaves the result at 0,
    // which fails any greater-than check.
    const QRect area = window.translated(-origin).toAlignedRect() & photo.rect();
    double most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = photo.pixel(x, y);
            most = std::max(
                most, distance(Mean{double(qRed(c)), double(qGreen(c)), double(qBlue(c))}, from));
        }
    return most;
}

// Every model at every size, with its picture and layout.
struct Face {
    QString model;
    SizeCase size;
    QImage photo;
    QJsonObject layout;
    QPointF origin;
};
// origin comes from the layout's photo rectangle, so every colour lookup takes window coordinates.
// The picture is null when its file is missing, and only PicturesFitTheWindowSizes asserts that it
// is not.
std::vector<Face> allFaces() {
    std::vector<Face> faces;
    for (const char* model : kModels)
        for (const SizeCase& s : kSizes) {
            const QString base = QString(model) + s.suffix;
            Face f{model, s, QImage(kDir.filePath(base + ".jpg")), readLayout(base + ".json"), {}};
            const QRectF photo = rectOf(f.layout["photo"]);
            f.origin = photo.topLeft();
            faces.push_back(f);
        }
    return faces;
}

// Labels each face in failure traces, for example "7315_medium".
std::string nameOf(const Face& f) {
    return (f.model + f.size.suffix).toStdString();
}

TEST(Face, PicturesFitTheWindowSizes) {
    for (const Face& f : allFaces()) {
        SCOPED_TRACE(nameOf(f));
        // ASSERT returns from the whole test, so the first missing picture stops the checks for
        // every later face as well.
        ASSERT_FALSE(f.photo.isNull());
        const QJsonObject window = f.layout["window"].toObject();
        EXPECT_DOUBLE_EQ(window["width"].toDouble(), f.size.windowWidth);
        EXPECT_DOUBLE_EQ(window["height"].toDouble(), f.size.windowHeight);
        const QRectF photo = rectOf(f.layout["photo"]);
        // The photo rectangle must match the picture's pixel size exactly. That is what lets
        // window coordinates minus origin address pixels directly.
        EXPECT_EQ(QSizeF(f.photo.size()), photo.size());
        // The photograph fills the window's width inside its frame, and the window, which is
        // cut to end at the photograph's bottom, keeps room for its title and menu bars.
        EXPECT_LE(photo.right(), f.size.windowWidth);
        // For size 1 the photo's right edge must lie between 279 and 287, and its bottom between
        // 521.75 and 601.75.
        EXPECT_GE(photo.right(), f.size.windowWidth - 8);
        EXPECT_LE(photo.bottom(), f.size.windowHeight - 40);
        EXPECT_GE(photo.bottom(), f.size.windowHeight - 120);
        // Each picture has an @2x twin at exactly double both dimensions.
        const QImage doubled(kDir.filePath(f.model + f.size.suffix + "@2x.jpg"));
        EXPECT_EQ(doubled.size(), f.photo.size() * 2);
    }
    // Before the model is known the window opens this name; file names are case-sensitive.
    QFile first(kDir.filePath("7315_Medium.jpg")), small(kDir.filePath("7315_medium.jpg"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && small.open(QIODevice::ReadOnly));
    // The files must be equal byte for byte, so the capitalised name holds the same picture.
    EXPECT_EQ(first.readAll(), small.readAll());
}

TEST(Face, KeyRegionsLieOverDrawnKeysWithoutOverlap) {
    for (const Face& f : allFaces()) {
        SCOPED_TRACE(nameOf(f));
        const QJsonArray keys = f.layout["keys"].toArray();
        // Keys are listed with code equal to index, so later lookups can index the array by code.
        ASSERT_EQ(keys.size(), 42);
        const QRectF photo = rectOf(f.layout["photo"]);
        std::vector<QRectF> regions;
        for (int i = 0; i < keys.size(); ++i) {
            const QJsonObject key = keys[i].toObject();
            ASSERT_EQ(key["code"].toInt(), i);
            // region is the key's hit area and outline its drawn cap. The cap must lie within the
            // region, and the region within the photo.
            const QRectF region = rectOf(key["region"]), cap = rectOf(key["outline"]);
            SCOPED_TRACE(i);
            EXPECT_TRUE(photo.contains(region));
            EXPECT_TRUE(region.contains(cap));
            // The cap stands out from the body just beside it, on both sides.
            const double h = cap.height() / 2;
            // inside is the cap's upper half, inset 3 pixels from its left, top and right edges.
            const Mean inside = meanColour(f.photo, f.origin, cap.adjusted(3, 3, -3, -h));
            // mid covers the second quarter of the cap's height. left is a strip from 4 to 2
            // pixels left of the cap, and right is a strip from 3 to 5 pixels past its right edge.
            // For a cap at left 100 with width 40, that is x 96 to 98 and x 143 to 145.
            const QRectF mid(cap.left(), cap.top() + h / 2, cap.width(), h / 2);
            const Mean left =
                meanColour(f.photo, f.origin,
                           mid.translated(-cap.width(), 0).adjusted(cap.width() - 4, 0, -2, 0));
            const Mean right =
                meanColour(f.photo, f.origin,
                           mid.translated(cap.width(), 0).adjusted(3, 0, 5 - cap.width(), 0));
            EXPECT_GT(distance(inside, left), 40);
            EXPECT_GT(distance(inside, right), 40);
            // Each region is compared with every earlier one. Touching edges pass, since
            // intersects needs an overlap of non-empty area.
            for (const QRectF& other : regions)
                EXPECT_FALSE(region.intersects(other));
            regions.push_back(region);
        }
    }
}

TEST(Face, SmallRegionsAndMarksFollowTheTwipsDesign) {
    const QJsonObject layout = readLayout("7315_medium.json");
    struct Case {
        int code;
        QRectF twips;
    };
    for (const Case& c : {Case{41, {3105, 2445, 735, 465}}, Case{40, {2385, 2445, 585, 465}},
                          Case{24, {3240, 3090, 615, 450}}, Case{9, {2565, 5280, 600, 465}},
                          Case{17, {360, 5835, 600, 465}}, Case{0, {1080, 7020, 600, 465}}}) {
        // Design values are in twips, 15 to a window unit. Key 41's {3105, 2445, 735, 465} must
        // appear as {207, 163, 49, 31}, to within 0.01.
        const QRectF want(c.twips.topLeft() / 15, c.twips.size() / 15);
        const QRectF got = rectOf(layout["keys"].toArray()[c.code].toObject()["region"]);
        EXPECT_NEAR(got.left(), want.left(), 0.01) << c.code;
        EXPECT_NEAR(got.top(), want.top(), 0.01) << c.code;
        EXPECT_NEAR(got.width(), want.width(), 0.01) << c.code;
        EXPECT_NEAR(got.height(), want.height(), 0.01) << c.code;
    }
    struct Mark {
        const char* name;
        QPointF at;
    };
    const QJsonArray marks = layout["hotKeyMarks"].toArray();
    // Only four of the 22 marks have pinned positions. Each named mark must exist, and every mark
    // of that name must match.
    ASSERT_EQ(marks.size(), 22);
    for (const Mark& m : {Mark{"lblOnC", {214.57, 174.4}}, Mark{"lblPitch", {30.77, 213.75}},
                          Mark{"lblCirc", {195.43, 250.6}}, Mark{"lblConv", {30.6, 362.55}}}) {
        bool found = false;
        for (const QJsonValue& v : marks) {
            const QJsonObject o = v.toObject();
            if (o["name"].toString() != m.name) continue;
            found = true;
            EXPECT_NEAR(o["left"].toDouble(), m.at.x(), 0.01) << m.name;
            EXPECT_NEAR(o["top"].toDouble(), m.at.y(), 0.01) << m.name;
        }
        EXPECT_TRUE(found) << m.name;
    }
}

TEST(Face, HotKeyMarksUnderlineALetterOnTheirKey) {
    for (const Face& f : allFaces()) {
        SCOPED_TRACE(nameOf(f));
        const QJsonArray keys = f.layout["keys"].toArray();
        int shown = 0;
        for (const QJsonValue& v : f.layout["hotKeyMarks"].toArray()) {
            const QJsonObject mark = v.toObject();
            // Marks on codes 31 to 33 are hidden on the 7355 and shown on the 7315. Every other
            // mark is shown on both models.
            const bool trigKey = mark["code"].toInt() >= 31 && mark["code"].toInt() <= 33;
            EXPECT_EQ(mark["shown"].toBool(), !(trigKey && f.model == "7355"));
            if (!mark["shown"].toBool()) continue;
            ++shown;
            SCOPED_TRACE(mark["name"].toString().toStdString());
            const QRectF line = rectOf(mark["underline"]);
            // The mark's code indexes the keys directly, and the underline must lie on that key's
            // drawn cap.
            const QRectF cap = rectOf(keys[mark["code"].toInt()].toObject()["outline"]);
            EXPECT_TRUE(cap.contains(line));
            // A letter is inked just above the underline: some pixel there differs clearly
            // from the plain cap just below it.
            const QRectF above(line.left(), line.top() - 4 * line.height() - 2, line.width(),
                               3 * line.height());
            const QRectF plain(line.left(), line.bottom() + 1, line.width(), line.height());
            // Uses the single farthest pixel rather than a mean, since a thin letter covers little
            // of the area. That pixel must be more than 90 away from the plain cap colour.
            EXPECT_GT(farthest(f.photo, f.origin, above, meanColour(f.photo, f.origin, plain)), 90);
        }
        // The 7315 shows all of its marks. The 7355 expects three fewer, matching the marks hidden
        // above.
        EXPECT_EQ(shown, f.model == "7315" ? 22 : 19);
    }
}

TEST(Face, IndicatorPicturesAreTransparentGifs) {
    // This 7355 layout is used only for the indicator count at the end. The pictures themselves
    // come from the 7315 layouts at every size.
    const QJsonObject layout = readLayout("7355_large.json");
    for (const SizeCase& s : kSizes) {
        const QJsonObject l = readLayout(QString("7315") + s.suffix + ".json");
        for (const QJsonValue& v : l["indicators"].toArray()) {
            const QJsonObject ind = v.toObject();
            const QString file = ind["file"].toString();
            SCOPED_TRACE(file.toStdString());
            QFile raw(kDir.filePath(file));
            ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
            // The first six bytes must be the GIF89a signature, so a picture in another format
            // with a .gif name fails.
            EXPECT_EQ(raw.read(6), QByteArray("GIF89a"));
            const QImage picture(kDir.filePath(file));
            ASSERT_FALSE(picture.isNull());
            EXPECT_TRUE(picture.hasAlphaChannel());
            // The top-left pixel must be fully transparent.
            EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
            // imgWarning's picture may differ in size from its layout rectangle. Every other
            // indicator must match its rectangle exactly.
            if (ind["name"].toString() != "imgWarning") {
                EXPECT_EQ(QSizeF(picture.size()), rectOf(ind).size());
            }
            const QString doubled = file.left(file.size() - 4) + "@2x.gif";
            EXPECT_EQ(QImage(kDir.filePath(doubled)).size(), picture.size() * 2);
        }
    }
    EXPECT_EQ(layout["indicators"].toArray().size(), 3);
}

TEST(Face, DisplayFontsAndTheirLicenceAreBesideTheProgram) {
    // Font file names come from the fonts object of the 7315_medium layout, keyed by the names the
    // program uses.
    const QJsonObject fonts = readLayout("7315_medium.json")["fonts"].toObject();
    struct Case {
        const char* name;
        const char* family;
    };
    for (const Case& c : {Case{"7SEG", "DSEG7"}, Case{"Calc14", "DSEG14"}}) {
        // addApplicationFont returns -1 when the file cannot be loaded as a font. It needs the
        // QGuiApplication that main creates.
        const int id = QFontDatabase::addApplicationFont(kDir.filePath(fonts[c.name].toString()));
        ASSERT_GE(id, 0) << c.name;
        // value(0) gives an empty string when no family was found, and an empty string fails
        // startsWith.
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).value(0).startsWith(c.family));
    }
    QFile licence(kDir.filePath("DSEG-LICENSE.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("DSEG"));
}

// The program's icon in every size of the hicolor theme: a square picture of the hand-held on a
// transparent ground, dark body with light keys, standing upright.
TEST(Face, AppIconsFillEverySizeOfTheIconTheme) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString file = QString("icons/hicolor/%1x%1/apps/rafterline.png").arg(size);
        QFile raw(kDir.filePath(file));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        // The file must really be PNG, whatever its extension.
        EXPECT_EQ(raw.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        const QImage icon(kDir.filePath(file));
        ASSERT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        const int last = size - 1;
        // All four corners must be fully transparent and the centre fully opaque.
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(icon.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(icon.pixelColor(size / 2, size / 2).alpha(), 255);

        QRect drawn;
        int opaque = 0, dark = 0, light = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = icon.pixelColor(x, y);
                // drawn grows to the bounding box of every pixel with any opacity. The counts
                // below take only fully opaque pixels.
                if (c.alpha() > 0) drawn |= QRect(x, y, 1, 1);
                if (c.alpha() < 255) continue;
                ++opaque;
                // Lightness runs from 0 to 255. Below 80 counts as dark body and above 200 as
                // light key.
                dark += c.lightness() < 80;
                light += c.lightness() > 200;
            }
        // For size 16 there must be more than 102 opaque pixels. With 120 opaque, more than 15
        // must be dark and more than 6 light.
        EXPECT_GT(opaque, size * size * 2 / 5);
        EXPECT_GT(dark, opaque / 8);
        EXPECT_GT(light, opaque / 20);
        // A drawing taller than it is wide is what the test takes as standing upright.
        EXPECT_GT(drawn.height(), drawn.width());
        // Centred to within one pixel. For size 16 (last 15), a centre x of 7 or 8 gives a
        // difference of 1, and both pass.
        EXPECT_LE(std::abs(drawn.center().x() * 2 - last), 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The application object must exist before any test runs, because font loading needs one. Qt
    // also takes its own options out of argc and argv before gtest reads them.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
