#include "toolkit/errortext.h"

#include "toolkit/messages.h"
#include "translations/reword.h"

namespace {

// The main window's RoundPixel's (mainwindow/pixelmapping.cpp), which stays free of Qt.
constexpr const char* kNotAnInteger =
    QT_TRANSLATE_NOOP("Errors", "'%1' ist kein gültiger Integerwert");

}  // namespace

QString ErrorText(const QString& german) {
    return translations::Reword(
        "Errors", german,
        {kCannotOpen, kCannotCreate, kUnknownExtension, kJpegError, kNotAnInteger, kInvalidBitmap,
         kInvalidIcon, kInvalidMetafile, kStreamReadError, kStreamWriteError});
}
