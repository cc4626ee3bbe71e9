#include "toolkit/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "toolkit/messages.h"
#include "toolkit/toolkiterror.h"

namespace {

// The folder the temporary file would go into refuses new files to this user. Other failures
// (a full disk, a read-only file system, a missing folder) are no reason to give up the old file.
bool FolderRefusesNewFiles(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    return faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

// Writes over the file where it is (path: the name as given, for the message), every step checked:
// a short write, a failed flush to the disk or a failed close is a failed write, never a success.
void WriteInPlace(const QString& file, const QString& path, QByteArrayView bytes) {
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw CannotCreateError(path);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            throw ToolkitError(kStreamWriteError);
        }
        data += n;
        left -= n;
    }
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A device has nothing to flush (fsync refuses it); a file's delayed write errors show here.
    const bool synced = !regular || fsync(fd) == 0;
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    if (!synced || !closed) throw ToolkitError(kStreamWriteError);
}

}  // namespace

void SaveFileAtomically(const QString& path, QByteArrayView bytes) {
    const QFileInfo info(path);  // follows symbolic links
    if (info.exists() && !info.isFile()) {
        // Renaming a file over a device would replace the device itself (as root, /dev/full).
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode))
            return WriteInPlace(path, path, bytes);
        throw CannotCreateError(path);
    }
    QSaveFile file(path);
    // Unbuffered: every write reaches the file at once and its failure is kept for commit().
    // Through a buffer, a failed write during the final flush is forgotten and commit() puts an
    // empty file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A folder the user may not create files in can still hold a file they may change, such
        // as qth.dat set up by an administrator for the rotator software.
        const QString target = info.exists() ? info.canonicalFilePath() : path;
        if (info.exists() && FolderRefusesNewFiles(QFileInfo(target).absolutePath()))
            return WriteInPlace(target, path, bytes);
        throw CannotCreateError(path);
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        throw ToolkitError(kStreamWriteError);
    }
    // The new content exists once the file is open: whatever fails from here on (flushing to a
    // full disk, the rename that puts it in place) is a failed write.
    if (!file.commit()) throw ToolkitError(kStreamWriteError);
}
