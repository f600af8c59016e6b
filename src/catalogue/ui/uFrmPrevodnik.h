// SPDX-License-Identifier: GPL-3.0-or-later
// "Převodník korpusů": maps ArCon kitchen designations to catalogue carcasses.
// The carcass designation is chosen from the catalogue's own designations,
// read again whenever the carcass catalogue changes.
#pragma once

#include "widgets/uFrmLookupEditor.h"

class TQueryDataset;

class TFRMPrevodnik : public TFRMLookupEditor
{
    Q_OBJECT
public:
    TFRMPrevodnik();

    // The carcass designations the drop-down offers, sorted.
    QStringList KorpusEvCisla() const;

protected:
    void CloseDatasets() override;

private:
    TQueryDataset *m_evCisla;
};
