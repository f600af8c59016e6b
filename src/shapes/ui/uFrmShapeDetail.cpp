// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmShapeDetail.h"

#include "shapes/uShape.h"
#include "shapes/uShapes.h"
#include "uShpdbPanel.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

TFRMShapeDetail::TFRMShapeDetail(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMShapeDetail"));
    setWindowTitle(QStringLiteral("Zobrazení detailu"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    m_panel = new TShpdbPanel(this);
    m_panel->setObjectName(QStringLiteral("ShpdbPanel"));
    m_panel->HideDetailButton(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    setWindowState(Qt::WindowMaximized);
}

// The panel keeps a current shape asked for before it could draw, so this
// needs no timer waiting for the surface.
void TFRMShapeDetail::SelectSingleShape()
{
    const TShapes *shapes = m_panel->Shapes();
    if (!shapes || m_panel->CurrentShape() || shapes->VisibleCount() != 1)
        return;
    for (int i = 0; i < shapes->Count(); ++i)
        if (shapes->At(i)->Visible()) {
            m_panel->SetCurrentStored(shapes->At(i)->IdShape());
            return;
        }
}

// The window is made small and maximised by the window manager afterwards: the
// view is fitted again once the panel has the maximised size.
void TFRMShapeDetail::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isMaximized() && event->size() != event->oldSize())
        QTimer::singleShot(0, m_panel, [panel = m_panel] { panel->ZoomFit(); });
}
