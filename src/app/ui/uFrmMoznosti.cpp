// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMoznosti.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uPaths.h"
#include "base/uServerUrl.h"
#include "base/uSettings.h"
#include "base/uUserInterface.h"
#include "uFrmMain.h"
#include "uFrmMainDatabase.h"
#include "uFrmMoznostiRows.h"
#include "widgets/uIcons.h"
#include "widgets/uLook.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Builds the options dialog and carries settings between Korvel.ini and its widgets. The
// constructor makes four tab pages, Load fills them through TSettings, and the user's edits then
// live only in the widgets until accept() calls Save. A catalogue row the user adds or repoints
// comes from a file dialog or a typed server URL; both ways test the location first and then the
// alias rule of DatabaseMatchesAlias. Save checks the orders URL before it writes, then stores the
// rows and the database list and has the main window rebuild its database menu.
const QString kReadError = QStringLiteral("Nepodařilo se přečíst data ze souboru [Korvel.ini].");
const QString kSaveError = QStringLiteral("Nepodařilo se uložit data do souboru [Korvel.ini].");

// With the extension ".sqlite" the filter reads "Databáze SQLite (*.sqlite)". It takes the
// extension from the same function as DatabaseMatchesAlias, so the files offered fit the alias
// rule.
QString DatabaseFilter()
{
    return QStringLiteral("Databáze SQLite (*%1)").arg(DatabaseFileExtension());
}

// False, after telling the user, for a database that cannot be a catalogue.
bool IsCatalogueLocation(const QString &location)
{
    try {
        // A refusal arrives as an exception, so reaching the next line means the location passed.
        // Only EKorvelError becomes a warning; other exceptions go on to the caller.
        CheckNotOrdersDatabase(location);
        return true;
    } catch (const EKorvelError &e) {
        UI().ShowWarning(e.message());
        return false;
    }
}

} // namespace

bool DatabaseMatchesAlias(const QString &location, const QString &alias)
{
    // A server location has no file name to compare, so the alias derived from its URL is used
    // instead.
    if (IsServerLocation(location))
        return DefaultDatabaseAlias(location).compare(alias, Qt::CaseInsensitive) == 0;
    // Only the last part of the path counts: with the extension ".sqlite", "D:/data/Dub.sqlite"
    // becomes "dub.sqlite" and matches alias "DUB". The extension is added as it is, so the
    // comparison relies on it being lower case.
    return QFileInfo(location).fileName().toLower() == alias.toLower() + DatabaseFileExtension();
}

