// Code page 1252, which the fields' texts pass through on their way into the program's files.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "tests/qstringprint.h"
#include "toolkit/cp1252.h"

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(Cp1252, MapsTheWindowsCharacters) {
    EXPECT_EQ(FromCp1252("G\xfcltig \x80 \x9f"), QString::fromUtf8("Gültig € Ÿ"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Gültig € Ÿ ß")), "G\xfcltig \x80 \x9f \xdf");
    // Outside the code page: one '?' per character, also beyond the basic plane.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Ω→😀x")), "???x");
}

}  // namespace
