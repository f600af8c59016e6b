// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the windows share: the enabled look of edits and the two
// common choice lists (decors, catalogue databases).
#pragma once

class QComboBox;
class QWidget;

// Enables or disables an edit, a calculator edit or a combo box and gives it
// the window colour when enabled and the button-face colour when not.
void SetControlEnabled(QWidget *control, bool enabled);
// The decors known to the program, sorted; nothing when no data module is open.
void FillDekorCombo(QComboBox *combo);
// "Výchozí databáze" (the open catalogue) first, then every registered alias.
void FillDatabaseCombo(QComboBox *combo);
