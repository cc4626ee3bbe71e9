// The user's language, from the desktop's preference list (QLocale::system().uiLanguages():
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG in their usual order). The texts in the sources are the
// German ones the window was designed with; English comes from translations/qth_en.ts, compiled
// into the program.
#pragma once

#include <QStringList>

namespace translations {

enum class Language {
    German,   // the program's own texts, Qt's in German too
    English,  // both in English
    AsBuilt,  // C/POSIX: no language asked for; every text exactly as built, nothing loaded
};

// The first language of the list the program speaks: German for "de…", English for "en…",
// English when none is. The C/POSIX locale (scripts, tests) gets the texts as built: the
// program's German ones byte for byte, and Qt's own untouched.
Language Choose(const QStringList& uiLanguages);

// Installs the translators for `language` into the running application: the program's English
// texts, or Qt's own German texts (dialogs, buttons) from the system's Qt translations. Returns
// false when a file that should be there could not be loaded (those texts then stay as built).
bool Install(Language language);

// Removes what Install put in (tests switch languages within one process).
void Uninstall();

// The language installed last (AsBuilt before any and after Uninstall): for what is no text,
// such as the About picture's subtitle.
Language Current();

}  // namespace translations
