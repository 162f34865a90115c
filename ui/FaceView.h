// The photograph of the calculator with what lies over it: the keypad's key
// regions, their press outlines, the emulated display, the indicator
// pictures and the hot-key marks. It draws what the presenter says and
// reports clicks; it decides nothing.
#pragma once

#include "FaceFiles.h"
#include "HotKeys.h"
#include "KeypadPresenter.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QAbstractButton;

namespace rafterline::ui {

class PressFrame;
class HotKeyMark;

// The display's fonts: the seven- and fourteen-segment families registered
// from the files beside the program, and the plain font.
struct DisplayFonts {
    QString segments7, segments14; // empty when the file could not be registered
    bool calculatorFontsAvailable() const { return !segments7.isEmpty() && !segments14.isEmpty(); }
};
DisplayFonts registerDisplayFonts(const QString& folder);
QFont arialFont();
QString toQString(const Text& t);

class FaceView : public QWidget, public PictureSurface {
    Q_OBJECT
public:
    explicit FaceView(QWidget* parent = nullptr);

    void setFonts(const DisplayFonts& fonts) { fonts_ = fonts; }
    // Places everything by the layout and shows the pictures; false when a
    // picture cannot be read.
    bool applyLayout(const KeypadLayout& layout, const QString& folder);
    const KeypadLayout& layout() const { return layout_; }
    // The calculator fonts or Arial for the digits and the label field.
    void useCalculatorFonts(bool on);
    // Key names for the screen reader: a model's keys differ (Sin, Cos, Tan).
    void nameKeys(const std::array<QString, Key::KeypadCount>& names,
                  const std::array<QString, Key::KeypadCount>& seconds);
    // Hot-key marks: shown or not, and which keys' marks the model hides.
    void showMarks(bool shown, bool trigModel);
    void clearFraction();

    QAbstractButton* region(int k) const { return regions_[static_cast<size_t>(k)]; }
    QWidget* frame(int k) const;
    QColor frameColour(int k) const;
    QLabel* displayLabel(int i) const { return display_[static_cast<size_t>(i)]; }

    // What the window does with a click on a key region or a hot-key mark,
    // and when the timers it was asked for run out.
    std::function<void(int)> keyClicked;
    std::function<void()> holdTimeout;
    std::function<void(int)> frameTimeout;

    // PictureSurface
    void showDisplay(const PictureDisplay& display) override;
    void showWarning(bool shown) override;
    void showMemory(bool shown) override;
    void showFrame(int k, FrameColour colour) override;
    void hideFrame(int k) override;
    void startHoldTimer(int milliseconds) override;
    void startFrameTimer(int k, int milliseconds) override;

private:
    void applyFonts();
    void placeLabel(QLabel* label, const KeypadLayout::Label& place);
    // What a screen reader calls a key's hot-key mark: "hot key for Pitch: p".
    QString markName(const QString& keyName, int code) const;

    KeypadLayout layout_;
    DisplayFonts fonts_;
    bool calculatorFonts_ = false;
    PictureDisplay shown_;
    QLabel* photo_;
    std::array<QAbstractButton*, Key::KeypadCount> regions_{};
    std::array<PressFrame*, Key::KeypadCount> frames_{};
    std::array<QLabel*, 4> display_{}; // lblEnn(0), lblNumbers, lblEnn(1), lblEnn(2)
    QLabel* memory_;
    QLabel* warning_;
    QLabel* expMinus_;
    std::vector<HotKeyMark*> marks_;
    HotKeyMap hotLetters_;
    bool marksShown_ = false, trigModel_ = false;
};

} // namespace rafterline::ui
