// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame/RecoveryKeeper.h"

#include "editor/ChannelView.h"
#include "shell/frame/Document.h"
#include "shell/services/AppContext.h"

#include <QCoreApplication>

#include <ctime>

// The application's process id, taken with the recovery folder and program name, keys the store,
// so each running programmer keeps its own recovery copy.
CRecoveryKeeper::CRecoveryKeeper(radio::CAppContext& app, QObject* parent)
    : QObject(parent), m_app(app),
      m_store(app.RecoveryFolder(), std::string(app.variant.programName),
              static_cast<long>(QCoreApplication::applicationPid())) {
    // Single-shot, and started only when idle, so a burst of edits gives one write at most
    // kDelayMs (2000 ms) after the first edit instead of being pushed back by later ones.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &CRecoveryKeeper::SaveNow);
}

CRecoveryKeeper::~CRecoveryKeeper() = default;

void CRecoveryKeeper::Watch(CChannelView* view, CProgrammerDoc* document) {
    m_view = view;
    m_document = document;
    // Stopping first drops a write timed for the previous document, so the new one is written only
    // after its own first change.
    m_timer.stop();
    // The document shown before is gone: saved, discarded or never changed.
    m_store.Remove();
    if (view != nullptr) {
        connect(&view->History(), &CEditHistory::Changed, this, &CRecoveryKeeper::DocumentChanged);
    }
}

void CRecoveryKeeper::DocumentChanged() {
    // m_view is a QPointer and reads null once the view is destroyed; a document undone back to
    // its saved state also loses its copy here.
    if (m_view.isNull() || m_document == nullptr || !m_document->IsModified()) {
        m_timer.stop();
        m_store.Remove();
        return;
    }
    // At most 2 s after the first change; later ones ride along.
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void CRecoveryKeeper::SaveNow() {
    m_timer.stop();
    // Checked again because during the delay the document may have been saved or its view closed.
    if (m_view.isNull() || m_document == nullptr || !m_document->IsModified()) {
        return;
    }
    // The image as Save would write it, without touching the document.
    radio::Image image = m_document->GetImage();
    // GridToImage writes the view's grid into a copy of the document's image, so the document
    // itself is left unchanged.
    radio::GridToImage(m_view->Variant(), m_view->Grid(), image);
    std::string error;
    // A document with no file of its own is stored with an empty path; a failed write shows in the
    // status bar and not in a dialog.
    if (!m_store.Save(image, m_document->HasFile() ? m_document->GetPathName() : std::string(),
                      std::time(nullptr), error)) {
        m_app.ShowStatus(error);
    }
}

void CRecoveryKeeper::Remove() {
    m_timer.stop();
    m_store.Remove();
}