// The stacks, the check box and the orders field must exist before the pages are built, because
// NewRowsPage and NewOrdersPage put them into layouts, which moves them from the dialog to the
// page. The grid and the catalogue URL field are made by NewDatabasePage itself. When no parent is
// given, the main window takes that role.
TFRMMoznosti::TFRMMoznosti(TFRMMain *main, QWidget *parent)
    : QDialog(parent ? parent : main)
    , m_main(main)
{
    setObjectName(QStringLiteral("FRMMoznosti"));
    setWindowTitle(QStringLiteral("Možnosti aplikace"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(447, 393);
    resize(560, 420);
    setSizeGripEnabled(true);

    m_textures = new TStackedRows(QStringLiteral("sbTextury"), 6, true, this);
    m_accessories = new TStackedRows(QStringLiteral("sbDoplnky"), 0, false, this);
    m_kontrola = new QCheckBox(QStringLiteral("Kontrolovat zakázky v nářezovém plánu"), this);
    m_kontrola->setObjectName(QStringLiteral("cbKontrola"));
    m_ordersUrl = new QLineEdit(this);
    m_ordersUrl->setObjectName(QStringLiteral("edZakazkyServer"));
    m_ordersUrl->setPlaceholderText(
        QStringLiteral("postgresql://uživatel@server:5432/korvel_zakazky"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pages->setDocumentMode(true);
    m_pages->addTab(NewDatabasePage(), QStringLiteral("Databáze"));
    m_pages->addTab(NewRowsPage(QStringLiteral("Textury"),
                        QStringLiteral("Definování cest k texturám :"), m_textures),
        QStringLiteral("Textury"));
    m_pages->addTab(NewOrdersPage(), QStringLiteral("Zakázky"));
    m_pages->addTab(NewRowsPage(QStringLiteral("Doplnky"),
                        QStringLiteral("Definování názvů doplňků (pro definování popisu "
                                       "doplňku použijte středník) :"),
                        m_accessories),
        QStringLiteral("Názvy doplňků pro import"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("&Storno"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnStorno"));
    // accept() is virtual, so OK runs the override below, which saves before it closes. Storno
    // goes straight to reject() and the edits are dropped with the widgets.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
}

// The order of the two actions is a contract: callers fetch New as actions().at(0) and Delete as
// actions().at(1) and connect them. An action inserted before them would shift the connections.
// The name builds the object names, so "Databaze" gives "tbDatabaze", "tbDatabazeNew" and
// "tbDatabazeDelete".
QToolBar *TFRMMoznosti::NewPageToolBar(const QString &name, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("tb") + name);
    bar->setIconSize(QSize(24, 24));
    QAction *add = bar->addAction(ImageListIcon(TImage::New), QStringLiteral("Nový"));
    add->setObjectName(QStringLiteral("tb%1New").arg(name));
    QAction *remove = bar->addAction(ImageListIcon(TImage::Delete), QStringLiteral("Smazat"));
    remove->setObjectName(QStringLiteral("tb%1Delete").arg(name));
    return bar;
}

QWidget *TFRMMoznosti::NewDatabasePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsDatabaze"));
    QToolBar *bar = NewPageToolBar(QStringLiteral("Databaze"), page);
    ConnectGuarded(bar->actions().at(0), &QAction::triggered, this, [this] { DatabaseNew(); });
    ConnectGuarded(bar->actions().at(1), &QAction::triggered, this, [this] { DatabaseDelete(); });

    m_grid = new QTableWidget(0, 2, page);
    m_grid->setObjectName(QStringLiteral("sgDatabaze"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Alias"), QStringLiteral("Databáze")});
    m_grid->setColumnWidth(0, 138);
    m_grid->setColumnWidth(1, 359);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setFixedHeight(17 + 4);
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    m_grid->verticalHeader()->setMinimumSectionSize(17);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With in-place editing off, the user cannot type a location into a cell and so bypass the
    // checks made in the add and repoint methods.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    // Without tracking, move events come only while a button is held, and eventFilter could not
    // change the cursor on hover. The filter sits on the viewport because that is the widget which
    // receives the mouse events.
    m_grid->setMouseTracking(true);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelectedServerUrl(); });

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(NewServerRowEditor(page));
    return page;
}

// A catalogue on a PostgreSQL server instead of a file: the URL of a new row or
// of the selected one.
QWidget *TFRMMoznosti::NewServerRowEditor(QWidget *page)
{
    auto *editor = new QWidget(page);
    // The field is created here only; CatalogueUrlAccepted, ShowSelectedServerUrl and eventFilter
    // use it, so this page has to be built before any of them runs.
    m_catalogueUrl = new QLineEdit(editor);
    m_catalogueUrl->setObjectName(QStringLiteral("edDatabazeServer"));
    m_catalogueUrl->setPlaceholderText(
        QStringLiteral("postgresql://uživatel@server:5432/korvel_katalog"));
    auto *caption = new QLabel(QStringLiteral("Databáze na serveru PostgreSQL (heslo patří do "
                                              "souboru ~/.pgpass nebo do proměnné PGPASSWORD) :"),
        editor);
    caption->setObjectName(QStringLiteral("lblDatabazeServer"));
    caption->setWordWrap(true);
    caption->setBuddy(m_catalogueUrl);
    auto *add = new QPushButton(QStringLiteral("Přidat"), editor);
    add->setObjectName(QStringLiteral("btnDatabazeServerPridat"));
    add->setToolTip(QStringLiteral("Nový řádek pro databázi na serveru"));
    ConnectGuarded(add, &QPushButton::clicked, this, [this] { DatabaseAddServer(); });
    auto *change = new QPushButton(QStringLiteral("Změnit vybranou"), editor);
    change->setObjectName(QStringLiteral("btnDatabazeServerZmenit"));
    change->setToolTip(QStringLiteral("Vybraný řádek ukáže na databázi na serveru"));
    ConnectGuarded(change, &QPushButton::clicked, this, [this] { DatabaseSetServer(); });
    // Enter in the field must not confirm the whole dialog.
    for (QPushButton *button : {add, change})
        button->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(m_catalogueUrl, 1);
    row->addWidget(add);
    row->addWidget(change);
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(caption);
    layout->addLayout(row);
    return editor;
}

QWidget *TFRMMoznosti::NewOrdersPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsZakazky"));
    auto *caption = new QLabel(QStringLiteral("Databáze zakázek na serveru PostgreSQL "
                                              "(prázdné: soubor ve složce s daty) :"),
        page);
    caption->setObjectName(QStringLiteral("lblZakazkyServer"));
    caption->setBuddy(m_ordersUrl);
    // The connection is made once, at start-up; the password never goes into the URL.
    auto *note = new QLabel(QStringLiteral("Heslo patří do souboru ~/.pgpass nebo do proměnné "
                                           "PGPASSWORD. Změna se projeví při příštím spuštění "
                                           "programu."),
        page);
    note->setObjectName(QStringLiteral("lblZakazkyServerPoznamka"));
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_kontrola);
    layout->addSpacing(8);
    layout->addWidget(caption);
    // The layout makes the page the parent of the field. OrdersUrlAccepted relies on that when it
    // looks up the tab to show.
    layout->addWidget(m_ordersUrl);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

// The lambdas may hold the plain pointer because the stack is a child of this dialog, first
// directly and then through the page. Delete works on the row the stack remembers as current, not
// on the widget that has the focus at the click.
QWidget *TFRMMoznosti::NewRowsPage(const QString &name, const QString &label, TStackedRows *rows)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("ts") + name);
    QToolBar *bar = NewPageToolBar(name, page);
    connect(bar->actions().at(0), &QAction::triggered, this, [rows] { rows->AddRow(); });
    connect(bar->actions().at(1), &QAction::triggered, this, [rows] { rows->DeleteCurrent(); });
    auto *caption = new QLabel(label, page);
    caption->setObjectName(QStringLiteral("lbl") + name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(bar);
    layout->addWidget(caption);
    layout->addWidget(rows, 1);
    return page;
}

// Whatever goes wrong, the user sees the same message. Rows added before the failure stay in the
// widgets, so after false the dialog holds a partial picture that is not fit to be saved.
bool TFRMMoznosti::Load()
{
    try {
        TSettings settings;
        settings.CreateIfMissing();
        // A file that is there but cannot be read must not be rewritten from empty lists.
        if (!settings.FileExisted())
            throw EKorvelError(kReadError);
        // The keys are kept as they were read, because SaveTexturesAndAccessories passes this old
        // list together with the new texts. The stacks are only appended to, so Load expects them
        // to be empty.
        m_textureKeys = settings.TextureFolders();
        for (const QString &key : m_textureKeys)
            m_textures->AddRow(key);
        m_accessoryKeys = settings.Doplnky();
        for (const QString &key : m_accessoryKeys)
            m_accessories->AddRow(key);
        // The grid is emptied first, unlike the stacks. Rows from the configuration are taken as
        // they are, without the alias check that new rows go through.
        m_grid->setRowCount(0);
        for (const auto &[alias, path] : settings.Databases())
            AddDatabaseRow(alias, path);
        m_kontrola->setChecked(settings.Kontrola());
        m_ordersUrl->setText(settings.OrdersDatabaseUrl());
    } catch (const std::exception &) {
        UI().ShowError(kReadError);
        return false;
    }
    // AddRow gives focus to each row it makes, so the first page is selected last, once the stacks
    // are filled.
    m_pages->setCurrentIndex(0);
    return true;
}

// Appends a row without checking for duplicates; that is the caller's part. Both cells always get
// an item, which lets the other methods call item(row, 0) and item(row, 1) without a null test.
// The table owns the items.
void TFRMMoznosti::AddDatabaseRow(const QString &alias, const QString &path)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, 0, new QTableWidgetItem(alias));
    // The location is drawn like a link because a click on it acts: eventFilter then opens the
    // file dialog or moves to the URL field.
    auto *pathItem = new QTableWidgetItem(path);
    QFont underlined = m_grid->font();
    underlined.setUnderline(true);
    pathItem->setFont(underlined);
    pathItem->setForeground(LookColor(TLookColor::Link));
    pathItem->setToolTip(path);
    m_grid->setItem(row, 1, pathItem);
}

void TFRMMoznosti::DatabaseNew()
{
    const QString file = UI().AskOpenFileName(
        QStringLiteral("Výběr databáze korpusů"), DatabaseFolder(), DatabaseFilter());
    // An empty name means the dialog was cancelled, and that passes without a message.
    if (file.isEmpty() || !IsCatalogueLocation(file))
        return;
    // Aliases are compared, not paths: with a row "Dub" present, a "dub.sqlite" from another
    // folder is refused too.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (DatabaseMatchesAlias(file, m_grid->item(row, 0)->text())) {
            UI().ShowWarning(QStringLiteral("Databáze se shoduje s již existující databází."));
            return;
        }
    AddDatabaseRow(DefaultDatabaseAlias(file), QDir::toNativeSeparators(file));
}

