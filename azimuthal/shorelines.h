// The beam map's land, lakes and national borders, decoded from the compact file the generator
// tools/beammap/shorelines.py writes (azimuthal/shorelines.bin). No Qt.
//
// File layout, little-endian: "QTHSHORE", u16 version (1), u16 0, u32 quanta per degree, u32
// record count; then per record: u8 kind, varint point count, and per point zigzag varints of
// longitude and latitude in quanta, the first absolute, the others as differences to the previous
// point (longitude differences taken the short way round, within +-180 degrees).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace azimuthal {

// GSHHG's levels. Every ring runs with land on its left: land and islands in lakes anticlockwise,
// lakes and ponds clockwise.
enum class FeatureKind : std::uint8_t {
    Land = 1,
    Lake = 2,
    IslandInLake = 3,
    Pond = 4,
    Border = 8,  // an open polyline, not a ring
};

// A position as a unit vector: x towards 0 E on the equator, y towards 90 E, z towards the
// north pole. Single precision is 0.6 m on the ground, far below a pixel of any map.
struct UnitVector {
    float X = 0, Y = 0, Z = 0;
};

UnitVector ToUnitVector(double lonDeg, double latDeg);

struct Feature {
    FeatureKind Kind = FeatureKind::Land;
    std::uint32_t First = 0;  // index of the first point in Shorelines::Points
    std::uint32_t Count = 0;
    bool IsRing() const { return Kind != FeatureKind::Border; }
};

struct Shorelines {
    std::vector<Feature> Features;
    std::vector<UnitVector> Points;
};

// Decodes the file's bytes. On a malformed file returns false and says why in error; out is then
// left empty.
bool DecodeShorelines(std::span<const unsigned char> bytes, Shorelines& out, std::string& error);

}  // namespace azimuthal
