/*
 * Turns an image into an indexed GIF in two stages. indexImage builds a palette of at most 255
 * opaque colours plus a transparent entry at index 0, coarsening colours until they fit. writeGif
 * pads that palette to a power-of-two colour map, then writes the screen descriptor, a graphics
 * control extension naming index 0 as transparent, and the image rows, in that order. Any giflib
 * failure closes the file and throws std::runtime_error with giflib's message.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <QFile>
#include <QHash>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace face {

namespace {

constexpr int kTransparentIndex = 0;
// A palette index is one byte, so there are 256 entries: index 0 plus 255 colours.
constexpr int kMaxColours = 255; // one index is kept for the transparent colour

// GifErrorString can give null for a code it does not know, hence the fallback text.
[[noreturn]] void fail(const QString& path, int error) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                             (GifErrorString(error) ? GifErrorString(error) : "giflib error"));
}

// Colours with `dropBits` low bits cleared, so that a picture with many shades still fits.
QRgb reduce(QRgb c, int dropBits) {
    // Clears the low bits of each channel. With dropBits 2 the mask is 0xfc, so 0x37 becomes 0x34
    // and four neighbouring shades share one entry.
    const int mask = (0xff << dropBits) & 0xff;
    return qRgb(qRed(c) & mask, qGreen(c) & mask, qBlue(c) & mask);
}

struct Indexed {
    std::vector<QRgb> palette; // palette[0] is the transparent colour
    std::vector<GifPixelType> pixels;
};

Indexed indexImage(const QImage& argb) {
    // Tries exact colours first, then drops one more bit per channel on each pass. At 7 dropped
    // bits each channel has two levels, so at most 8 colours remain.
    for (int dropBits = 0; dropBits < 8; ++dropBits) {
        Indexed out;
        // Index 0 is reserved for transparency. An opaque black pixel still gets its own entry,
        // since the hash starts empty.
        out.palette.push_back(qRgb(0, 0, 0));
        QHash<QRgb, int> index;
        out.pixels.reserve(static_cast<std::size_t>(argb.width() * argb.height()));
        bool fits = true;
        for (int y = 0; y < argb.height() && fits; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                // Alpha is cut at half: 127 becomes transparent, 128 keeps its colour, and alpha
                // is otherwise dropped.
                if (qAlpha(line[x]) < 128) {
                    out.pixels.push_back(kTransparentIndex);
                    continue;
                }
                const QRgb c = reduce(line[x], dropBits);
                auto it = index.find(c);
                if (it == index.end()) {
                    // The palette already holds 256 entries, so a new colour cannot be indexed.
                    // The pass is abandoned and its partial pixels are discarded.
                    if (static_cast<int>(out.palette.size()) > kMaxColours) {
                        fits = false;
                        break;
                    }
                    it = index.insert(c, static_cast<int>(out.palette.size()));
                    out.palette.push_back(c);
                }
                out.pixels.push_back(static_cast<GifPixelType>(it.value()));
            }
        }
        if (fits) return out;
    }
    throw std::logic_error("unreachable: 32 levels per channel always fit");
}

} // namespace

void writeGif(const QImage& image, const QString& path) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const Indexed indexed = indexImage(argb);

    // The colour map's size is a power of two. Three palette entries give 2 bits and a 4-entry
    // map; 200 entries give 8 bits and 256. The floor of 1 keeps at least two entries, and padding
    // entries are black and unused.
    const int bits = std::max(1, GifBitSize(static_cast<int>(indexed.palette.size())));
    std::vector<GifColorType> colours(static_cast<std::size_t>(1 << bits), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < indexed.palette.size(); ++i)
        colours[i] = {static_cast<GifByteType>(qRed(indexed.palette[i])),
                      static_cast<GifByteType>(qGreen(indexed.palette[i])),
                      static_cast<GifByteType>(qBlue(indexed.palette[i]))};
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(1 << bits, colours.data()), GifFreeMapObject);
    if (!map) throw std::runtime_error("cannot make a GIF colour map");

    int error = 0;
    const QByteArray file = QFile::encodeName(path);
    GifFileType* gif = EGifOpenFileName(file.constData(), false, &error);
    if (!gif) fail(path, error);
    // Closes the handle before throwing. The error code is taken from the handle before the close.
    auto abandon = [&](int code) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        fail(path, code);
    };
    // GIF89a is needed for the graphics control extension that carries the transparent index.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, argb.width(), argb.height(), bits, kTransparentIndex, map.get()) ==
        GIF_ERROR)
        abandon(gif->Error);

    // A single still frame: zero delay and no disposal, so only the transparent index matters.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = kTransparentIndex;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
        GIF_ERROR)
        abandon(gif->Error);

    if (EGifPutImageDesc(gif, 0, 0, argb.width(), argb.height(), false, nullptr) == GIF_ERROR)
        abandon(gif->Error);
    std::vector<GifPixelType> line(static_cast<std::size_t>(argb.width()));
    for (int y = 0; y < argb.height(); ++y) {
        // Copies one row out of the flat pixel buffer, since EGifPutLine takes a non-const
        // pointer.
        std::copy_n(indexed.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb.width(),
                    argb.width(), line.begin());
        if (EGifPutLine(gif, line.data(), argb.width()) == GIF_ERROR) abandon(gif->Error);
    }
    if (EGifCloseFile(gif, &error) == GIF_ERROR) fail(path, error);
}

} // namespace face
