// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/services/ModalDialog.h"

#include "shell/services/ControlId.h"
#include "shell/services/HelpRouter.h"

#include <QDialogButtonBox>
#include <QPushButton>

CModalDialog::CModalDialog(QWidget* parent, Font font) : QDialog(parent) {
    // Font::System sets nothing here, so the dialog keeps the font it inherits.
    if (font == Font::Template) {
        setFont(QFont(QStringLiteral("Times New Roman"), 9));
    }
}

int CModalDialog::DoModal() {
    // The hook runs before every exec, so a dialog shown more than once is refilled each time.
    OnInitDialog();
    return exec();
}

void CModalDialog::OnOK() {
    accept();
}

void CModalDialog::CreateButtons(Buttons buttons) {
    m_ok = new QPushButton(tr("OK"), this);
    // These ids are what the F1 router reports for the buttons when the dialog answers per
    // control.
    m_ok->setProperty(radio::kControlId, 1);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CModalDialog::OnOK);
    // For OkOnly m_cancel stays null, which ButtonRow checks and CancelButton returns as is.
    if (buttons == Buttons::OkCancel) {
        m_cancel = new QPushButton(tr("Cancel"), this);
        m_cancel->setProperty(radio::kControlId, 2);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
}

QDialogButtonBox* CModalDialog::ButtonRow() {
    // Call after CreateButtons. Each call makes a new row as a child of the dialog.
    auto* row = new QDialogButtonBox(this);
    row->addButton(m_ok, QDialogButtonBox::AcceptRole);
    if (m_cancel != nullptr) {
        row->addButton(m_cancel, QDialogButtonBox::RejectRole);
    }
    return row;
}

void CModalDialog::SetHelpTopic(std::uint32_t topic) {
    radio::AnswerF1With(*this, topic);
}

void CModalDialog::SetHelpPerControl() {
    radio::AnswerF1PerControl(*this);
}