// Leaves the alias alone, so the caller must have checked that the new location matches it. The
// tooltip is set as well, or it would go on showing the old location.
void TFRMMoznosti::SetDatabaseLocation(int row, const QString &location)
{
    m_grid->item(row, 1)->setText(location);
    m_grid->item(row, 1)->setToolTip(location);
}

bool TFRMMoznosti::CatalogueUrlAccepted()
{
    // The form of the URL is tested first and the orders database only for a URL that parsed, so
    // the user gets one warning at most. The text is trimmed just as the callers trim it before
    // storing.
    return ServerUrlAccepted(m_catalogueUrl)
        && IsCatalogueLocation(m_catalogueUrl->text().trimmed());
}

bool TFRMMoznosti::DatabaseAddServer()
{
    if (!CatalogueUrlAccepted())
        return false;
    const QString url = m_catalogueUrl->text().trimmed();
    // The existing rows can be files or servers; only their aliases matter. A URL whose database
    // is "dub" is refused when a file row already has the alias "Dub".
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (DatabaseMatchesAlias(url, m_grid->item(row, 0)->text())) {
            UI().ShowWarning(QStringLiteral("Databáze se shoduje s již existující databází."));
            return false;
        }
    AddDatabaseRow(DefaultDatabaseAlias(url), url);
    // Selecting the new row also fires ShowSelectedServerUrl, which puts the trimmed URL back into
    // the field.
    m_grid->selectRow(m_grid->rowCount() - 1);
    return true;
}

