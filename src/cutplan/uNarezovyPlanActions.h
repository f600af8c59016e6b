// SPDX-License-Identifier: GPL-3.0-or-later
// The enabled state of every control of the cutting-plan window, from its state.
#pragma once

struct TPlanWindowState
{
    bool Saved = false;
    bool HasPlan = false; // a plan is chosen
    bool PlanComplete = true; // the last computation ran to its end
    bool BoardShown = false;
    bool HandPartSelected = false; // a hand-part leaf of the parts tree
    bool PartSelected = false; // any leaf
};

struct TPlanWindowActions
{
    bool VyberDilcuTab = true;
    bool ParametryTab = true;
    bool Ulozit = false;
    bool PlanChooser = false;
    bool Outputs = false; // parts list, board plans, labels, DXF
    bool SeznamRezu = false; // the saw cut list of the chosen plan
    bool NovyDilec = true;
    bool SmazatDilec = false;
    bool DilecDetails = false; // the four editable details
    bool DeskaDetails = false;
    bool CenaEditable = false;
};

TPlanWindowActions PlanWindowActions(const TPlanWindowState &state);
