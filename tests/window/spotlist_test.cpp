// The spot list in the window: spots from a cluster node of the test's own on loopback and from
// WSJT-X Decode datagrams built here; F3 selects the newest, Enter calculates it as a double
// click on the map does, L asks for its long path; filters, ageing, the kept selection and a
// flood's bound.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cmath>

#include "azimuthal/beammap.h"
#include "azimuthal/spotmarks.h"
#include "engine/extendedlocator.h"
#include "engine/formatfixed.h"
#include "engine/pathfigures.h"
#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/pixelmapping.h"
#include "mainwindow/spotlayer.h"
#include "mainwindow/spotlist.h"
#include "mainwindow/spotmenu.h"
#include "mainwindow/stationmenu.h"
#include "station/stationserver.h"
#include "tests/spots/clusternode.h"
#include "tests/station/wsjtxdatagram.h"
#include "tests/window/settingswindow.h"

namespace {

constexpr int kBoundMs = 20000;

QByteArray Bytes(const std::vector<std::byte>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray DxLine(const QByteArray& call, const QByteArray& khz = "14025.0",
                  const QByteArray& comment = "CW 599") {
    return "DX de DL1ABC:    " + khz + "  " + call + "  " + comment + "   1234Z JO62\a\a\r\n";
}

class SpotWindow : public SettingsWindow {
protected:
    void SetUp() override {
        SettingsWindow::SetUp();
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
        store.setValue("Station/FollowWsjtx", true);
        store.setValue("Station/WsjtxPort", 0);
        store.sync();
        WriteFile("configqth.dat", "JO43VX\r\n");
        form = std::make_unique<TForm1>(infobox.get(), form2.get());
        const CommandLineResult parsed =
            ParseCommandLine({"qth", "--cluster", QStringLiteral("127.0.0.1:%1").arg(node.Port()),
                              "--cluster-call", "dl9xyz"});
        ASSERT_FALSE(parsed.ExitCode) << parsed.Text.toStdString();
        form->Station1->UseForThisRun(parsed.Options);
        form->Spots1->UseForThisRun(parsed.Options);
        Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return node.Received == "DL9XYZ\r\n"; }, kBoundMs))
            << form->Strip->TargetNote().toStdString();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form->Station1->Server()->WsjtxPort() != 0; }, kBoundMs));
    }

    SpotListModel* Model() const { return form->Spots1->Model(); }
    SpotListWindow* List() const { return form->Spots1->List(); }
    // A double click on a row of the list, as the user gives it.
    void DoubleClick(int row) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(List()));
        const QRect cell = View()->visualRect(List()->Filter()->index(row, SpotListModel::Dx));
        ASSERT_TRUE(cell.isValid());
        // The press of the first click picks the row; the second one is the double click.
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QTableView* View() const { return List()->View(); }
    bool WaitRows(int rows) {
        return QTest::qWaitFor([&] { return Model()->rowCount() == rows; }, kBoundMs);
    }
    // The DX column of the list's selected row.
    QString Selected() const {
        const QModelIndexList rows = View()->selectionModel()->selectedRows(SpotListModel::Dx);
        return rows.isEmpty() ? QString() : rows.front().data().toString();
    }
    void Wsjtx(const std::vector<std::byte>& datagram) {
        QUdpSocket sender;
        ASSERT_EQ(sender.writeDatagram(Bytes(datagram), QHostAddress::LocalHost,
                                       quint16(form->Station1->Server()->WsjtxPort())),
                  qint64(datagram.size()));
    }

    ClusterNode node{"login: "};
};

