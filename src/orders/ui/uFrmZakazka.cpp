// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmZakazka.h"

#include "base/uGuardedSlot.h"
#include "base/uSettings.h"
#include "base/uUserInterface.h"
#include "data/uDMDatabase.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "orders/ui/uDBDateEdit.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaKontrola.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBFieldLink.h"
#include "widgets/uDBGrid.h"
#include "widgets/uFrmPicture.h"
#include "widgets/uIcons.h"
#include "widgets/uLook.h"

#include <QAction>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Builds the orders window and keeps its lists, detail strips and buttons in step. Datasets owned
// by m_data feed the grids and the detail controls, which share a dataset and therefore its
// current row. Buttons are named actions in m_actions, bound to the handler methods. State changes
// and row moves in the datasets lead to UpdateEnabling, which applies the rules for the current
// list mode to those actions. Actions must exist before the toolbars, and the widgets before the
// first SetListMode. At teardown the signals are cut first, then the widgets go, then the data.
const QString kWindowName = QStringLiteral("FRMZakazka");

// The gradient strip above each list: white to RGB 213, 222, 242, bold Arial
// title in RGB 53, 124, 255.
class TTitleStrip : public QLabel
{
public:
    TTitleStrip(const QString &name, const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setObjectName(name);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, QColor(53, 124, 255));
        setPalette(palette);
        setMinimumHeight(22);
    }

protected:
    // The background is painted here and the text is left to QLabel, which draws over it.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor(213, 222, 242));
        painter.fillRect(rect(), gradient);
        // QLabel opens a painter of its own on this widget, and Qt allows one active painter per
        // device, so this one has to end first.
        painter.end();
        QLabel::paintEvent(event);
    }
};

// The grey line above each grid, telling the user that a click on a column header sorts. The
// caller places it in a layout; the parent owns it.
QLabel *MakeHint(QWidget *parent)
{
    auto *hint = new QLabel(
        QStringLiteral("Kliknutím na hlavičku tabulky provedete řazení záznamů"), parent);
    hint->setContentsMargins(4, 2, 4, 2);
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, LookColor(TLookColor::Hint));
    hint->setPalette(grey);
    return hint;
}

// Gives the widget a vertical layout without margins or gaps, so that strip, toolbar and grid
// touch each other. The widget owns the returned layout.
QVBoxLayout *Column(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// One row of the table in MakeActions. The name is both the object name and the key in m_actions,
// so toolbars, shortcuts and enabling rules must spell it the same way. The enabled flag holds
// until UpdateEnabling first applies a rule to that name.
struct TActionDef
{
    const char *name;
    const char *category;
    QString caption;
    TImage image;
    bool enabled;
};

} // namespace

// The order of the steps matters: actions, then widgets, then open data, then signals, and the
// list mode last, because each step uses what the earlier ones made.
TFRMZakazka::TFRMZakazka(TDMDatabase &dm)
    : TFRMChild(kWindowName, QStringLiteral("Zakázky"))
    , m_dm(dm)
    , m_data(std::make_unique<TZakazkaData>(dm))
{
    TBusyScope busy;
    // MakeToolBar looks its actions up by name in m_actions, so the map has to be filled before
    // the Build methods run.
    MakeActions();
    m_splitMain = new QSplitter(Qt::Horizontal, this);
    m_splitMain->setObjectName(QStringLiteral("splitMain"));
    m_splitMain->addWidget(BuildZakazkaColumn());
    m_splitRight = new QSplitter(Qt::Vertical, m_splitMain);
    m_splitRight->setObjectName(QStringLiteral("splitRight"));
    m_splitRight->addWidget(BuildListArea());
    m_splitRight->addWidget(BuildKorpusArea());
    m_splitMain->addWidget(m_splitRight);
    m_splitMain->setStretchFactor(1, 3);
    setCentralWidget(m_splitMain);

    m_data->RegisterRefresh();
    m_data->Open();
    // The handlers are connected after Open, so signals raised by the opening itself do not reach
    // them. The SetListMode call below makes the first pass over the enabling rules instead.
    ConnectDatasets();
    // m_mode starts as None, so this counts as a change and runs the whole Korpusy branch, title
    // and focus included.
    SetListMode(TListMode::Korpusy);
    // The callback holds a bare pointer to this window, while the module outlives it. That is why
    // both CloseDatasets and the destructor replace it with an empty one.
    m_dm.SetOnKontrolaChange([this](bool on) { ApplyKontrola(on); });
    // Later changes come through the callback; the present state is read once here.
    ApplyKontrola(m_dm.Kontrola());
    // Sizes are applied after the Build methods, because RestoreSplitters compares the saved count
    // with the panes a splitter really has.
    RestoreSplitters();
    // The signal can come while a cell is being painted, so the box is queued for the event loop.
    // If three cells fail in one repaint, three calls are queued: the first takes the error and
    // shows it, the other two find CalcError empty and return.
    connect(m_data.get(), &TZakazkaData::CalcFailed, this, [this](const QString &message) {
        // One box per refresh, not one per painted cell.
        QMetaObject::invokeMethod(
            this,
            [this, message] {
                if (m_data->CalcError().isEmpty())
                    return;
                // Cleared before the box opens, so queued calls that run while it is on screen
                // find nothing to show.
                m_data->ClearCalcError();
                UI().ShowError(message);
            },
            Qt::QueuedConnection);
    });
}

