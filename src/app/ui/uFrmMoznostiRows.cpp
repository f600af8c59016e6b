// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMoznostiRows.h"

#include "widgets/uFileDialogs.h"
#include "widgets/uIcons.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

// Stacks rows at fixed positions inside a scrolled content widget, without a layout. AddRow places
// a row at m_nextTop and moves that on by kStep; DeleteCurrent hides a row and shifts the later
// ones up. m_rows and m_edits grow together and never shrink, so one index serves both. The event
// filter keeps m_current on the row last focused.
TStackedRows::TStackedRows(const QString &objectName, int top, bool folders, QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_top(top)
    , m_folders(folders)
    , m_nextTop(top)
{
    setObjectName(objectName);
    m_content->setObjectName(objectName + QStringLiteral("Content"));
    m_content->resize(kLeft + kWidth + 5, top);
    setWidget(m_content);
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Base);
}

QWidget *TStackedRows::NewRowWidget(QLineEdit *&edit)
{
    auto *row = new QWidget(m_content);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edit = new QLineEdit(row);
    // Hidden rows still count in m_rows, so a number is never reused: "sbTexturyRow0",
    // "sbTexturyRow1" and so on.
    edit->setObjectName(QStringLiteral("%1Row%2").arg(objectName()).arg(m_rows.size()));
    edit->installEventFilter(this);
    layout->addWidget(edit);
    if (m_folders) {
        auto *browse = new QToolButton(row);
        browse->setObjectName(edit->objectName() + QStringLiteral("Browse"));
        browse->setIcon(ImageListIcon(TImage::Open));
        browse->setToolTip(QStringLiteral("Vybrat složku"));
        browse->setFixedSize(kHeight + 4, kHeight);
        browse->installEventFilter(this);
        connect(browse, &QToolButton::clicked, this, [this, edit] { BrowseFolder(edit); });
        layout->addWidget(browse);
    }
    row->setGeometry(kLeft, m_nextTop, kWidth, kHeight);
    return row;
}

QLineEdit *TStackedRows::AddRow(const QString &text)
{
    QLineEdit *edit = nullptr;
    QWidget *row = NewRowWidget(edit);
    edit->setText(text);
    m_rows << row;
    m_edits << edit;
    m_nextTop += kStep;
    m_content->resize(m_content->width(), m_nextTop);
    // A child added to a parent already on screen stays hidden until shown, and VisibleRows would
    // leave it out.
    row->show();
    edit->setFocus();
    ensureWidgetVisible(row);
    m_current = edit;
    return edit;
}

bool TStackedRows::DeleteCurrent()
{
    const int index = m_edits.indexOf(m_current);
    if (index < 0)
        return false;
    m_rows[index]->hide();
    // With top 6 the rows sit at 6, 33 and 60. Deleting the second moves the third to 33, and
    // m_nextTop drops from 87 to 60.
    for (int i = index + 1; i < m_rows.size(); ++i)
        m_rows[i]->move(m_rows[i]->x(), m_rows[i]->y() - kStep);
    m_nextTop -= kStep;
    m_content->resize(m_content->width(), m_nextTop);
    // Cleared after hide(), which can pass the focus to another row and make that one current. A
    // second call returns false until a row is focused or added.
    m_current = nullptr;
    return true;
}

QList<QLineEdit *> TStackedRows::VisibleRows() const
{
    QList<QLineEdit *> rows;
    // isHidden() is used because isVisible() is also false for rows on a tab not shown, and their
    // texts would be lost on saving.
    for (int i = 0; i < m_rows.size(); ++i)
        if (!m_rows[i]->isHidden())
            rows << m_edits[i];
    return rows;
}

QStringList TStackedRows::VisibleTexts() const
{
    QStringList texts;
    for (const QLineEdit *edit : VisibleRows())
        texts << edit->text();
    return texts;
}

bool TStackedRows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The parent test catches the browse button, which is not in m_edits.
        for (int i = 0; i < m_rows.size(); ++i)
            if (watched == m_edits[i] || watched->parent() == m_rows[i])
                m_current = m_edits[i];
    }
    return QScrollArea::eventFilter(watched, event);
}

void TStackedRows::BrowseFolder(QLineEdit *edit)
{
    m_current = edit;
    const QString folder = AskFileDialog(
        this, TFileDialogMode::Folder, QStringLiteral("Vybrat složku s texturami"), edit->text());
    if (!folder.isEmpty())
        edit->setText(QDir::toNativeSeparators(folder));
}
