// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ProductLauncher's one dialog: the user picks a programmer and the
// interface language; OK writes the language into that programmer's
// profile, starts it and remembers the choice in "Program.ini".

#include "shell/services/ModalDialog.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;

namespace radio {
class CIniFile;
class IProcessStarter;
} // namespace radio

class CSelectProductDlg : public CModalDialog {
    Q_OBJECT

public:
    // `profile`: "Program.ini", open; `launcherPath`: the launcher's own
    // file, beside which the programmers and their profiles are.
    CSelectProductDlg(radio::CIniFile& profile, std::string launcherPath,
                      radio::IProcessStarter& starter, QWidget* parent = nullptr);

    // Where the launcher says what went wrong (a message box by default).
    void SetErrorSink(std::function<void(const QString&)> sink) { m_showError = std::move(sink); }

    QComboBox* ProductBox() const { return m_product; }
    QCheckBox* ChineseBox() const { return m_chinese; }
    QCheckBox* EnglishBox() const { return m_english; }
    QLabel* Label() const { return m_label; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void SetLanguage(bool chinese);

    radio::CIniFile& m_profile;
    std::string m_launcherPath;
    radio::IProcessStarter& m_starter;
    std::function<void(const QString&)> m_showError;
    QLabel* m_label;
    QComboBox* m_product;
    QCheckBox* m_chinese;
    QCheckBox* m_english;
    bool m_bChinese = true;
};