bool TFRMMoznosti::DatabaseSetServer()
{
    // The selection is tested before the URL, so a missing row is reported first. The grid allows
    // a single selection, so first() is the only row.
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        UI().ShowWarning(QStringLiteral("Vyberte řádek, který má ukázat na databázi na serveru."));
        return false;
    }
    if (!CatalogueUrlAccepted())
        return false;
    const QString url = m_catalogueUrl->text().trimmed();
    const int row = selected.first().row();
    // The row keeps its alias, so only a database of that name will do: row "dub" can move from
    // "dub.sqlite" to a server database "dub", but not to "buk".
    if (!DatabaseMatchesAlias(url, m_grid->item(row, 0)->text())) {
        UI().ShowWarning(QStringLiteral("Databáze se neshoduje s již vybranou databází."));
        return false;
    }
    SetDatabaseLocation(row, url);
    return true;
}

void TFRMMoznosti::ShowSelectedServerUrl()
{
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const QString location = m_grid->item(selected.first().row(), 1)->text();
    // A file row leaves the field alone, so a URL can be typed first and the file row to change
    // selected afterwards. Selecting a server row replaces what was typed.
    if (IsServerLocation(location))
        m_catalogueUrl->setText(location);
}

// Removes the grid row only; the configuration changes when Save writes the remaining rows, and
// the database itself is not touched here.
void TFRMMoznosti::DatabaseDelete()
{
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    if (UI().AskYesNo(QStringLiteral("Opravdu si přejete smazat záznam ?")))
        m_grid->removeRow(selected.first().row());
}

// Lets the user pick another file for an existing row, for instance after the catalogue was moved
// to a different folder. The file name must still match the alias. A row number out of range is
// ignored.
void TFRMMoznosti::DatabaseRepoint(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    // The grid shows native separators, so the path is turned back into Qt's form before its
    // folder is taken as the starting place of the dialog.
    const QString current = QDir::fromNativeSeparators(m_grid->item(row, 1)->text());
    const QString file = UI().AskOpenFileName(QStringLiteral("Výběr databáze korpusů"),
        QFileInfo(current).absolutePath(), DatabaseFilter());
    if (file.isEmpty() || !IsCatalogueLocation(file))
        return;
    if (!DatabaseMatchesAlias(file, m_grid->item(row, 0)->text())) {
        UI().ShowWarning(QStringLiteral("Databáze se neshoduje s již vybranou databází."));
        return;
    }
    SetDatabaseLocation(row, QDir::toNativeSeparators(file));
}

