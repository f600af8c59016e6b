// SPDX-License-Identifier: GPL-3.0-or-later
// "Příprava nářezového plánu": the borderless note shown while the plans are computed.
#pragma once

#include <QWidget>

class TFRMNarezovyPlanWait : public QWidget
{
    Q_OBJECT
public:
    TFRMNarezovyPlanWait();
    // Shows the note and lets it paint once.
    void ShowPainted();
};
