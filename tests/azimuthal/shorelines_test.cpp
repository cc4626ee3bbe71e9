// The shoreline file: a hand-made file decodes to the right places, damaged files are refused,
// and the built-in file is whole.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "azimuthal/embeddedshorelines.h"
#include "azimuthal/projectedmap.h"
#include "azimuthal/shorelines.h"

namespace azimuthal {
namespace {

using Bytes = std::vector<unsigned char>;

// Seven bits go out per byte, lowest group first, and the top bit marks that more follow. 3600
// becomes 0x90 0x1C: its low seven bits are 0x10, with 0x80 set, then 3600 >> 7 = 28. Zero still
// writes one byte.
void Varint(Bytes& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<unsigned char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<unsigned char>(v));
}
// Folds the sign into the lowest bit so that small negative steps stay short: 10 gives 20, -5
// gives 9. For a negative v the shift by 63 yields all ones, and the xor then flips every bit.
void Zigzag(Bytes& out, std::int64_t v) {
    Varint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// One lake ring crossing the date line (179.5 E -> 179.5 W is a step of +1 degree) and one border,
// at 10 quanta per degree.
Bytes SampleFile(int lastLatStep = 1800) {
    // The magic takes bytes 0 to 7, the version byte 8, the quanta per degree start at byte 12 and
    // the record count at byte 16, lowest byte first. RefusesDamagedFiles patches these offsets,
    // so a change here must be carried over there.
    Bytes b = {'Q', 'T', 'H', 'S', 'H', 'O', 'R', 'E', 1, 0, 0, 0, 10, 0, 0, 0, 2, 0, 0, 0};
    b.push_back(2);
    Varint(b, 3);
    for (auto [dlon, dlat] : {std::pair{1795, 100}, {10, 0}, {-5, -20}}) {
        Zigzag(b, dlon);
        Zigzag(b, dlat);
    }
    // Steps start again from zero in each record: -100, -900 is the place 10 W 90 S itself, not a
    // step from the lake's last point. The default last step of 1800 then ends exactly at 90 N.
    b.push_back(8);
    Varint(b, 2);
    for (auto [dlon, dlat] : {std::pair{-100, -900}, {0, lastLatStep}}) {
        Zigzag(b, dlon);
        Zigzag(b, dlat);
    }
    return b;
}

// Comparing vectors rather than degrees makes 180 E equal 180 W, and at a pole the longitude drops
// out.
void ExpectAt(const UnitVector& v, double lon, double lat) {
    const UnitVector want = ToUnitVector(lon, lat);
    EXPECT_NEAR(v.X, want.X, 1e-6);
    EXPECT_NEAR(v.Y, want.Y, 1e-6);
    EXPECT_NEAR(v.Z, want.Z, 1e-6);
}

TEST(Shorelines, DecodesKindsAndPlaces) {
    const Bytes file = SampleFile();
    Shorelines s;
    std::string error;
    ASSERT_TRUE(DecodeShorelines(file, s, error)) << error;
    ASSERT_EQ(s.Features.size(), 2u);
    EXPECT_EQ(s.Features[0].Kind, FeatureKind::Lake);
    EXPECT_TRUE(s.Features[0].IsRing());
    EXPECT_EQ(s.Features[1].Kind, FeatureKind::Border);
    EXPECT_FALSE(s.Features[1].IsRing());
    ASSERT_EQ(s.Points.size(), 5u);
    ExpectAt(s.Points[0], 179.5, 10);
    ExpectAt(s.Points[1], -179.5, 10);
    ExpectAt(s.Points[2], 180, 8);  // 180 E and 180 W are one place
    ExpectAt(s.Points[3], -10, -90);
    ExpectAt(s.Points[4], -10, 90);
}

TEST(Shorelines, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Byte 20 is the first record's kind and byte 21 its point count. Cutting the last byte leaves
    // a varint whose 0x90 still promises another. A step of 1801 ends at 901 quanta, 90.1 degrees.
    const Case cases[] = {
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }},
        {"other version", [](Bytes& b) { b[8] = 2; }},
        {"zero quanta", [](Bytes& b) { b[12] = 0; }},
        {"record count beyond the file", [](Bytes& b) { b[19] = 0x40; }},
        {"unknown kind", [](Bytes& b) { b[20] = 5; }},
        {"cut in the last point", [](Bytes& b) { b.pop_back(); }},
        {"cut in the header", [](Bytes& b) { b.resize(14); }},
        {"trailing byte", [](Bytes& b) { b.push_back(0); }},
        {"ring of two points", [](Bytes& b) { b[21] = 2; }},
        {"latitude past the pole", [](Bytes& b) { b = SampleFile(1801); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = SampleFile();
        c.damage(file);
        Shorelines s;
        std::string error;
        EXPECT_FALSE(DecodeShorelines(file, s, error));
        EXPECT_FALSE(error.empty());
        // A refused file must leave no half-decoded shapes behind.
        EXPECT_TRUE(s.Features.empty() && s.Points.empty());
    }
}

TEST(Shorelines, BuiltInFileIsWholeAndHasEveryKind) {
    Shorelines s;
    std::string error;
    ASSERT_TRUE(DecodeShorelines(EmbeddedShorelines(), s, error)) << error;
    std::map<FeatureKind, int> kinds;
    for (const Feature& f : s.Features) ++kinds[f.Kind];
    // A kind that never occurred reads as 0 from the map and fails here.
    for (FeatureKind k : {FeatureKind::Land, FeatureKind::Lake, FeatureKind::IslandInLake,
                          FeatureKind::Pond, FeatureKind::Border})
        EXPECT_GT(kinds[k], 0) << static_cast<int>(k);
    EXPECT_GT(s.Points.size(), 100000u);
}

// Filling the land counts on it: seen from JO43VX (antipode in the open Pacific), land and
// islands in lakes turn anticlockwise, lakes and ponds clockwise, and the antipode is at sea.
TEST(Shorelines, BuiltInRingsRunWithLandOnTheirLeft) {
    Shorelines s;
    std::string error;
    ASSERT_TRUE(DecodeShorelines(EmbeddedShorelines(), s, error)) << error;
    const ProjectedMap map = ProjectShorelines(s, Projection(9.7917, 53.9792));
    int wrongWay = 0;
    for (const ProjectedPath& r : map.Rings) {
        double area = 0;
        const DiscPoint* p = map.Points.data() + r.First;
        // Shoelace sum, twice the signed area; j trails i and starts at the last point, which
        // closes the ring. With y up, a positive sum means anticlockwise.
        for (std::uint32_t i = 0, j = r.Count - 1; i < r.Count; j = i++)
            area += p[j].X * p[i].Y - p[i].X * p[j].Y;
        const bool land = r.Kind == FeatureKind::Land || r.Kind == FeatureKind::IslandInLake;
        wrongWay += (area > 0) != land;
    }
    EXPECT_EQ(wrongWay, 0);
    EXPECT_FALSE(map.AntipodeOnLand);
}

}  // namespace
}  // namespace azimuthal
