// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the recovery copy of the shown document: written at most 2 s after
// a change while the document has unsaved changes, removed as soon as it has
// none (saved, undone back, discarded) and when the program ends normally.
#pragma once

#include "shell/core/RecoveryStore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class CChannelView;
class CProgrammerDoc;

namespace radio {
class CAppContext;
}

class CRecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 2000;

    CRecoveryKeeper(radio::CAppContext& app, QObject* parent = nullptr);
    ~CRecoveryKeeper() override;

    // The document now shown (its view tells of every change).
    void Watch(CChannelView* view, CProgrammerDoc* document);
    // After a change: a copy soon while there is anything unsaved.
    void DocumentChanged();
    // Writes the copy now (a restored document, the timer).
    void SaveNow();
    void Remove();
    std::vector<radio::RecoveryCopy> Orphans() const { return m_store.Orphans(); }
    bool Pending() const { return m_timer.isActive(); }

private:
    radio::CAppContext& m_app;
    radio::CRecoveryStore m_store;
    QTimer m_timer;
    QPointer<CChannelView> m_view;
    CProgrammerDoc* m_document = nullptr;
};
