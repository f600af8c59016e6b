// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the carcass catalogue window: its actions, the carcass list
// view with the joint groups and the part view with the detail and the shape panel.
#include "uFrmKorpus.h"

#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "shapes/ui/uShpdbPanel.h"
#include "uKatalogPictures.h"
#include "uKatalogWidgets.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uIcons.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Builds the widgets of both views and binds them to the window's datasets. BuildActions makes the
// actions and one toolbar per view; BuildKorpusView and BuildDilceView each return a page whose
// grid and detail controls share one dataset, so moving in the grid moves the detail too. The
// datasets and the m_views stack must exist before the pages are built, because their pointers are
// handed to the controls here. BuildPanel only places the shape panel, which gets its data source
// elsewhere. StyleDilceCell runs later, whenever the part grid styles a cell, and marks parts with
// a missing size.
const QSize kSpojSize(96, 72);
const QSize kOrientaceSize(130, 96);

// Makes a heading label. The bold font is a changed copy of the label's own font, so family and
// size stay those of the window.
QLabel *Title(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(4, 4, 4, 2);
    return label;
}

// Adds a fixed toolbar that the window owns. The name serves as its title and as its object name,
// by which QMainWindow recognises a toolbar when it saves and restores its state.
QToolBar *Bar(QMainWindow *window, const QString &name)
{
    QToolBar *bar = window->addToolBar(name);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setIconSize(QSize(kImageSize, kImageSize));
    return bar;
}

// Makes a numeric edit bound to one field. The parent widget owns it, so callers may drop the
// pointer once it sits in a layout.
TDBCalcEdit *Number(QWidget *parent, const QString &name, TDataset *dataset, const QString &field)
{
    auto *edit = new TDBCalcEdit(name, parent);
    edit->SetDataSource(dataset, field);
    return edit;
}

} // namespace

void TFRMKorpus::BuildActions()
{
    // Each of these keys goes to two actions, one per view. Qt treats a key shared by two active
    // actions as ambiguous and triggers neither, so only one view's actions may be active at a
    // time.
    const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N), ctrlD(Qt::CTRL | Qt::Key_D),
        ctrlS(Qt::CTRL | Qt::Key_S), ctrlZ(Qt::CTRL | Qt::Key_Z);
    m_aKorpusNew =
        KatalogAction(this, "aKorpusNew", QStringLiteral("Nový záznam"), int(TImage::New), ctrlN);
    m_aKorpusDelete = KatalogAction(
        this, "aKorpusDelete", QStringLiteral("Smazat záznam"), int(TImage::Delete), ctrlD);
    m_aKorpusCopy =
        KatalogAction(this, "aKorpusCopy", QStringLiteral("Kopírovat"), int(TImage::Copy));
    m_aKorpusSave = KatalogAction(
        this, "aKorpusSave", QStringLiteral("Uložit záznam"), int(TImage::Save), ctrlS);
    m_aKorpusCancel = KatalogAction(
        this, "aKorpusCancel", QStringLiteral("Zpět bez uložení"), int(TImage::Cancel), ctrlZ);
    m_aKorpusSVH = KatalogAction(
        this, "aKorpusSVH", QStringLiteral("Šířka / Výška / Hloubka"), int(TImage::Dimensions));
    m_aDilceBack = KatalogAction(this, "aDilceBack", QStringLiteral("Zpět"), int(TImage::Back));
    m_aDilceNew =
        KatalogAction(this, "aDilceNew", QStringLiteral("Nová záznam"), int(TImage::New), ctrlN);
    m_aDilceDelete = KatalogAction(
        this, "aDilceDelete", QStringLiteral("Smazat záznam"), int(TImage::Delete), ctrlD);
    m_aDilceCopy =
        KatalogAction(this, "aDilceCopy", QStringLiteral("Kopírovat"), int(TImage::Copy));
    m_aDilceSave = KatalogAction(
        this, "aDilceSave", QStringLiteral("Uložit záznam"), int(TImage::Save), ctrlS);
    m_aDilceCancel = KatalogAction(
        this, "aDilceCancel", QStringLiteral("Zpět bez uložení"), int(TImage::Cancel), ctrlZ);
    // The caption a user sees for the size dialog; the description names only the action.
    m_aDilceDST = KatalogAction(this, "aDilceDST", QStringLiteral("Délka / Šířka / Tloušťka dílce"),
        int(TImage::Dimensions));

    // The order of the addAction calls is the order of the buttons on the bar.
    m_korpusBar = Bar(this, QStringLiteral("tbKorpus"));
    m_korpusBar->addAction(m_aKorpusNew);
    m_korpusBar->addAction(m_aKorpusDelete);
    m_korpusBar->addAction(m_aKorpusCopy);
    m_korpusBar->addSeparator();
    m_korpusBar->addAction(m_aKorpusSave);
    m_korpusBar->addAction(m_aKorpusCancel);
    m_korpusBar->addSeparator();
    m_korpusBar->addAction(m_aKorpusSVH);
    m_dilceBar = Bar(this, QStringLiteral("tbDilce"));
    m_dilceBar->addAction(m_aDilceBack);
    m_dilceBar->addSeparator();
    m_dilceBar->addAction(m_aDilceNew);
    m_dilceBar->addAction(m_aDilceDelete);
    m_dilceBar->addAction(m_aDilceCopy);
    m_dilceBar->addSeparator();
    m_dilceBar->addAction(m_aDilceSave);
    m_dilceBar->addAction(m_aDilceCancel);
    m_dilceBar->addSeparator();
    m_dilceBar->addAction(m_aDilceDST);
    // The window starts with the carcass bar showing. Code that switches the view has to swap the
    // two bars as well.
    m_dilceBar->hide();
}

