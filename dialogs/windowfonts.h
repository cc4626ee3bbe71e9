// The windows' fonts, by character height in pixels as the window designs give them. Liberation
// Sans has the widths of the classic Windows sans-serif faces, so every caption keeps clear of its
// neighbour.
#pragma once

#include <QFont>

namespace windowfonts {

inline QFont Sans(int pixelHeight, bool bold) {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The windows' default font (8 point at 96 dots per inch).
inline QFont Regular() { return Sans(11, false); }
// The bold captions and fields of the main window (10 point).
inline QFont Bold() { return Sans(13, true); }
// The notice's headline (12 point).
inline QFont Large(bool bold) { return Sans(16, bold); }
// The About window's homepage line and link (14 point).
inline QFont Larger() { return Sans(19, false); }

}  // namespace windowfonts
