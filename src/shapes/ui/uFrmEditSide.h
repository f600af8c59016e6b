// SPDX-License-Identifier: GPL-3.0-or-later
// "Výřez do hrany": the C-cut of one edge of a part or hole outline and its
// values P, SW, W, EW, SH, EH. Never refuses: empty values take their defaults.
#pragma once

#include "shapes/uShape.h"
#include "uFrmEditOperation.h"

class QLineEdit;

class TFRMEditSide : public TFRMEditOperation
{
    Q_OBJECT

public:
    // `elementId` eiEdgeT..eiEdgeL names the edge in the caption and picks the pictures.
    TFRMEditSide(ElementId elementId, const TEdgeOpValue &value, QWidget *parent = nullptr);

    // The chosen code and values; a field that is disabled or not > 0 reads
    // P 0, SW 0, W 500, EW 0, SH 100, EH 100.
    TEdgeOpValue Value() const;

protected:
    void ApplyEntry(int index) override;

private:
    TEdgeParam Shown() const;
    void ShowParam(const TEdgeParam &param);

    QLineEdit *m_p;
    QLineEdit *m_sw;
    QLineEdit *m_sh;
    QLineEdit *m_w;
    QLineEdit *m_ew;
    QLineEdit *m_eh;
};
