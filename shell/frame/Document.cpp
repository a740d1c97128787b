// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame/Document.h"

#include "shell/services/AppContext.h"

CProgrammerDoc::CProgrammerDoc(radio::CAppContext& app) : CImageDocument(app.variant), m_app(app) {}

bool CProgrammerDoc::OnNewDocument() {
    // The title is "Channel Information" in the text language, and the proposed path is the
    // profile's AppName.
    CImageDocument::OnNewDocument(
        std::string(radio::texts::kChannelInformation.In(m_app.language.textLanguage)),
        m_app.ProfileText("Setup", "AppName"));
    // Set here; the caller clears it once an opened document has replaced the shown one.
    m_app.freshDocument = true;
    return true;
}

void CProgrammerDoc::RestoreRecovered(const radio::Image& image, const std::string& path) {
    // OnNewDocument first resets the image, title and proposed path; the recovered image, and the
    // file name when a path is given, then replace them.
    OnNewDocument();
    CImageDocument::RestoreRecovered(image, path);
}

bool CProgrammerDoc::OnSaveDocument(const std::string& path, std::string& error) {
    if (m_pView != nullptr) {
        // The grid's texts are brought into the image before writing; without a view, the image is
        // saved as it stands.
        m_pView->GridToImage();
    }
    return CImageDocument::OnSaveDocument(path, error);
}

std::unique_ptr<CProgrammerDoc> CreateDocument(radio::CAppContext& app) {
    // The Lark family gets CApp_LarkDoc, and every other family gets CApp_WrenDoc.
    if (app.variant.family == radio::Family::Lark) {
        return std::make_unique<CApp_LarkDoc>(app);
    }
    return std::make_unique<CApp_WrenDoc>(app);
}
