// Reading an embedded picture. The pictures on screen at every start (world map, drawing layer,
// window icon) are embedded as raw pixels (".raw"), made from the committed PNGs at build time, and
// shown straight from the program's own read-only memory: no decoding, no image plugin, no copy,
// and no fresh memory for the kernel to hand out page by page. The others are PNG or JPEG and are
// decoded when read.
//
// ".raw" layout, all words 32-bit little-endian: width, height, QImage::Format (RGB32, ARGB32 or
// Indexed8), number of colours, the colour table (#AARRGGBB words, Indexed8 only), then the rows
// top-down, each padded to a multiple of 4 bytes.
#pragma once

#include <QImage>
#include <QString>

namespace assets {

// The picture at `path`; a null image when there is none or it cannot be read.
QImage LoadPicture(const QString& path);

}  // namespace assets
