// The rotator module against Hamlib itself: its dummy rotator (model 1), which turns at 6 degrees
// a second, and a network rotator (model 2) with nothing listening.
#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "rotator/rotator.h"
#include "tests/rotator/freeport.h"

using namespace rotator;

namespace {

constexpr int kDummyModel = 1;

class DummyRotator : public ::testing::Test {
protected:
    void SetUp() override {
        const Status s = rotator->Open({kDummyModel, "", 0});
        ASSERT_TRUE(s.Ok()) << s.Text;
    }

    // Reads until `done(azimuth)`; a generous bound for a slow machine.
    template <class Done>
    ::testing::AssertionResult ReadsUntil(Done done) {
        double elevation = 0.0;
        return PositionUntil([&](double azimuth, double) { return done(azimuth); }, elevation);
    }
    // Reads azimuth and elevation until `done(azimuth, elevation)`; `elevation` keeps the last.
    template <class Done>
    ::testing::AssertionResult PositionUntil(Done done, double& elevation) {
        double azimuth = 0.0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            const Status s = rotator->ReadPosition(azimuth, elevation);
            if (!s.Ok()) return ::testing::AssertionFailure() << "read: " << s.Text;
            if (done(azimuth, elevation)) return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ::testing::AssertionFailure() << "stands at " << azimuth << "/" << elevation;
    }
    ::testing::AssertionResult ArrivesAt(double expected) {
        return ReadsUntil([&](double a) { return std::abs(a - expected) < 0.01; })
               << ", not " << expected;
    }
    // Has started turning.
    ::testing::AssertionResult LeavesNorth() {
        return ReadsUntil([](double a) { return a > 0.5; });
    }

