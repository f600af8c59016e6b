// SPDX-License-Identifier: GPL-3.0-or-later
// "Otvory v desce": places and shapes one hole of a part with a live preview.
// The preview is a copy; only OK changes (or adds) the hole of the real part.
#pragma once

#include "shapes/uHoleEditor.h"

#include <memory>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TShpdbPanel;

class TFRMEditHole : public QDialog
{
    Q_OBJECT

public:
    // `panel` shows the part: its OnInstanceInit and banding texts serve the
    // preview. `hole` null: a new hole.
    TFRMEditHole(TShpdbPanel &panel, TShape &part, THole *hole, QWidget *parent = nullptr);
    ~TFRMEditHole() override;

    THoleEditor &Editor() const { return *m_editor; }
    TShpdbPanel &Preview() const { return *m_preview; }
    // Refuses while the hole is not valid; otherwise writes it into the part.
    void accept() override;

private:
    QWidget *NewSizeGroup();
    QGroupBox *NewShapeGroup();
    QGroupBox *NewPlacementGroup();
    QLineEdit *NewField(const QString &name, bool readOnly = false);
    QToolButton *NewShapeButton(const QString &name, ElementId element);
    void ConnectFields();
    // Shows the editor's values in every field but `except` (the one being typed in).
    void ShowFields(const QLineEdit *except = nullptr);
    void RefreshIndicator();
    void EditElement(ElementId element);
    void ShowPreview(bool shown);
    void Redraw();

    TShpdbPanel *m_preview = nullptr;
    std::unique_ptr<THoleEditor> m_editor;
    QLineEdit *m_delka = nullptr;
    QLineEdit *m_hloubka = nullptr;
    QLineEdit *m_stredX = nullptr;
    QLineEdit *m_stredY = nullptr;
    QLineEdit *m_umisteniX = nullptr;
    QLineEdit *m_umisteniY1 = nullptr;
    QLineEdit *m_umisteniY2 = nullptr;
    QLineEdit *m_natoceni = nullptr;
    QCheckBox *m_vzdalenost = nullptr;
    QCheckBox *m_nahled = nullptr;
    QGroupBox *m_nahledGroup = nullptr;
    QLabel *m_indicator = nullptr;
    QImage m_valid;
    QImage m_invalid;
};
