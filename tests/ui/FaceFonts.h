// The face folder's display fonts, registered once for every window a test
// starts: Qt keeps a registered font for the whole process.
#pragma once

#include "FaceView.h"

inline const rafterline::ui::DisplayFonts& faceFonts() {
    static const rafterline::ui::DisplayFonts registered =
        rafterline::ui::registerDisplayFonts(FACE_DIR);
    return registered;
}