// Takes the window apart in a fixed order: callback, mode, signals, widgets. The datasets follow
// when the m_data member is destroyed after this body.
TFRMZakazka::~TFRMZakazka()
{
    m_dm.SetOnKontrolaChange({});
    // The grids, controls and panel go before the datasets they show, and no
    // signal of a closing dataset reaches this half-destroyed window.
    m_mode = TListMode::None;
    m_data->disconnect(this);
    for (TDataset *dataset : {static_cast<TDataset *>(&m_data->qZakazka()),
             static_cast<TDataset *>(&m_data->qZakazkaList()),
             static_cast<TDataset *>(&m_data->qZakazkaKorpus()),
             static_cast<TDataset *>(&m_data->qZakazkaKorpusDilce())})
        dataset->disconnect(this);
    // Left alone, the child widgets would be deleted by the base class destructor, which runs
    // after m_data is gone, and the grids and controls would outlive their datasets.
    delete takeCentralWidget();
}

// Answers null for an unknown name. The calls in this file that use the result directly rely on
// the name being in the MakeActions table.
QAction *TFRMZakazka::Action(const QString &name) const
{
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

// Works in two passes: the first table creates the actions and fills m_actions, the second binds
// names to methods. A new button needs a row in both, plus its name in a MakeToolBar list.
void TFRMZakazka::MakeActions()
{
    const TActionDef defs[] = {
        {"aZakazkaNew", "Zakazka", QStringLiteral("Nový záznam"), TImage::New, false},
        {"aZakazkaDelete", "Zakazka", QStringLiteral("Smazat záznam"), TImage::Delete, false},
        {"aZakazkaSave", "Zakazka", QStringLiteral("Uložit záznam"), TImage::Save, false},
        {"aZakazkaCancel", "Zakazka", QStringLiteral("Zpět bez uložení"), TImage::Cancel, false},
        {"aZakazkaRefresh", "Zakazka", QStringLiteral("Obnovit (F5)"), TImage::Refresh, true},
        {"aZakazkaListNew", "ZakazkaList", QStringLiteral("Nový záznam"), TImage::New, false},
        {"aZakazkaListDelete", "ZakazkaList", QStringLiteral("Smazat záznam"), TImage::Delete,
            false},
        {"aZakazkaListCopy", "ZakazkaList", QStringLiteral("Kopírovat"), TImage::Copy, true},
        {"aZakazkaListSave", "ZakazkaList", QStringLiteral("Uložit záznam"), TImage::Save, false},
        {"aZakazkaListCancel", "ZakazkaList", QStringLiteral("Zpět bez uložení"), TImage::Cancel,
            false},
        {"aZakazkaListImportArCon", "ZakazkaList", QStringLiteral("Import z Kuchyně pro ArCon"),
            TImage::Import, true},
        {"aZakazkaListImportCabinet", "ZakazkaList", QStringLiteral("Import z CABINET pro ArCon"),
            TImage::Import, true},
        {"aKorpusNew", "Korpus", QStringLiteral("Založení korpusu"), TImage::New, true},
        {"aKorpusdNodeNew", "Korpus", QStringLiteral("Založení nového uzlu"), TImage::New, true},
        {"aKorpusDelete", "Korpus", QStringLiteral("Smazat záznam"), TImage::Delete, true},
        {"aKorpusEdit", "Korpus", QStringLiteral("Editovat"), TImage::Edit, true},
        {"aKorpusCopy", "Korpus", QStringLiteral("Kopírovat"), TImage::Copy, true},
        {"aKorpusSVH", "Korpus", QStringLiteral("Editovat Šířka / Výška / Hloubka"),
            TImage::Dimensions, true},
        {"aKorpusBack", "Korpus", QStringLiteral("Zpět"), TImage::Back, true},
        {"aExportZakazkaHtml", "Export", QStringLiteral("Tisk"), TImage::Print, true},
        {"aExportZakazkaListHtml", "Export", QStringLiteral("Tisk"), TImage::Print, true},
        {"aExportZakazkaCsv", "Export", QStringLiteral("Export do csv"), TImage::Csv, true},
        {"aExportZakazkaListCsv", "Export", QStringLiteral("Export do csv"), TImage::Csv, true},
    };
    for (const TActionDef &def : defs) {
        auto *action = new QAction(ImageListIcon(def.image), def.caption, this);
        action->setObjectName(QLatin1String(def.name));
        action->setProperty("category", QLatin1String(def.category));
        action->setToolTip(def.caption);
        action->setStatusTip(def.caption);
        action->setEnabled(def.enabled);
        // The map does not own the action; the window does, as its Qt parent. A second row with
        // the same name would replace the first entry here.
        m_actions[action->objectName()] = action;
    }
    // Another seat's changes show on request, as the key every list program offers.
    Action(QStringLiteral("aZakazkaRefresh"))->setShortcut(QKeySequence(Qt::Key_F5));
    Action(QStringLiteral("aZakazkaRefresh"))->setShortcutContext(Qt::WindowShortcut);
    // The table holds pointers to methods that return void. ZakazkaSave and ZakazkaListSave return
    // bool, so they do not fit its type and are connected separately below.
    const std::pair<const char *, void (TFRMZakazka::*)()> handlers[] = {
        {"aZakazkaNew", &TFRMZakazka::ZakazkaNew},
        {"aZakazkaDelete", &TFRMZakazka::ZakazkaDelete},
        {"aZakazkaCancel", &TFRMZakazka::ZakazkaCancel},
        {"aZakazkaRefresh", &TFRMZakazka::ZakazkaRefresh},
        {"aZakazkaListNew", &TFRMZakazka::ZakazkaListNew},
        {"aZakazkaListDelete", &TFRMZakazka::ZakazkaListDelete},
        {"aZakazkaListCopy", &TFRMZakazka::ZakazkaListCopy},
        {"aZakazkaListCancel", &TFRMZakazka::ZakazkaListCancel},
        {"aKorpusNew", &TFRMZakazka::KorpusNew},
        {"aKorpusdNodeNew", &TFRMZakazka::KorpusNodeNew},
        {"aKorpusDelete", &TFRMZakazka::KorpusDelete},
        {"aKorpusEdit", &TFRMZakazka::KorpusEdit},
        {"aKorpusCopy", &TFRMZakazka::KorpusCopy},
        {"aKorpusSVH", &TFRMZakazka::KorpusSVH},
        {"aKorpusBack", &TFRMZakazka::KorpusBack},
        {"aExportZakazkaHtml", &TFRMZakazka::ExportZakazkaHtml},
        {"aExportZakazkaListHtml", &TFRMZakazka::ExportZakazkaListHtml},
        {"aExportZakazkaCsv", &TFRMZakazka::ExportZakazkaCsv},
        {"aExportZakazkaListCsv", &TFRMZakazka::ExportZakazkaListCsv},
        {"aZakazkaListImportArCon", &TFRMZakazka::ZakazkaListImportArCon},
        {"aZakazkaListImportCabinet", &TFRMZakazka::ZakazkaListImportCabinet},
    };
    // The method pointer is copied into the lambda by an init capture, because the connection
    // outlives this local table and the loop variables.
    for (const auto &[name, handler] : handlers)
        ConnectGuarded(
            Action(QLatin1String(name)), &QAction::triggered, this,
            [this, handler = handler] { (this->*handler)(); }, [this] { UpdateEnabling(); });
    ConnectGuarded(
        Action(QStringLiteral("aZakazkaSave")), &QAction::triggered, this,
        [this] { ZakazkaSave(); }, [this] { UpdateEnabling(); });
    ConnectGuarded(
        Action(QStringLiteral("aZakazkaListSave")), &QAction::triggered, this,
        [this] { ZakazkaListSave(); }, [this] { UpdateEnabling(); });
}

// Builds a bar from action names, with "|" standing for a separator. The buttons follow their
// actions, so UpdateEnabling changes the actions and leaves the bars alone.
QToolBar *TFRMZakazka::MakeToolBar(const QStringList &actions, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setIconSize(QSize(kImageSize, kImageSize));
    bar->setMovable(false);
    for (const QString &name : actions) {
        if (name == QLatin1String("|")) {
            bar->addSeparator();
            continue;
        }
        bar->addAction(Action(name));
        // The button exists only after addAction, so its size is fixed here and not beforehand.
        // Equal sizes keep the row even whatever the icon or caption.
        if (QWidget *button = bar->widgetForAction(Action(name)))
            button->setFixedSize(38, 38);
    }
    return bar;
}

// The shared recipe for all four grids: read-only cells, row selection, sorting by header click,
// check colours and this window's event filter. The dataset and its columns come from the caller,
// and `kontrola` tells CellStyle which list a cell belongs to.
TDBGrid *TFRMZakazka::MakeGrid(const QString &name, TDataset &dataset, const QStringList &columns,
    TKontrolaGrid kontrola, QWidget *parent)
{
    auto *grid = new TDBGrid(name, parent);
    grid->SetRowSelect(true);
    grid->SetTitleButtons(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new TDatasetModel(&dataset, grid);
    model->SetColumns(columns);
    grid->setModel(model);
    // setModel gives the view a new selection model, so the link between dataset row and selected
    // row must be made after it.
    model->SetSelectionModel(grid->selectionModel());
    grid->FitColumnsToWidth(true);
    ConnectGuarded(
        grid, &TDBGrid::TitleClicked, grid, [grid](int column) { SortGridByColumn(grid, column); },
        [model] { model->FollowDataset(); });
    // The styler reads m_kontrola at the time a cell is painted, not when the grid is made.
    // Switching the check marks therefore needs no new styler, just a repaint.
    grid->SetCellStyler([this, model, kontrola](
                            const QModelIndex &index, QStyleOptionViewItem &option) {
        // A column without a dataset field has nothing to check and keeps its normal look.
        const TDatasetField *field = model->ColumnField(index.column());
        if (!field)
            return;
        const TKontrolaStyle style = m_data->CellStyle(m_kontrola, kontrola, index.row(), *field);
        // Both palette roles get the colour, because a selected row is drawn with HighlightedText
        // and would otherwise lose its mark.
        if (style.Color) {
            option.palette.setColor(QPalette::Text, *style.Color);
            option.palette.setColor(QPalette::HighlightedText, *style.Color);
        }
        option.font.setBold(style.Bold);
    });
    // Key presses arrive at the grid and mouse presses at its viewport, so the filter has to sit
    // on both.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    return grid;
}

// The left column: order list above, detail strip below, in a splitter of their own. It is made
// without a parent; the constructor puts it into m_splitMain, which then owns it.
QWidget *TFRMZakazka::BuildZakazkaColumn()
{
    m_splitZakazka = new QSplitter(Qt::Vertical);
    m_splitZakazka->setObjectName(QStringLiteral("splitZakazka"));
    auto *top = new QWidget(m_splitZakazka);
    QVBoxLayout *layout = Column(top);
    layout->addWidget(new TTitleStrip(
        QStringLiteral("lblSeznamZakazek"), QStringLiteral("  Seznam zakázek"), top));
    layout->addWidget(MakeToolBar(
        {QStringLiteral("aZakazkaNew"), QStringLiteral("aZakazkaDelete"), QStringLiteral("|"),
            QStringLiteral("aZakazkaSave"), QStringLiteral("aZakazkaCancel"), QStringLiteral("|"),
            QStringLiteral("aExportZakazkaHtml"), QStringLiteral("aExportZakazkaCsv"),
            QStringLiteral("|"), QStringLiteral("aZakazkaRefresh")},
        top));
    m_search = new QLineEdit(top);
    m_search->setObjectName(QStringLiteral("edHledat"));
    m_search->setPlaceholderText(QStringLiteral("Hledat zakázku podle názvu"));
    m_search->setClearButtonEnabled(true);
    // textEdited reports typing, not changes made by code. Blank text is skipped because an empty
    // string is contained in every name: clearing the box would jump to the first order.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty())
            FindZakazka(text);
    });
    layout->addWidget(m_search);
    layout->addWidget(MakeHint(top));
    m_gridZakazka = MakeGrid(QStringLiteral("DBGZakazka"), m_data->qZakazka(),
        {QStringLiteral("Nazev"), QStringLiteral("Datum")}, TKontrolaGrid::Zakazka, top);
    layout->addWidget(m_gridZakazka, 1);

    m_zakazkaDetail = new QWidget(m_splitZakazka);
    QVBoxLayout *detail = Column(m_zakazkaDetail);
    detail->addWidget(new TTitleStrip(
        QStringLiteral("lblDetailZakazky"), QStringLiteral("  Detail zakázky"), m_zakazkaDetail));
    auto *form = new QFormLayout();
    form->setContentsMargins(6, 6, 6, 6);
    // The three controls are bound to the dataset behind the grid above, so they show its current
    // order and edits go into that same record.
    auto *nazev = new TDBEdit(QStringLiteral("edZakazkaNazev"), m_zakazkaDetail);
    nazev->SetDataSource(&m_data->qZakazka(), QStringLiteral("Nazev"));
    auto *datum = new TDBDateEdit(QStringLiteral("edZakazkaDatum"), m_zakazkaDetail);
    datum->SetDataSource(&m_data->qZakazka(), QStringLiteral("Datum"));
    auto *popis = new TDBMemo(QStringLiteral("edZakazkaPopis"), m_zakazkaDetail);
    popis->SetDataSource(&m_data->qZakazka(), QStringLiteral("Popis"));
    popis->setLineWrapMode(QPlainTextEdit::NoWrap);
    popis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    popis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(QStringLiteral("Název :"), nazev);
    form->addRow(QStringLiteral("Datum :"), datum);
    form->addRow(QStringLiteral("Popis :"), popis);
    detail->addLayout(form, 1);
    m_splitZakazka->addWidget(top);
    m_splitZakazka->addWidget(m_zakazkaDetail);
    m_splitZakazka->setStretchFactor(0, 3);
    return m_splitZakazka;
}

