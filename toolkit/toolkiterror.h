// An error raised inside an event handler: it ends the handler, and the handler guard shows its
// text in the application's error box ("QTH by Borvat", stop icon, OK) before returning to the
// event loop. It carries the designed German template (toolkit/messages.h) and the part that
// fills its %1, so the box words it in the user's language (ErrorText); what() is the German
// text, as designed, in UTF-8.
#pragma once

#include <stdexcept>
#include <string>

#include "translations/marker.h"

// The pixel arithmetic's (mainwindow/pixelmapping.cpp), which stays free of Qt.
inline constexpr const char* kNotAnInteger =
    QTH_TRANSLATE_NOOP("Errors", "'%1' ist kein gültiger Integerwert");

class ToolkitError : public std::runtime_error {
public:
    // `text` is a designed template with static storage, `part` what fills its %1.
    explicit ToolkitError(const char* text, const std::string& part = {})
        : std::runtime_error(translations::FillIn(text, part)), template_(text), part_(part) {}

    const char* Template() const { return template_; }
    const std::string& Part() const { return part_; }

private:
    const char* template_;
    std::string part_;
};
