// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPictureChoice.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

// Lays out cells of a picture and a radio button and keeps them showing one chosen code. A click
// on a button arrives through the group's idClicked, a click on a picture through the event
// filter; both end in Choose, which sets the code and emits CodeChosen. SetCode, called from
// outside, changes the same state without emitting. Cells need distinct codes of 0 or more,
// because -1 stands for no choice, and `columns` must not be 0, as it divides the cell index.
TPictureChoice::TPictureChoice(
    std::vector<TCell> cells, int columns, const QColor &highlight, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_highlight(highlight)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (TCell &cell : cells) {
        auto *frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("cell%1").arg(cell.code));
        frame->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(4, 4, 4, 4);
        auto *picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("imgPozice%1").arg(cell.code));
        picture->setPixmap(cell.picture);
        picture->setAlignment(Qt::AlignCenter);
        // The highlight is the window colour in the label's palette, which is painted only with
        // this switched on.
        picture->setAutoFillBackground(true);
        picture->installEventFilter(this);
        picture->setCursor(Qt::PointingHandCursor);
        auto *button = new QRadioButton(cell.caption, frame);
        button->setObjectName(QStringLiteral("rbPozice%1").arg(cell.code));
        m_group->addButton(button, cell.code);
        layout->addWidget(picture, 1);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        // Fills row by row: with 3 columns, the cell with index 4 goes to row 1, column 1.
        grid->addWidget(frame, index / columns, index % columns);
        m_cells.push_back({cell.code, frame, picture, button});
        ++index;
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TPictureChoice::Choose);
    UpdateHighlight();
}

int TPictureChoice::CellOf(int code) const
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].code == code)
            return int(i);
    return -1;
}

QLabel *TPictureChoice::Picture(int code) const
{
    const int cell = CellOf(code);
    return cell < 0 ? nullptr : m_cells[size_t(cell)].picture;
}

QRadioButton *TPictureChoice::Button(int code) const
{
    const int cell = CellOf(code);
    return cell < 0 ? nullptr : m_cells[size_t(cell)].button;
}

bool TPictureChoice::Highlighted(int code) const
{
    return code >= 0 && code == m_code && CellOf(code) >= 0;
}

void TPictureChoice::SetCode(int code)
{
    // An unknown code is stored as -1, so the loop below unchecks every button.
    m_code = CellOf(code) >= 0 ? code : -1;
    // An exclusive group cannot show "none" without lifting exclusivity for a moment.
    m_group->setExclusive(false);
    for (const TCellWidgets &cell : m_cells)
        cell.button->setChecked(cell.code == m_code);
    m_group->setExclusive(true);
    UpdateHighlight();
}

void TPictureChoice::Choose(int code)
{
    SetCode(code);
    // Emitted for a repeated click on the chosen cell as well. idClicked reports only user clicks,
    // so the setChecked calls in SetCode do not lead back here.
    emit CodeChosen(m_code);
}

bool TPictureChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (const TCellWidgets &cell : m_cells)
            if (cell.picture == watched) {
                Choose(cell.code);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TPictureChoice::UpdateHighlight()
{
    for (const TCellWidgets &cell : m_cells) {
        QPalette palette = cell.picture->palette();
        // An unchosen picture takes its frame's colour, which makes the label's background merge
        // with the cell.
        palette.setColor(QPalette::Window,
            cell.code == m_code ? m_highlight : cell.frame->palette().color(QPalette::Window));
        cell.picture->setPalette(palette);
    }
}
