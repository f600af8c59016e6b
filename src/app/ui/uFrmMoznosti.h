// SPDX-License-Identifier: GPL-3.0-or-later
// "Možnosti aplikace": the registered catalogue databases (files or server
// databases), the texture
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
    // A row for the server database typed in the URL field, its alias the
    // database name; and the selected row pointed at that URL, which must name
    // a database of the row's alias. False, after the message and with the
    // grid as it was, for a URL that is refused.
    bool DatabaseAddServer();
    bool DatabaseSetServer();
    TStackedRows *TextureRows() const { return m_textures; }
    TStackedRows *AccessoryRows() const { return m_accessories; }
    QTableWidget *DatabaseGrid() const { return m_grid; }

    void accept() override;

private:
    QWidget *NewDatabasePage();
    QWidget *NewOrdersPage();
    QWidget *NewServerRowEditor(QWidget *page);
    bool OrdersUrlAccepted();
    bool ServerUrlAccepted(QLineEdit *edit);
    bool CatalogueUrlAccepted();
    void ShowSelectedServerUrl();
    QWidget *NewRowsPage(const QString &name, const QString &label, TStackedRows *rows);
    QToolBar *NewPageToolBar(const QString &name, QWidget *parent);
    void AddDatabaseRow(const QString &alias, const QString &path);
    void SetDatabaseLocation(int row, const QString &location);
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
    QLineEdit *m_catalogueUrl;
    QStringList m_textureKeys;
    QStringList m_accessoryKeys;
};

// The name rule of the database page: "name.sqlite" and the server database
// "name" belong to alias "name", in any letter case. The program names an open
// catalogue by that name (the orders record it), so a row may not break it.
bool DatabaseMatchesAlias(const QString &location, const QString &alias);
