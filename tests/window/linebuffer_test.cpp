// The line buffer behind "configqth.dat" and "qth.dat", and the two savers of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "mainwindow/linebuffer.h"
#include "picturefiles/bmpwriter.h"
#include "tests/fullstorage.h"
#include "toolkit/toolkiterror.h"

namespace {

std::string ReadBytes(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

void WriteBytes(const QString& name, const std::string& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ToolkitError& e) {
        return e.what();
    }
    return "<no error>";
}

class LineBufferFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(QDir::rootPath()); }
    QTemporaryDir dir_;
};

TEST(LineBuffer, StartsWithItsDesignedLine) {
    LineBuffer memo;
    EXPECT_EQ(memo.Bytes(), "Memo1\r\n");
    EXPECT_EQ(memo.Line0(), "Memo1");
}

struct LoadCase {
    const char* name;
    std::string file;
    std::string buffer;  // after loading
    std::string line0;
    std::string saved;  // after replacing line 0 by JN58TD
};

class LoadReplaceSave : public LineBufferFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadReplaceSave, KeepsEveryOtherByte) {
    const LoadCase& c = GetParam();
    WriteBytes("configqth.dat", c.file);
    LineBuffer memo;
    memo.LoadFromFile("configqth.dat");
    EXPECT_EQ(memo.Bytes(), c.buffer);
    EXPECT_EQ(memo.Line0(), c.line0);
    memo.ReplaceLine0("JN58TD");
    memo.SaveToFile("configqth.dat");
    EXPECT_EQ(ReadBytes("configqth.dat"), c.saved);
}

const std::string kHigh = "\x80\x81\xfc\xff";

INSTANTIATE_TEST_SUITE_P(
    Files, LoadReplaceSave,
    ::testing::Values(LoadCase{"Normal", "jo43vx\r\n", "jo43vx\r\n", "jo43vx", "JN58TD\r\n"},
                      LoadCase{"NoLineBreak", "jo43vx", "jo43vx", "jo43vx", "JN58TD"},
                      LoadCase{"TwoLines", "jo43vx\r\nxyz\r\n", "jo43vx\r\nxyz\r\n", "jo43vx",
                               "JN58TD\r\nxyz\r\n"},
                      LoadCase{"LoneLf", "jo43vx\nxyz\n", "jo43vx\r\nxyz\r\n", "jo43vx",
                               "JN58TD\r\nxyz\r\n"},
                      LoadCase{"LoneCr", "jo43vx\rxyz", "jo43vx\r\nxyz", "jo43vx", "JN58TD\r\nxyz"},
                      LoadCase{"LfCrIsTwoBreaks", "a\n\rb", "a\r\n\r\nb", "a", "JN58TD\r\n\r\nb"},
                      LoadCase{"CrBeforeCrLf", "a\r\r\nb", "a\r\n\r\nb", "a", "JN58TD\r\n\r\nb"},
                      LoadCase{"Empty", "", "", "", "JN58TD"},
                      LoadCase{"OnlyBreak", "\r\n", "\r\n", "", "JN58TD\r\n"},
                      LoadCase{"HighBytesAndNul", kHigh + std::string("\0x", 2) + "\r\n" + kHigh,
                               kHigh + std::string("\0x", 2) + "\r\n" + kHigh,
                               kHigh + std::string("\0x", 2), "JN58TD\r\n" + kHigh}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBuffer, ReplaceLine0KeepsTheRest) {
    LineBuffer memo;
    memo.ReplaceLine0("123.4567");
    EXPECT_EQ(memo.Bytes(), "123.4567\r\n");
    memo.ReplaceLine0("");
    EXPECT_EQ(memo.Bytes(), "\r\n");
    memo.ReplaceLine0("jo43vx");
    EXPECT_EQ(memo.Line0(), "jo43vx");
    EXPECT_EQ(memo.Bytes(), "jo43vx\r\n");
}

TEST_F(LineBufferFiles, MissingFileIsAnErrorAndLeavesTheBuffer) {
    LineBuffer memo;
    EXPECT_EQ(ErrorOf([&] { memo.LoadFromFile("configqth.dat"); }),
              "Datei configqth.dat kann nicht geöffnet werden");
    EXPECT_EQ(memo.Bytes(), "Memo1\r\n");
}

TEST_F(LineBufferFiles, FailedCreateKeepsTheOldFile) {
    // A directory in the file's place: nothing can be renamed over it.
    ASSERT_TRUE(QDir().mkdir("qth.dat"));
    LineBuffer memo;
    EXPECT_EQ(ErrorOf([&] { memo.SaveToFile("qth.dat"); }),
              "Datei qth.dat kann nicht erstellt werden");
    EXPECT_TRUE(QFileInfo("qth.dat").isDir());
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden).size(), 0) << "temporary file left";

    EXPECT_EQ(ErrorOf([&] { memo.SaveToFile("nowhere/qth.dat"); }),
              "Datei nowhere/qth.dat kann nicht erstellt werden");
}