// Builds the carcass page: title, sort hint, then a splitter with the grid above the detail. The
// page is a child of m_views but is only returned here, not added to the stack as a page.
QWidget *TFRMKorpus::BuildKorpusView()
{
    auto *view = new QWidget(m_views);
    view->setObjectName(QStringLiteral("pnlKorpusView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        Title(QStringLiteral("lblKorpusTitle"), QStringLiteral("  Seznam korpusů"), view));
    layout->addWidget(KatalogSortHint(view));
    auto *split = new QSplitter(Qt::Vertical, view);
    m_gridKorpus = new TDBGrid(QStringLiteral("DBGKorpus"), split);
    m_gridKorpus->SetTitleButtons(true);
    m_gridKorpus->FitColumnsToWidth(true);
    m_gridKorpus->SetRowSelect(true);
    // Cells cannot be edited in place; values are changed through the detail controls below, which
    // are bound to the same dataset.
    m_gridKorpus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_korpusModel = new TDatasetModel(m_qKorpus, this);
    m_korpusModel->SetColumns({QStringLiteral("EvCislo"), QStringLiteral("Sirka"),
        QStringLiteral("Vyska"), QStringLiteral("Hloubka"), QStringLiteral("Popis")});
    m_gridKorpus->setModel(m_korpusModel);
    // Must follow setModel, because the view creates a new selection model there. Taken earlier,
    // the pointer would not be the one the grid uses.
    m_korpusModel->SetSelectionModel(m_gridKorpus->selectionModel());
    // Sends the grid's events through the window's eventFilter before the grid handles them.
    m_gridKorpus->installEventFilter(this);
    // The result can be ignored: a widget created with a splitter as its parent becomes a pane of
    // it. The grid was created first, so it is pane 0 and takes the extra height, while the detail
    // is pane 1 with stretch 0.
    BuildKorpusDetail(split);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    layout->addWidget(split, 1);
    return view;
}

// Builds the editor for the current carcass: type and description, the check box for the Posun
// field, the three joint groups side by side and a hint on opening the parts. Every data control
// is bound to m_qKorpus and follows its current row.
QWidget *TFRMKorpus::BuildKorpusDetail(QWidget *parent)
{
    auto *detail = new QWidget(parent);
    detail->setObjectName(QStringLiteral("pnlKorpusDetail"));
    auto *layout = new QVBoxLayout(detail);
    auto *top = new QHBoxLayout();
    auto *form = new QFormLayout();
    auto *evCislo = new TDBEdit(QStringLiteral("edEvCislo"), detail);
    evCislo->SetDataSource(m_qKorpus, QStringLiteral("EvCislo"));
    auto *popis = new TDBMemo(QStringLiteral("edPopis"), detail);
    popis->SetDataSource(m_qKorpus, QStringLiteral("Popis"));
    popis->setMaximumHeight(54);
    form->addRow(QStringLiteral("Typ :"), evCislo);
    form->addRow(QStringLiteral("Popis :"), popis);
    top->addLayout(form, 1);
    auto *posun = new TDBCheckBox(
        QStringLiteral("cbPosun"), QStringLiteral("Povolit změnu rozměru korpusu"), detail);
    posun->SetDataSource(m_qKorpus, QStringLiteral("Posun"));
    top->addWidget(posun, 0, Qt::AlignTop);
    layout->addLayout(top);
    auto *groups = new QHBoxLayout();
    // The order here is the order on screen, left to right. Each call fills its own slot of
    // m_spoj, m_v1 and m_v2, so all three must run before code uses those arrays.
    for (TSpojDruh druh : {TSpojDruh::Dno, TSpojDruh::Puda, TSpojDruh::Zada})
        groups->addWidget(BuildSpojGroup(detail, druh));
    layout->addLayout(groups);
    auto *note = new QLabel(QStringLiteral("Grafické znázornění jednotlivých dílců v korpusu "
                                           "získáte po otevření seznamu dílců (dvojklik myší na "
                                           "korpus v seznamu)"),
        detail);
    note->setObjectName(QStringLiteral("lblGrafika"));
    note->setWordWrap(true);
    layout->addWidget(note);
    return detail;
}

// Builds one joint group from a table row: the dimension, the part type it is counted by, the
// joint picture and the values V1 and V2. Field and widget names are put together from the row's
// prefix. For Puda the prefix is Vyska, which gives the fields VyskaPozice, VyskaV1 and VyskaV2
// and the widgets imgVyskaPozice, edVyskaV1 and edVyskaV2.
QWidget *TFRMKorpus::BuildSpojGroup(QWidget *parent, TSpojDruh druh)
{
    struct TGroup
    {
        const char *caption, *name, *dimensionCaption, *dimension, *pocetTyp, *hint, *prefix;
    };
    static const TGroup groups[] = {
        {"Dno", "gbDno", "Šířka (mm)  :", "Sirka", "SirkaPocetTyp",
            "Určuje typ dílce, podle kterého se bude počítat šířka korpusu", "Sirka"},
        {"Půda", "gbPuda", "Výška (mm) :", "Vyska", "VyskaPocetTyp",
            "Určuje typ dílce, podle kterého se bude počítat výška korpusu", "Vyska"},
        {"Záda", "gbZada", "Hloubka (mm) :", "Hloubka", "HloubkaPocetTyp",
            "Určuje typ dílce, podle kterého se bude počítat hloubka korpusu", "Hloubka"}};
    // The enum value is the row index, so the rows must stay in the order of TSpojDruh, and a new
    // kind needs a row here as well as a larger size for the member arrays.
    const TGroup &g = groups[int(druh)];
    const QString prefix = QLatin1String(g.prefix);
    auto *box = new QGroupBox(QString::fromUtf8(g.caption), parent);
    box->setObjectName(QLatin1String(g.name));
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QString::fromUtf8(g.dimensionCaption), box), 0, 0);
    auto *dimension =
        Number(box, QStringLiteral("ed") + prefix, m_qKorpus, QLatin1String(g.dimension));
    // The dimension is only shown here; the user cannot type over it in this group.
    dimension->setReadOnly(true);
    grid->addWidget(dimension, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Výpočet :"), box), 1, 0);
    auto *pocetTyp = new TDBLookupComboBox(QStringLiteral("cb") + QLatin1String(g.pocetTyp), box);
    pocetTyp->SetDataSource(m_qKorpus, QLatin1String(g.pocetTyp));
    // The list shows Popis while the record stores Kod. Each group has its own list dataset,
    // picked by the same index as the pictures.
    pocetTyp->SetListSource(
        m_qPocetTyp[size_t(druh)], QStringLiteral("Kod"), QStringLiteral("Popis"));
    pocetTyp->setToolTip(QString::fromUtf8(g.hint));
    grid->addWidget(pocetTyp, 1, 1);
    // The drawing function captures druh by value because the picture calls it long after this
    // method has returned.
    m_spoj[size_t(druh)] = new TCodePicture(
        QStringLiteral("img") + prefix + QStringLiteral("Pozice"), kSpojSize,
        [druh](int code, const QSize &size) { return SpojPixmap(druh, code, size); }, box);
    m_spoj[size_t(druh)]->SetDataSource(m_qKorpus, prefix + QStringLiteral("Pozice"));
    m_spoj[size_t(druh)]->setToolTip(SpojCaption(druh));
    // The picture covers rows 0 to 2 of the third column, beside the dimension, the part type and
    // V1.
    grid->addWidget(m_spoj[size_t(druh)], 0, 2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("V1 :"), box), 2, 0);
    m_v1[size_t(druh)] = Number(box, QStringLiteral("ed") + prefix + QStringLiteral("V1"),
        m_qKorpus, prefix + QStringLiteral("V1"));
    grid->addWidget(m_v1[size_t(druh)], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("V2 :"), box), 3, 0);
    m_v2[size_t(druh)] = Number(box, QStringLiteral("ed") + prefix + QStringLiteral("V2"),
        m_qKorpus, prefix + QStringLiteral("V2"));
    grid->addWidget(m_v2[size_t(druh)], 3, 1);
    return box;
}

