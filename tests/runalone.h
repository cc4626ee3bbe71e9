// Running one test case of this test binary again from a copy alone in an empty folder, where
// none of the program's run-time modules can be found. The case tells the two runs apart by
// kAloneVariable.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

inline constexpr char kAloneVariable[] = "QTH_TEST_ALONE";

inline bool RunningAlone() { return qEnvironmentVariableIsSet(kAloneVariable); }

// Runs the cases `filter` names in the copy; they must pass there.
inline void ExpectPassingAlone(const char* filter) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("alone"));
    std::filesystem::copy_file("/proc/self/exe", copy.toStdString());
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kAloneVariable, QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy, {QStringLiteral("--gtest_filter=") + QString::fromUtf8(filter)});
    ASSERT_TRUE(run.waitForFinished(60000));
    const std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
