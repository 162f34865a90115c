/*
 * Builds the calculator face as child widgets stacked over a photograph: press frames, four
 * display fields, three indicator pictures, invisible key regions and hot-key marks. The
 * constructor creates the fixed widgets. applyLayout must then size and place them from a
 * KeypadLayout, and it can be called again with another layout, which replaces the marks. Clicks
 * on a region or mark leave through keyClicked with the key code, and the timers report through
 * holdTimeout and frameTimeout. shown_, marksShown_ and trigModel_ remember the last state, so a
 * new layout or font switch shows it again.
 */
#include "FaceView.h"

#include "DisplayFields.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace rafterline::ui {

namespace {

// A font of `factor` x twips per pixel points is factor x 20 pixels high on
// any screen: a twip is 1/1440 inch and a point 1/72.
constexpr double kPixelsPerFactor = 1440.0 / 72.0;
const QColor kDigits(0x1c, 0x22, 0x1a);
const QColor kMarkColour(0xf0, 0xf0, 0xf0);

QRect pixels(const QRectF& r) {
    return QRect(
        QPoint(int(std::lround(r.left())), int(std::lround(r.top()))),
        QSize(std::max(1, int(std::lround(r.width()))), std::max(1, int(std::lround(r.height())))));
}

QString spoken(const Text& t) {
    // simplified trims and collapses runs of spaces and newlines, so a field padded with blanks
    // reads as empty.
    return toQString(t).simplified();
}

} // namespace

QString toQString(const Text& t) {
    return QString::fromUcs4(t.data(), qsizetype(t.size()));
}

// A key's hot region: invisible, clicked when the mouse button is released over it.
class KeyRegion : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // Nothing is drawn: the key in the photograph underneath is what the user sees.
    void paintEvent(QPaintEvent*) override {}
};

// The outline that frames a pressed key for a moment.
class PressFrame : public QWidget {
public:
    explicit PressFrame(QWidget* parent) : QWidget(parent) {
        // The frame never takes mouse events, so a press meant for a key is not swallowed by its
        // frame.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    QColor colour = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, 1));
        // The corner radius is a fifth of the shorter side, e.g. 40 by 25 gives 5. The half-pixel
        // inset puts the 1-pixel pen on pixel centres so it is not blurred.
        const double radius = std::min(width(), height()) / 5.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
};

// A hot-key mark: the stroke under the letter of a key's legend that types
// the key. Clicking it presses the key. It is the key's decoration, not a
// button of its own, so a screen reader does not meet every key twice.
class HotKeyMark : public QWidget {
public:
    HotKeyMark(QWidget* parent, int code) : QWidget(parent), code(code) {
        // The mark is never a tab stop.
        setFocusPolicy(Qt::NoFocus);
    }
    const int code;
    QRectF stroke; // in this widget's coordinates
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(stroke, kMarkColour);
    }
    // Accepting the press makes Qt deliver the release to this mark.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release counts only inside the mark, so dragging off it before letting go cancels
        // the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked)
            clicked();
    }
};

DisplayFonts registerDisplayFonts(const QString& folder) {
    auto family = [&](const char* file) {
        const int id = QFontDatabase::addApplicationFont(QDir(folder).filePath(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A font that fails to register (id below 0 or no families) gives an empty family name.
        return id < 0 || families.isEmpty() ? QString() : families.first();
    };
    return {family("DSEG7Classic-Regular.ttf"), family("DSEG14Classic-Regular.ttf")};
}

QFont arialFont() {
    QFont f;
    // Liberation Sans has Arial's metrics; fontconfig also maps the name.
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return f;
}

// Creation order sets the first stacking: photograph at the bottom, then frames, display,
// pictures, and key regions on top.
FaceView::FaceView(QWidget* parent) : QWidget(parent) {
    setObjectName("face");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    photo_ = new QLabel(this);
    photo_->setObjectName("imgPhoto");
    photo_->setScaledContents(true);
    for (int k = 0; k < Key::KeypadCount; ++k) {
        frames_[k] = new PressFrame(this);
        frames_[k]->setObjectName(QStringLiteral("shpButton%1").arg(k));
    }
    // display_ index 0 is the label, 1 the numbers, 2 the fraction and 3 the annunciators;
    // applyLayout, applyFonts and showDisplay all rely on this order.
    const char* names[4] = {"lblEnn0", "lblNumbers", "lblEnn1", "lblEnn2"};
    const Qt::Alignment aligns[4] = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignTop,
                                     Qt::AlignLeft | Qt::AlignTop, Qt::AlignLeft | Qt::AlignTop};
    const char* roles[4] = {"Display label", "Display", "Display fraction", "Display annunciators"};
    for (int i = 0; i < 4; ++i) {
        auto* l = i == 2   ? new FractionField(this)
                  : i == 3 ? new AnnunciatorField(this)
                           : new QLabel(this);
        l->setObjectName(names[i]);
        l->setAlignment(aligns[i]);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setAccessibleDescription(roles[i]);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, kDigits);
        l->setPalette(lp);
        display_[i] = l;
    }
    auto picture = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setScaledContents(true);
        l->hide();
        return l;
    };
    memory_ = picture("imgM");
    warning_ = picture("imgWarning");
    expMinus_ = picture("imgExpMinus");
    for (int k = 0; k < Key::KeypadCount; ++k) {
        auto* r = new KeyRegion(this);
        r->setObjectName(QStringLiteral("lblButton%1").arg(k));
        r->setFocusPolicy(Qt::NoFocus);
        connect(r, &QAbstractButton::clicked, this, [this, k] {
            if (keyClicked) keyClicked(k);
        });
        regions_[k] = r;
    }
}

