// The error box's text in the user's language. The readers, the line buffer and the pixel
// arithmetic throw their texts in German, as designed; a text with a variable part (a file name, a
// number) is recognised by its template and worded with that part kept.
#pragma once

#include <QString>

QString ErrorText(const QString& german);
