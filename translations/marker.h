// For code free of Qt whose texts the window shows: QTH_TRANSLATE_NOOP marks a text for Qt's
// lupdate (translations/update.sh) as QT_TRANSLATE_NOOP does, and leaves it as it is. Such code
// keeps its German texts and hands on the marked template with its variable parts (a
// ToolkitError, a rotator::Fault); the German text is FillIn's, and where the text is shown the
// template's translation is filled with the same parts.
#pragma once

#include <string>
#include <string_view>

#define QTH_TRANSLATE_NOOP(context, text) text

namespace translations {

// `text` with "%1" and "%2" replaced by `first` and `second`.
inline std::string FillIn(std::string_view text, const std::string& first,
                          const std::string& second = {}) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace translations
