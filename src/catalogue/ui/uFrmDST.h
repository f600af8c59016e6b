// SPDX-License-Identifier: GPL-3.0-or-later
// "Délka / Šířka / Tloušťka dílce": the stored, computed and catalogue sizes
// of a part and the new ones the user enters.
#pragma once

#include "catalogue/uKatalogDialogs.h"

#include <QDialog>

#include <optional>

class TCalcEdit;

class TFRMDST : public QDialog
{
    Q_OBJECT
public:
    // The entered members of `dst` are shown as 0 whatever they hold.
    explicit TFRMDST(const TDilecDST &dst, QWidget *parent = nullptr);
    // The record with the entered sizes as OK took them (DilecDSTAccept).
    const TDilecDST &Result() const { return m_dst; }
    void accept() override;
    static std::optional<TDilecDST> Choose(QWidget *parent, const TDilecDST &dst);

private:
    TCalcEdit *AddGroup(class QVBoxLayout *layout, const QString &title, const QString &name,
        double original, const double *computed, double katalog);

    TDilecDST m_dst;
    TCalcEdit *m_delka = nullptr;
    TCalcEdit *m_sirka = nullptr;
    TCalcEdit *m_tloustka = nullptr;
};
