// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document of a programmer's window: the window-free image document of
// the variant, with what needs the channel view: the grid's texts are
// brought into the image before every save.

#include "editor/ChannelView.h"
#include "image/MemoryImage.h"
#include "shell/core/ImageDocument.h"

#include <memory>
#include <string>

namespace radio {
class CAppContext;
}

class CProgrammerDoc : public radio::CImageDocument, public IChannelDocument {
public:
    explicit CProgrammerDoc(radio::CAppContext& app);

    radio::Image& GetImage() override { return m_image; }
    void SetModifiedFlag(bool modified) override { CImageDocument::SetModifiedFlag(modified); }

    // The default image, the title "Channel Information", the profile's
    // "AppName" as proposed file name; sets the fresh-document flag.
    bool OnNewDocument();
    // OnOpenDocument is the image document's: the caller clears the
    // fresh-document flag once the new document has replaced the shown one.

    // Edits kept by a program that died, in a new document: their image,
    // under the name of the file they belong to ("" for a new document),
    // not yet saved.
    void RestoreRecovered(const radio::Image& image, const std::string& path);
    // GridToImage of the view, then the image to the file (all or nothing);
    // clears the modified mark.
    bool OnSaveDocument(const std::string& path, std::string& error);

    void SetView(CChannelView* view) { m_pView = view; }
    CChannelView* GetView() const { return m_pView; }

private:
    radio::CAppContext& m_app;
    CChannelView* m_pView = nullptr;
};

// The document's names in the two program families.
class CApp_LarkDoc : public CProgrammerDoc {
public:
    using CProgrammerDoc::CProgrammerDoc;
};

class CApp_WrenDoc : public CProgrammerDoc {
public:
    using CProgrammerDoc::CProgrammerDoc;
};

// The document class of the variant's family.
std::unique_ptr<CProgrammerDoc> CreateDocument(radio::CAppContext& app);
