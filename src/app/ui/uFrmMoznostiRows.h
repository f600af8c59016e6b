// SPDX-License-Identifier: GPL-3.0-or-later
// A stack of one-line fields on a page of the options dialog (texture folders,
// accessory names): rows 27 pixels apart, the focused row is the current one,
// a deleted row is hidden and the rows below move up.
#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

class QLineEdit;

class TStackedRows : public QScrollArea
{
    Q_OBJECT
public:
    // With `folders` every row gets a button that browses for a folder.
    TStackedRows(const QString &objectName, int top, bool folders, QWidget *parent);

    // Adds an empty row below the last one, focuses it and makes it current.
    QLineEdit *AddRow(const QString &text = QString());
    // Hides the current row; false when there is none.
    bool DeleteCurrent();
    QLineEdit *CurrentRow() const { return m_current; }
    // The texts of the rows still shown, top to bottom.
    QStringList VisibleTexts() const;
    QList<QLineEdit *> VisibleRows() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *NewRowWidget(QLineEdit *&edit);
    void BrowseFolder(QLineEdit *edit);

    static constexpr int kStep = 27;
    static constexpr int kLeft = 5;
    static constexpr int kWidth = 396;
    static constexpr int kHeight = 21;

    QWidget *m_content;
    int m_top;
    bool m_folders;
    int m_nextTop;
    QList<QWidget *> m_rows; // hidden rows stay here so positions can be recomputed
    QList<QLineEdit *> m_edits;
    QLineEdit *m_current = nullptr;
};
