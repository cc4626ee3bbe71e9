// The beam map as a file: PNG, SVG or PDF by the name's extension.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace azimuthal {

class BeamMap;

enum class ExportFormat { Png, Svg, Pdf };
std::optional<ExportFormat> FormatForFile(const QString& fileName);

struct ExportSettings {
    // PNG: width and height in pixels; SVG: the disc's diameter in user units (the picture adds
    // the label margin with grid). PDF: ignored, the map fills the width of an A4 page.
    int Size = 1000;
    bool Grid = true;
    QString Title;  // the PDF's heading, e.g. "JO43VX – Azimutal-Karte"
};

// Writes the map; false with a message in error when the file cannot be written. Needs a
// QGuiApplication (fonts, PDF).
bool ExportBeamMap(const BeamMap& map, const QString& fileName, const ExportSettings& settings,
                   QString& error);

// A place's text as the map names it: a locator of any length in capitals, any other text as
// typed, without surrounding spaces. Only a name: the position comes from the calculation.
QString PlaceLabel(const QString& text);
// The heading of the PDF and SVG and the window's title for a home text: "JO43VX – Azimutal-Karte".
QString MapTitle(const QString& homeText);

// qth --azimuthal-map HOME FILE [--size PX] [--no-grid] [--time T]: writes the file (with the
// greyline for the moment time, seconds since 1970 UTC, when given) and returns the exit status, 0,
// or 1 for an invalid home (with the accepted forms) or a failed write, the reason on standard
// error. Needs a QGuiApplication, which may run on the offscreen platform: no window is made.
int WriteBeamMapFile(const QString& home, const QString& file, int size, bool noGrid,
                     std::optional<std::int64_t> greylineTime = std::nullopt);

}  // namespace azimuthal
