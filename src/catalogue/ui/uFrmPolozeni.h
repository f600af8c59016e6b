// SPDX-License-Identifier: GPL-3.0-or-later
// "Způsob napojení dna / půdy / zad": the joint codes of one joint as pictures.
#pragma once

#include "catalogue/uKatalogDialogs.h"

#include <QDialog>

#include <optional>

class TPictureChoice;

class TFRMPolozeni : public QDialog
{
    Q_OBJECT
public:
    TFRMPolozeni(TSpojDruh druh, int pozice, QWidget *parent = nullptr);
    // The chosen code; the given one until the user chooses (-1 for none shown).
    int Pozice() const { return m_pozice; }
    TPictureChoice *Choice() const { return m_choice; }
    static std::optional<int> Choose(QWidget *parent, TSpojDruh druh, int pozice);

private:
    TPictureChoice *m_choice;
    int m_pozice;
};
