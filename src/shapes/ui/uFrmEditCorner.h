// SPDX-License-Identifier: GPL-3.0-or-later
// "Ořezání rohu": the operation of one corner of a part or hole outline and
// its values X, Y, A, B. Refuses OK while an enabled field is not > 0.
#pragma once

#include "shapes/uShape.h"
#include "uFrmEditOperation.h"

class QLabel;
class QLineEdit;

class TFRMEditCorner : public TFRMEditOperation
{
    Q_OBJECT

public:
    // `elementId` eiCornerTL..eiCornerBL names the corner in the caption and
    // picks the pictures.
    TFRMEditCorner(ElementId elementId, const TCornerOpValue &value, QWidget *parent = nullptr);

    // The chosen code and values; a disabled field reads 0.
    TCornerOpValue Value() const;
    void accept() override;

protected:
    void ApplyEntry(int index) override;

private:
    TCornerParam Entered() const;

    QLineEdit *m_x;
    QLineEdit *m_y;
    QLineEdit *m_a;
    QLineEdit *m_b;
    QLabel *m_aLabel = nullptr;
};
