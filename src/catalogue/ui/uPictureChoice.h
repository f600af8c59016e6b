// SPDX-License-Identifier: GPL-3.0-or-later
// Cells of pictures with a radio button each, carrying a code: a click on the
// picture or on its button chooses the code, a square in the highlight colour
// stands behind the chosen picture only. The orientation and joint dialogs
// lay their cells out with it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QRadioButton;
class QLabel;

class TPictureChoice : public QWidget
{
    Q_OBJECT
public:
    struct TCell
    {
        int code;
        QPixmap picture;
        QString caption;
    };
    TPictureChoice(
        std::vector<TCell> cells, int columns, const QColor &highlight, QWidget *parent = nullptr);

    // Selects the cell of the code; a code no cell carries selects none.
    void SetCode(int code);
    // The chosen code; -1 while none is chosen.
    int Code() const { return m_code; }
    // The cell's picture label and button, for tests and the pictures' tooltips.
    QLabel *Picture(int code) const;
    QRadioButton *Button(int code) const;
    // Whether the cell of the code shows its highlight.
    bool Highlighted(int code) const;

signals:
    void CodeChosen(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Choose(int code);
    void UpdateHighlight();
    int CellOf(int code) const;

    struct TCellWidgets
    {
        int code;
        QWidget *frame;
        QLabel *picture;
        QRadioButton *button;
    };
    std::vector<TCellWidgets> m_cells;
    QButtonGroup *m_group;
    QColor m_highlight;
    int m_code = -1;
};