// Builds the part page: the grid above the detail tab on the left, the shape panel on the right.
// m_qKorpusDilce and m_qDilceTyp must already exist, as the controls take their pointers here.
QWidget *TFRMKorpus::BuildDilceView()
{
    auto *view = new QWidget(m_views);
    view->setObjectName(QStringLiteral("pnlDilceView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The title starts empty and is kept in a member so that its text can be set later.
    m_dilceTitle = Title(QStringLiteral("lblDilceTitle"), QString(), view);
    layout->addWidget(m_dilceTitle);
    auto *split = new QSplitter(Qt::Horizontal, view);
    auto *left = new QSplitter(Qt::Vertical, split);
    m_gridDilce = new TDBGrid(QStringLiteral("DBGKorpusDilce"), left);
    m_gridDilce->SetTitleButtons(true);
    m_gridDilce->FitColumnsToWidth(true);
    m_gridDilce->SetRowSelect(true);
    m_gridDilce->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridDilce->SetCellStyler([this](const QModelIndex &index, QStyleOptionViewItem &option) {
        StyleDilceCell(index, option);
    });
    m_dilceModel = new TDatasetModel(m_qKorpusDilce, this);
    // StyleDilceCell recognises DelkaCalc, SirkaCalc and Tloustka by name, so a column renamed or
    // replaced here must be changed there too.
    m_dilceModel->SetColumns({QStringLiteral("TypPopis"), QStringLiteral("EvCislo"),
        QStringLiteral("Material"), QStringLiteral("DelkaCalc"), QStringLiteral("SirkaCalc"),
        QStringLiteral("Tloustka"), QStringLiteral("Popis")});
    m_gridDilce->setModel(m_dilceModel);
    m_dilceModel->SetSelectionModel(m_gridDilce->selectionModel());
    m_gridDilce->installEventFilter(this);
    auto *tabs = new QTabWidget(left);
    tabs->setObjectName(QStringLiteral("pcDilce"));
    tabs->addTab(BuildDilceDetail(tabs), QStringLiteral("Informace o dílci"));
    left->setStretchFactor(0, 1);
    // The panel box joins the splitter as its second pane because the left side was created first.
    // The stretch factors below rely on that order and share extra width 3 to 2.
    BuildPanel(split);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    return view;
}

// Lays out the part's fields in a three-column grid. The form and the orientation picture each
// span both rows of their column; the third column holds the sizes above and the Teziste and
// Otoceni groups below.
QWidget *TFRMKorpus::BuildDilceDetail(QWidget *parent)
{
    auto *detail = new QWidget(parent);
    detail->setObjectName(QStringLiteral("tsDilec"));
    auto *layout = new QGridLayout(detail);
    auto *form = new QFormLayout();
    auto *typ = new TDBLookupComboBox(QStringLiteral("cbTyp"), detail);
    typ->SetDataSource(m_qKorpusDilce, QStringLiteral("Typ"));
    typ->SetListSource(m_qDilceTyp, QStringLiteral("Kod"), QStringLiteral("Popis"));
    auto *material = new TDBEdit(QStringLiteral("edMaterial"), detail);
    material->SetDataSource(m_qKorpusDilce, QStringLiteral("Material"));
    auto *evCislo = new TDBEdit(QStringLiteral("edDilecEvCislo"), detail);
    evCislo->SetDataSource(m_qKorpusDilce, QStringLiteral("EvCislo"));
    auto *popis = new TDBMemo(QStringLiteral("edDilecPopis"), detail);
    popis->SetDataSource(m_qKorpusDilce, QStringLiteral("Popis"));
    popis->setMaximumHeight(54);
    form->addRow(QStringLiteral("Typ :"), typ);
    form->addRow(QStringLiteral("Materiál :"), material);
    form->addRow(QStringLiteral("Evidenční číslo :"), evCislo);
    form->addRow(QStringLiteral("Popis :"), popis);
    layout->addLayout(form, 0, 0, 2, 1);

    auto *orientace = new QGroupBox(QStringLiteral(" Orientace "), detail);
    orientace->setObjectName(QStringLiteral("gbOrientace"));
    auto *orientaceLayout = new QVBoxLayout(orientace);
    m_orientace = new TCodePicture(
        QStringLiteral("imgOrientace"), kOrientaceSize,
        [](int code, const QSize &size) { return OrientacePixmap(::OrientacePicture(code), size); },
        orientace);
    m_orientace->SetDataSource(m_qKorpusDilce, QStringLiteral("Orientace"));
    orientaceLayout->addWidget(m_orientace);
    layout->addWidget(orientace, 0, 1, 2, 1);

    auto *rozmery = new QGroupBox(QStringLiteral(" Rozměry (mm) "), detail);
    rozmery->setObjectName(QStringLiteral("gbRozmery"));
    auto *sizes = new QGridLayout(rozmery);
    const char *captions[] = {"Délka :", "Šířka :", "Tloušťka :"};
    const char *fields[] = {"Delka", "Sirka", "Tloustka"};
    for (int i = 0; i < 3; ++i) {
        sizes->addWidget(new QLabel(QString::fromUtf8(captions[i]), rozmery), i, 0);
        sizes->addWidget(Number(rozmery, QStringLiteral("edDilec") + QLatin1String(fields[i]),
                             m_qKorpusDilce, QLatin1String(fields[i])),
            i, 1);
        // Only length and width have a check box. Index 0 gives cbDelkaPosun on the field
        // DelkaPosun and index 1 gives cbSirkaPosun on SirkaPosun; thickness, index 2, has none.
        if (i < 2) {
            auto *check = new TDBCheckBox(
                QStringLiteral("cb") + QLatin1String(fields[i]) + QStringLiteral("Posun"),
                QString(), rozmery);
            check->SetDataSource(
                m_qKorpusDilce, QLatin1String(fields[i]) + QStringLiteral("Posun"));
            check->setToolTip(i == 0 ? QStringLiteral("Umožnit relativní posun délky dílce")
                                     : QStringLiteral("Umožnit relativní posun šířky dílce"));
            sizes->addWidget(check, i, 2);
        }
    }
    layout->addWidget(rozmery, 0, 2);

    const struct
    {
        const char *caption, *prefix, *labels[3];
    } triples[] = {{" Těžiště (mm) ", "Teziste", {"Težiště x", "Težiště y", "Težiště z"}},
        {" Otočení (mm) ", "Otoceni", {"Otočení x", "Otočení y", "Otočení z"}}};
    auto *triplesRow = new QHBoxLayout();
    for (const auto &triple : triples) {
        auto *box = new QGroupBox(QString::fromUtf8(triple.caption), detail);
        box->setObjectName(QStringLiteral("gb") + QLatin1String(triple.prefix));
        auto *row = new QHBoxLayout(box);
        for (int i = 0; i < 3; ++i) {
            // The prefix and an axis letter make the field name: Teziste with index 0 gives
            // TezisteX, edited by edTezisteX. The prefixes must therefore match the dataset's
            // fields exactly.
            const QString field = QLatin1String(triple.prefix) + QChar(u"XYZ"[i]);
            row->addWidget(new QLabel(QString(QChar(u"XYZ"[i])), box));
            auto *edit = Number(box, QStringLiteral("ed") + field, m_qKorpusDilce, field);
            edit->setToolTip(QString::fromUtf8(triple.labels[i]));
            row->addWidget(edit);
        }
        triplesRow->addWidget(box);
    }
    layout->addLayout(triplesRow, 1, 2);
    return detail;
}

// Puts the shape panel under its heading as a pane of the given splitter. It creates m_panel, so
// it has to run before WirePanel, DetachPanel or anything else that uses the panel.
void TFRMKorpus::BuildPanel(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        Title(QStringLiteral("lblGrafika"), QStringLiteral("  Grafické znázornění"), box));
    m_panel = new TDBShpdbPanel(box);
    m_panel->setObjectName(QStringLiteral("ShpdbPanel"));
    layout->addWidget(m_panel, 1);
}

// Turns the text of a part's whole row red when its stored length, width or thickness is zero or
// less, and makes the offending size bold. With Delka 720, Sirka 0 and Tloustka 18 every cell is
// red and only the SirkaCalc cell is bold.
void TFRMKorpus::StyleDilceCell(const QModelIndex &index, QStyleOptionViewItem &option) const
{
    // The grid may still ask for a row while the dataset is closed or already has fewer rows; such
    // cells keep their normal look.
    if (!m_qKorpusDilce->Active() || index.row() >= m_qKorpusDilce->RecordCount())
        return;
    const auto stored = [&](const char *name) {
        // Reads from the row being painted, not the current record. A field that is not found
        // counts as 0, so the row is marked as if that size were missing.
        const TDatasetField *field = m_qKorpusDilce->FindField(QLatin1String(name));
        return field ? m_qKorpusDilce->RowValue(index.row(), *field).toDouble() : 0.0;
    };
    const bool zero = stored("Sirka") <= 0 || stored("Delka") <= 0 || stored("Tloustka") <= 0;
    if (!zero)
        return;
    option.palette.setColor(QPalette::Text, Qt::red);
    // Selected rows are drawn with HighlightedText, so without this line the warning would vanish
    // on the selected part.
    option.palette.setColor(QPalette::HighlightedText, Qt::red);
    const TDatasetField *column = m_dilceModel->ColumnField(index.column());
    if (!column)
        return;
    // The list shows the effective length and width in place of the stored ones.
    const QString name = column->FieldName();
    // The test uses the stored Delka and Sirka although the columns show the calculated ones, so a
    // cell can be bold even when the number in it is above zero.
    const bool bold = (name == QLatin1String("Tloustka") && stored("Tloustka") <= 0)
        || (name == QLatin1String("DelkaCalc") && stored("Delka") <= 0)
        || (name == QLatin1String("SirkaCalc") && stored("Sirka") <= 0);
    if (bold)
        option.font.setBold(true);
}
