// SPDX-License-Identifier: GPL-3.0-or-later
// The question at start about edits a programmer that died could not save.
#include "shell/frame/MainFrame.h"

#include "editor/ChannelView.h"
#include "image/Texts.h"
#include "shell/frame/Document.h"
#include "shell/frame/RecoveryKeeper.h"
#include "shell/services/AppContext.h"

#include <ctime>

namespace {

constexpr radio::TextPair kRestore{
    "The program ended without saving changes of %1 (%2). Restore them?",
    "程序结束时未保存对 %1 的更改（%2）。是否恢复这些更改？"};
constexpr radio::TextPair kNewDocument{"a new document", "新文档"};

} // namespace

void CMainFrame::OfferRecovery() {
    const radio::Language lang = m_app.language.textLanguage;
    // Each orphaned copy is asked about in turn; a refused copy, or one of the wrong size, is
    // discarded, and the first restored copy ends the loop.
    for (const radio::RecoveryCopy& copy : m_recovery->Orphans()) {
        const std::string file =
            copy.documentPath.empty() ? std::string(kNewDocument.In(lang)) : copy.documentPath;
        // %1 becomes the document's path, or "a new document" for an unnamed one; %2 becomes the
        // local time of the save, given as year-month-day hour:minute.
        const std::string question = radio::FillMessageArgs(
            kRestore.In(lang), {file, radio::LocalTimeText(copy.savedAt, "%Y-%m-%d %H:%M")});
        const bool restore =
            m_app.ShowMessage(this, question, m_app.language.displayName,
                              radio::MessageIcon::Question,
                              radio::MessageButtons::YesNo) == radio::MessageResult::Yes;
        // A copy whose byte count differs from this variant's image size is not restored even
        // after Yes, and is discarded like a refused one.
        if (restore && copy.image.size() == static_cast<std::size_t>(m_app.variant.imageSize)) {
            std::unique_ptr<CProgrammerDoc> document = CreateDocument(m_app);
            document->RestoreRecovered(copy.image, copy.documentPath);
            // Cleared because the restored content came from an earlier edit and is not a new
            // document.
            m_app.freshDocument = false;
            ShowDocument(std::move(document));
            // Marked modified so the restored edits count as unsaved; SaveNow skips documents that
            // are not modified, so it needs this flag set first.
            ActiveDocument()->SetModifiedFlag(true);
            // Kept at once under this program's name: the old copy goes.
            m_recovery->SaveNow();
            radio::CRecoveryStore::Discard(copy);
            if (CChannelView* view = ActiveView()) {
                view->ReviewImage();
            }
            return;
        }
        radio::CRecoveryStore::Discard(copy);
    }
}
