// SPDX-License-Identifier: GPL-3.0-or-later
// The common pattern of the four lookup-table editors: a tool bar with "new",
// "delete", "save" and "cancel", the grey note about sorting, an editable grid
// over one table and six status panels with the mode and the record counts.
#pragma once

#include "uFrmChild.h"

#include <memory>
#include <QSqlDatabase>
#include <QStringList>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QVBoxLayout;
class TBusyScope;
class TDatasetModel;
class TDBGrid;
class TQueryDataset;
enum class TDatasetState;

struct TLookupColumn
{
    QString field;
    QString title;
};

struct TLookupTable
{
    QString table;
    QString keyField;
    QString initialSort;
    std::vector<TLookupColumn> columns;
};

class TFRMLookupEditor : public TFRMChild
{
    Q_OBJECT
public:
    TFRMLookupEditor(const QString &objectName, const QString &caption);
    ~TFRMLookupEditor() override;

    TDBGrid *Grid() const { return m_grid; }
    TQueryDataset *Dataset() const { return m_query; }
    TDatasetModel *Model() const { return m_model; }
    QString StatusPanelText(int panel) const;
    static QString ModeText(TDatasetState state);

    // The four actions.
    void NewRecord();
    bool SaveRecord();
    void CancelRecord();
    void DeleteRecord();

protected:
    // Opens the table on the connection and shows it; raises EKorvelError.
    void OpenTable(const QSqlDatabase &db, const TLookupTable &table);
    // A range check of uValueRanges: the value and the field's caption.
    using TValueCheck = void (*)(double, const QString &);
    // Before every post each named field, when not empty, must pass its check;
    // a failing one refuses the post with its message.
    void CheckRangesBeforePost(std::vector<std::pair<QString, TValueCheck>> checks);
    // Room above the grid for an editor's own labels.
    void AddAboveGrid(QWidget *widget);
    // The hourglass from creation until the window is first shown.
    void BusyUntilShown();
    // False refuses deleting the current row (after telling the user why).
    virtual bool CanDeleteCurrent() { return true; }
    // After every successful save and delete: the data module's refresh call.
    virtual void AfterChange() { }
    virtual void UpdateState();
    void CloseDatasets() override;
    void showEvent(QShowEvent *event) override;
    bool ConfirmClose() override;

    QAction *m_aNew;
    QAction *m_aDelete;
    QAction *m_aSave;
    QAction *m_aCancel;

private:
    // After a failed action: the grid's current row back on the dataset's, actions in step.
    void RestoreView();
    // Posts the pending row (or, with dropUnchanged, drops it when nothing was typed).
    bool FinishRecord(bool dropUnchanged);
    QAction *NewAction(
        const char *name, const QString &caption, int image, const QKeySequence &key);

    TDBGrid *m_grid;
    TQueryDataset *m_query = nullptr;
    TDatasetModel *m_model = nullptr;
    QList<QLabel *> m_panels;
    QVBoxLayout *m_layout;
    std::unique_ptr<TBusyScope> m_busy;
};