TEST_F(SpotWindow, F3SelectsTheNewestAndEnterCalculatesItAsADoubleClickDoes) {
    node.Send(DxLine("W1AW") + "WWV de W0MU <18>:   SFI=72, A=5, K=1\r\n" +
              DxLine("VK2ABC", "21025.0"));
    const QString before = form->Edit2->text();
    ASSERT_TRUE(WaitRows(2));
    EXPECT_EQ(form->Edit2->text(), before);  // a spot never calculates by itself
    EXPECT_EQ(form->Spots1->ShowList->shortcut(), QKeySequence(Qt::Key_F3));
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_F3);
    ASSERT_TRUE(List()->isVisible());
    EXPECT_EQ(Selected(), "VK2ABC");
    EXPECT_TRUE(QTest::qWaitFor([&] { return View()->hasFocus(); }, kBoundMs));

    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(form->Edit2->text(), "VK2ABC");
    const QStringList fromList = Captions();
    Calculate("JO43VX", "VK2ABC");
    EXPECT_EQ(Captions(), fromList);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The user's choice stays while spots arrive; L asks for the long path of it.
    View()->selectRow(1);
    ASSERT_EQ(Selected(), "W1AW");
    node.Send(DxLine("EA8/DL1ABC", "7012.0"));
    ASSERT_TRUE(WaitRows(3));
    EXPECT_EQ(Selected(), "W1AW");
    QSignalSpy longPath(form->Spots1, &SpotMenu::LongPathRequested);
    QTest::keyClick(View(), Qt::Key_L);
    ASSERT_EQ(longPath.count(), 1);
    EXPECT_EQ(longPath.at(0).at(0).toString(), "W1AW");
    EXPECT_EQ(form->Edit2->text(), "W1AW");
}

TEST_F(SpotWindow, WsjtxDecodeIsASpotAtItsGridNeverATargetByItself) {
    const QString before = form->Edit2->text();
    Wsjtx(wsjtxtest::Status("", "", 3));  // dial 14074000 Hz
    Wsjtx(wsjtxtest::Decode("CQ DX DL1ABC JO62", 2));
    Wsjtx(wsjtxtest::Decode("DL1ABC W1AW RR73", 3));
    Wsjtx(wsjtxtest::Decode("TNX 73 GL", 3));
    ASSERT_TRUE(WaitRows(2));
    const SpotListModel::Row& cq = Model()->Rows()[0];
    EXPECT_EQ(cq.Spot.Dx, "DL1ABC");
    EXPECT_EQ(cq.Spot.Grid, "JO62");
    EXPECT_EQ(cq.Spot.KhzText, "14075.5");
    EXPECT_TRUE(cq.Spot.Cq);
    // At the grid itself, not at the country's centre.
    const qthber::PathFigures jo62 =
        qthber::CalculatePathFigures("JO43VX", "JO62", qthber::AcceptedForms::AnyLocatorLength);
    EXPECT_DOUBLE_EQ(cq.Figures.Km, double(jo62.Path.DistanceKm))
        << cq.Figures.Ok << " " << cq.Figures.Entity << " " << form->Edit1->text().toStdString();
    EXPECT_EQ(Model()->Rows()[1].Spot.Grid, "");
    EXPECT_EQ(form->Edit2->text(), before);

    form->Spots1->ShowList->trigger();
    List()->SourceBox()->setCurrentIndex(List()->SourceBox()->findText("WSJT-X"));
    List()->CqOnly()->setChecked(true);
    EXPECT_EQ(List()->Filter()->rowCount(), 1);
    EXPECT_EQ(Selected(), "DL1ABC JO62");
    DoubleClick(0);  // its grid, calculated
    EXPECT_EQ(form->Edit2->text(), "JO62");
    EXPECT_EQ(form->Label3->text(),
              QString::fromStdString(qthber::FormatFixed4(jo62.Path.BearingDeg)));

    // DL1ABC answering someone: the same row, no longer calling CQ, still at its grid.
    Wsjtx(wsjtxtest::Decode("W1AW DL1ABC -12", 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Model()->Rows()[0].Spot.Cq; }, kBoundMs));
    EXPECT_EQ(Model()->rowCount(), 2);
    EXPECT_EQ(Model()->Rows()[0].Spot.Grid, "JO62");
}

// Two WSJT-X instances (--rig-name) on one port: each decode at its own instance's dial. A
// replay of the band activity, which WSJT-X sends when another program asks for one, brings old
// decodes again: they are no stations heard now.
TEST_F(SpotWindow, EachWsjtxInstanceAtItsOwnDialAndReplaysAreNoNewSpots) {
    const std::uint32_t now = (12 * 60 + 34) * 60000;
    Wsjtx(wsjtxtest::Status("", "", 3, 14074000, "WSJT-X - HF"));
    Wsjtx(wsjtxtest::Status("", "", 3, 50313000, "WSJT-X - VHF"));
    Wsjtx(wsjtxtest::Decode("CQ DL1ABC JO62", 3, now, 1500, true, "WSJT-X - HF"));
    Wsjtx(wsjtxtest::Decode("CQ W1AW FN31", 3, now - 3 * 3600000, 1000, false, "WSJT-X - HF"));
    Wsjtx(wsjtxtest::Decode("CQ G4ABC IO91", 3, now, 500, true, "WSJT-X - VHF"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& rows = Model()->Rows();
            return std::any_of(rows.begin(), rows.end(),
                               [](const auto& r) { return r.Spot.Dx == "G4ABC"; });
        },
        kBoundMs));
    QStringList seen;
    for (const SpotListModel::Row& row : Model()->Rows())
        seen << QString::fromStdString(row.Spot.Dx + " " + row.Spot.KhzText);
    EXPECT_EQ(seen, QStringList({"DL1ABC 14075.5", "G4ABC 50313.5"}));
}

