// SPDX-License-Identifier: GPL-3.0-or-later
// "Šířka / Výška / Hloubka korpusu": each outer dimension computed from the
// parts or fixed by the user.
#pragma once

#include "catalogue/uParametricRules.h"

#include <QDialog>

#include <array>
#include <optional>

class QRadioButton;
class QSpinBox;

class TFRMSVH : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMSVH(const TKorpusSVH &svh, QWidget *parent = nullptr);
    // The record with the three shifts the dialog's state gives.
    TKorpusSVH Result() const;
    // 0 width, 1 height, 2 depth.
    QRadioButton *Computed(int dimension) const { return m_rozmery[size_t(dimension)].computed; }
    QRadioButton *Fixed(int dimension) const { return m_rozmery[size_t(dimension)].fixed; }
    QSpinBox *Value(int dimension) const { return m_rozmery[size_t(dimension)].value; }
    static std::optional<TKorpusSVH> Choose(QWidget *parent, const TKorpusSVH &svh);

private:
    struct TRozmer
    {
        double calc = 0;
        QRadioButton *computed = nullptr;
        QRadioButton *fixed = nullptr;
        QSpinBox *value = nullptr;
    };
    void AddRozmer(class QVBoxLayout *layout, int dimension, const char *name, const QString &title,
        const QString &noun, const QString &valueLabel, double calc, int relativ);
    static void UpdateValueLook(const TRozmer &rozmer);

    TKorpusSVH m_svh;
    std::array<TRozmer, 3> m_rozmery;
};
