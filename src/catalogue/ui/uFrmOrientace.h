// SPDX-License-Identifier: GPL-3.0-or-later
// "Určení orientace": six pictures of a part in a carcass, one code each.
#pragma once

#include <QDialog>

#include <optional>

class TPictureChoice;

class TFRMOrientace : public QDialog
{
    Q_OBJECT
public:
    // Preselects the cell of `orientace` (none for a code without a picture).
    explicit TFRMOrientace(int orientace, QWidget *parent = nullptr);
    // The chosen code; 0 after "Smazat" or when nothing was chosen.
    int Orientace() const { return m_orientace; }
    TPictureChoice *Choice() const { return m_choice; }
    // The chosen code on OK, nothing on Storno.
    static std::optional<int> Choose(QWidget *parent, int orientace);

private:
    TPictureChoice *m_choice;
    int m_orientace;
};