bool FaceView::applyLayout(const KeypadLayout& layout, const QString& folder) {
    const qreal ratio = devicePixelRatioF();
    const QPixmap photo = loadPicture(folder, layout.photoFile, ratio);
    const QPixmap memory = loadPicture(folder, layout.memory.file, ratio);
    const QPixmap warning = loadPicture(folder, layout.warning.file, ratio);
    const QPixmap expMinus = loadPicture(folder, layout.expMinus.file, ratio);
    // All four pictures are loaded before anything changes, so a failed load returns false with
    // the previous layout still in place.
    if (photo.isNull() || memory.isNull() || warning.isNull() || expMinus.isNull()) return false;
    layout_ = layout;

    const QRect photoRect = pixels(layout.photo);
    // The window ends at the photograph's bottom and keeps its margin on the right.
    setFixedSize(photoRect.right() + 1 + photoRect.left(), photoRect.bottom() + 1);
    photo_->setGeometry(photoRect);
    photo_->setPixmap(photo);
    // lower puts the photograph beneath every other child.
    photo_->lower();
    for (int k = 0; k < Key::KeypadCount; ++k) {
        frames_[k]->setGeometry(pixels(layout.outlines[k]));
        regions_[k]->setGeometry(pixels(layout.regions[k]));
    }
    placeLabel(display_[0], layout.label);
    placeLabel(display_[1], layout.numbers);
    placeLabel(display_[2], layout.fraction);
    placeLabel(display_[3], layout.annunciators);
    memory_->setGeometry(pixels(layout.memory.rect));
    memory_->setPixmap(memory);
    warning_->setGeometry(pixels(layout.warning.rect));
    warning_->setPixmap(warning);
    expMinus_->setGeometry(pixels(layout.expMinus.rect));
    expMinus_->setPixmap(expMinus);

    // The old marks are deleted because each layout brings its own list.
    qDeleteAll(marks_);
    marks_.clear();
    for (const auto& m : layout.marks) {
        auto* mark = new HotKeyMark(this, m.code);
        mark->setObjectName(m.name);
        // The region's name comes from an earlier nameKeys; a later nameKeys renames the marks.
        mark->setAccessibleName(markName(regions_[m.code]->accessibleName(), m.code));
        // The mark reaches up over the letter it underlines, so it is easy to click.
        const QRectF stroke = m.underline;
        // The area grows upward by the stroke's width. For example an underline 8 wide and 1 high
        // at y 50 gives an area from y 42 to 51, with the stroke at its bottom.
        const QRect area = pixels(stroke.adjusted(0, -stroke.width(), 0, 0));
        mark->setGeometry(area);
        mark->stroke = stroke.translated(-area.topLeft());
        mark->clicked = [this, code = m.code] {
            if (keyClicked) keyClicked(code);
        };
        marks_.push_back(mark);
    }
    for (auto* r : regions_)
        r->raise();
    // Marks are raised after regions so a mark over a key's legend takes its own click.
    for (auto* m : marks_)
        m->raise();
    // The remembered mark, font and display state is applied again to the newly placed widgets.
    showMarks(marksShown_, trigModel_);
    applyFonts();
    showDisplay(shown_);
    return true;
}

void FaceView::placeLabel(QLabel* label, const KeypadLayout::Label& place) {
    label->setGeometry(pixels(place.rect));
}

void FaceView::useCalculatorFonts(bool on) {
    // The calculator fonts are used only when they registered, whatever is asked.
    calculatorFonts_ = on && fonts_.calculatorFontsAvailable();
    applyFonts();
}

void FaceView::applyFonts() {
    auto sized = [](QFont f, const KeypadLayout::Label& place) {
        // The pixel size is factor times 20, e.g. factor 0.6 gives 12 pixels, never below 1.
        f.setPixelSize(std::max(1, int(std::lround(place.fontFactor * kPixelsPerFactor))));
        return f;
    };
    auto family = [&](const QString& segments) {
        if (!calculatorFonts_) return arialFont();
        QFont f(segments);
        return f;
    };
    QFont label = sized(family(fonts_.segments14), layout_.label);
    QFont numbers = sized(family(fonts_.segments7), layout_.numbers);
    numbers.setBold(!calculatorFonts_);
    QFont fraction =
        sized(calculatorFonts_ && !shown_.fractionInArial ? QFont(fonts_.segments7) : arialFont(),
              layout_.fraction);
    display_[0]->setFont(label);
    display_[1]->setFont(numbers);
    display_[2]->setFont(fraction);
    display_[3]->setFont(sized(arialFont(), layout_.annunciators));
}

