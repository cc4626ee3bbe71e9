// The beam-heading chart as a PDF: from the library against the small country file, and through
// qth --beam-chart without a display, and what a failure leaves behind.
#include "callsign/chartpdf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/callsign/fixture.h"
#include "tests/fullstorage.h"
#include "tests/qstringprint.h"

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pages of a PDF as Qt writes it: one "/Type /Page" object each (the tree is "/Pages").
qsizetype PageCount(const QByteArray& pdf) {
    return QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]"));
}

class ChartPdf : public ::testing::Test {
protected:
    void SetUp() override {
        QFile f(dir.filePath("cty.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFixtureCountryFile);
        f.close();
        file = callsign::LoadCountryFile(dir.filePath("cty.dat").toStdString());
        ASSERT_NE(file.Data, nullptr);
    }
    QTemporaryDir dir;
    callsign::LoadedCountryFile file;
};

TEST_F(ChartPdf, TheMapPageThenTheTable) {
    const QString pdf = dir.filePath("chart.pdf");
    QString error;
    ASSERT_TRUE(callsign::WriteBeamChart("jo43vx", pdf, file, QDate(2026, 12, 16), error))
        << error.toStdString();
    const QByteArray bytes = Read(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(PageCount(bytes), 2);  // eleven entities fit one page of the table
}

TEST_F(ChartPdf, FailuresSayWhyAndLeaveTheOldFile) {
    const QString pdf = dir.filePath("old.pdf");
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    callsign::LoadedCountryFile none;
    none.Fault = callsign::LoadFault::Missing;
    none.Searched = {"/nonexistent/cty.dat"};
    const struct {
        const char* home;
        QString file;
        const callsign::LoadedCountryFile* countries;
        const char* error;
    } cases[] = {
        {"xx99", pdf, &file, "\"xx99\" is not a position"},
        {"jo43vx", pdf, &none, "no chart: no country file (looked for /nonexistent/cty.dat)"},
        {"jo43vx", dir.filePath("missing/chart.pdf"), &file, "kann nicht erstellt werden"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(
            callsign::WriteBeamChart(c.home, c.file, *c.countries, QDate(2026, 12, 16), error));
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
    EXPECT_EQ(Read(pdf), "old");
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/chart.pdf")));
}

// The real program, without a display; the user's folder holds the small file, which wins.
TEST_F(ChartPdf, HeadlessFromTheUsersCountryFile) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("config/qth"));
    ASSERT_TRUE(QFile::copy(dir.filePath("cty.dat"), dir.filePath("config/qth/cty.dat")));
    const auto run = [&](const QStringList& arguments, QString* err = nullptr) {
        QProcess qth;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        qth.setProcessEnvironment(env);
        qth.start(QStringLiteral(QTH_PATH), arguments);
        if (!qth.waitForFinished(60000)) return -1;
        if (err) *err = QString::fromLocal8Bit(qth.readAllStandardError());
        return qth.exitStatus() == QProcess::NormalExit ? qth.exitCode() : -1;
    };
    const QString pdf = dir.filePath("wall.pdf");
    EXPECT_EQ(run({"--beam-chart", "JO43VX", pdf}), 0);
    EXPECT_EQ(PageCount(Read(pdf)), 2);
    QString err;
    EXPECT_EQ(run({"--beam-chart", "JO43VX", dir.filePath("wall.png")}, &err), 1);
    EXPECT_TRUE(err.contains("must end in .pdf")) << err.toStdString();
    EXPECT_EQ(run({"--beam-chart", "JO43VX"}), 2);
    EXPECT_EQ(run({"--beam-chart", "JO43VX", pdf, "--size", "300"}), 2);
}

// A save that fails leaves what was there: an old chart whole, a device a device, a pipe a pipe;
// the run ends with status 1 and the reason.
TEST_F(ChartPdf, HeadlessFailedSavesKeepWhatWasThere) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("config/qth"));
    ASSERT_TRUE(QFile::copy(dir.filePath("cty.dat"), dir.filePath("config/qth/cty.dat")));
    const QString pdf = dir.filePath("wall.pdf");
    const QByteArray node = dir.filePath("full").toLocal8Bit();
    const struct {
        const char* name;
        std::function<void()> prepare;
        rlim_t fileSizeLimit;  // 0: none
        const char* error;
        mode_t type;  // what pdf still is afterwards
    } cases[] = {
        {"an old chart under a file-size limit",
         [&] {
             QFile old(pdf);
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("old");
         },
         10240, "wall.pdf: Stream-Write-Fehler", S_IFREG},
        {"a link to a full device",
         [&] {
             const char* full = DeviceNode(node.constData(), S_IFCHR, makedev(1, 7), "/dev/full");
             ASSERT_NE(full, nullptr);
             ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(full), pdf));
         },
         0, "wall.pdf: Stream-Write-Fehler", S_IFCHR},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(pdf).constData(), 0600), 0); }, 0,
         "kann nicht erstellt werden", S_IFIFO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QProcess qth;
        const rlim_t limit = c.fileSizeLimit;
        if (limit != 0) {
            qth.setChildProcessModifier([limit] {
                const rlimit l{limit, limit};
                setrlimit(RLIMIT_FSIZE, &l);
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        qth.setProcessEnvironment(env);
        qth.start(QStringLiteral(QTH_PATH), {"--beam-chart", "JO43VX", pdf});
        ASSERT_TRUE(qth.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(qth.readAllStandardError());
        EXPECT_EQ(qth.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(qth.exitCode(), 1);
        EXPECT_TRUE(err.contains(c.error)) << err.toStdString();
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(pdf).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        if (c.type == S_IFREG) {
            EXPECT_EQ(Read(pdf), "old");
        }
        EXPECT_EQ(QDir(dir.path()).entryList({"wall*"}, QDir::Files | QDir::System | QDir::Hidden),
                  QStringList{"wall.pdf"});
        QFile::remove(pdf);
        QFile::remove(QString::fromLocal8Bit(node));
    }
}

}  // namespace
