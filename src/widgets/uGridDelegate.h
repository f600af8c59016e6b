// SPDX-License-Identifier: GPL-3.0-or-later
// Painting and in-cell editing of the data grid: per-column editors (calculator
// edit, spin edit, drop-down over a list, check box), the highlighted sort
// column, and a hook through which windows colour single cells. Enter and the
// up and down arrow keys leave a cell editor.
#pragma once

#include "uCalcEdit.h"

#include <functional>
#include <map>
#include <QStringList>
#include <QStyledItemDelegate>

struct TColumnEditor
{
    enum class TKind { Text, Calc, Spin, Combo, Check };
    TKind kind = TKind::Text;
    TCalcFormat format = TCalcFormat::TwoDecimals;
    // The drop-down's entries, asked for whenever the editor opens.
    std::function<QStringList()> items;
    int dropDownRows = 15;
    // Characters a text cell takes at most; 0 for no limit.
    int maxLength = 0;

    static TColumnEditor Text(int maxLength)
    {
        return {TKind::Text, TCalcFormat::Whole, {}, 15, maxLength};
    }
    static TColumnEditor Calc(TCalcFormat format) { return {TKind::Calc, format, {}, 15, 0}; }
    static TColumnEditor Spin() { return {TKind::Spin, TCalcFormat::Whole, {}, 15, 0}; }
    static TColumnEditor Check() { return {TKind::Check, TCalcFormat::Whole, {}, 15, 0}; }
    static TColumnEditor Combo(std::function<QStringList()> items, int rows = 15)
    {
        return {TKind::Combo, TCalcFormat::Whole, std::move(items), rows, 0};
    }
};

// Colours and fonts of one cell; called after the grid's own painting rules.
using TCellStyler = std::function<void(const QModelIndex &, QStyleOptionViewItem &)>;

class TGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TGridDelegate(QObject *parent = nullptr);

    void SetColumnEditor(int column, TColumnEditor editor);
    const TColumnEditor *ColumnEditor(int column) const;
    void SetHighlightedColumn(int column) { m_highlighted = column; }
    int HighlightedColumn() const { return m_highlighted; }
    void SetCellStyler(TCellStyler styler) { m_styler = std::move(styler); }

    // The text a cell is painted with.
    QString DisplayedText(const QModelIndex &index) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

signals:
    // An editor was left with the up (-1) or down (+1) arrow key.
    void LeaveCell(int rowStep);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    std::map<int, TColumnEditor> m_editors;
    int m_highlighted = -1;
    TCellStyler m_styler;
};
