// SPDX-License-Identifier: GPL-3.0-or-later
// The OK / Storno pair of the small modal dialogs.
#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

struct TOkStorno
{
    QPushButton *ok;
    QPushButton *storno;
};

// "&OK" (btnOK, the default: Enter accepts) and "&Storno" (btnStorno, never the
// default) wired to the dialog's accept() and reject(); Esc rejects as ever.
TOkStorno NewOkStorno(QDialog *dialog);
// The same pair at the right end of a new row.
QHBoxLayout *NewOkStornoRow(QDialog *dialog);
