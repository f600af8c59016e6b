// SPDX-License-Identifier: GPL-3.0-or-later
// "O aplikaci": title, publisher, a web link and the logo.
#pragma once

#include <QDialog>

class TFRMAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMAbout(QWidget *parent = nullptr);

    static QString WebAddress();
};
