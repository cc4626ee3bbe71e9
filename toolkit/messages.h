// The error texts of the files the window reads and writes, as designed (UTF-8, German). The
// error box words them in the user's language (toolkit/errortext.h): the markers put them in
// the translation file, the templates with %1 are matched there.
#pragma once

#include <QString>
#include <string>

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

inline std::string CannotOpenMessage(const QString& path) {
    return QString::fromUtf8(kCannotOpen).arg(path).toStdString();
}

inline std::string CannotCreateMessage(const QString& path) {
    return QString::fromUtf8(kCannotCreate).arg(path).toStdString();
}

inline std::string UnknownExtensionMessage(const QString& extension) {
    return QString::fromUtf8(kUnknownExtension).arg(extension).toStdString();
}

inline std::string JpegErrorMessage(int code) {
    return QString::fromUtf8(kJpegError).arg(code).toStdString();
}
