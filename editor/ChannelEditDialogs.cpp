// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChannelEditDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

// Items are added in the order of `keys`, so combo index i stands for m_keys[i]; Key() depends on
// this.
CSortChannelsDlg::CSortChannelsDlg(const std::vector<radio::SortKey>& keys, QWidget* parent)
    : CModalDialog(parent, Font::System), m_keys(keys), m_key(new QComboBox),
      m_descending(new QCheckBox) {
    setWindowTitle(tr("Sort Channels"));
    for (const radio::SortKey key : m_keys) {
        switch (key) {
        case radio::SortKey::RxFrequency:
            m_key->addItem(tr("Rx Frequency"));
            break;
        case radio::SortKey::TxFrequency:
            m_key->addItem(tr("Tx Frequency"));
            break;
        case radio::SortKey::Name:
            m_key->addItem(tr("Channel Name"));
            break;
        case radio::SortKey::DecodeTone:
            m_key->addItem(tr("Decode Tone"));
            break;
        case radio::SortKey::EncodeTone:
            m_key->addItem(tr("Encode Tone"));
            break;
        }
    }
    // The "&" makes Alt+D the mnemonic of the check box.
    m_descending->setText(tr("&Descending"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Sort &by"), m_key);
    form->addRow(QString(), m_descending);
    // The buttons are created before ButtonRow adds them as the form's last row.
    CreateButtons();
    form->addRow(ButtonRow());
}

radio::SortKey CSortChannelsDlg::Key() const {
    // currentIndex is -1 when the combo is empty, and Rx Frequency is then returned.
    const int index = m_key->currentIndex();
    return index >= 0 ? m_keys[static_cast<std::size_t>(index)] : radio::SortKey::RxFrequency;
}

bool CSortChannelsDlg::Descending() const {
    return m_descending->isChecked();
}

CFillSeriesDlg::CFillSeriesDlg(const std::string& start, int maxCount, QWidget* parent)
    : CModalDialog(parent, Font::System), m_start(new QLineEdit(QString::fromStdString(start))),
      m_step(new QLineEdit(QStringLiteral("12.5"))), m_count(new QSpinBox) {
    setWindowTitle(tr("Fill Series"));
    // The count runs from 1 to maxCount, and a maxCount of 0 or less still allows 1. The proposed
    // value is 10 capped by that range, e.g. maxCount 4 gives 4 and 50 gives 10.
    m_count->setRange(1, std::max(1, maxCount));
    m_count->setValue(std::min(10, std::max(1, maxCount)));
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Start frequency (MHz)"), m_start);
    form->addRow(tr("S&tep (kHz)"), m_step);
    form->addRow(tr("&Number of channels"), m_count);
    CreateButtons();
    form->addRow(ButtonRow());
}

std::string CFillSeriesDlg::Start() const {
    // Only trimmed, never parsed: FrequencySeries checks the number.
    return m_start->text().trimmed().toStdString();
}

std::string CFillSeriesDlg::StepKHz() const {
    return m_step->text().trimmed().toStdString();
}

int CFillSeriesDlg::Count() const {
    return m_count->value();
}

// Both radio buttons end up with the dialog as parent, so Qt makes them exclusive. Replace is
// checked first.
CListPlacementDlg::CListPlacementDlg(QWidget* parent)
    : CModalDialog(parent, Font::System),
      m_replace(new QRadioButton(tr("&Replace the channel table"))),
      m_place(new QRadioButton(tr("&Place from the current channel"))) {
    setWindowTitle(tr("Import Channel List"));
    m_replace->setChecked(true);
    auto* form = new QFormLayout(this);
    form->addRow(m_replace);
    form->addRow(m_place);
    CreateButtons();
    form->addRow(ButtonRow());
}

// True only when the place button is checked; otherwise the list replaces the table.
bool CListPlacementDlg::FromCurrentChannel() const {
    return m_place->isChecked();
}
