// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About box (dialog 100): caption, version, copyright and owner lines
// from the language section of the profile, the program's icon ("title.ico"
// beside the program, else the built-in one) and OK.

#include "shell/services/ModalDialog.h"

class QLabel;

namespace radio {
class CAppContext;
}

class CAboutDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(const radio::CAppContext& app, QWidget* parent = nullptr);

    QLabel* Line(int controlId) const; // 1001, 1002, 1003
    QLabel* IconLabel() const { return m_icon; }

private:
    // The texts and the icon are fixed for the run: filled once, when made.
    void Fill();

    const radio::CAppContext& m_app;
    QLabel* m_icon;
    QLabel* m_version;
    QLabel* m_copyrights;
    QLabel* m_owner;
};
