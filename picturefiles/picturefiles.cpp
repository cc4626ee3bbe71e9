#include "picturefiles/picturefiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "picturefiles/jpegreader.h"
#include "picturefiles/metafile.h"
#include "picturefiles/picturelimits.h"
#include "picturefiles/rasterreaders.h"
#include "toolkit/messages.h"
#include "toolkit/toolkiterror.h"

QString PictureFileExtension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

std::span<const PictureFileType> PictureFileTypes() {
    // The descriptions are the file dialog's filter names, worded there in the user's language.
    // clang-format off
    static constexpr PictureFileType kTypes[] = {
        {"jpg",  PictureKind::Jpeg,             QT_TRANSLATE_NOOP("PictureDialog", "JPEG-Grafikdatei")},
        {"jpeg", PictureKind::Jpeg,             QT_TRANSLATE_NOOP("PictureDialog", "JPEG-Grafikdatei")},
        {"bmp",  PictureKind::Bitmap,           QT_TRANSLATE_NOOP("PictureDialog", "Bitmaps")},
        {"ico",  PictureKind::Icon,             QT_TRANSLATE_NOOP("PictureDialog", "Symbole")},
        {"emf",  PictureKind::EnhancedMetafile, QT_TRANSLATE_NOOP("PictureDialog", "Erweiterte Metadateien")},
        {"wmf",  PictureKind::Metafile,         QT_TRANSLATE_NOOP("PictureDialog", "Metadateien")},
    };
    // clang-format on
    return kTypes;
}

std::optional<PictureKind> PictureKindForExtension(const QString& extension) {
    for (const PictureFileType& type : PictureFileTypes())
        if (extension.compare(QLatin1String(type.Extension), Qt::CaseInsensitive) == 0)
            return type.Kind;
    return std::nullopt;
}

QImage DecodePicture(PictureKind kind, const QByteArray& data) {
    switch (kind) {
        case PictureKind::Jpeg: return DecodeJpeg(data);
        case PictureKind::Bitmap: return DecodeBmp(data);
        case PictureKind::Icon: return DecodeIco(data);
        case PictureKind::EnhancedMetafile: return DecodeEmf(data);
        case PictureKind::Metafile: return DecodeWmf(data);
    }
    return QImage();
}

namespace {

// What each reader says about a file too big to be a picture within the size limit.
ToolkitError TooLargeError(PictureKind kind) {
    switch (kind) {
        case PictureKind::Jpeg: return JpegTooLargeError();
        case PictureKind::Bitmap: return ToolkitError(kInvalidBitmap);
        case PictureKind::Icon: return ToolkitError(kInvalidIcon);
        case PictureKind::EnhancedMetafile:
        case PictureKind::Metafile: return ToolkitError(kInvalidMetafile);
    }
    return ToolkitError(kInvalidBitmap);
}

}  // namespace

QImage ReadPictureFile(const QString& path) {
    const QString extension = PictureFileExtension(path);
    const std::optional<PictureKind> kind = PictureKindForExtension(extension);
    if (!kind) throw UnknownExtensionError(extension);

    // Only a regular file: opening a FIFO waits for a writer and reading a terminal for a line,
    // either for ever. O_NONBLOCK lets the open return at once, and the type is checked on the
    // opened file, so nothing can be swapped in between.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw CannotOpenError(path);
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw CannotOpenError(path);
    }
    // No picture within the size limit needs a file much larger than the limit itself; reading
    // stops there, so a huge or endless file is refused instead of being swallowed.
    constexpr qint64 kMaxFileBytes = kMaxPictureBytes + 1024 * 1024;
    if (!file.isSequential() && file.size() > kMaxFileBytes) throw TooLargeError(*kind);
    const QByteArray data = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) throw ToolkitError(kStreamReadError);
    if (data.size() > kMaxFileBytes) throw TooLargeError(*kind);
    file.close();
    return DecodePicture(*kind, data);
}
