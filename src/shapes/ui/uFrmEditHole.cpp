// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmEditHole.h"

#include "base/uNumbers.h"
#include "base/uUserInterface.h"
#include "shapes/uShapeOpPictures.h"
#include "shapes/uShapes.h"
#include "uShapeEditDialogs.h"
#include "uShpdbPanel.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uWidgetProcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kClientHeight = 559;
constexpr int kWideClient = 1010;
constexpr int kNarrowClient = 523; // the window without the preview
constexpr int kControlsWidth = 505;
const QSize kShapeButton(55, 54);
const QSize kIndicator(40, 40);

// A typed whole number or decimal, either separator.
std::optional<double> Typed(const QLineEdit *field)
{
    return EvaluateNumberText(field->text());
}

int Whole(double value)
{
    return RoundToIntHalfEven(value);
}

} // namespace

TFRMEditHole::TFRMEditHole(TShpdbPanel &panel, TShape &part, THole *hole, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMEditHole"));
    setWindowTitle(QStringLiteral("Otvory v desce"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWideClient, kClientHeight);

    auto *controls = new QWidget(this);
    controls->setFixedWidth(kControlsWidth);
    auto *left = new QVBoxLayout(controls);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(NewSizeGroup());
    left->addWidget(NewShapeGroup());
    left->addWidget(NewPlacementGroup());
    left->addStretch(1);
    m_nahled = new QCheckBox(QStringLiteral("Náhled"), this);
    m_nahled->setObjectName(QStringLiteral("cbNahled"));
    m_nahled->setChecked(true);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("btnStorno"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_nahled);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    left->addLayout(buttons);

    // The preview shows a copy: not editable, and the host hears nothing of it
    // but the banding texts, so that nothing writes it to the part's row.
    m_nahledGroup = new QGroupBox(QStringLiteral("Náhled"), this);
    m_nahledGroup->setObjectName(QStringLiteral("gbNahled"));
    m_preview = new TShpdbPanel(m_nahledGroup);
    m_preview->setObjectName(QStringLiteral("ShpdbPreview"));
    m_preview->SetEditable(false);
    m_preview->HideDetailButton(true);
    m_preview->OnShapeBepDesc = panel.OnShapeBepDesc;
    m_preview->SetOnInstanceInit(panel.OnInstanceInit());
    m_preview->RouteWheelFrom(this);
    auto *previewLayout = new QVBoxLayout(m_nahledGroup);
    previewLayout->setContentsMargins(8, 8, 8, 8);
    previewLayout->addWidget(m_preview);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(controls);
    layout->addWidget(m_nahledGroup, 1);

    m_valid = HoleValidityPicture(true, kIndicator, devicePixelRatioF());
    m_invalid = HoleValidityPicture(false, kIndicator, devicePixelRatioF());

    m_editor = std::make_unique<THoleEditor>(part, hole, m_preview->DefaultShapes());
    m_editor->Open();
    m_editor->OnRedraw = [this] { Redraw(); };
    if (TShape *shape = m_editor->PreviewShape())
        m_preview->SetCurrentStored(shape->IdShape());
    ShowFields();
    RefreshIndicator();
    ConnectFields();
    connect(m_nahled, &QCheckBox::toggled, this, &TFRMEditHole::ShowPreview);
    m_delka->setFocus();
}

TFRMEditHole::~TFRMEditHole()
{
    // The editor points into the preview's container; it goes first.
    m_editor.reset();
}

QLineEdit *TFRMEditHole::NewField(const QString &name, bool readOnly)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setMaximumWidth(80);
    field->setReadOnly(readOnly);
    if (readOnly)
        SetControlEnabled(field, false);
    return field;
}

QWidget *TFRMEditHole::NewSizeGroup()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    m_delka = NewField(QStringLiteral("edDelka"));
    m_hloubka = NewField(QStringLiteral("edHloubka"));
    m_stredX = NewField(QStringLiteral("edStredX"), true);
    m_stredY = NewField(QStringLiteral("edStredY"), true);
    grid->addWidget(new QLabel(QStringLiteral("Délka [mm] :"), box), 0, 0);
    grid->addWidget(m_delka, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hloubka [mm] :"), box), 1, 0);
    grid->addWidget(m_hloubka, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Střed misek XY [mm] :"), box), 0, 3);
    grid->addWidget(m_stredX, 0, 4);
    grid->addWidget(m_stredY, 1, 4);
    grid->setColumnStretch(2, 1);
    return box;
}

QToolButton *TFRMEditHole::NewShapeButton(const QString &name, ElementId element)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setFixedSize(kShapeButton);
    button->setIconSize(kShapeButton - QSize(8, 8));
    button->setIcon(QPixmap::fromImage(
        HoleShapeButtonPicture(element, kShapeButton - QSize(8, 8), devicePixelRatioF())));
    connect(button, &QToolButton::clicked, this, [this, element] { EditElement(element); });
    return button;
}

