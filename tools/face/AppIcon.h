// The program's icon for the desktop's menus, task bar and window frames: the calculator seen
// from the front, its face reduced to what still reads at the icon's size.
#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace face {

// The sizes of the hicolor icon theme the desktop picks from.
inline constexpr std::array<int, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// Where the icon of `size` pixels goes, relative to the program's folder and to the data
// folder alike: "icons/hicolor/<size>x<size>/apps/rafterline.png".
QString iconFile(int size);

// The square icon of `size` by `size` pixels on a transparent ground.
QImage paintAppIcon(int size);

} // namespace face
