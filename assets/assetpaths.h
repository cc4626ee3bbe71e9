// Resource paths of the embedded pictures (see assets/README.md for how they are made); read them
// with LoadPicture (embeddedpicture.h).
#pragma once

#include <QStringList>

namespace assets {

inline constexpr char WorldMap[] = ":/assets/Karte1.raw";       // 720 x 360, 2 px per degree
inline constexpr char EuropeMap[] = ":/assets/europa.png";      // 720 x 360, 8 px per degree
inline constexpr char FieldGrid[] = ":/assets/Gitter.png";      // white see-through, grid lines
inline constexpr char FieldLabels[] = ":/assets/Text.png";      // white see-through, 324 labels
inline constexpr char DrawingLayer[] = ":/assets/zeichne.raw";  // all white
inline constexpr char AboutPicture[] = ":/assets/Image1.jpg";   // 172 x 85 progressive JPEG
inline constexpr char AboutPictureEnglish[] = ":/assets/Image1_en.jpg";  // its English subtitle
inline constexpr char IconIco[] = ":/assets/qth.ico";                    // 32 x 32, 16 colours
inline constexpr char Icon[] = ":/assets/qth.raw";  // the same icon, from qth.png

// Every embedded picture, in the order above.
QStringList allPictures();

}  // namespace assets
