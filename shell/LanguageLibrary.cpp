// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageLibrary.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QResource>
#include <QTranslator>

namespace radio {

namespace {

// Where the library puts its translations.
const char kTranslations[] = ":/language/programmer.qm";

} // namespace

// The library starts with nothing loaded: no path and no translators, so IsLoaded() is false and
// Language() gives "" until Load succeeds.
CLanguageLibrary::CLanguageLibrary() = default;

// Unloading here removes the translators from the application before the vector destroys them, and
// unregisters the resource file.
CLanguageLibrary::~CLanguageLibrary() {
    Unload();
}

std::string CLanguageLibrary::FileName(const std::string& language, const std::string& suffix) {
    return language + suffix + ".rcc";
}

bool CLanguageLibrary::Load(const std::string& path) {
    // A second Load first drops the previous library, so translators and registered files never
    // pile up.
    Unload();
    const QString file = QString::fromStdString(path);
    if (!QResource::registerResource(file)) {
        return false;
    }
    auto own = std::make_unique<QTranslator>();
    // The translations are read from inside the just-registered file. On failure that registration
    // is undone, so the object is left with nothing loaded.
    if (!own->load(QString::fromLatin1(kTranslations))) {
        QResource::unregisterResource(file);
        return false;
    }
    // m_path is set only after the translator loaded, so IsLoaded() is true only for a file that
    // really held translations.
    m_path = file;
    // Qt's own texts in the same language, where Qt ships them.
    const QString language = own->language();
    QCoreApplication::installTranslator(own.get());
    m_translators.push_back(std::move(own));
    // Qt's own texts are skipped for an empty language or any English one ("en", "en_US"). A
    // missing qtbase file does not make Load fail.
    if (!language.isEmpty() && !language.startsWith(QLatin1String("en"))) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            m_translators.push_back(std::move(qt));
        }
    }
    return true;
}

QString CLanguageLibrary::Language() const {
    // The first translator is always the library's own, so its language is the one reported even
    // when Qt's translator was added after it.
    return m_translators.empty() ? QString() : m_translators.front()->language();
}

void CLanguageLibrary::Unload() {
    // Each translator is removed from QCoreApplication before clear() destroys it, so the
    // application never keeps a pointer to a deleted translator.
    for (const std::unique_ptr<QTranslator>& translator : m_translators) {
        QCoreApplication::removeTranslator(translator.get());
    }
    m_translators.clear();
    if (!m_path.isEmpty()) {
        QResource::unregisterResource(m_path);
        m_path.clear();
    }
}

} // namespace radio
