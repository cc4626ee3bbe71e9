// JPEG pictures decoded with libjpeg directly (baseline and progressive, grey, colour and CMYK).
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "toolkit/toolkiterror.h"

// Decodes a whole JPEG file held in memory into an opaque 32-bit picture. Throws ToolkitError
// "JPEG-Fehler #<n>" with libjpeg's message code when the decoder gives up (no JPEG header, corrupt
// tables, ...) and for pictures whose declared size exceeds the picture size limit. Warnings do not
// stop decoding: a file that ends early keeps what was decoded up to that point.
QImage DecodeJpeg(const QByteArray& data);

// The message DecodeJpeg gives for a picture beyond the size limit.
ToolkitError JpegTooLargeError();
