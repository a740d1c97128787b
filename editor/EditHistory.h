// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the document: every change is one step that keeps the
// whole document as it was before and after (an image is at most 8 KiB and
// the table 200 rows of texts), so a step gives back exactly what the window
// showed and what Save would have written.
#pragma once

#include "image/BandLimits.h"
#include "image/MemoryImage.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The document as the window shows it.
struct CDocumentState {
    radio::Image image;
    std::vector<std::string> cells; // the channel rows' data cells, row by row
    radio::BandLimits band;
    std::string bandText;
    std::string title; // the main window's, with the product
    struct Mark {
        int row = 0;
        int col = 0;
        std::string reason;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> marks; // of the image check
    std::vector<int> flaggedOptions;

    // The same document (the image check's marks aside).
    bool SameDocument(const CDocumentState& other) const {
        return image == other.image && cells == other.cells && band == other.band &&
               bandText == other.bandText && title == other.title;
    }
};

class CEditHistory : public QObject {
    Q_OBJECT

public:
    // Steps kept before the oldest go.
    static constexpr int kSteps = 250;

    // `restore` puts a state back into the window.
    CEditHistory(std::function<CDocumentState()> capture,
                 std::function<void(const CDocumentState&)> restore, QObject* parent = nullptr);
    // The stack empties itself when it goes: nobody is told then.
    ~CEditHistory() override { m_stack.disconnect(this); }

    // Runs `change` as one step named `name` ("Paste"); a change made while
    // another runs joins it, and a change that changed nothing is no step.
    void Record(const QString& name, const std::function<void()>& change);

    QUndoStack& Stack() { return m_stack; }
    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    QString UndoName() const { return m_stack.undoText(); }
    QString RedoName() const { return m_stack.redoText(); }
    void Undo() { m_stack.undo(); }
    void Redo() { m_stack.redo(); }
    // The document is as its file has it now (Save).
    void SetClean() { m_stack.setClean(); }
    bool IsClean() const { return m_stack.isClean(); }
    bool Restoring() const { return m_restoring; }

signals:
    // After a step was done, undone or redone.
    void Changed();

private:
    class CStep;

    void Restore(const CDocumentState& state);

    QUndoStack m_stack;
    std::function<CDocumentState()> m_capture;
    std::function<void(const CDocumentState&)> m_restore;
    int m_depth = 0;
    bool m_restoring = false;
};
