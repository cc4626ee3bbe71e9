#include "translations/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace translations {

namespace {

Language& CurrentLanguage() {
    static Language language = Language::AsBuilt;
    return language;
}

std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

bool Load(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) return false;
    QCoreApplication::installTranslator(translator.get());
    Installed().push_back(std::move(translator));
    return true;
}

}  // namespace

Language Choose(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        if (tag == QLatin1String("C") || tag == QLatin1String("POSIX")) return Language::AsBuilt;
        const QString primary = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (primary.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0) return Language::German;
        if (primary.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return Language::English;
    }
    return Language::English;
}

bool Install(Language language) {
    CurrentLanguage() = language;
    // Qt's own texts are English already; the program's own are German already.
    if (language == Language::AsBuilt) return true;
    if (language == Language::English)
        return Load(QStringLiteral("qth_en"), QStringLiteral(":/i18n"));
    return Load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void Uninstall() {
    for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    CurrentLanguage() = Language::AsBuilt;
}

Language Current() { return CurrentLanguage(); }

}  // namespace translations
