// Bitmap and icon files, decoded by Qt's image readers after our own check of the headers, so a
// truncated or hostile file gives the right message and nothing oversized is ever allocated.
#pragma once

#include <QByteArray>
#include <QImage>

// Windows and OS/2 bitmaps: 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8, bit fields.
// Throws ToolkitError "Stream-Read-Fehler" for a file shorter than its headers or pixel rows,
// "Bitmap ist ungültig" for anything else that is not a readable bitmap.
QImage DecodeBmp(const QByteArray& data);

// Icon files: the 32 x 32 image when the file has one, else the first. Throws ToolkitError
// "Stream-Read-Fehler" for a file shorter than its directory or images, "Ungültiges Symbol" for
// anything else that is not a readable icon.
QImage DecodeIco(const QByteArray& data);

// A device-independent bitmap as metafiles embed it: the information header with its colour
// table, and the pixel rows. The picture is as decoded (a palette bitmap stays a palette picture,
// see-through parts stay see-through), so the caller can cut out the part it draws before making
// it opaque. BottomUp tells whether row 0 of the file is the bottom row, which decides how a
// source rectangle's y is counted. Throws ToolkitError like DecodeBmp.
struct DibPicture {
    QImage Picture;
    bool BottomUp = true;
};
DibPicture DecodeDib(const QByteArray& header, const QByteArray& bits);

// The declared width and height of a bitmap information header (the height without its sign),
// or an empty size when the header is too short to tell.
QSize DibDeclaredSize(const QByteArray& header);

// The picture made opaque 32-bit: see-through parts become white.
QImage OpaquePicture(const QImage& picture);

// Length of the information header plus colour table at the start of a packed bitmap (header
// immediately followed by the pixels), or -1 when the header is not a bitmap header.
qint64 DibHeaderLength(const QByteArray& packed);