// Pixels of the marks' colour within `radius` of a point of the layer's picture.
int MarkPixels(const QImage& image, QPoint at, int radius) {
    int count = 0;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y).red() > 150 &&
                image.pixelColor(x, y).green() < 60 && image.pixelColor(x, y).blue() > 80)
                ++count;
    return count;
}

TEST_F(SpotWindow, SpotsAreMarksOnTheMapsShapedBySourceAndTheBeamIsDrawn) {
    Wsjtx(wsjtxtest::Status("", "", 3));
    Wsjtx(wsjtxtest::Decode("CQ DL1ABC JO62", 3));
    node.Send("DX de KM3T-2-#:  14025.00  VK2ABC     CW    23 dB  25 WPM  CQ      1235Z\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->SpotMarks1->Spots().size() == 2; }, kBoundMs));
    const auto& marks = form->SpotMarks1->Spots();
    EXPECT_EQ(marks[0].Label, "DL1ABC");
    EXPECT_EQ(marks[0].Shape, azimuthal::MarkShape::Square);
    EXPECT_EQ(marks[1].Shape, azimuthal::MarkShape::Triangle);
    ASSERT_TRUE(form->SpotMarks1->isVisible());
    EXPECT_EQ(form->SpotMarks1->geometry(), form->Karte1->geometry());

    // The mark sits at the grid's pixel of the world map; nothing of it at the other side.
    const qthber::GeoPosition jo62 = qthber::MaidenheadAnyLengthToPosition("JO62");
    const PixelPoint p = PositionToPixel(jo62, MapMode::WorldMode);
    const QImage picture = form->SpotMarks1->grab().toImage();
    const QPoint at(RoundPixel(p.X), RoundPixel(p.Y));
    EXPECT_GT(MarkPixels(picture, at, 5), 4);
    EXPECT_EQ(MarkPixels(picture, at - QPoint(100, 0), 5), 0);

    // A rotator's heading draws the beam from home; NaN (no rotator) takes it away.
    const qthber::GeoPosition home = qthber::MaidenheadAnyLengthToPosition("JO43VX");
    form->SpotMarks1->SetBeam(90, 60, home);
    EXPECT_TRUE(form->SpotMarks1->ShowsBeam());
    const QImage beam = form->SpotMarks1->grab().toImage();
    const PixelPoint h = PositionToPixel(home, MapMode::WorldMode);
    int orange = 0;
    for (int x = RoundPixel(h.X) + 10; x < RoundPixel(h.X) + 40; ++x)
        for (int y = RoundPixel(h.Y) - 6; y <= RoundPixel(h.Y) + 6; ++y)
            if (const QColor c = beam.pixelColor(x, y);
                c.red() > 200 && c.green() > 100 && c.green() < 200 && c.blue() < 60)
                ++orange;
    EXPECT_GT(orange, 10);
    form->SpotMarks1->SetBeam(std::nan(""), 60, home);
    EXPECT_FALSE(form->SpotMarks1->ShowsBeam());
}

// On the beam map a spot in the antenna's beam is a filled mark, one outside it an outline.
TEST(SpotMarks, BeamMapFillsTheMarksInTheBeam) {
    azimuthal::BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    const qthber::GeoPosition vk = qthber::MaidenheadAnyLengthToPosition("QF56");
    map.SetSpots({{vk, QString(), azimuthal::MarkShape::Square}});
    const qthber::PathResult path = qthber::PathFiguresBetween(map.Home(), vk).Path;
    const azimuthal::DiscPlacement disc = azimuthal::PlaceDisc(600, 600, true);
    const azimuthal::DiscPoint p =
        azimuthal::FromPolar(double(path.BearingDeg), double(path.DistanceKm));
    const QPoint at =
        QPointF(disc.Centre.x() + p.X * disc.Radius, disc.Centre.y() - p.Y * disc.Radius).toPoint();
    const auto markPixels = [&](double heading) {
        map.SetBeam({heading, std::nullopt, 60});
        QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        map.PaintOverlay(painter, disc, azimuthal::BeamMapOptions{});
        painter.end();
        return MarkPixels(image, at, 1);  // the mark's inside, not its outline
    };
    const int inBeam = markPixels(double(path.BearingDeg));
    const int outside = markPixels(double(path.BearingDeg) + 180);
    EXPECT_EQ(inBeam, 9);
    EXPECT_EQ(outside, 0);
}

TEST(SpotMarks, InTheBeamAcrossNorth) {
    struct Row {
        double bearing, heading, width;
        bool in;
    };
    for (const Row& r : {Row{355, 5, 30, true},
                         {2, 350, 30, true},
                         {10, 350, 30, false},
                         {30, 0, 60, true},
                         {31, 0, 60, false},
                         {180, 0, 60, false},
                         {200, 10, 360, true}})
        EXPECT_EQ(azimuthal::InBeam(r.bearing, r.heading, r.width), r.in)
            << r.bearing << " " << r.heading << " " << r.width;
}

TEST_F(SpotWindow, FiltersByBandAndSourceAndSpotsAgeOut) {
    node.Send(DxLine("W1AW") + DxLine("VK2ABC", "21025.0") +
              "DX de KM3T-2-#:  14025.00  EA8/DL1ABC     CW    23 dB  25 WPM  CQ      1235Z\r\n" +
              DxLine("W1AW", "14030.0", "QSY"));  // the same call on the same band: one row
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Model()->rowCount() == 3 && Model()->Rows()[0].Spot.Comment == "QSY"; },
        kBoundMs));
    SpotFilter* filter = List()->Filter();
    List()->BandBox()->setCurrentIndex(List()->BandBox()->findText("20m"));
    EXPECT_EQ(filter->rowCount(), 2);
    List()->SourceBox()->setCurrentIndex(List()->SourceBox()->findText("Skimmer"));
    EXPECT_EQ(filter->rowCount(), 1);
    List()->CqOnly()->setChecked(true);
    EXPECT_EQ(filter->rowCount(), 1);
    List()->BandBox()->setCurrentIndex(0);
    List()->SourceBox()->setCurrentIndex(0);
    List()->CqOnly()->setChecked(false);
    EXPECT_EQ(filter->rowCount(), 3);

    // The oldest row's time: the lines may arrive in more than one read, milliseconds apart.
    qint64 received = Model()->Rows()[0].ReceivedMs;
    for (const auto& row : Model()->Rows()) received = std::min(received, row.ReceivedMs);
    Model()->Expire(received + 30 * 60 * 1000, 30 * 60 * 1000);  // the age not yet passed
    EXPECT_EQ(Model()->rowCount(), 3);
    Model()->Expire(received + 30 * 60 * 1000 + 60000, 30 * 60 * 1000);
    EXPECT_EQ(Model()->rowCount(), 0);
}

