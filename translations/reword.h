// A text made by code that keeps German texts (free of Qt, or words carried in exceptions),
// worded in the user's language: the translation of the marked source it is, or of the template
// it matches, with the variable parts (%1, %2) carried over.
#pragma once

#include <QString>
#include <initializer_list>
#include <span>

namespace translations {

QString Reword(const char* context, const QString& text, std::span<const char* const> sources);
inline QString Reword(const char* context, const QString& text,
                      std::initializer_list<const char*> sources) {
    return Reword(context, text, std::span<const char* const>(sources.begin(), sources.size()));
}

}  // namespace translations