TEST_F(LineBufferFiles, FailedWriteKeepsTheOldFile) {
    WriteBytes("configqth.dat", "jo43vx\r\n");
    LineBuffer memo;
    memo.ReplaceLine0(std::string(64 * 1024, 'x'));
    // A file-size limit makes the write fail part-way, as a full disk would.
    std::string error;
    WithFileSizeLimit(4096, [&] { error = ErrorOf([&] { memo.SaveToFile("configqth.dat"); }); });

    EXPECT_EQ(error, "Stream-Write-Fehler");
    EXPECT_EQ(ReadBytes("configqth.dat"), "jo43vx\r\n");
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden).size(), 1) << "temporary file left";
}

// Both savers of the program go through one helper and must agree on what each failure means.
struct Saver {
    const char* name;
    std::function<void(const QString&)> save;
    std::string bytes;  // what a successful save writes
};

std::vector<Saver> Savers() {
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QByteArray bitmap = EncodeBitmap16(white);
    return {
        {"line buffer",
         [](const QString& path) {
             LineBuffer memo;
             memo.ReplaceLine0("123.4567");
             memo.SaveToFile(path);
         },
         "123.4567\r\n"},
        {"bitmap", [white](const QString& path) { WriteBitmap16(white, path); },
         bitmap.toStdString()},
    };
}

// Runs save(path) in a child process, as an ordinary user when the tests run as root (root may
// create files in any folder), and tells how it ended: "ok" or the error text.
// With sizeLimit, files are limited to that many bytes, as on a full disk.
std::string SaveAsOrdinaryUser(const Saver& saver, const QString& path,
                               rlim_t sizeLimit = RLIM_INFINITY) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "<no pipe>";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string result = "ok";
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) result = "<no setuid>";
        const rlimit limit{sizeLimit, sizeLimit};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) result = "<no limit>";
        if (result == "ok") result = ErrorOf([&] { saver.save(path); });
        if (result == "<no error>") result = "ok";
        [[maybe_unused]] const ssize_t n = write(pipeFds[1], result.data(), result.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::string result;
    char chunk[256];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        result.append(chunk, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

TEST_F(LineBufferFiles, SaversAgreeOnFoldersThatRefuseTemporaryFiles) {
    // The ordinary user must reach the folders below.
    ASSERT_EQ(chmod(QDir::currentPath().toLocal8Bit().constData(), 0755), 0);
    const bool root = geteuid() == 0;
    struct Case {
        const char* what;
        mode_t folderMode;
        bool needsRoot;  // the old file must belong to someone else
        rlim_t sizeLimit;
        std::string outcome;              // "ok" or the message
        enum { Old, New, Either } after;  // what the file holds afterwards
    };
    // clang-format off
    const Case cases[] = {
        // Only the file may be written: it is written in place.
        {"read-only folder, writable file", 0555, false, RLIM_INFINITY, "ok", Case::New},
        // Written in place on a full disk: the old content is gone, but the failure is told.
        {"read-only folder, writable file, full disk", 0555, false, 2, "Stream-Write-Fehler",
         Case::Either},
        // A temporary file can be made but not renamed over another user's file: a failed write,
        // the old file stays.
        {"sticky folder, someone else's file", 01777, true, RLIM_INFINITY, "Stream-Write-Fehler",
         Case::Old},
    };
    // clang-format on
    bool skipped = false;
    for (const Saver& saver : Savers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << saver.name << ", " << c.what);
            if (c.needsRoot && !root) {  // the file cannot be given to another user
                skipped = true;
                continue;
            }
            const QString folder = QStringLiteral("f%1").arg(&c - cases);
            const QString path = folder + QStringLiteral("/qth.dat");
            ASSERT_TRUE(QDir().mkpath(folder));
            WriteBytes(path, "old");
            ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0666), 0);
            ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), c.folderMode), 0);
            EXPECT_EQ(
                SaveAsOrdinaryUser(saver, QDir::current().absoluteFilePath(path), c.sizeLimit),
                c.outcome);
            if (c.after != Case::Either) {
                EXPECT_EQ(ReadBytes(path), c.after == Case::New ? saver.bytes : "old");
            }
            chmod(folder.toLocal8Bit().constData(), 0755);
            QDir(folder).removeRecursively();
        }
    }
    // The other rows ran; the run says that these did not.
    if (skipped) GTEST_SKIP() << "rows with someone else's file need root";
}