// The sheets of the current order. Unlike the order column this area has no splitter: the grid
// takes the spare height and the detail strip below keeps the height its rows need.
QWidget *TFRMZakazka::BuildListArea()
{
    auto *area = new QWidget();
    QVBoxLayout *layout = Column(area);
    layout->addWidget(new TTitleStrip(
        QStringLiteral("lblZakazkovyList"), QStringLiteral("  Zakázkový list"), area));
    layout->addWidget(MakeToolBar(
        {QStringLiteral("aZakazkaListNew"), QStringLiteral("aZakazkaListDelete"),
            QStringLiteral("aZakazkaListCopy"), QStringLiteral("|"),
            QStringLiteral("aZakazkaListSave"), QStringLiteral("aZakazkaListCancel"),
            QStringLiteral("|"), QStringLiteral("aZakazkaListImportArCon"),
            QStringLiteral("aZakazkaListImportCabinet"), QStringLiteral("|"),
            QStringLiteral("aExportZakazkaListHtml"), QStringLiteral("aExportZakazkaListCsv")},
        area));
    layout->addWidget(MakeHint(area));
    m_gridList = MakeGrid(QStringLiteral("DBGZakazkaList"), m_data->qZakazkaList(),
        {QStringLiteral("Nazev"), QStringLiteral("Datum"), QStringLiteral("PocetKorpusu")},
        TKontrolaGrid::ZakazkaList, area);
    layout->addWidget(m_gridList, 1);
    m_listDetail = new QWidget(area);
    auto *form = new QFormLayout(m_listDetail);
    form->setContentsMargins(6, 4, 6, 4);
    auto *nazev = new TDBEdit(QStringLiteral("edZakazkaListNazev"), m_listDetail);
    nazev->SetDataSource(&m_data->qZakazkaList(), QStringLiteral("Nazev"));
    auto *datum = new TDBDateEdit(QStringLiteral("edZakazkaListDatum"), m_listDetail);
    datum->SetDataSource(&m_data->qZakazkaList(), QStringLiteral("Datum"));
    form->addRow(QStringLiteral("Název :"), nazev);
    form->addRow(QStringLiteral("Datum :"), datum);
    layout->addWidget(m_listDetail);
    return area;
}

