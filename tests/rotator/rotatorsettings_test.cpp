// The saved rotator settings: what is saved is read back, nonsense in the file is read as the
// defaults, and a file or folder that cannot be written is reported, never passed over.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "rotator/rotatorsettings.h"
#include "tests/qstringprint.h"

using namespace rotator;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    QString Path() const { return folder.filePath("qth/qth.ini"); }

    QTemporaryDir folder;
};

TEST_F(SettingsFile, SavedIsReadBack) {
    EXPECT_EQ(RotatorSettingsFile(), Path());
    // Another part of the program's key in the same file.
    QSettings(Path(), QSettings::IniFormat).setValue("Other/Key", "kept");
    RotatorSettings s;
    s.Config = {601, "/dev/ttyUSB0", 4800};
    s.Config.Turn = {-12.5, AzimuthRange{-90.0, 270.0}, 0.5};
    s.Follow = false;
    s.Presets = {{"Süd", "180"}, {"", "jo62qm"}};
    s.Park = 225.0;
    s.ParkOnClose = true;
    s.BeamWidth = 35.0;
    ASSERT_EQ(SaveRotatorSettings(s), "");
    const LoadedSettings loaded = LoadRotatorSettings();
    EXPECT_EQ(loaded.Problem, "");
    EXPECT_TRUE(loaded.Settings == s);
    // The beam map reads its width under this key.
    EXPECT_EQ(QSettings(Path(), QSettings::IniFormat).value("rotator/beamWidth").toDouble(), 35.0);

    EXPECT_EQ(QSettings(Path(), QSettings::IniFormat).value("Other/Key").toString(), "kept");

    // Fewer presets and no limit: nothing of the earlier ones is left over.
    s.Presets.pop_back();
    s.Config.Turn.Limit.reset();
    ASSERT_EQ(SaveRotatorSettings(s), "");
    EXPECT_TRUE(LoadRotatorSettings().Settings == s);
}

TEST_F(SettingsFile, NonsenseIsReadAsTheDefaults) {
    {
        QSettings file(Path(), QSettings::IniFormat);
        file.setValue("Rotor/Offset", 1e9);
        file.setValue("Rotor/Deadband", "nan");
        file.setValue("Rotor/LimitMin", 300);
        file.setValue("Rotor/LimitMax", 100);  // reversed
        file.setValue("Rotor/Park", -5);
        file.setValue("rotator/beamWidth", 0);
    }
    const RotatorSettings s = LoadRotatorSettings().Settings;
    EXPECT_EQ(s.Config.Turn, TurnSettings{});
    EXPECT_EQ(s.Park, 0.0);
    EXPECT_EQ(s.BeamWidth, kDefaultBeamWidth);
}

// One park heading: the station settings' old one is taken only where the rotator's is not
// set, and checked the same way (1e308 once parked the antenna at 296 degrees).
TEST_F(SettingsFile, TheOneParkHeadingFromAWrittenFile) {
    const struct {
        const char* file;
        double park;
    } cases[] = {
        {"[Station]\nParkHeading=1e308\n", 0.0},
        {"[Station]\nParkHeading=400\n", 0.0},
        {"[Station]\nParkHeading=nan\n", 0.0},
        {"[Station]\nParkHeading=123.5\n", 123.5},
        {"[Rotor]\nPark=200\n[Station]\nParkHeading=123.5\n", 200.0},
        {"[Rotor]\nPark=1e308\n[Station]\nParkHeading=123.5\n", 123.5},
    };
    ASSERT_TRUE(QDir().mkpath(folder.filePath("qth")));
    for (const auto& c : cases) {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        EXPECT_EQ(LoadRotatorSettings().Settings.Park, c.park) << c.file;
    }
}

TEST(PresetText, PlainDegreesAreAHeadingAnythingElseAPosition) {
    struct Case {
        const char* text;
        std::optional<double> heading;
    };
    for (const Case& c :
         {Case{"180", 180.0}, Case{" 270° ", 270.0}, Case{"0", 0.0}, Case{"360", 360.0},
          Case{"361", std::nullopt}, Case{"-5", std::nullopt}, Case{"jo62qm", std::nullopt},
          Case{"13.4/52.5", std::nullopt}, Case{"nan", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(PresetHeading(c.text), c.heading) << c.text;
}

// A read-only file system: the folder cannot be made, and an existing file cannot be replaced.
TEST_F(SettingsFile, ReadOnlyIsReported) {
    const QByteArray mountPoint = QFile::encodeName(folder.path());
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs may be mounted here";
    const QString failed = "Nicht gespeichert: " + Path() + " kann nicht geschrieben werden";
    EXPECT_EQ(SaveRotatorSettings({}), failed);

    ASSERT_EQ(mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT, "size=64k"), 0);
    RotatorSettings s;
    s.Park = 90.0;
    ASSERT_EQ(SaveRotatorSettings(s), "");
    ASSERT_EQ(mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k"),
              0);
    s.Park = 180.0;
    EXPECT_EQ(SaveRotatorSettings(s), failed);
    EXPECT_EQ(LoadRotatorSettings().Settings.Park, 90.0);
    umount2(mountPoint.constData(), MNT_DETACH);
}

}  // namespace
