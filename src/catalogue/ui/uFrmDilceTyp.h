// SPDX-License-Identifier: GPL-3.0-or-later
// "Číselník - Typy dílců": the part kinds of the catalogue. The seven kinds the
// parametric rules rely on are shown apart and cannot be edited or deleted; a
// code must be unique, and renaming one renames it in every carcass part
// (TDilceTypOps, one transaction with the row).
#pragma once

#include "widgets/uFrmLookupEditor.h"

class TDMDatabase;

class TFRMDilceTyp : public TFRMLookupEditor
{
    Q_OBJECT
public:
    explicit TFRMDilceTyp(TDMDatabase &database);

    // Whether the current row is one of the protected kinds.
    bool CurrentIsProtected() const;

protected:
    bool CanDeleteCurrent() override;
    void AfterChange() override;
    void UpdateState() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDMDatabase &m_database;
    void StyleCell(const QModelIndex &index, class QStyleOptionViewItem &option) const;
    void RefuseProtectedEdit();
    bool m_refusing = false;
};