// One area for two lists. The stack holds the carcass grid and the parts page, and SetListMode
// decides which one is seen, so the toolbar and title strip above serve both.
QWidget *TFRMZakazka::BuildKorpusArea()
{
    auto *area = new QWidget();
    QVBoxLayout *layout = Column(area);
    // The text stays empty here; SetListMode sets it, and UpdateKorpusTitle keeps it current in
    // the parts list.
    m_lblKorpus = new TTitleStrip(QStringLiteral("lblPopisSeznamuKorpus"), QString(), area);
    layout->addWidget(m_lblKorpus);
    layout->addWidget(MakeToolBar(
        {QStringLiteral("aKorpusBack"), QStringLiteral("|"), QStringLiteral("aKorpusNew"),
            QStringLiteral("aKorpusdNodeNew"), QStringLiteral("aKorpusDelete"),
            QStringLiteral("aKorpusEdit"), QStringLiteral("aKorpusCopy"), QStringLiteral("|"),
            QStringLiteral("aKorpusSVH")},
        area));
    layout->addWidget(MakeHint(area));
    m_korpusStack = new QStackedWidget(area);
    m_gridKorpus = MakeGrid(QStringLiteral("DBGKorpus"), m_data->qZakazkaKorpus(),
        {QStringLiteral("EvCislo"), QStringLiteral("Dekor"), QStringLiteral("Sirka"),
            QStringLiteral("Vyska"), QStringLiteral("Hloubka"), QStringLiteral("Olepeni"),
            QStringLiteral("Typ"), QStringLiteral("Popis")},
        TKontrolaGrid::Korpus, m_korpusStack);
    // A double click does the same as Enter in eventFilter, and OpenKorpus itself checks that
    // there is something to open.
    connect(m_gridKorpus, &TDBGrid::doubleClicked, this, [this] { OpenKorpus(); });
    m_korpusStack->addWidget(m_gridKorpus);

    m_panelDilce = new QWidget(m_korpusStack);
    m_panelDilce->setObjectName(QStringLiteral("PanelKorpusDilce"));
    QVBoxLayout *dilceLayout = Column(m_panelDilce);
    m_splitDilce = new QSplitter(Qt::Horizontal, m_panelDilce);
    m_splitDilce->setObjectName(QStringLiteral("splitDilce"));
    m_gridDilce = MakeGrid(QStringLiteral("DBGKorpusDilce"), m_data->qZakazkaKorpusDilce(),
        {QStringLiteral("EvCislo"), QStringLiteral("Dekor"), QStringLiteral("DelkaCalc"),
            QStringLiteral("SirkaCalc"), QStringLiteral("Tloustka"), QStringLiteral("Olepeni"),
            QStringLiteral("Material"), QStringLiteral("Popis")},
        TKontrolaGrid::KorpusDilce, m_splitDilce);
    m_splitDilce->addWidget(m_gridDilce);
    // An empty host for the shape, placed to the right of the parts grid. BuildPanel fills it once
    // the splitter and the stack are in place.
    auto *host = new QWidget(m_splitDilce);
    host->setObjectName(QStringLiteral("PanelShape"));
    m_splitDilce->addWidget(host);
    m_splitDilce->setStretchFactor(0, 1);
    m_splitDilce->setStretchFactor(1, 1);
    dilceLayout->addWidget(m_splitDilce);
    m_korpusStack->addWidget(m_panelDilce);
    layout->addWidget(m_korpusStack, 1);
    BuildPanel(host);
    return area;
}

