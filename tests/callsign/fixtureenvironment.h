// The small country file as the process's own, for test programs whose windows look calls up:
// register it once with ::testing::AddGlobalTestEnvironment(new FixtureCountryFile).
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "callsign/countrysource.h"
#include "tests/callsign/fixture.h"

class FixtureCountryFile : public ::testing::Environment {
public:
    void SetUp() override {
        const QString path = folder_.filePath("cty.dat");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFixtureCountryFile);
        file.close();
        callsign::CountryFileSource::Shared().SetPaths({path.toStdString()});
    }

private:
    QTemporaryDir folder_;
};
