// qth --azimuthal-map HOME FILE [--size PX] [--no-grid]: the real program, run without a display.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>

#include "tests/fullstorage.h"
#include "tests/qstringprint.h"

namespace {

struct QthRun {
    int exitCode = -1;
    QString err;
};

// A limit the program runs under (setrlimit), as `ulimit` would set it.
struct Limit {
    int resource = -1;
    rlim_t value = 0;
    bool ordinaryUser = false;  // as root: run as nobody, whom the limit binds
};

// lang: the run's LANG, where the test needs one language (the messages' words).
QthRun Qth(const QStringList& arguments, Limit limit = {}, const char* lang = nullptr) {
    QProcess qth;
    if (limit.resource >= 0) {
        qth.setChildProcessModifier([limit] {
            if (limit.ordinaryUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(125);
            const rlimit l{limit.value, limit.value};
            setrlimit(limit.resource, &l);
        });
    }
    // No display and no platform chosen: the program must not need either.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (lang != nullptr) {
        for (const char* first : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(first);
        env.insert("LANG", lang);
    }
    qth.setProcessEnvironment(env);
    qth.start(QStringLiteral(QTH_PATH), arguments);
    if (!qth.waitForFinished(60000)) return {};
    return {qth.exitStatus() == QProcess::NormalExit ? qth.exitCode() : -1,
            QString::fromLocal8Bit(qth.readAllStandardError())};
}

class Headless : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(Headless, WritesEachKindByItsExtensionWithoutADisplay) {
    const QString png = dir.filePath("map.png"), svg = dir.filePath("map.svg"),
                  pdf = dir.filePath("map.pdf");
    EXPECT_EQ(Qth({"--azimuthal-map", "JO43VX", png, "--size", "300", "--no-grid"}).exitCode, 0);
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(300, 300));
    EXPECT_EQ(image.pixel(150, 2), 0xFF0000CEu);  // the antipode's sea at the top of the rim
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_NE(image.pixel(150, 150), 0xFF0000CEu);  // home is on land

    EXPECT_EQ(Qth({"--azimuthal-map", "JO43VX", svg}).exitCode, 0);
    QFile s(svg);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_TRUE(s.readAll().contains("<svg"));

    EXPECT_EQ(Qth({"--azimuthal-map", "JO43VX", pdf}).exitCode, 0);
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.readAll().startsWith("%PDF-"));
}

TEST_F(Headless, InvalidHomeOrUnwritableFileExitsWithOne) {
    const QString png = dir.filePath("map.png");
    const QthRun bad = Qth({"--azimuthal-map", "XX99", png});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("XX99"));
    for (const char* form : {"JO43VX", "EK57C", "+GG:MM:SS/+GG:MM:SS", "+GG.GGG/+GG.GGG"})
        EXPECT_TRUE(bad.err.contains(form)) << form;
    EXPECT_FALSE(QFile::exists(png));

    const QthRun unwritable = Qth({"--azimuthal-map", "JO43VX", dir.filePath("none/map.png")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_FALSE(unwritable.err.isEmpty());
    EXPECT_EQ(Qth({"--azimuthal-map", "JO43VX", dir.filePath("map.gif")}).exitCode, 1);
}

std::string Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void WriteOld(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
}

// Every way a write fails ends in status 1 with the reason, and the old file stays as it was.
TEST_F(Headless, FailedWritesExitWithOneAndKeepTheOldFile) {
    for (const char* name : {"old.png", "old.svg", "old.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        WriteOld(path);
        const QthRun limited =
            Qth({"--azimuthal-map", "JO43VX", path, "--size", "200"}, {RLIMIT_FSIZE, 2048});
        EXPECT_EQ(limited.exitCode, 1);
        EXPECT_TRUE(limited.err.contains(path + ": Stream-Write-Fehler"))
            << limited.err.toStdString();
        // In English too the reason comes with the file's name.
        const QthRun english = Qth({"--azimuthal-map", "JO43VX", path, "--size", "200"},
                                   {RLIMIT_FSIZE, 2048}, "en_US.UTF-8");
        EXPECT_TRUE(english.err.contains(path + ": Stream write error"))
            << english.err.toStdString();
        EXPECT_TRUE(Contents(path) == "old") << "the old file was replaced";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QFile::remove(path);

        // A name that leads to a full device: as root, a rename would have replaced the device.
        const QByteArray node = dir.filePath("full").toLocal8Bit();
        const char* full = DeviceNode(node.constData(), S_IFCHR, makedev(1, 7), "/dev/full");
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(full), path));
        const QthRun device = Qth({"--azimuthal-map", "JO43VX", path, "--size", "200"});
        EXPECT_EQ(device.exitCode, 1);
        EXPECT_TRUE(device.err.contains("Stream-Write-Fehler")) << device.err.toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << "device replaced by a file";
        QFile::remove(path);
        QFile::remove(QString::fromLocal8Bit(node));
    }
}