// Orders and sheets are edited in place, so their buttons follow StateChange. Carcasses and parts
// are changed through dialogs, so theirs follow a move to another row or a reopened list.
void TFRMZakazka::ConnectDatasets()
{
    for (TDataset *dataset : {static_cast<TDataset *>(&m_data->qZakazka()),
             static_cast<TDataset *>(&m_data->qZakazkaList())})
        connect(dataset, &TDataset::StateChange, this, [this] { UpdateEnabling(); });
    TDataset &korpus = m_data->qZakazkaKorpus();
    // The title names a carcass only while its parts are shown, so in carcass mode a row move
    // leaves the text alone.
    const auto korpusChanged = [this] {
        UpdateEnabling();
        if (m_mode == TListMode::Dilce)
            UpdateKorpusTitle();
    };
    connect(&korpus, &TDataset::AfterScroll, this, korpusChanged);
    connect(&korpus, &TDataset::AfterOpen, this, korpusChanged);
    TDataset &dilce = m_data->qZakazkaKorpusDilce();
    connect(&dilce, &TDataset::AfterScroll, this, [this] { UpdateEnabling(); });
    connect(&dilce, &TDataset::AfterOpen, this, [this] { UpdateEnabling(); });
    // A new order or sheet is dated today.
    const auto today = [](TDataset &dataset) {
        // The date is paired with an empty QTime, which QDateTime turns into midnight, so the
        // value stored is today at 00:00.
        dataset.SetValue(QStringLiteral("Datum"), QDateTime(QDate::currentDate(), QTime()));
    };
    m_data->qZakazka().SetNewRecordHandler(today);
    m_data->qZakazkaList().SetNewRecordHandler(today);
}

