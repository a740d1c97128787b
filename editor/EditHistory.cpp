// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditHistory.h"

#include <QUndoCommand>

class CEditHistory::CStep : public QUndoCommand {
public:
    CStep(CEditHistory& history, const QString& name, CDocumentState before, CDocumentState after)
        : QUndoCommand(name), m_history(history), m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { m_history.Restore(m_before); }
    // QUndoStack::push calls redo at once, but Record has already made the change, so m_done lets
    // that first call pass. Every later redo puts m_after back.
    void redo() override {
        // Pushing a step redoes it: the change is already done then.
        if (m_done) {
            m_done = false;
            return;
        }
        m_history.Restore(m_after);
    }

private:
    CEditHistory& m_history;
    CDocumentState m_before;
    CDocumentState m_after;
    bool m_done = true;
};

CEditHistory::CEditHistory(std::function<CDocumentState()> capture,
                           std::function<void(const CDocumentState&)> restore, QObject* parent)
    : QObject(parent), m_capture(std::move(capture)), m_restore(std::move(restore)) {
    m_stack.setUndoLimit(kSteps);
    connect(&m_stack, &QUndoStack::indexChanged, this, &CEditHistory::Changed);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &CEditHistory::Changed);
}

void CEditHistory::Record(const QString& name, const std::function<void()>& change) {
    // A Record made while another runs (m_depth > 0), or made from the restore callback during
    // undo or redo, only runs its change. It then becomes part of the outer step or of the
    // restored state instead of being a step of its own.
    if (m_depth > 0 || m_restoring) {
        change();
        return;
    }
    ++m_depth;
    CDocumentState before = m_capture();
    change();
    CDocumentState after = m_capture();
    --m_depth;
    // A change that left image, cells, band, band text and title as they were pushes nothing, so a
    // change of marks alone is never undoable.
    if (!after.SameDocument(before)) {
        m_stack.push(new CStep(*this, name, std::move(before), std::move(after)));
    }
}

void CEditHistory::Restore(const CDocumentState& state) {
    // The flag is read by Record and Restoring() while m_restore runs, so that edits the restore
    // makes are not recorded as new steps.
    m_restoring = true;
    m_restore(state);
    m_restoring = false;
}