QGroupBox *TFRMEditHole::NewShapeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Tvar otvoru"), this);
    group->setObjectName(QStringLiteral("gbTvar"));
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    const struct
    {
        const char *name;
        ElementId element;
        int row, column;
    } buttons[] = {
        {"sbTL", eiCornerTL, 0, 0},
        {"spT", eiEdgeT, 0, 1},
        {"spTR", eiCornerTR, 0, 2},
        {"spL", eiEdgeL, 1, 0},
        {"spR", eiEdgeR, 1, 2},
        {"spBL", eiCornerBL, 2, 0},
        {"spB", eiEdgeB, 2, 1},
        {"spBR", eiCornerBR, 2, 2},
    };
    for (const auto &b : buttons)
        grid->addWidget(NewShapeButton(QLatin1String(b.name), b.element), b.row, b.column);
    auto *vynulovat = new QPushButton(QStringLiteral("Vynulovat"), this);
    vynulovat->setObjectName(QStringLiteral("btnVynulovat"));
    vynulovat->setAutoDefault(false);
    connect(vynulovat, &QPushButton::clicked, this, [this] {
        m_editor->ClearOperations();
        RefreshIndicator();
    });
    auto *row = new QHBoxLayout(group);
    row->addLayout(grid);
    row->addSpacing(20);
    row->addWidget(vynulovat, 0, Qt::AlignBottom);
    row->addStretch(1);
    return group;
}

QGroupBox *TFRMEditHole::NewPlacementGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Umístění v rámci desky"), this);
    group->setObjectName(QStringLiteral("gbUmisteni"));
    auto *grid = new QGridLayout(group);

    auto *umisteni = new QComboBox(this);
    umisteni->setObjectName(QStringLiteral("cbUmisteni"));
    umisteni->addItems({QStringLiteral("Levý horní roh"), QStringLiteral("Střed misek"),
        QStringLiteral("Střed otvoru")});
    QFont bold = umisteni->font();
    bold.setBold(true);
    umisteni->setFont(bold);
    umisteni->setEnabled(false);
    auto *vystredit = new QPushButton(QStringLiteral("Vystředit bod"), this);
    vystredit->setObjectName(QStringLiteral("btnVystredit"));
    vystredit->setAutoDefault(false);
    connect(vystredit, &QPushButton::clicked, this, [this] {
        m_editor->PullInside();
        ShowFields();
        RefreshIndicator();
    });
    grid->addWidget(new QLabel(QStringLiteral("Umístění XY (mm) :"), group), 0, 0);
    grid->addWidget(umisteni, 0, 1, 1, 3);
    grid->addWidget(vystredit, 0, 4);

    m_umisteniX = NewField(QStringLiteral("edUmisteniX"));
    m_umisteniY1 = NewField(QStringLiteral("edUmisteniY1"));
    auto *xy = new QHBoxLayout;
    xy->addWidget(new QLabel(QStringLiteral("["), group));
    xy->addWidget(m_umisteniX);
    xy->addWidget(m_umisteniY1);
    xy->addWidget(new QLabel(QStringLiteral("]"), group));
    xy->addStretch(1);
    grid->addLayout(xy, 1, 1, 1, 3);

    m_vzdalenost = new QCheckBox(QStringLiteral("Vzdálenost od spodní hrany desky [mm] :"), group);
    m_vzdalenost->setObjectName(QStringLiteral("cbVzdalenost"));
    m_umisteniY2 = NewField(QStringLiteral("edUmisteniY2"));
    SetControlEnabled(m_umisteniY2, false);
    grid->addWidget(m_vzdalenost, 2, 0, 1, 3);
    grid->addWidget(m_umisteniY2, 2, 3);

    auto *auto_ = new QPushButton(QStringLiteral("Auto-umístění"), this);
    auto_->setObjectName(QStringLiteral("btnAutoUmisteni"));
    auto_->setAutoDefault(false);
    connect(auto_, &QPushButton::clicked, this, [this] {
        m_editor->AutoPlace();
        ShowFields();
        RefreshIndicator();
    });
    grid->addWidget(auto_, 3, 0);

    m_natoceni = NewField(QStringLiteral("edNatoceni"));
    grid->addWidget(new QLabel(QStringLiteral("Natočení [˚] :"), group), 4, 0);
    grid->addWidget(m_natoceni, 4, 1);
    m_indicator = new QLabel(group);
    m_indicator->setObjectName(QStringLiteral("imgPlatnost"));
    m_indicator->setFixedSize(kIndicator);
    grid->addWidget(m_indicator, 4, 4, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    return group;
}