// Switches between the carcass list and the parts of one carcass. Asking for the mode already set
// does nothing, so the parts are not reopened and focus does not move.
void TFRMZakazka::SetListMode(TListMode mode)
{
    if (mode == m_mode)
        return;
    // Set before the branches run, because UpdateEnabling and the row handlers read m_mode and
    // must already see the new one.
    m_mode = mode;
    switch (mode) {
    case TListMode::None:
        m_korpusStack->hide();
        // UpdateEnabling does nothing in this mode, so the Back action is switched off by hand.
        Action(QStringLiteral("aKorpusBack"))->setEnabled(false);
        return;
    case TListMode::Korpusy:
        m_korpusStack->show();
        m_korpusStack->setCurrentWidget(m_gridKorpus);
        // The parts grid is off screen by now, so closing its dataset does not empty a list the
        // user is looking at.
        m_data->CloseDilce();
        UpdateEnabling();
        m_lblKorpus->setText(QStringLiteral("  Seznam korpusů a uzlů"));
        m_gridKorpus->setFocus();
        return;
    case TListMode::Dilce:
        // The parts are opened before their page appears and before UpdateEnabling asks m_data for
        // the state in this mode.
        m_data->OpenDilce();
        m_korpusStack->show();
        m_korpusStack->setCurrentWidget(m_panelDilce);
        UpdateEnabling();
        UpdateKorpusTitle();
        m_gridDilce->setFocus();
        return;
    }
}