TEST_F(SpotWindow, AFloodKeepsTheListAtItsBoundInAFewMebibytes) {
    // 20,000 spots of different calls at once, then one to know the flood is through.
    QByteArray flood;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray call = QByteArray("K") + char('0' + i % 10) + char('A' + i / 10 % 26) +
                                char('A' + i / 260 % 26) + char('A' + i / 6760 % 26);
        flood += DxLine(call);
    }
    const std::size_t before = mallinfo2().uordblks;
    // The longest wait of the event loop while the flood goes through, for the figures.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(5);
    node.Send(flood + DxLine("VK2ABC", "21025.0"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& rows = Model()->Rows();
            return std::any_of(rows.begin(), rows.end(),
                               [](const auto& r) { return r.Spot.Dx == "VK2ABC"; });
        },
        60000));
    EXPECT_EQ(Model()->rowCount(), SpotListModel::kBound);
    RecordProperty("flood_ms", int(clock.elapsed()));
    RecordProperty("longest_event_loop_wait_ms", int(longest));
#if !defined(__SANITIZE_ADDRESS__)
    const std::size_t after = mallinfo2().uordblks;
    const double grownMib = (double(after) - double(before)) / (1 << 20);
    RecordProperty("list_heap_growth_kib", int(grownMib * 1024));
    EXPECT_LT(grownMib, 4.0);
#endif
}

}  // namespace
