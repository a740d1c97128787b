// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ui/WindowTransferHost.h"

#include "link/WriteReportText.h"
#include "shell/services/AppContext.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// The loader keeps a reference to `app`, so it must not outlive the context. Each call turns a
// message id into the context's loaded string.
radio::MessageLoader Loader(const radio::CAppContext& app) {
    return [&app](int id) { return app.LoadString(id); };
}

} // namespace

void CWindowTransferHost::PumpOneEvent() {
    // One pass over what is pending, so Cancel (or Stop) can be clicked and
    // the windows repaint.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// `detail` is added on a line of its own only for PortOpenFailed, and only when it is non-null and
// not empty. Every other message ignores it.
void CWindowTransferHost::ShowMessage(radio::LinkMessage id, const char* detail) {
    std::string text = m_app.LoadString(static_cast<int>(id));
    if (id == radio::LinkMessage::PortOpenFailed && detail != nullptr && *detail != '\0') {
        text += "\n";
        text += detail;
    }
    m_app.ShowMessage(nullptr, text, m_app.language.displayName, radio::MessageIcon::Exclamation,
                      radio::MessageButtons::Ok);
}

// True only when the user picks Retry. Cancel or closing the box gives false.
bool CWindowTransferHost::AskRetry() {
    return m_app.ShowMessage(
               nullptr, m_app.LoadString(static_cast<int>(radio::LinkMessage::CommunicationError)),
               m_app.language.displayName, radio::MessageIcon::None,
               radio::MessageButtons::RetryCancel) == radio::MessageResult::Retry;
}

// Both texts use the context's text language and its string table.
std::string WriteReportText(const radio::CAppContext& app, const radio::WriteReport& report) {
    return radio::WriteReportText(report, app.language.textLanguage, Loader(app));
}

std::string WriteFailureText(const radio::CAppContext& app, const radio::WriteReport& report) {
    return radio::WriteFailureText(report, app.language.textLanguage, Loader(app));
}
