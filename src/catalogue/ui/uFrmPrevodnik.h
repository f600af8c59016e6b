// SPDX-License-Identifier: GPL-3.0-or-later
// "Převodník korpusů": maps ArCon kitchen designations to catalogue carcasses.
// The carcass designation is chosen from the catalogue's own designations,
// read again whenever the carcass catalogue changes.
#pragma once

#include "widgets/uFrmLookupEditor.h"

class TDMDatabase;

class TQueryDataset;

class TFRMPrevodnik : public TFRMLookupEditor
{
    Q_OBJECT
public:
    explicit TFRMPrevodnik(TDMDatabase &database);

    // The carcass designations the drop-down offers, sorted.
    QStringList KorpusEvCisla() const;

protected:
    void CloseDatasets() override;

private:
    TDMDatabase &m_database;
    TQueryDataset *m_evCisla;
};
