// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialogs of the channel table's editing: how to sort, and the
// frequencies of a series.
#pragma once

#include "editor/ChannelRows.h"
#include "shell/services/ModalDialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CSortChannelsDlg : public CModalDialog {
    Q_OBJECT

public:
    CSortChannelsDlg(const std::vector<radio::SortKey>& keys, QWidget* parent = nullptr);
    radio::SortKey Key() const;
    bool Descending() const;
    QComboBox* KeyBox() const { return m_key; }
    QCheckBox* DescendingBox() const { return m_descending; }

private:
    std::vector<radio::SortKey> m_keys;
    QComboBox* m_key;
    QCheckBox* m_descending;
};

class CFillSeriesDlg : public CModalDialog {
    Q_OBJECT

public:
    // `start`: the current channel's Rx Frequency, if any.
    CFillSeriesDlg(const std::string& start, int maxCount, QWidget* parent = nullptr);
    std::string Start() const;
    std::string StepKHz() const;
    int Count() const;
    QLineEdit* StartEdit() const { return m_start; }
    QLineEdit* StepEdit() const { return m_step; }
    QSpinBox* CountBox() const { return m_count; }

private:
    QLineEdit* m_start;
    QLineEdit* m_step;
    QSpinBox* m_count;
};

// Import Channel List: the list replaces the channel table, or goes into
// the channels from the current one on.
class CListPlacementDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CListPlacementDlg(QWidget* parent = nullptr);
    bool FromCurrentChannel() const;
    QRadioButton* ReplaceButton() const { return m_replace; }
    QRadioButton* PlaceButton() const { return m_place; }

private:
    QRadioButton* m_replace;
    QRadioButton* m_place;
};
