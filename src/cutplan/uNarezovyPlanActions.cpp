// SPDX-License-Identifier: GPL-3.0-or-later
#include "uNarezovyPlanActions.h"

TPlanWindowActions PlanWindowActions(const TPlanWindowState &s)
{
    TPlanWindowActions a;
    a.VyberDilcuTab = !s.Saved;
    a.ParametryTab = !s.Saved;
    // A plan stopped half-way by an error is shown but never taken from stock.
    a.Ulozit = !s.Saved && s.HasPlan && s.PlanComplete;
    a.PlanChooser = !s.Saved && s.HasPlan;
    a.Outputs = s.HasPlan;
    a.SeznamRezu = s.HasPlan;
    a.NovyDilec = !s.Saved;
    a.SmazatDilec = !s.Saved && s.HandPartSelected;
    a.DilecDetails = !s.Saved && s.HandPartSelected;
    a.DeskaDetails = s.BoardShown;
    a.CenaEditable = s.BoardShown && !s.Saved;
    return a;
}