void FaceView::nameKeys(const std::array<QString, Key::KeypadCount>& names,
                        const std::array<QString, Key::KeypadCount>& seconds) {
    for (int k = 0; k < Key::KeypadCount; ++k) {
        regions_[k]->setText(names[k]);
        regions_[k]->setAccessibleName(names[k]);
        regions_[k]->setAccessibleDescription(
            seconds[k].isEmpty() ? QString() : QStringLiteral("Conv: %1").arg(seconds[k]));
    }
    for (auto* m : marks_)
        m->setAccessibleName(markName(names[m->code], m->code));
}

QString FaceView::markName(const QString& keyName, int code) const {
    // hotLetters_ gives the letter that types the key.
    const char32_t letter = hotLetters_.character(code);
    return QStringLiteral("hot key for %1: %2").arg(keyName, QString::fromUcs4(&letter, 1));
}

void FaceView::showMarks(bool shown, bool trigModel) {
    marksShown_ = shown;
    trigModel_ = trigModel;
    for (auto* m : marks_) {
        // The 7355's Length, Width and Height are its Sin, Cos and Tan: no hot keys.
        const bool trigKey =
            m->code == Key::Length || m->code == Key::Width || m->code == Key::Height;
        // Marks stay hidden when not shown; on the trig model the three trig keys stay hidden even
        // when shown.
        m->setVisible(shown && !(trigModel && trigKey));
    }
}

void FaceView::clearFraction() {
    shown_.fraction.clear();
    display_[2]->clear();
}

QWidget* FaceView::frame(int k) const {
    return frames_[static_cast<size_t>(k)];
}

QColor FaceView::frameColour(int k) const {
    return frames_[static_cast<size_t>(k)]->colour;
}

void FaceView::showDisplay(const PictureDisplay& display) {
    // The comparison is made before shown_ is overwritten, because applyFonts reads
    // shown_.fractionInArial.
    const bool fontChange = display.fractionInArial != shown_.fractionInArial;
    shown_ = display;
    QString numbers = toQString(display.numbers);
    // The segment font has no exponent minus: its picture stands in for it.
    if (display.expMinus) numbers.replace(QChar(0x00AF), QChar(' '));
    display_[0]->setText(toQString(display.label));
    display_[1]->setText(numbers);
    display_[2]->setText(toQString(display.fraction));
    display_[3]->setText(toQString(display.annunciators));
    expMinus_->setVisible(display.expMinus);
    if (fontChange) applyFonts();

    // What a screen reader says of the display: the four fields as one line.
    QStringList parts;
    for (const Text* t : {&display.label, &display.numbers})
        if (!spoken(*t).isEmpty()) parts << spoken(*t);
    QString fraction = toQString(display.fraction);
    const QStringList lines = fraction.split('\n');
    // The fraction is read as numerator, bar and denominator rows: "3\n-\n8" is spoken "3/8", and
    // a row with no denominator gives just the numerator.
    if (lines.size() == 3 && !lines[0].trimmed().isEmpty()) {
        QString f = lines[0].trimmed();
        if (!lines[2].trimmed().isEmpty()) f += '/' + lines[2].trimmed();
        parts << f;
    }
    if (!spoken(display.annunciators).isEmpty()) parts << spoken(display.annunciators);
    // The whole line is the numbers field's accessible name; the other fields carry only their
    // descriptions.
    display_[1]->setAccessibleName(parts.join(' '));
}

void FaceView::showWarning(bool shown) {
    warning_->setVisible(shown);
}

void FaceView::showMemory(bool shown) {
    memory_->setVisible(shown);
}

void FaceView::showFrame(int k, FrameColour colour) {
    PressFrame* f = frames_[static_cast<size_t>(k)];
    // Any colour other than Yellow draws white.
    f->colour = colour == FrameColour::Yellow ? QColor(Qt::yellow) : QColor(Qt::white);
    f->show();
    f->raise();
    // The regions stay on top: a frame never takes a click.
    regions_[static_cast<size_t>(k)]->raise();
    f->update();
}

void FaceView::hideFrame(int k) {
    frames_[static_cast<size_t>(k)]->hide();
}

void FaceView::startHoldTimer(int milliseconds) {
    // The view is the timer's context, so a view already destroyed gets no call. Each call starts
    // a timer of its own without stopping earlier ones.
    QTimer::singleShot(milliseconds, this, [this] {
        if (holdTimeout) holdTimeout();
    });
}

void FaceView::startFrameTimer(int k, int milliseconds) {
    QTimer::singleShot(milliseconds, this, [this, k] {
        if (frameTimeout) frameTimeout(k);
    });
}

} // namespace rafterline::ui
