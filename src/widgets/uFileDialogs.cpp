// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFileDialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

namespace {

// Qt's providers guess a file's type from its content when the name is not
// enough (".sqlite", "-wal", "-shm"), which means opening it.
class TNameOnlyIconProvider : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override
    {
        return StandardIcon(type == Folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }

    QIcon icon(const QFileInfo &info) const override
    {
        // isDir() needs only the file system's metadata, so the file's content is not read.
        return StandardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Složka");
        // suffix() is what follows the last dot: "base.sqlite-wal" becomes "Soubor SQLITE-WAL",
        // while a name without a dot is plain "Soubor".
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Soubor")
                                : QStringLiteral("Soubor %1").arg(suffix.toUpper());
    }

private:
    static QIcon StandardIcon(QStyle::StandardPixmap pixmap)
    {
        return QApplication::style()->standardIcon(pixmap);
    }
};

// One provider serves all the dialogs. QFileDialog does not take ownership of it, so it has to
// outlive them; the static does, and it is built at the first call.
TNameOnlyIconProvider &IconProvider()
{
    static TNameOnlyIconProvider provider;
    return provider;
}

void SetMode(QFileDialog &dialog, TFileDialogMode mode)
{
    switch (mode) {
    case TFileDialogMode::OpenFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case TFileDialogMode::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which ExistingFile would refuse.
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case TFileDialogMode::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
}

} // namespace

std::unique_ptr<QFileDialog> NewFileDialog(QWidget *parent, TFileDialogMode mode,
    const QString &caption, const QString &folder, const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption);
    // Options first: the provider and the native flag take effect before the
    // dialog builds its model and lists anything.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog->setIconProvider(&IconProvider());
    SetMode(*dialog, mode);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    // The start may be a folder or a file path. For "/data/copy.db" that is not a folder, the
    // dialog opens in "/data" with "copy.db" preselected. A folder that does not exist is treated
    // the same way, its last part becoming the preselected name.
    const QFileInfo start(folder);
    if (start.isDir()) {
        dialog->setDirectory(folder);
    } else {
        dialog->setDirectory(start.absolutePath());
        dialog->selectFile(start.fileName());
    }
    return dialog;
}

QString AskFileDialog(QWidget *parent, TFileDialogMode mode, const QString &caption,
    const QString &folder, const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog =
        NewFileDialog(parent, mode, caption, folder, filter);
    // exec() blocks until the dialog is closed. An accepted dialog with nothing selected counts as
    // cancelled, which also keeps constFirst() away from an empty list.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}
