// The error texts of the files the window reads and writes, as designed (UTF-8, German). The
// error box words them in the user's language (toolkit/errortext.h): the markers put them in
// the translation file, and a ToolkitError carries the template with the part of its %1.
#pragma once

#include <QString>
#include <string>

#include "toolkit/toolkiterror.h"

inline constexpr const char* kInvalidBitmap = QT_TRANSLATE_NOOP("Errors", "Bitmap ist ungültig");
inline constexpr const char* kInvalidIcon = QT_TRANSLATE_NOOP("Errors", "Ungültiges Symbol");
inline constexpr const char* kInvalidMetafile =
    QT_TRANSLATE_NOOP("Errors", "Metadatei ist ungültig");
inline constexpr const char* kStreamReadError = QT_TRANSLATE_NOOP("Errors", "Stream-Read-Fehler");
inline constexpr const char* kStreamWriteError = QT_TRANSLATE_NOOP("Errors", "Stream-Write-Fehler");

inline constexpr const char* kCannotOpen =
    QT_TRANSLATE_NOOP("Errors", "Datei %1 kann nicht geöffnet werden");
inline constexpr const char* kCannotCreate =
    QT_TRANSLATE_NOOP("Errors", "Datei %1 kann nicht erstellt werden");
inline constexpr const char* kUnknownExtension =
    QT_TRANSLATE_NOOP("Errors", "Unbekannte Bilddateierweiterung (.%1)");
inline constexpr const char* kJpegError = QT_TRANSLATE_NOOP("Errors", "JPEG-Fehler #%1");

inline ToolkitError CannotOpenError(const QString& path) {
    return ToolkitError(kCannotOpen, path.toStdString());
}

inline ToolkitError CannotCreateError(const QString& path) {
    return ToolkitError(kCannotCreate, path.toStdString());
}

inline ToolkitError UnknownExtensionError(const QString& extension) {
    return ToolkitError(kUnknownExtension, extension.toStdString());
}

inline ToolkitError JpegError(int code) { return ToolkitError(kJpegError, std::to_string(code)); }
