// SPDX-License-Identifier: GPL-3.0-or-later
#include "uListGrid.h"

#include "base/uGuardedSlot.h"
#include "dataset/uDatasetModel.h"
#include "widgets/uDBGrid.h"

#include <QHeaderView>

// Binds a dataset to a new grid through a TDatasetModel that belongs to the grid. Titles are set
// on the dataset's own fields, and a name without a field is still passed to the model. `chosen`
// must hold a function, since a double click calls it unchecked.
TDBGrid *MakeListGrid(const QString &objectName, TDataset *dataset,
    const std::vector<TListColumn> &columns, const std::function<void()> &chosen, QWidget *parent)
{
    auto *grid = new TDBGrid(objectName, parent);
    grid->SetRowSelect(true);
    grid->SetTitleButtons(true);
    QStringList fields;
    for (const TListColumn &column : columns) {
        const QString name = QString::fromLatin1(column.field);
        if (TDatasetField *field = dataset->FindField(name))
            field->SetDisplayLabel(column.title);
        fields << name;
    }
    auto *model = new TDatasetModel(dataset, grid);
    model->SetColumns(fields);
    grid->setModel(model);
    // setModel gives the view a new selection model, so this has to come after it.
    model->SetSelectionModel(grid->selectionModel());
    grid->FitColumnsToWidth(true);
    ConnectGuarded(
        grid, &TDBGrid::TitleClicked, grid, [grid](int column) { SortGridByColumn(grid, column); },
        [model] { model->FollowDataset(); });
    QObject::connect(grid, &TDBGrid::doubleClicked, grid, [chosen] { chosen(); });
    return grid;
}
