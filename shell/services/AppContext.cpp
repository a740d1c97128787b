// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/services/AppContext.h"
#include "shell/services/QtText.h"

#include "shell/core/Gbk.h"
#include "shell/core/IniFile.h"
#include "shell/core/Strings.h"
#include "shell/services/HelpRouter.h"
#include "shell/services/HelpService.h"
#include "shell/services/LanguageLibrary.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace radio {

// Only the exact value "Chinese" selects Chinese texts and help, so an absent or empty value gives
// English. The same value also names the profile section that texts such as "Company" are read
// from.
CLanguageState CLanguageState::FromProfile(const CIniFile& profile, const ModelVariant& variant,
                                           const std::string& programDirectory) {
    CLanguageState state;
    state.currentLanguage = profile.GetValue("Setup", "Language", "");
    state.chinese = state.currentLanguage == "Chinese";
    state.languageSection = state.currentLanguage;
    state.helpFile = CHelpService::FileNameFor(state.chinese);
    state.textLanguage = state.chinese ? Language::Chinese : Language::English;
    state.programDirectory = programDirectory;
    // A variant with no library suffix leaves languageLibrary empty, and InitInstance then loads
    // no library.
    if (!variant.languageLibrarySuffix.empty()) {
        state.languageLibrary = CLanguageLibrary::FileName(
            state.currentLanguage, std::string(variant.languageLibrarySuffix));
    }
    // Profile values are stored as raw bytes, so the caption is decoded to UTF-8 before it is
    // shown.
    state.displayName = ProfileTextToUtf8(profile.GetValue(state.languageSection, "Company", ""));
    return state;
}

// The services are copied, so every accessor below dereferences the context's own pointers. The
// help router uses the same help service and lives exactly as long as the context.
CAppContext::CAppContext(const ModelVariant& variant_, const CServices& services,
                         CIniFile& profile_, CLanguageState language_, CHelpService& help_,
                         std::string programFile_)
    : variant(variant_), profile(profile_), language(std::move(language_)), help(help_),
      programFile(std::move(programFile_)), m_services(services),
      m_helpRouter(std::make_unique<CHelpRouter>(help_)) {}

CAppContext::~CAppContext() = default;

std::string CAppContext::ProfileValue(std::string_view section, std::string_view key) const {
    // A missing key gives "".
    return profile.GetValue(section, key, "");
}

std::string CAppContext::ProfileText(std::string_view section, std::string_view key) const {
    return ProfileTextToUtf8(ProfileValue(section, key));
}

std::string CAppContext::LoadString(int id) const {
    // LoadResString gives the source text; translate looks it up in the "Strings" context of the
    // installed translators and returns the source text unchanged when nothing matches.
    return QCoreApplication::translate("Strings", LoadResString(id)).toStdString();
}

void CAppContext::ShowHelp(std::uint32_t context) const {
    help.ShowHelp(context);
}

MessageResult CAppContext::ShowMessage(QWidget* owner, std::string_view text,
                                       std::string_view caption, MessageIcon icon,
                                       MessageButtons buttons) const {
    // A null owner falls back to mainWindow, which stays null until the application creates the
    // main frame.
    const MessageRequest request{owner != nullptr ? owner : mainWindow, std::string(text),
                                 std::string(caption), icon, buttons};
    return m_services.messages->Show(request);
}

void CAppContext::ShowCaution(QWidget* owner, int id) const {
    ShowMessage(owner, LoadString(id), LoadString(ids::kCaution), MessageIcon::Exclamation,
                MessageButtons::Ok);
}

void CAppContext::ShowStatus(std::string_view text) const {
    // qobject_cast yields null when mainWindow is null or is not a QMainWindow, and then nothing
    // is shown.
    auto* frame = qobject_cast<QMainWindow*>(mainWindow);
    // findChild, not statusBar(): asking must not make one.
    QStatusBar* bar = frame != nullptr
                          ? frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)
                          : nullptr;
    if (bar != nullptr) {
        // With no timeout, the text stays until the next message replaces it.
        bar->showMessage(radio::FromUtf8(text));
    }
}

} // namespace radio
