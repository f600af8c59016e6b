// SPDX-License-Identifier: GPL-3.0-or-later
// Change notification of the data module: one signal per list that record
// operations change. A window connects with itself as the context object, so
// Qt drops the connection when the window is destroyed; on the signal it
// reopens its list and keeps its own current row.
#pragma once

#include <QObject>

class TDMChanges : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Emits `changed` with the hourglass on while the windows reopen their lists.
    void Announce(void (TDMChanges::*changed)());

signals:
    void DilecChanged(); // parts catalogue
    void KorpusChanged(); // carcass catalogue (and the designations the converter offers)
    void KorpusDilecChanged(); // parts of catalogue carcasses
    void DilceTypChanged(); // part kinds
    void ZakazkaChanged();
    void ZakazkaListChanged();
    void ZakazkaKorpusChanged();
    void ZakazkaDilecChanged();
    void SkladChanged();
    void OlepeniChanged();
};
