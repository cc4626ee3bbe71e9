// Reading an embedded picture. Most are PNG or JPEG and are decoded when read. The world map is
// on screen at every start, so the build embeds it as raw pixels instead (".rgb32": width and
// height as little-endian 32-bit words, then the rows top-down as QImage::Format_RGB32 words), and
// it is shown straight from the program's own read-only memory: no decoding, no copy, and no fresh
// memory for the kernel to hand out page by page.
#pragma once

#include <QImage>
#include <QString>

namespace qthassets {

// The picture at `path`; a null image when there is none or it cannot be read.
QImage LoadPicture(const QString& path);

}  // namespace qthassets
