// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame/LanguageDlg.h"
#include "shell/services/ControlId.h"

#include "shell/core/CommandIds.h"
#include "shell/core/IniFile.h"
#include "shell/services/AppContext.h"
#include "shell/services/DialogUnits.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// Every size and position below goes through `units`, so the frame, buttons and group box are all
// given in the same dialog units and keep their proportions to each other.
CLanguageDlg::CLanguageDlg(radio::CAppContext& app, QWidget* parent)
    : CModalDialog(parent), m_app(app) {
    setWindowTitle(tr("Language"));
    SetHelpTopic(cmd::kLanguage);
    const radio::CDialogUnits units(*this);
    setFixedSize(units.Size(178, 96));
    // The box first: a sibling made later lies above the buttons it frames
    // and takes every click meant for them.
    auto* box = new QGroupBox(tr("Language"), this);
    box->setGeometry(units.Rect(14, 10, 150, 44));
    m_english = new QRadioButton(tr("English"), this);
    m_chinese = new QRadioButton(tr("Chinese"), this);
    // OK and Cancel are created after the two radio buttons, so in Qt's default focus order, which
    // follows creation, the language choices come before them.
    CreateButtons();
    m_english->setGeometry(units.Rect(30, 28, 55, 12));
    m_chinese->setGeometry(units.Rect(98, 28, 55, 12));
    OkButton()->setGeometry(units.Rect(30, 68, 45, 14));
    CancelButton()->setGeometry(units.Rect(104, 68, 45, 14));
    // The button group ties the two radio buttons together, so checking one unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(m_english);
    group->addButton(m_chinese);
    m_english->setProperty(radio::kControlId, 1006);
    m_chinese->setProperty(radio::kControlId, 1007);
}

// Checks the language the program runs in now, so pressing OK without touching anything leaves
// m_bChanged false.
void CLanguageDlg::OnInitDialog() {
    (m_app.language.chinese ? m_chinese : m_english)->setChecked(true);
}

void CLanguageDlg::OnOK() {
    // Choosing the language in use changes nothing.
    if (m_chinese->isChecked() != m_app.language.chinese) {
        m_bChanged = true;
        m_app.profile.SetValue("Setup", "Language", m_app.language.chinese ? "English" : "Chinese");
    }
    accept();
}
