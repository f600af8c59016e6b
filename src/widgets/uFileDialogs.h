// SPDX-License-Identifier: GPL-3.0-or-later
// Every file and folder dialog of the windowed program. A dialog that lists
// the data folder must never open the files it shows: one open and close of a
// database file outside SQLite drops the process's POSIX locks on it, and other
// seats then treat the live -wal/-shm as stale. So the dialogs are Qt's own
// (not the desktop's, which reads thumbnails and content types), with icons and
// type names taken from the name alone.
#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

enum class TFileDialogMode { OpenFile, SaveFile, Folder };

// A dialog set up as above; shown with exec() by AskFileDialog, or by a caller
// that needs it modeless.
std::unique_ptr<QFileDialog> NewFileDialog(QWidget *parent, TFileDialogMode mode,
    const QString &caption, const QString &folder, const QString &filter = QString());
// The chosen file or folder, empty when cancelled.
QString AskFileDialog(QWidget *parent, TFileDialogMode mode, const QString &caption,
    const QString &folder, const QString &filter = QString());
