// SPDX-License-Identifier: GPL-3.0-or-later
// A shown shape panel over the catalogue's part table of a real SQLite file,
// with every event it raises written to a log.
#pragma once

#include "shapes/ui/uShpdbPanel.h"
#include "test_ShapesFixture.h"

#include <functional>
#include <QStringList>

class PanelTest : public ShapesTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds `panel` to the part table and logs its events into `log`.
    void Wire(TShpdbPanel &target);
    void Show(TShpdbPanel &target, QSize size = {800, 600});
    // The logical surface point where part point `mm` is drawn.
    QPoint At(QPointF mm) const;
    void ClickSurface(QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void MoveOverSurface(QPoint pos, Qt::MouseButtons buttons = Qt::NoButton);
    void PressSurface(QPoint pos, Qt::MouseButton button);
    void ReleaseSurface(QPoint pos, Qt::MouseButton button);
    void Key(int key);
    // Runs `work` on the next modal dialog as soon as it is open.
    void OnNextDialog(const std::function<void(QWidget &dialog)> &work);
    // Fills a dialog's field by object name, whatever kind of edit it is.
    static void SetField(QWidget &dialog, const char *name, const QVariant &value);
    static void Accept(QWidget &dialog);
    TScriptedUserInterface &Ui() { return data.Ui(); }
    int NonWhitePixels() const;

    std::unique_ptr<TDBShpdbPanel> panel;
    QStringList log;
    // What the host does when a segment is to be banded: cancel, or the banding id to set.
    bool cancelBanding = false;
    int bandingId = 3;
};