// The same on a small file system that is full.
TEST_F(Headless, AFullFileSystemKeepsTheOldFile) {
    const QByteArray disk = dir.filePath("disk").toLocal8Bit();
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(disk)));
    if (mount("tmpfs", disk.constData(), "tmpfs", 0, "size=200k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    const std::unique_ptr<const char, void (*)(const char*)> unmount(
        disk.constData(), [](const char* path) { umount2(path, MNT_DETACH); });
    const QString path = QString::fromLocal8Bit(disk + "/map.svg");
    WriteOld(path);
    {
        QFile filler(QString::fromLocal8Bit(disk + "/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const QthRun full = Qth({"--azimuthal-map", "JO43VX", path});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains("Stream-Write-Fehler")) << full.err.toStdString();
    EXPECT_TRUE(Contents(path) == "old") << "the old file was replaced";
    EXPECT_EQ(QDir(QString::fromLocal8Bit(disk)).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The largest map under a memory limit: the need is checked before anything is painted, and
// the run ends with the reason instead of waiting for a thread that never starts or aborting.
TEST_F(Headless, TheLargestMapUnderAMemoryLimitSaysItDoesNotFit) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit can be set";
#endif
    const QString path = dir.filePath("big.png");
    WriteOld(path);
    for (rlim_t kib : {1'700'000, 1'640'000, 1'000'000}) {
        SCOPED_TRACE(kib);
        const QthRun r =
            Qth({"--azimuthal-map", "JO43VX", path, "--size", "20000"}, {RLIMIT_AS, kib * 1024});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains("20000 x 20000 pixels do not fit in memory"))
            << r.err.toStdString();
        EXPECT_TRUE(Contents(path) == "old") << "the old file was replaced";
    }
}

// A painter thread that cannot start (here a limit of one process) would leave Qt's fill waiting
// for it for ever: the run ends with the reason instead.
TEST_F(Headless, APainterThreadThatCannotStartEndsTheRun) {
    const QthRun r = Qth({"--azimuthal-map", "JO43VX", dir.filePath("big.png"), "--size", "20000"},
                         {RLIMIT_NPROC, 1, true});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("does not fit in memory (no painter thread could be started)"))
        << r.err.toStdString();
}

TEST_F(Headless, ControlBytesInMessagesAreEscaped) {
    const QthRun home = Qth({"--azimuthal-map", "JO\x1b[2J", dir.filePath("m.png")});
    EXPECT_EQ(home.exitCode, 1);
    EXPECT_TRUE(home.err.contains("\"JO\\x1B[2J\" is not a position")) << home.err.toStdString();
    const QthRun file = Qth({"--azimuthal-map", "JO43VX", dir.filePath("a\x1b]0;x\a/m.png")});
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_TRUE(file.err.contains("a\\x1B]0;x\\x07/m.png")) << file.err.toStdString();
    for (const QthRun& r : {home, file})
        EXPECT_FALSE(r.err.contains(QChar(0x1B))) << r.err.toStdString();
}

}  // namespace
