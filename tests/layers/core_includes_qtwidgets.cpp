// SPDX-License-Identifier: GPL-3.0-or-later
// A core unit that reaches for QtWidgets.
#include <QDialog>
