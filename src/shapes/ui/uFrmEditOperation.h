// SPDX-License-Identifier: GPL-3.0-or-later
// What the corner and the edge dialog share: the drop-down of operations
// "cbOperace" and its picture list "lvOperace" kept on the same entry, the
// number fields with their labels and "mm", and OK (Enter) and Storno (Esc).
#pragma once

#include <QDialog>
#include <QImage>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFRMEditOperation : public QDialog
{
    Q_OBJECT

public:
    int Index() const;
    void SelectIndex(int index);
    QComboBox *OperaceCombo() const { return m_operace; }
    QListWidget *OperaceList() const { return m_list; }

    // The value typed into a field, either decimal separator; 0 when it is no number.
    static double FieldValue(const QLineEdit *field);
    static void ShowFieldValue(QLineEdit *field, double value);

protected:
    TFRMEditOperation(const QString &objectName, QSize client, QSize picture, QWidget *parent);

    void AddEntry(const QString &text, const QImage &picture);
    // A field in row `row`, column pair `column` (0 or 1) of the value grid.
    QLineEdit *AddField(const QString &name, const QString &label, int row, int column,
        QLabel **labelWidget = nullptr);
    // Shows the fields an entry enables and whatever follows from that.
    virtual void ApplyEntry(int index) = 0;

private:
    void EntryChosen(int index);

    QComboBox *m_operace;
    QListWidget *m_list;
    QGridLayout *m_fields;
    QPushButton *m_ok;
    QPushButton *m_storno;
};