// Names the carcass or node whose parts are listed. For EvCislo 12 the title ends in "v korpusu
// 12", or in "v uzlu 12" when KorpusIsUzel says it is a node. With a closed list or no current row
// it stays general.
void TFRMZakazka::UpdateKorpusTitle()
{
    const TDataset &korpus = m_data->qZakazkaKorpus();
    if (!korpus.Active() || korpus.CurrentRow() < 0) {
        m_lblKorpus->setText(QStringLiteral("  Seznam dílců"));
        return;
    }
    const QString evCislo = korpus.AsString(QStringLiteral("EvCislo"));
    m_lblKorpus->setText(m_data->KorpusIsUzel()
            ? QStringLiteral("  Seznam dílců v uzlu ") + evCislo
            : QStringLiteral("  Seznam dílců v korpusu ") + evCislo);
}

// The one place that turns data state into button state. It reads everything afresh on each call,
// so it may be called as often as needed and in any order.
void TFRMZakazka::UpdateEnabling()
{
    if (m_mode == TListMode::None)
        return;
    const TZakazkaEnabling enabling = ZakazkaEnabling(m_data->State(m_mode));
    for (const auto &[name, action] : m_actions) {
        // An action without a rule keeps the state it has, which at first is the flag from the
        // MakeActions table.
        if (!enabling.Actions.count(name))
            continue;
        action->setEnabled(enabling.Enabled(name));
        action->setVisible(enabling.Visible(name));
        const QString caption = enabling.Caption(name);
        // An empty caption means no change of wording. Otherwise text, tooltip and status tip
        // change together, so that they do not disagree.
        if (!caption.isEmpty()) {
            action->setText(caption);
            action->setToolTip(caption);
            action->setStatusTip(caption);
        }
    }
    UpdateReadOnly(enabling);
}

// Passes the lock on orders and sheets to their datasets. UpdateEnabling runs on every row move,
// so an unchanged lock is skipped to spare the search through the child controls.
void TFRMZakazka::UpdateReadOnly(const TZakazkaEnabling &enabling)
{
    const std::pair<TDataset *, bool> lists[] = {{&m_data->qZakazka(), enabling.ZakazkaReadOnly},
        {&m_data->qZakazkaList(), enabling.ZakazkaListReadOnly}};
    for (const auto &[dataset, readOnly] : lists) {
        if (dataset->ReadOnly() == readOnly)
            continue;
        dataset->SetReadOnly(readOnly);
        // The detail controls take the new look.
        for (TDBFieldLink *link : findChildren<TDBFieldLink *>())
            if (link->Dataset() == dataset)
                link->Show();
    }
}

// Stores the switch and repaints. The data is not read again, because the cell styler looks at
// m_kontrola for every cell it draws.
void TFRMZakazka::ApplyKontrola(bool on)
{
    m_kontrola = on;
    for (TDBGrid *grid : {m_gridZakazka, m_gridList, m_gridKorpus, m_gridDilce})
        grid->viewport()->update();
}

// Anything other than the parts grid is taken to mean the carcass list, so callers pass one of
// those two. A closed list or one without a current row answers false.
bool TFRMZakazka::ShowTexture(TDBGrid *grid)
{
    TDataset &dataset =
        grid == m_gridDilce ? m_data->qZakazkaKorpusDilce() : m_data->qZakazkaKorpus();
    if (!dataset.Active() || dataset.CurrentRow() < 0)
        return false;
    return ShowDekorTexture(this, dataset.AsString(QStringLiteral("Dekor")));
}

bool TFRMZakazka::FindZakazka(const QString &text)
{
    TDataset &zakazka = m_data->qZakazka();
    // The search moves the current row, so it runs only while browsing and does not leave an order
    // in the middle of an edit.
    if (!zakazka.Active() || zakazka.State() != TDatasetState::Browse)
        return false;
    const TDatasetField &nazev = zakazka.FieldByName(QStringLiteral("Nazev"));
    const QString wanted = text.trimmed();
    // The rows are compared through RowValue, and the current row moves once, on a hit. The first
    // match in the present sort order wins.
    for (int row = 0; row < zakazka.RecordCount(); ++row)
        if (zakazka.RowValue(row, nazev).toString().contains(wanted, Qt::CaseInsensitive)) {
            // Rows count from 0 here and record numbers from 1, so a match in row 4 becomes record
            // 5.
            zakazka.SetRecNo(row + 1);
            return true;
        }
    return false;
}

