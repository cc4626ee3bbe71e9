// The rotator's fault texts, German as designed, with the device or figures in %1/%2. A Status
// carries the template with its parts (rotator::Fault); the window words them in the user's
// language.
#pragma once

#include "translations/marker.h"

namespace rotator {

inline constexpr const char* kNoConnection =
    QTH_TRANSLATE_NOOP("Rotator", "keine Verbindung zu %1");
inline constexpr const char* kNoAnswer = QTH_TRANSLATE_NOOP("Rotator", "keine Antwort von %1");
inline constexpr const char* kGarbled =
    QTH_TRANSLATE_NOOP("Rotator", "unverständliche Antwort von %1");
inline constexpr const char* kBusy = QTH_TRANSLATE_NOOP("Rotator", "%1 ist belegt");
inline constexpr const char* kBadSetting =
    QTH_TRANSLATE_NOOP("Rotator", "Einstellung ungültig (%1)");
inline constexpr const char* kBadRequest = QTH_TRANSLATE_NOOP("Rotator", "Anfrage ungültig für %1");
inline constexpr const char* kOutOfDomain =
    QTH_TRANSLATE_NOOP("Rotator", "Wert außerhalb des zulässigen Bereichs");
inline constexpr const char* kUnsupported =
    QTH_TRANSLATE_NOOP("Rotator", "Befehl wird nicht unterstützt");
inline constexpr const char* kRejected = QTH_TRANSLATE_NOOP("Rotator", "Befehl abgelehnt");
inline constexpr const char* kPoweredOff = QTH_TRANSLATE_NOOP("Rotator", "ausgeschaltet");
inline constexpr const char* kNoMemory = QTH_TRANSLATE_NOOP("Rotator", "kein Speicher frei");
inline constexpr const char* kHamlibError = QTH_TRANSLATE_NOOP("Rotator", "Hamlib-Fehler %1");
inline constexpr const char* kUnknownModel = QTH_TRANSLATE_NOOP("Rotator", "unbekanntes Modell %1");
inline constexpr const char* kNotSerial =
    QTH_TRANSLATE_NOOP("Rotator", "%1 ist keine serielle Schnittstelle");
inline constexpr const char* kBadRange =
    QTH_TRANSLATE_NOOP("Rotator", "Drehbereich ungültig (%1 bis %2)");
inline constexpr const char* kLimitsOutside =
    QTH_TRANSLATE_NOOP("Rotator", "eigene Grenzen außerhalb des Drehbereichs");
inline constexpr const char* kGarbledPosition =
    QTH_TRANSLATE_NOOP("Rotator", "unverständliche Position von %1");
inline constexpr const char* kHeadingOutside =
    QTH_TRANSLATE_NOOP("Rotator", "Richtung außerhalb des Drehbereichs");
inline constexpr const char* kModuleMissing =
    QTH_TRANSLATE_NOOP("Rotator", "Hamlib-Modul nicht ladbar: %1");

}  // namespace rotator
