// SPDX-License-Identifier: GPL-3.0-or-later
// Texts: the application title, report cells and the one text and field splitter.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The application title, also the main window's caption.
QString ApplicationTitle();

QString HtmlCellText(const QString &text);
QStringList SplitText(const QString &text, const QString &separator);
// Fields split at the first of `separators`, in the order given, that occurs; a
// trailing separator adds no empty field. With a quote character a field whose
// text (after blanks) begins with it is quoted: separators inside stay, two quotes
// stand for one. The one field splitter of the program.
QStringList SplitFields(const QString &text, const QString &separators, QChar quote = QChar());