// Does nothing in the parts list or with no carcass to open, which lets Enter and a double click
// call it without checks.
void TFRMZakazka::OpenKorpus()
{
    if (m_mode == TListMode::Korpusy && !KorpusListEmpty())
        SetListMode(TListMode::Dilce);
}

// Handles keys and clicks of the four grids before the grids see them. True means the event is
// used up; the rest goes on to the base class.
bool TFRMZakazka::eventFilter(QObject *watched, QEvent *event)
{
    // The watched object is either a grid or its viewport; in the second case the grid is the
    // parent.
    auto *grid = qobject_cast<TDBGrid *>(watched);
    if (!grid && watched->parent())
        grid = qobject_cast<TDBGrid *>(watched->parent());
    const bool listGrid = grid && (grid == m_gridKorpus || grid == m_gridDilce);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Holding Ctrl shows that a click opens the texture. Qt keeps override cursors on a stack,
        // and a repeated key press adds another, which is why they are removed in a loop.
        if (listGrid && key->key() == Qt::Key_Control)
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        if (grid == m_gridKorpus && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // An exception must not escape through Qt's event dispatch, so opening the parts,
            // which reads data, runs inside RunShowingErrors.
            RunShowingErrors([this] {
                OpenKorpus();
                return true;
            });
            return true;
        }
        if (grid == m_gridDilce
            && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape)) {
            KorpusBack();
            return true;
        }
        if (listGrid && key->key() == Qt::Key_Delete) {
            // The key goes through the action, not straight to the method. Qt ignores a trigger on
            // a disabled action, so Delete obeys the same rules as the button.
            Action(QStringLiteral("aKorpusDelete"))->trigger();
            return true;
        }
        if ((grid == m_gridZakazka || grid == m_gridList) && key->key() == Qt::Key_Delete) {
            Action(grid == m_gridZakazka ? QStringLiteral("aZakazkaDelete")
                                         : QStringLiteral("aZakazkaListDelete"))
                ->trigger();
            return true;
        }
        break;
    }
    // The release of any key restores the cursor, so it does not matter which key was let go
    // first.
    case QEvent::KeyRelease:
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // indexAt expects viewport coordinates, and the mouse position has them only when the
        // viewport itself is the watched object.
        if (listGrid && watched == grid->viewport() && mouse->button() == Qt::LeftButton
            && (mouse->modifiers() & Qt::ControlModifier)) {
            // Make the clicked row current first: the texture is of that row.
            const QModelIndex index = grid->indexAt(mouse->position().toPoint());
            // A click below the last row gives no valid index; the current row then stays, and its
            // texture is shown.
            if (index.isValid())
                grid->setCurrentIndex(index);
            RunShowingErrors([this, grid] { return ShowTexture(grid); });
            // If the texture window had the focus when Ctrl was let go, the release did not come
            // through this filter, so the cursor is restored here as well.
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TFRMChild::eventFilter(watched, event);
}

// Override cursors belong to the whole application, so one left from before would stay over this
// window when it appears.
void TFRMZakazka::showEvent(QShowEvent *event)
{
    TFRMChild::showEvent(event);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Asks about unsaved edits before closing. A refusal or a failed save keeps the window open, and
// the splitter positions are then not written.
bool TFRMZakazka::ConfirmClose()
{
    if (!FinishPendingEdits(true))
        return false;
    SaveSplitters();
    return true;
}

// The callback goes first, so a change of the check switch during or after closing does not reach
// this window.
void TFRMZakazka::CloseDatasets()
{
    m_dm.SetOnKontrolaChange({});
    m_data->Close();
}

void TFRMZakazka::RestoreSplitters()
{
    const TSettings settings;
    for (QSplitter *splitter : {m_splitMain, m_splitZakazka, m_splitRight, m_splitDilce}) {
        const QList<int> sizes = settings.SplitterSizes(kWindowName, splitter->objectName());
        // The list must have one size for each pane. With two panes, saved sizes 300 and 900 are
        // used, while an empty list or one of three values leaves the default layout.
        if (sizes.size() == splitter->count())
            splitter->setSizes(sizes);
    }
}

// Sizes are stored under the window name and the splitter's object name, the same pair
// RestoreSplitters reads. Renaming a splitter therefore drops its saved position.
void TFRMZakazka::SaveSplitters() const
{
    // Positions are a convenience: a file that cannot be written loses nothing else.
    RunShowingErrors([this] {
        TSettings settings;
        for (QSplitter *splitter : {m_splitMain, m_splitZakazka, m_splitRight, m_splitDilce})
            settings.SetSplitterSizes(kWindowName, splitter->objectName(), splitter->sizes());
        return true;
    });
}
