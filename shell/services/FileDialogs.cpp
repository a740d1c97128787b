// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/services/FileDialogs.h"

#include <QFileDialog>

namespace radio {

namespace {

// Shared by the .dat and .csv dialogs. The default suffix is appended to a typed name that has no
// extension, so "backup" becomes "backup.dat".
std::optional<std::string> AskFileName(QWidget* owner, FileDialogKind kind,
                                       const std::string& proposed, const QString& filter,
                                       const QString& suffix) {
    QFileDialog dialog(owner);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // Save accepts any name, even one that does not exist yet, and preselects `proposed`. Open
    // accepts only an existing file and ignores `proposed`.
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QString::fromStdString(proposed));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog, or one that returns no selection, gives nullopt; both file modes allow a
    // single file, so only the first entry is read.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // toStdString encodes the path as UTF-8.
    return dialog.selectedFiles().front().toStdString();
}

} // namespace

std::optional<std::string> CQtFileDialogs::AskDatFileName(QWidget* owner, FileDialogKind kind,
                                                          const std::string& proposed) {
    return AskFileName(owner, kind, proposed, QStringLiteral("*.dat (*.dat)"),
                       QStringLiteral("dat"));
}

std::optional<std::string> CQtFileDialogs::AskCsvFileName(QWidget* owner, FileDialogKind kind,
                                                          const std::string& proposed) {
    return AskFileName(owner, kind, proposed, QStringLiteral("*.csv (*.csv)"),
                       QStringLiteral("csv"));
}

std::optional<std::string> CQtFileDialogs::AskPdfFileName(QWidget* owner,
                                                          const std::string& proposed) {
    // The same steps as the save branch of AskFileName, with a PDF filter and a "pdf" suffix, so
    // "list" becomes "list.pdf".
    QFileDialog dialog(owner);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QString::fromStdString(proposed));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> CQtFileDialogs::AskFolder(QWidget* owner, const std::string& proposed) {
    // `proposed` is only the starting folder, and the caption is left empty.
    const QString folder =
        QFileDialog::getExistingDirectory(owner, QString(), QString::fromStdString(proposed));
    // getExistingDirectory returns an empty string when the user cancels, so an empty result means
    // cancel.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toStdString();
}

} // namespace radio
