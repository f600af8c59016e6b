// SPDX-License-Identifier: GPL-3.0-or-later
// "Zobrazení detailu": a maximised window filled by a shape panel of its own,
// which the panel that opens it prepares and reads back.
#pragma once

#include <QDialog>

class TShpdbPanel;

class TFRMShapeDetail : public QDialog
{
    Q_OBJECT

public:
    explicit TFRMShapeDetail(QWidget *parent = nullptr);

    TShpdbPanel &Panel() const { return *m_panel; }
    // When the container holds exactly one visible shape and none is current,
    // makes it current; with several the user picks.
    void SelectSingleShape();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TShpdbPanel *m_panel;
};
