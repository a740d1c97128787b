// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Language dialog (134): English or Chinese. OK with the other language
// writes "Language" of "Setup" into the profile and sets the changed flag,
// which the dialog keeps for its whole life; whoever ran it then restarts
// the program so that it starts in the new language.

#include "shell/services/ModalDialog.h"

class QRadioButton;

namespace radio {
class CAppContext;
}

class CLanguageDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CLanguageDlg(radio::CAppContext& app, QWidget* parent = nullptr);

    QRadioButton* EnglishButton() const { return m_english; }
    QRadioButton* ChineseButton() const { return m_chinese; }

    // Set by an OK that changed the language; never cleared.
    bool m_bChanged = false;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    radio::CAppContext& m_app;
    QRadioButton* m_english = nullptr;
    QRadioButton* m_chinese = nullptr;
};
