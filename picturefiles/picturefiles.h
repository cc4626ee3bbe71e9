// Reading the drawing layer's picture files: the kind is chosen by the file name's extension.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <span>

enum class PictureKind { Jpeg, Bitmap, Icon, EnhancedMetafile, Metafile };

// One picture file extension: what the loader reads it as and how the dialogs name it.
struct PictureFileType {
    const char* Extension;  // lower case, without the dot
    PictureKind Kind;
    const char* Description;  // UTF-8
};

// Every extension the program reads pictures from, in the order the dialogs list them. The
// loader's choice of reader and the dialogs' filters both come from here.
std::span<const PictureFileType> PictureFileTypes();

// The text after the last "." of the file name (not of a folder name), empty when there is none.
QString PictureFileExtension(const QString& path);

// The kind registered for an extension, compared without regard to letter case: jpg and jpeg,
// bmp, ico, emf, wmf.
std::optional<PictureKind> PictureKindForExtension(const QString& extension);

// Decodes a whole file of the given kind into an opaque 32-bit picture, or throws ToolkitError
// with the reader's message.
QImage DecodePicture(PictureKind kind, const QByteArray& data);

// Reads the picture file at path. Throws ToolkitError "Unbekannte Bilddateierweiterung (.<ext>)"
// for an extension that is missing or not a picture kind, "Datei <path> kann nicht geöffnet
// werden" when the file cannot be opened or is no regular file (a FIFO, a device), and the reader's
// message for a bad file.
QImage ReadPictureFile(const QString& path);