    const std::unique_ptr<Rotator> rotator = MakeRotator();
};

TEST_F(DummyRotator, RangeIsHamlibsAndStartsAtNorth) {
    EXPECT_EQ(rotator->Range().Min, -180.0);
    EXPECT_EQ(rotator->Range().Max, 450.0);
    double azimuth = -1.0;
    ASSERT_TRUE(rotator->ReadAzimuth(azimuth).Ok());
    EXPECT_EQ(azimuth, 0.0);
}

TEST_F(DummyRotator, PositionSetIsReadBack) {
    ASSERT_TRUE(rotator->SetAzimuth(12.5).Ok());
    EXPECT_TRUE(ArrivesAt(12.5));
}

TEST_F(DummyRotator, TurnToSendsTheEquivalentNearestTheCurrentAzimuth) {
    // From north, 350 lies 10 degrees to the left: -10 in the dummy's -180..450.
    std::optional<double> sent;
    ASSERT_TRUE(rotator->TurnTo(350.0, {}, Way::Shorter, sent).Ok());
    EXPECT_EQ(sent, -10.0);
    EXPECT_TRUE(ArrivesAt(-10.0));
}

TEST_F(DummyRotator, AzimuthOutsideTheRangeOrNotFiniteIsNeverSent) {
    for (double azimuth : {500.0, -180.5, std::nan(""), HUGE_VAL}) {
        const Status s = rotator->SetAzimuth(azimuth);
        EXPECT_EQ(s.Text, "Richtung außerhalb des Drehbereichs") << azimuth;
        EXPECT_FALSE(s.ConnectionLost());
    }
    EXPECT_TRUE(rotator->IsOpen());
    EXPECT_TRUE(ArrivesAt(0.0));  // nothing reached the dummy: it never left north
}

// The antenna's bearing plus the offset, inside the dummy narrowed to 0..360 by the user's limit,
// whichever way the sum leaves it.
TEST_F(DummyRotator, OffsetsStayInsideTheRange) {
    struct Case {
        double offset;
        double bearing;
        double sent;
    };
    // clang-format off
    const Case cases[] = {
        {  0.0,  90.0,  90.0},
        { 10.0,  90.0, 100.0},
        { 10.0, 355.0,   5.0},   // 365 is past 360
        {-20.0,   5.0, 345.0},   // -15 is below 0
        {180.0, 270.0,  90.0},
        {-180.0, 90.0, 270.0},
    };
    // clang-format on
    TurnSettings settings;
    settings.Limit = AzimuthRange{0.0, 360.0};
    for (const Case& c : cases) {
        settings.Offset = c.offset;
        std::optional<double> sent;
        const Status s = rotator->TurnTo(c.bearing, settings, Way::Shorter, sent);
        EXPECT_TRUE(s.Ok()) << s.Text;
        EXPECT_EQ(sent, c.sent) << "offset " << c.offset << ", bearing " << c.bearing;
    }
}

TEST_F(DummyRotator, DeadbandHoldsTheRotatorWhereItStands) {
    TurnSettings settings;  // 2 degrees
    std::optional<double> sent = 99.0;
    ASSERT_TRUE(rotator->TurnTo(1.5, settings, Way::Shorter, sent).Ok());
    EXPECT_EQ(sent, std::nullopt);
    ASSERT_TRUE(rotator->TurnTo(359.0, settings, Way::Shorter, sent).Ok());
    EXPECT_EQ(sent, std::nullopt);
    ASSERT_TRUE(rotator->TurnTo(3.0, settings, Way::Shorter, sent).Ok());
    EXPECT_EQ(sent, 3.0);
    EXPECT_TRUE(ArrivesAt(3.0));
}

// The dummy turns in elevation too (0..90): a step in elevation alone is sent past the deadband,
// at the azimuth it stands at; an elevation out of its range is brought into it.
TEST_F(DummyRotator, ElevationStepsPastTheDeadbandAndWithinItsRange) {
    ASSERT_TRUE(rotator->HasElevation());
    EXPECT_EQ(rotator->ElevationRange(), (AzimuthRange{0, 90}));
    const TurnSettings settings;  // 2 degrees
    const struct {
        double elevation;
        std::optional<double> sent;
        double reads;
    } steps[] = {{30.0, 0.0, 30.0},
                 {31.5, std::nullopt, 30.0},
                 {35.0, 0.0, 35.0},
                 {120.0, 0.0, 90.0},
                 {-5.0, 0.0, 0.0}};
    for (const auto& step : steps) {
        std::optional<double> sent = 99.0;
        ASSERT_TRUE(rotator->TurnTo(0.0, step.elevation, settings, Way::Shorter, sent).Ok());
        EXPECT_EQ(sent, step.sent) << step.elevation;
        double elevation = -1;
        EXPECT_TRUE(PositionUntil(
            [&](double azimuth, double el) {
                return azimuth == 0.0 && std::abs(el - step.reads) < 0.01;
            },
            elevation))
            << step.elevation;
    }
    std::optional<double> sent;
    EXPECT_FALSE(rotator->TurnTo(0.0, std::nan(""), settings, Way::Shorter, sent).Ok() && sent);
}

TEST_F(DummyRotator, StopHoldsWhereItStands) {
    ASSERT_TRUE(rotator->SetAzimuth(300.0).Ok());
    ASSERT_TRUE(LeavesNorth());
    ASSERT_TRUE(rotator->Stop().Ok());
    double stopped = 0.0;
    ASSERT_TRUE(rotator->ReadAzimuth(stopped).Ok());
    EXPECT_GT(stopped, 0.0);
    EXPECT_LT(stopped, 300.0);
    EXPECT_TRUE(ArrivesAt(stopped));
}

// The faults a user meets, through Hamlib, as the window shows them.
TEST(RotatorFaults, NothingListeningOnTheNetworkPort) {
    const int port = testport::FreePort();
    const std::string device = "127.0.0.1:" + std::to_string(port);
    const std::unique_ptr<Rotator> rotator = MakeRotator();
    const Status s = rotator->Open({2, device, 0});
    EXPECT_EQ(s.Text, "keine Verbindung zu " + device);
    EXPECT_TRUE(s.ConnectionLost());
    EXPECT_FALSE(rotator->IsOpen());
}

TEST(RotatorFaults, SerialDeviceGone) {
    const std::unique_ptr<Rotator> rotator = MakeRotator();
    const Status s = rotator->Open({601, "/nonexistent/ttyUSB9", 4800});
    EXPECT_EQ(s.Text, "keine Verbindung zu /nonexistent/ttyUSB9");
    EXPECT_FALSE(rotator->IsOpen());
}

// Hamlib says "invalid configuration" for a file that is no serial port; the user needs to hear
// the device is wrong, never that a direction is out of range.
TEST(RotatorFaults, DeviceThatIsNoSerialPort) {
    char folder[] = "/tmp/rotatortestXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/fifo";
    const std::string file = std::string(folder) + "/file";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::fclose(std::fopen(file.c_str(), "w"));
    for (const std::string& device : {fifo, file, std::string("/dev/zero")}) {
        const std::unique_ptr<Rotator> rotator = MakeRotator();
        EXPECT_EQ(rotator->Open({601, device, 9600}).Text,
                  device + " ist keine serielle Schnittstelle");
        EXPECT_FALSE(rotator->IsOpen());
    }
    std::remove(fifo.c_str());
    std::remove(file.c_str());
    rmdir(folder);
}

TEST(RotatorFaults, UnknownModel) {
    const std::unique_ptr<Rotator> rotator = MakeRotator();
    EXPECT_EQ(rotator->Open({99999, "", 0}).Text, "unbekanntes Modell 99999");
    EXPECT_FALSE(rotator->IsOpen());
}

TEST(RotatorFaults, CallsOnAClosedRotatorFailAsLinkLost) {
    const std::unique_ptr<Rotator> rotator = MakeRotator();
    rotator->Open({2, "127.0.0.1:" + std::to_string(testport::FreePort()), 0});
    double azimuth = 0.0;
    for (const Status& s :
         {rotator->ReadAzimuth(azimuth), rotator->SetAzimuth(10.0), rotator->Stop()})
        EXPECT_TRUE(s.ConnectionLost()) << s.Text;
}

struct ErrorCase {
    int code;
    const char* text;
};

TEST(RotatorFaults, ErrorCodesAsTexts) {
    // clang-format off
    const ErrorCase cases[] = {
        {RIG_OK,        ""},
        {RIG_EIO,       "keine Verbindung zu localhost:4533"},
        {-RIG_EIO,      "keine Verbindung zu localhost:4533"},
        {RIG_BUSERROR,  "keine Verbindung zu localhost:4533"},
        {RIG_ETIMEOUT,  "keine Antwort von localhost:4533"},
        {RIG_EPROTO,    "unverständliche Antwort von localhost:4533"},
        {RIG_BUSBUSY,   "localhost:4533 ist belegt"},
        {RIG_ECONF,     "Einstellung ungültig (localhost:4533)"},
        {RIG_EINVAL,    "Anfrage ungültig für localhost:4533"},
        {RIG_EDOM,      "Wert außerhalb des zulässigen Bereichs"},
        {RIG_ENIMPL,    "Befehl wird nicht unterstützt"},
        {RIG_ENAVAIL,   "Befehl wird nicht unterstützt"},
        {RIG_ERJCTED,   "Befehl abgelehnt"},
        {RIG_EPOWER,    "ausgeschaltet"},
        {RIG_EINTERNAL, "Hamlib-Fehler 7"},
    };
    // clang-format on
    for (const ErrorCase& c : cases)
        EXPECT_EQ(ErrorText(c.code, "localhost:4533"), c.text) << "code " << c.code;
}

TEST(RotatorModels, HamlibsListInModelOrder) {
    const std::vector<RotatorModel> models = ListModels();
    ASSERT_GE(models.size(), 2u);
    EXPECT_EQ(models[0].Id, 1);
    EXPECT_EQ(models[0].Name, "Dummy");
    EXPECT_EQ(models[1].Id, 2);
    EXPECT_EQ(models[1].Manufacturer, "Hamlib");
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end(),
                               [](const auto& a, const auto& b) { return a.Id < b.Id; }));
    // Backends such as the Yaesu GS-232A are loaded too, not only the built-in ones.
    const auto gs232a =
        std::find_if(models.begin(), models.end(), [](const auto& m) { return m.Id == 601; });
    ASSERT_NE(gs232a, models.end());
    // Where a serial speed applies, and where not.
    EXPECT_TRUE(gs232a->Serial);
    EXPECT_FALSE(models[1].Serial);
}

}  // namespace
