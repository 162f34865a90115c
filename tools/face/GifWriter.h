// Writes GIF files with giflib; Qt reads GIF but cannot write it.
#pragma once

#include <QImage>
#include <QString>

namespace face {

// Writes `image` as a GIF89a file. Pixels less than half opaque become the transparent colour;
// the others keep their colour. Throws std::runtime_error on failure.
void writeGif(const QImage& image, const QString& path);

} // namespace face
