// SPDX-License-Identifier: GPL-3.0-or-later
// "Možnosti aplikace": the registered catalogue databases, the texture
// folders, the cutting-plan check, the orders database server and the
// accessory names of Korvel.ini. Nothing is written unless the dialog is
// confirmed with input it accepts.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QToolBar;
class TFRMMain;
class TStackedRows;

class TFRMMoznosti : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMMoznosti(TFRMMain *main, QWidget *parent = nullptr);

    // Reads the configuration; false (after the message) when it cannot be read.
    bool Load();
    // Writes everything back; what the OK button does before the dialog closes.
    // False, after the message and with nothing written, when the orders
    // database URL is refused; the dialog then stays open.
    bool Save();

    // The page actions, also used by tests.
    void DatabaseNew();
    void DatabaseDelete();
    void DatabaseRepoint(int row);
    TStackedRows *TextureRows() const { return m_textures; }
    TStackedRows *AccessoryRows() const { return m_accessories; }
    QTableWidget *DatabaseGrid() const { return m_grid; }

    void accept() override;

private:
    QWidget *NewDatabasePage();
    QWidget *NewOrdersPage();
    bool OrdersUrlAccepted();
    QWidget *NewRowsPage(const QString &name, const QString &label, TStackedRows *rows);
    QToolBar *NewPageToolBar(const QString &name, QWidget *parent);
    void AddDatabaseRow(const QString &alias, const QString &path);
    void SaveTexturesAndAccessories();
    void SaveDatabases();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TFRMMain *m_main;
    QTabWidget *m_pages;
    QTableWidget *m_grid;
    TStackedRows *m_textures;
    TStackedRows *m_accessories;
    QCheckBox *m_kontrola;
    QLineEdit *m_ordersUrl;
    QStringList m_textureKeys;
    QStringList m_accessoryKeys;
};

// The file-name rule of the database page: "name.sqlite" belongs to alias "name".
bool DatabaseFileMatchesAlias(const QString &file, const QString &alias);