void TFRMEditHole::ConnectFields()
{
    const auto onTyped = [this](QLineEdit *field, const std::function<void(double)> &apply) {
        connect(field, &QLineEdit::textEdited, this, [this, field, apply] {
            const std::optional<double> value = Typed(field);
            if (!value)
                return;
            apply(*value);
            ShowFields(field);
            RefreshIndicator();
        });
    };
    onTyped(m_delka, [this](double v) { m_editor->SetLength(Whole(v)); });
    onTyped(m_hloubka, [this](double v) { m_editor->SetDepth(Whole(v)); });
    onTyped(m_umisteniX, [this](double v) { m_editor->SetX(Whole(v)); });
    onTyped(m_umisteniY1, [this](double v) { m_editor->SetY1(Whole(v)); });
    onTyped(m_umisteniY2, [this](double v) { m_editor->SetY2(Whole(v)); });
    onTyped(m_natoceni, [this](double v) { m_editor->SetAngle(RoundHalfEven(v, 1)); });
    connect(m_vzdalenost, &QCheckBox::toggled, this, [this](bool checked) {
        m_editor->SetFromLowerEdge(checked);
        SetControlEnabled(m_umisteniY2, checked);
        SetControlEnabled(m_umisteniY1, !checked);
    });
}

void TFRMEditHole::ShowFields(const QLineEdit *except)
{
    const THoleFields &f = m_editor->Fields();
    const auto show = [except](QLineEdit *field, const QString &text) {
        if (field != except)
            field->setText(text);
    };
    show(m_delka, IntToText(f.Length));
    show(m_hloubka, IntToText(f.Depth));
    show(m_stredX, IntToText(f.CentreX));
    show(m_stredY, IntToText(f.CentreY));
    show(m_umisteniX, IntToText(f.X));
    show(m_umisteniY1, IntToText(f.Y1));
    show(m_umisteniY2, IntToText(f.Y2));
    show(m_natoceni, QLocale().toString(f.Angle, 'f', 1));
}

void TFRMEditHole::RefreshIndicator()
{
    const bool valid = m_editor->IsValid();
    m_indicator->setPixmap(QPixmap::fromImage(valid ? m_valid : m_invalid));
    m_indicator->setToolTip(valid ? QStringLiteral("Otvor je zadán správně.")
                                  : QStringLiteral("Otvor není správně zadán."));
    m_indicator->setProperty("valid", valid);
}

void TFRMEditHole::EditElement(ElementId element)
{
    if (!m_editor->PreviewHole())
        return;
    if (element <= eiCornerBL) {
        TCornerOpValue value = m_editor->Corner(element);
        if (EditCorner(this, element, value))
            m_editor->SetCorner(element, value);
    } else {
        TEdgeOpValue value = m_editor->Edge(element);
        if (EditSide(this, element, value))
            m_editor->SetEdge(element, value);
    }
    RefreshIndicator();
}

void TFRMEditHole::ShowPreview(bool shown)
{
    m_nahledGroup->setVisible(shown);
    setFixedSize(shown ? kWideClient : kNarrowClient, kClientHeight);
}

void TFRMEditHole::Redraw()
{
    m_preview->Redraw();
}

void TFRMEditHole::accept()
{
    if (!m_editor->IsValid()) {
        UI().ShowWarning(QStringLiteral("Otvor není správně zadán."));
        return;
    }
    m_editor->Commit();
    QDialog::accept();
}
