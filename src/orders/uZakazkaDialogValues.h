// SPDX-License-Identifier: GPL-3.0-or-later
// The plain values the orders window's add and edit dialogs hand back, shared by
// the dialogs, their rules and the window.
#pragma once

#include <QString>

// How a dialog with a link to the size dialog was closed.
enum class TDialogAnswer {
    Cancel,
    Ok,
    Rozmery, // closed through the width/height/depth or length/width/thickness link
};

// The catalogue carcass dialog, add and edit mode.
struct TKorpusNovyResult
{
    QString EvCislo;
    QString Dekor;
    int Pocet = 1;
    double Sirka = 1;
    double Vyska = 1;
    double Hloubka = 1;
    QString Databaze; // empty: the open (default) catalogue
    int IdKorpus = 0; // the catalogue carcass current when the dialog closed
};

// The node dialog, add and edit mode.
struct TUzelNovyResult
{
    QString EvCislo;
    QString Dekor;
    QString Popis;
};

// The part dialog, add and edit mode.
struct TDilecNovyResult
{
    int Pocet = 1;
    QString Databaze; // empty: the open (default) catalogue
    QString Dekor; // empty when none is chosen
    double Delka = 1;
    double Sirka = 1;
    double Tloustka = 1;
    int IdDilce = 0; // the catalogue part current when the dialog closed; 0 none
    QString EvCislo; // its evidence number; empty none
    QString Typ; // the chosen part-kind code; empty none
};
