// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame/AboutDlg.h"
#include "shell/services/ControlId.h"

#include "shell/services/AppContext.h"
#include "shell/services/DialogUnits.h"
#include "shell/services/Pictures.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(const radio::CAppContext& app, QWidget* parent)
    : CModalDialog(parent), m_app(app), m_icon(new QLabel(this)), m_version(new QLabel(this)),
      m_copyrights(new QLabel(this)), m_owner(new QLabel(this)) {
    // The buttons are made first, so OkButton has a button to place below.
    CreateButtons(Buttons::OkOnly);
    const radio::CDialogUnits units(*this);
    // Positions and sizes are in dialog units, which CDialogUnits converts for this dialog; the
    // fixed size keeps the box from being resized.
    setFixedSize(units.Size(235, 66));
    m_icon->setGeometry(units.Rect(11, 10, 21, 20));
    m_version->setGeometry(units.Rect(40, 10, 186, 10));
    m_copyrights->setGeometry(units.Rect(40, 24, 186, 10));
    m_owner->setGeometry(units.Rect(40, 38, 140, 10));
    OkButton()->setGeometry(units.Rect(186, 42, 40, 14));
    // The ids 1001 to 1003 are the ones Line answers; the icon's 1004 is reached only through
    // IconLabel.
    m_icon->setProperty(radio::kControlId, 1004);
    m_version->setProperty(radio::kControlId, 1001);
    m_copyrights->setProperty(radio::kControlId, 1002);
    m_owner->setProperty(radio::kControlId, 1003);
    Fill();
}

QLabel* CAboutDlg::Line(int controlId) const {
    // Any other id, including the icon's 1004, gives nullptr.
    switch (controlId) {
    case 1001:
        return m_version;
    case 1002:
        return m_copyrights;
    case 1003:
        return m_owner;
    default:
        break;
    }
    return nullptr;
}

void CAboutDlg::Fill() {
    const std::string& section = m_app.language.languageSection;
    // Each text is looked up by key in the profile's section for the current language.
    const auto text = [this, &section](const char* key) {
        return QString::fromStdString(m_app.ProfileText(section, key));
    };
    setWindowTitle(text("About Title"));
    m_version->setText(text("Version"));
    m_copyrights->setText(text("Copyrights"));
    m_owner->setText(text("Copyrights Owner"));
    // "title.ico" beside the program when it loads, else the built-in icon.
    const QString file = QString::fromStdString(m_app.language.programDirectory + "title.ico");
    QIcon icon;
    // A file that exists but does not load still gives a null icon, which the next check replaces
    // with the built-in one.
    if (QFileInfo::exists(file)) {
        icon = QIcon(file);
    }
    if (icon.isNull()) {
        icon = radio::TitleIcon();
    }
    // The icon is drawn as a 32 by 32 pixel image whatever sizes the file holds.
    m_icon->setPixmap(icon.pixmap(32, 32));
}
