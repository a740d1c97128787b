// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/SelectProductDlg.h"
#include "shell/services/ControlId.h"
#include "shell/services/QtText.h"

#include "launcher/ProductTable.h"
#include "shell/core/Gbk.h"
#include "shell/core/IniFile.h"
#include "shell/services/DialogUnits.h"
#include "shell/services/Pictures.h"
#include "shell/services/ProcessStarter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// The product names end in a line feed, as the list has always held them;
// shown, the line feed would push the name out of its one-line box.
QString Shown(QString text) {
    // Removes every trailing line feed, not only one; the stored item text keeps them.
    while (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

// Trims the names as they are drawn in the open drop-down list.
class CProductDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = Shown(option->text);
    }
};

// The closed box draws its current text itself, so here the text is trimmed before the frame and
// the label are painted.
class CProductBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText = Shown(option.currentText);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// A missing key reads as an empty text before it is converted to UTF-8.
QString ProfileText(const radio::CIniFile& profile, const char* key) {
    return QString::fromStdString(radio::ProfileTextToUtf8(profile.GetValue("Setup", key, "")));
}

} // namespace

CSelectProductDlg::CSelectProductDlg(radio::CIniFile& profile, std::string launcherPath,
                                     radio::IProcessStarter& starter, QWidget* parent)
    : CModalDialog(parent), m_profile(profile), m_launcherPath(std::move(launcherPath)),
      m_starter(starter), m_label(new QLabel(this)), m_product(new CProductBox(this)),
      m_chinese(new QCheckBox(this)), m_english(new QCheckBox(this)) {
    // Their texts follow the language chosen here (SetLanguage).
    CreateButtons();
    // Start errors go through m_showError, which shows a warning box under the dialog's title.
    m_showError = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    setWindowTitle(QStringLiteral("App"));
    // All geometry below is given in dialog units and converted by this helper.
    const radio::CDialogUnits units(*this);
    setFixedSize(units.Size(175, 108));
    OkButton()->setGeometry(units.Rect(35, 77, 32, 14));
    CancelButton()->setGeometry(units.Rect(106, 77, 32, 14));
    m_product->setGeometry(units.Rect(87, 47, 61, 12));
    m_product->setItemDelegate(new CProductDelegate(m_product));
    m_label->setGeometry(units.Rect(19, 48, 48, 9));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_chinese->setGeometry(units.Rect(34, 23, 45, 11));
    m_english->setGeometry(units.Rect(100, 23, 45, 11));
    // Each control gets a fixed id from 1000 to 1003 in the kControlId property.
    m_product->setProperty(radio::kControlId, 1000);
    m_label->setProperty(radio::kControlId, 1001);
    m_chinese->setProperty(radio::kControlId, 1002);
    m_english->setProperty(radio::kControlId, 1003);

    // The program's icon: the one beside it, else our own picture.
    const QString file =
        QString::fromStdString(radio::CIniFile::ProgramDirectoryOf(m_launcherPath) + "/title.ico");
    // title.ico is looked for in the launcher's own folder, taken from m_launcherPath.
    setWindowIcon(QFileInfo::exists(file) ? QIcon(file) : radio::TitleIcon());

    // The two boxes act as a pair: a click always leaves the clicked one set.
    connect(m_chinese, &QCheckBox::clicked, this, [this] { SetLanguage(true); });
    connect(m_english, &QCheckBox::clicked, this, [this] { SetLanguage(false); });
}

void CSelectProductDlg::OnInitDialog() {
    // Clearing first keeps a second init from adding the names twice.
    m_product->clear();
    for (const std::string& name : launcher::SplitTypes(m_profile.GetValue("Setup", "Type", ""))) {
        // Each name gets a line feed added, which Shown strips again whenever it is drawn.
        m_product->addItem(QString::fromStdString(radio::ProfileTextToUtf8(name)) +
                           QLatin1Char('\n'));
    }
    // An index outside the list leaves nothing selected.
    m_product->setCurrentIndex(std::atoi(m_profile.GetValue("Setup", "Default", "").c_str()));
    if (m_product->currentIndex() < 0 || m_product->currentIndex() >= m_product->count()) {
        m_product->setCurrentIndex(-1);
    }
    setWindowTitle(ProfileText(m_profile, "AppName"));
    // Any value other than exactly "English", including a missing key, starts the dialog in
    // Chinese.
    SetLanguage(m_profile.GetValue("Setup", "Language", "") != "English");
}

// Sets the texts, both boxes and the launcher profile's Language; it also runs from OnInitDialog,
// so opening the dialog writes the language back.
void CSelectProductDlg::SetLanguage(bool chinese) {
    m_bChinese = chinese;
    m_chinese->setText(radio::FromUtf8(launcher::kChineseBox.In(chinese)));
    m_english->setText(radio::FromUtf8(launcher::kEnglishBox.In(chinese)));
    m_label->setText(radio::FromUtf8(launcher::kSelectProduct.In(chinese)));
    OkButton()->setText(radio::FromUtf8(launcher::kOk.In(chinese)));
    CancelButton()->setText(radio::FromUtf8(launcher::kCancel.In(chinese)));
    m_chinese->setChecked(chinese);
    m_english->setChecked(!chinese);
    // Only the in-memory profile changes here; nothing in this method saves it.
    m_profile.SetValue("Setup", "Language", chinese ? "Chinese" : "English");
}

void CSelectProductDlg::OnOK() {
    const int selection = m_product->currentIndex();
    // With nothing selected, the selection is -1 and the row is ProgramWrenV3's.
    const launcher::ProductRow& row = launcher::ProductFor(selection);
    {
        // The programmer reads its language from its profile when it starts.
        radio::CIniFile programProfile;
        // The block scope ends programProfile's life after Save and before the program is started.
        programProfile.OpenInProgramDir(m_launcherPath, row.profileFile);
        // When neither box is checked, the programmer's language is left as it was.
        if (m_chinese->isChecked()) {
            programProfile.SetValue("Setup", "Language", "Chinese");
        } else if (m_english->isChecked()) {
            programProfile.SetValue("Setup", "Language", "English");
        }
        programProfile.Save();
    }
    const std::string program =
        radio::CIniFile::ProgramDirectoryOf(m_launcherPath) + "/" + launcher::ProgramFileName(row);
    std::string error;
    if (!m_starter.StartDetached(program, {}, error)) {
        // Said, and the dialog stays: the user may pick another one.
        m_showError(radio::FromUtf8(launcher::kNotStarted.In(m_bChinese))
                        .arg(QString::fromUtf8(row.program), QString::fromStdString(error)));
        return;
    }
    // Default is stored only after a successful start; a stored -1 comes back next time as no
    // selection.
    m_profile.SetValue("Setup", "Default", std::to_string(selection));
    accept();
}