TEST_F(LineBufferFiles, SaversGiveCannotCreateOnlyWhenNothingCanBeCreated) {
    for (const Saver& saver : Savers()) {
        SCOPED_TRACE(saver.name);
        EXPECT_EQ(ErrorOf([&] { saver.save("nowhere/qth.dat"); }),
                  "Datei nowhere/qth.dat kann nicht erstellt werden");
        ASSERT_TRUE(QDir().mkpath("taken"));
        EXPECT_EQ(ErrorOf([&] { saver.save("taken"); }), "Datei taken kann nicht erstellt werden");
    }
}

// A small save, which a write buffer would hold until the file is closed, on a full disk: the
// failure is reported and the old file stays.
TEST_F(LineBufferFiles, SaversKeepTheOldFileWhenTheDiskIsFull) {
    for (const Saver& saver : Savers()) {
        SCOPED_TRACE(saver.name);
        WriteBytes("qth.dat", "old");
        std::string error;
        WithFileSizeLimit(2, [&] { error = ErrorOf([&] { saver.save("qth.dat"); }); });
        EXPECT_EQ(error, "Stream-Write-Fehler");
        EXPECT_EQ(ReadBytes("qth.dat"), "old");
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden).size(), 1) << "temporary file left";
    }
}

// The same on a real file system that is full: a small tmpfs, filled after the first save.
TEST_F(LineBufferFiles, SaversKeepTheOldFileOnAFullFileSystem) {
    const QByteArray disk = QDir::current().absoluteFilePath("disk").toLocal8Bit();
    ASSERT_TRUE(QDir().mkpath(disk));
    if (mount("tmpfs", disk.constData(), "tmpfs", 0, "size=200k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    const std::unique_ptr<const char, void (*)(const char*)> unmount(
        disk.constData(), [](const char* path) { umount2(path, MNT_DETACH); });
    const QString path = QString::fromLocal8Bit(disk + "/qth.dat");
    const QByteArray filler = disk + "/filler";
    for (const Saver& saver : Savers()) {
        SCOPED_TRACE(saver.name);
        WriteBytes(path, "old");
        const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        const int full = errno;
        close(fd);
        ASSERT_EQ(full, ENOSPC);
        EXPECT_EQ(ErrorOf([&] { saver.save(path); }), "Stream-Write-Fehler");
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_EQ(QDir(QString::fromLocal8Bit(disk)).entryList(QDir::Files | QDir::Hidden).size(),
                  2)
            << "temporary file left";
        ASSERT_EQ(unlink(filler.constData()), 0);
    }
}

// A name that leads to a device is written into and never replaced by a file: as root, a
// rename over it would take /dev/full from every program. Other special files are refused.
TEST_F(LineBufferFiles, SaversWriteIntoDevicesAndNeverReplaceThem) {
    struct Case {
        const char* what;
        mode_t type;
        dev_t device;
        const char* system;  // the same device, used where no device can be made
        std::string outcome;
    };
    const Case cases[] = {
        {"full device", S_IFCHR, makedev(1, 7), "/dev/full", "Stream-Write-Fehler"},
        {"null device", S_IFCHR, makedev(1, 3), "/dev/null", "<no error>"},
        {"pipe", S_IFIFO, 0, nullptr, "Datei qth.dat kann nicht erstellt werden"},
    };
    for (const Saver& saver : Savers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << saver.name << ", " << c.what);
            const char* node = DeviceNode("node", c.type, c.device, c.system);
            ASSERT_NE(node, nullptr) << std::strerror(errno);
            ASSERT_EQ(symlink(node, "qth.dat"), 0);
            EXPECT_EQ(ErrorOf([&] { saver.save("qth.dat"); }), c.outcome);
            struct stat st {};
            ASSERT_EQ(stat("qth.dat", &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.type);
            unlink("qth.dat");
            unlink("node");
        }
    }
}

TEST_F(LineBufferFiles, NewFileIsReadableByOthers) {
    // Rotator software often runs as another user and reads "qth.dat".
    const mode_t oldMask = umask(022);
    LineBuffer memo;
    memo.SaveToFile("qth.dat");
    umask(oldMask);
    EXPECT_TRUE(QFile::permissions("qth.dat") & QFileDevice::ReadOther);
}

}  // namespace