bool TFRMMoznosti::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches: the event goes on to the base class in every case, so selecting
    // rows by mouse works as usual. Positions are relative to the viewport, as indexAt expects.
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
            m_grid->viewport()->setCursor(
                index.isValid() && index.column() == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
            // Only a left click on the location column acts. A server row has no file to choose,
            // so the focus moves to the URL field, where the row's URL can be edited and applied
            // with DatabaseSetServer.
            if (mouse->button() == Qt::LeftButton && index.isValid() && index.column() == 1) {
                if (IsServerLocation(m_grid->item(index.row(), 1)->text()))
                    m_catalogueUrl->setFocus();
                else
                    DatabaseRepoint(index.row());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFRMMoznosti::accept()
{
    if (Save())
        QDialog::accept();
}

// An empty field means no server; anything else must be a server URL the
// parser takes, never one with a password.
bool TFRMMoznosti::ServerUrlAccepted(QLineEdit *edit)
{
    const QString url = edit->text().trimmed();
    TServerAddress address;
    QString error;
    // An empty field is refused here, with the placeholder as the example in the message. A field
    // that may stay empty has to be tested before the call, as OrdersUrlAccepted does.
    if (url.isEmpty())
        error = QStringLiteral("Zadejte adresu databáze na serveru, například %1.")
                    .arg(edit->placeholderText());
    else if (ParseServerUrl(url, address, error))
        return true;
    UI().ShowWarning(error);
    edit->setFocus();
    return false;
}

bool TFRMMoznosti::OrdersUrlAccepted()
{
    // Empty is a valid choice here: the orders then stay in the file in the data folder.
    if (m_ordersUrl->text().trimmed().isEmpty())
        return true;
    if (ServerUrlAccepted(m_ordersUrl))
        return true;
    // The refused field may be on a hidden page, so its page is brought forward and the focus set
    // again; the focus set inside ServerUrlAccepted came before the switch.
    m_pages->setCurrentWidget(m_ordersUrl->parentWidget());
    m_ordersUrl->setFocus();
    return false;
}

bool TFRMMoznosti::Save()
{
    // Checked before anything is written: a refused URL leaves the file as it was.
    if (!OrdersUrlAccepted())
        return false;
    // The steps depend on each other's success: a failure here skips the database list and the
    // menu, and a failure in the list skips the menu. Each is reported and returns true, so the
    // dialog closes; false is kept for a refused URL.
    try {
        SaveTexturesAndAccessories();
        TSettings().SetOrdersDatabaseUrl(m_ordersUrl->text());
    } catch (const std::exception &) {
        UI().ShowError(kSaveError);
        return true;
    }
    try {
        SaveDatabases();
    } catch (const std::exception &) {
        UI().ShowError(kSaveError);
        return true;
    }
    // The menu comes last, after the new list has been handed to the settings. By then a failure
    // concerns the menu alone, so its own text is shown instead of the save error.
    try {
        if (m_main)
            m_main->DatabaseMenuBuild();
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
    }
    return true;
}

void TFRMMoznosti::SaveTexturesAndAccessories()
{
    TSettings settings;
    // Deleted rows are missing from the visible texts, which is how a deletion reaches the
    // settings. Rows left empty are passed on as empty strings.
    settings.ReplaceTextureFolders(m_textureKeys, m_textures->VisibleTexts());
    settings.ReplaceDoplnky(m_accessoryKeys, m_accessories->VisibleTexts());
    const bool kontrola = m_kontrola->isChecked();
    settings.SetKontrola(kontrola);
    // The data module, when there is one, is told as well, so the running program does not keep
    // the former setting.
    if (DMDatabase())
        DMDatabase()->SetKontrola(kontrola);
}

void TFRMMoznosti::SaveDatabases()
{
    // The list is built from the whole grid in row order, so deleted rows are simply absent from
    // it.
    TSettings::TEntries entries;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        entries.append({m_grid->item(row, 0)->text(), m_grid->item(row, 1)->text()});
    TSettings().SetDatabases(entries);
}
