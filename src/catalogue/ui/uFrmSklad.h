// SPDX-License-Identifier: GPL-3.0-or-later
// "Sklad desek": the board stock. Decors are chosen from the program's decor
// list; Ctrl+click on a row shows the decor's texture picture.
#pragma once

#include "widgets/uFrmLookupEditor.h"

class TDMDatabase;

class TFRMSklad : public TFRMLookupEditor
{
    Q_OBJECT
public:
    explicit TFRMSklad(TDMDatabase &database);

    const QStringList &DekorList() const { return m_dekors; }
    // Shows the texture of the current row's decor; false when it has none.
    bool ShowTexture();

protected:
    void AfterChange() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDMDatabase &m_database;
    void WatchForTexture(QObject *object);

    QStringList m_dekors;
};
