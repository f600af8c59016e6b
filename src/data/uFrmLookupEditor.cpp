// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmLookupEditor.h"

#include "app/uDBGrid.h"
#include "app/uIcons.h"
#include "app/uLook.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

TFRMLookupEditor::TFRMLookupEditor(TFRMMain *main, const QString &objectName,
                                   const QString &caption)
    : TFRMChild(main, objectName, caption)
{
    m_aNew = NewAction("aNew", QStringLiteral("Nový záznam"), int(TImage::New),
                       QKeySequence(Qt::CTRL | Qt::Key_N));
    m_aDelete = NewAction("aDelete", QStringLiteral("Smazat záznam"), int(TImage::Delete),
                          QKeySequence(Qt::CTRL | Qt::Key_D));
    m_aSave = NewAction("aSave", QStringLiteral("Uložit záznam"), int(TImage::Save),
                        QKeySequence(Qt::CTRL | Qt::Key_S));
    m_aCancel = NewAction("aCancel", QStringLiteral("Zpět bez uložení"), int(TImage::Cancel),
                          QKeySequence(Qt::CTRL | Qt::Key_Z));

    QToolBar *bar = addToolBar(QStringLiteral("Nástroje"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(kImageSize, kImageSize));
    bar->addAction(m_aNew);
    bar->addAction(m_aDelete);
    bar->addSeparator();
    bar->addAction(m_aSave);
    bar->addAction(m_aCancel);

    auto *central = new QWidget(this);
    m_layout = new QVBoxLayout(central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *hint = new QLabel(QStringLiteral("Kliknutím na hlavičku tabulky provedete řazení záznamů"),
                            central);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setContentsMargins(4, 2, 4, 2);
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, LookColor(TLookColor::Hint));
    hint->setPalette(grey);
    m_layout->addWidget(hint);
    m_grid = new TDBGrid(QStringLiteral("DBGrid"), central);
    m_grid->SetTitleButtons(true);
    m_grid->FitColumnsToWidth(true);
    m_layout->addWidget(m_grid, 1);
    setCentralWidget(central);

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    const QString texts[] = {QStringLiteral("Aktuální režim"), QString(),
                             QStringLiteral("Aktuální záznam"), QString(),
                             QStringLiteral("Celkový počet záznamů"), QString()};
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(texts[i], status);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setMinimumWidth(i % 2 ? 90 : panel->sizeHint().width() + 8);
        status->addWidget(panel, i == 5 ? 1 : 0);
        m_panels << panel;
    }
}

QAction *TFRMLookupEditor::NewAction(const char *name, const QString &caption, int image,
                                     const QKeySequence &key)
{
    auto *action = new QAction(ImageListIcon(image), caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(caption);
    action->setStatusTip(caption);
    action->setEnabled(false);
    addAction(action);
    return action;
}

void TFRMLookupEditor::AddAboveGrid(QWidget *widget)
{
    m_layout->insertWidget(m_layout->count() - 1, widget);
}

QString TFRMLookupEditor::StatusPanelText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

QString TFRMLookupEditor::ModeText(TEditorMode mode)
{
    switch (mode) {
    case TEditorMode::Browse:
        return QStringLiteral("Prohlížení");
    case TEditorMode::Edit:
        return QStringLiteral("Editace");
    case TEditorMode::Insert:
        return QStringLiteral("Nový záznam");
    }
    return {};
}

void TFRMLookupEditor::ShowState(TEditorMode mode, int recordNumber, int recordCount)
{
    const bool browsing = mode == TEditorMode::Browse;
    // "New" stays usable while a row is edited: it saves that row first.
    m_aNew->setEnabled(true);
    m_aSave->setEnabled(!browsing);
    m_aCancel->setEnabled(!browsing);
    m_aDelete->setEnabled(browsing && recordCount > 0);
    m_panels[1]->setText(ModeText(mode));
    m_panels[3]->setText(recordNumber > 0 ? QString::number(recordNumber) : QString());
    m_panels[5]->setText(QString::number(recordCount));
}
