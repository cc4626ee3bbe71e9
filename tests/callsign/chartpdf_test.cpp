// The beam-heading chart as a PDF: from the library against the small country file, and through
// qth --beam-chart without a display, and what a failure leaves behind; the compact chart's pages
// read back as text.
#include "callsign/chartpdf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "callsign/beamchart.h"
#include "callsign/compactchart.h"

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
    // The map, the compact chart (one page: eleven entities and the 18 areas of K and VK) and
    // eleven entities on one page of the full table.
    EXPECT_EQ(PageCount(bytes), 3);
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
    EXPECT_EQ(PageCount(Read(pdf)), 3);
    QString err;
    EXPECT_EQ(run({"--beam-chart", "JO43VX", dir.filePath("wall.png")}, &err), 1);
    EXPECT_TRUE(err.contains("must end in .pdf")) << err.toStdString();
    EXPECT_EQ(run({"--beam-chart", "JO43VX"}), 2);
    EXPECT_EQ(run({"--beam-chart", "JO43VX", pdf, "--size", "300"}), 2);
}

// A save that fails leaves what was there: an old chart whole, a device a device, a pipe a pipe;
// the run ends with status 1 and the reason, in the user's language as the beam map's are.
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
        mode_t type;       // what pdf still is afterwards
        const char* lang;  // LANG of the run
    } cases[] = {
        {"an old chart under a file-size limit",
         [&] {
             QFile old(pdf);
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("old");
         },
         10240, "wall.pdf: Stream-Write-Fehler", S_IFREG, "C"},
        {"a link to a full device",
         [&] {
             const char* full = DeviceNode(node.constData(), S_IFCHR, makedev(1, 7), "/dev/full");
             ASSERT_NE(full, nullptr);
             ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(full), pdf));
         },
         0, "wall.pdf: Stream-Write-Fehler", S_IFCHR, "C"},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(pdf).constData(), 0600), 0); }, 0,
         "kann nicht erstellt werden", S_IFIFO, "C"},
        {"an old chart under a file-size limit, in English",
         [&] {
             QFile old(pdf);
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("old");
         },
         10240, "wall.pdf: Stream write error", S_IFREG, "en_US.UTF-8"},
        {"a pipe, in English",
         [&] { ASSERT_EQ(mkfifo(QFile::encodeName(pdf).constData(), 0600), 0); }, 0,
         "cannot be created", S_IFIFO, "en_US.UTF-8"},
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
        for (const char* first : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(first);
        env.insert("LANG", c.lang);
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

namespace {

// One page's text as pdftotext lays it out, columns side by side.
QString PageText(const QString& pdf, int page) {
    QProcess p;
    const QString n = QString::number(page);
    p.start("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct CompactRow {
    QString prefix;
    int bearing = 0, km = 0, longPath = 0;
};

// The compact chart's rows in reading order: down each column, then the next. A line of the
// table holds one row of each column: a prefix and three numbers.
std::vector<CompactRow> CompactRows(const QString& text) {
    std::vector<std::vector<CompactRow>> columns;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() % 4 != 0) continue;
        std::vector<CompactRow> rows;
        for (qsizetype i = 0; i < words.size(); i += 4) {
            CompactRow row{words[i]};
            bool a = false, b = false, c = false;
            row.bearing = words[i + 1].toInt(&a);
            row.km = words[i + 2].toInt(&b);
            row.longPath = words[i + 3].toInt(&c);
            if (!(a && b && c)) break;
            rows.push_back(row);
        }
        if (rows.size() * 4 != static_cast<std::size_t>(words.size())) continue;
        if (columns.size() < rows.size()) columns.resize(rows.size());
        for (std::size_t c = 0; c < rows.size(); ++c) columns[c].push_back(rows[c]);
    }
    std::vector<CompactRow> all;
    for (const auto& column : columns) all.insert(all.end(), column.begin(), column.end());
    return all;
}

// The compact chart's pages, as their headings count them ("Kurzübersicht 1 von 2"), and rows.
struct Compact {
    int pages = 0;
    std::vector<CompactRow> rows;
    QString firstPage;
};

Compact ReadCompact(const QString& pdf) {
    Compact compact;
    static const QRegularExpression kPage(QString::fromUtf8("Kurzübersicht (\\d+) von (\\d+)"));
    for (int page = 2;; ++page) {
        const QString text = PageText(pdf, page);
        const QRegularExpressionMatch m = kPage.match(text);
        if (!m.hasMatch()) break;
        EXPECT_EQ(m.captured(1).toInt(), page - 1);
        compact.pages = m.captured(2).toInt();
        if (page == 2) compact.firstPage = text;
        const std::vector<CompactRow> rows = CompactRows(text);
        compact.rows.insert(compact.rows.end(), rows.begin(), rows.end());
    }
    return compact;
}

class CompactChart : public ChartPdf {
protected:
    void SetUp() override {
        ChartPdf::SetUp();
        // The shipped table, where the program finds it: beside it in the build tree.
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        areas.SetPaths(callsign::DefaultCallAreaPaths());
        ASSERT_NE(areas.Get().Table, nullptr) << areas.Get().Fault;
        QProcess probe;
        probe.start("pdftotext", {"-v"});
        ASSERT_TRUE(probe.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    }
    callsign::CallAreaSource areas;
};

TEST_F(CompactChart, EveryEntityAndAreaByBearingAfterTheMap) {
    const QString pdf = dir.filePath("chart.pdf");
    QString error;
    ASSERT_TRUE(callsign::WriteBeamChart("jo43vx", pdf, file, QDate(2026, 12, 16), error, areas))
        << error.toStdString();
    EXPECT_TRUE(PageText(pdf, 1).contains("JO43VX"));  // the beam map's page
    const Compact compact = ReadCompact(pdf);
    EXPECT_EQ(compact.pages, 1);
    ASSERT_EQ(compact.rows.size(), 11u + 10u + 8u);
    for (const char* heading : {"JO43VX", "2026-12-16", "20261201"})
        EXPECT_TRUE(compact.firstPage.contains(heading)) << heading;
    EXPECT_TRUE(std::is_sorted(
        compact.rows.begin(), compact.rows.end(),
        [](const CompactRow& a, const CompactRow& b) { return a.bearing < b.bearing; }));
    // The areas spread the United States over 28 degrees from here; the country's centre
    // stays among them.
    std::map<QString, CompactRow> byPrefix;
    for (const CompactRow& row : compact.rows) byPrefix[row.prefix] = row;
    for (const char* prefix : {"K", "W1", "W6", "VK", "VK2", "DL", "*IT9", "3D2/c"})
        EXPECT_EQ(byPrefix.count(prefix), 1u) << prefix;
    EXPECT_GE(byPrefix["W6"].bearing - byPrefix["W1"].bearing, 25);
    EXPECT_EQ(byPrefix["DL"].km, 331);
    EXPECT_EQ(byPrefix["DL"].longPath, (byPrefix["DL"].bearing + 180) % 360);
}

// The real country file: 346 entities and some 130 areas still fit two pages.
TEST_F(CompactChart, TheInstalledCountryFileOnTwoPages) {
    if (access(kInstalledCountryFile, R_OK) != 0) GTEST_SKIP() << "hamradio-files not installed";
    const callsign::LoadedCountryFile installed = callsign::LoadCountryFile(kInstalledCountryFile);
    ASSERT_NE(installed.Data, nullptr);
    const QString pdf = dir.filePath("wall.pdf");
    QString error;
    ASSERT_TRUE(
        callsign::WriteBeamChart("JO43VX", pdf, installed, QDate(2026, 12, 16), error, areas))
        << error.toStdString();
    const Compact compact = ReadCompact(pdf);
    EXPECT_EQ(compact.pages, callsign::kCompactChartPages);
    EXPECT_EQ(compact.rows.size(),
              callsign::BeamChartRows(*installed.Data, {}, callsign::ChartOrder::Bearing,
                                      areas.Get().Table.get())
                  .size());
    EXPECT_GT(compact.rows.size(), installed.Data->Entities.size() + 100);
    EXPECT_TRUE(std::is_sorted(
        compact.rows.begin(), compact.rows.end(),
        [](const CompactRow& a, const CompactRow& b) { return a.bearing < b.bearing; }));
}

}  // namespace
