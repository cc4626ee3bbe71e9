// Fitting a line of text into a width by shortening its longest words in the middle: the words
// that say what happened stay whole, a device path or host name loses its middle part, and its
// beginning and end still tell it apart from others.
#pragma once

#include <QString>

class QFontMetrics;

// The text as it is when it fits. Otherwise the longest word (split at spaces) is cut in its
// middle to "…", as little as needed, then the next longest, each keeping at least a character
// at both ends; if even that is too wide, the end of the line is cut.
QString ElideWords(const QString& text, const QFontMetrics& metrics, int width);
