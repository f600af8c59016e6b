// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmSVH.h"

#include "catalogue/uKatalogDialogs.h"
#include "widgets/uDialogButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Asks for each outer dimension of a carcass whether it follows the parts or is fixed by the user.
// AddRozmer builds one group per dimension and stores its widgets in m_rozmery under 0 width, 1
// height, 2 depth. Result turns the state of those widgets back into the three relative values,
// and Choose returns them only after OK.
TFRMSVH::TFRMSVH(const TKorpusSVH &svh, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_svh(svh)
{
    setObjectName(QStringLiteral("FRMSVH"));
    setWindowTitle(QStringLiteral("Šířka / Výška / Hloubka korpusu"));
    auto *layout = new QVBoxLayout(this);
    AddRozmer(layout, 0, "Sirka", QStringLiteral("Určení šířky"), QStringLiteral("Šířka"),
        QStringLiteral("Hodnota šířky :"), svh.Sirka, svh.SirkaRelativ);
    AddRozmer(layout, 1, "Vyska", QStringLiteral("Určení výšky"), QStringLiteral("Výška"),
        QStringLiteral("Hodnota výšky :"), svh.Vyska, svh.VyskaRelativ);
    AddRozmer(layout, 2, "Hloubka", QStringLiteral("Určení hloubky"), QStringLiteral("Hloubka"),
        QStringLiteral("Hodnota hloubky :"), svh.Hloubka, svh.HloubkaRelativ);
    layout->addLayout(NewOkStornoRow(this));
    // Has to come last, because the size hint is known only when all groups and the button row are
    // in the layout.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

// The relative value decides the initial mode: 0 selects the computed button, while anything else,
// such as 20 or -20, selects the fixed one.
void TFRMSVH::AddRozmer(QVBoxLayout *layout, int dimension, const char *name, const QString &title,
    const QString &noun, const QString &valueLabel, double calc, int relativ)
{
    const QString id = QString::fromLatin1(name);
    auto *group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("gb") + id);
    TRozmer &rozmer = m_rozmery[size_t(dimension)];
    // Kept as a double beside the whole-number spin box, because Result needs the exact computed
    // size again.
    rozmer.calc = calc;
    rozmer.computed = new QRadioButton(noun + QStringLiteral(" se počítá podle dílců"), group);
    rozmer.computed->setObjectName(QStringLiteral("rb%1Calc").arg(id));
    rozmer.fixed = new QRadioButton(noun + QStringLiteral(" je určená uživatelem"), group);
    rozmer.fixed->setObjectName(QStringLiteral("rb%1User").arg(id));
    auto *buttons = new QButtonGroup(group);
    buttons->addButton(rozmer.computed);
    buttons->addButton(rozmer.fixed);
    rozmer.value = new QSpinBox(group);
    rozmer.value->setObjectName(QStringLiteral("ed%1").arg(id));
    // Set before the value, since a spin box starts with a maximum of 99 and would cut 600 down to
    // 99. Sizes above 9999 are shown as 9999.
    rozmer.value->setRange(0, 9999);
    rozmer.value->setValue(SVHShownValue(calc, relativ));
    (relativ == 0 ? rozmer.computed : rozmer.fixed)->setChecked(true);
    // Called once by hand, because the signal is connected only afterwards and the initial check
    // goes unnoticed.
    UpdateValueLook(rozmer);
    // One connection is enough: the two buttons exclude each other, so choosing either one toggles
    // the fixed button.
    connect(rozmer.fixed, &QRadioButton::toggled, this,
        [this, dimension] { UpdateValueLook(m_rozmery[size_t(dimension)]); });
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(valueLabel, group));
    valueRow->addWidget(rozmer.value);
    valueRow->addWidget(new QLabel(QStringLiteral("mm"), group));
    valueRow->addStretch();
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(rozmer.computed);
    inner->addWidget(rozmer.fixed);
    inner->addLayout(valueRow);
    layout->addWidget(group);
}

void TFRMSVH::UpdateValueLook(const TRozmer &rozmer)
{
    const bool editable = rozmer.fixed->isChecked();
    rozmer.value->setEnabled(editable);
    rozmer.value->setBackgroundRole(editable ? QPalette::Base : QPalette::Window);
}

TKorpusSVH TFRMSVH::Result() const
{
    // Starts from a copy of the given record, so that fields the dialog does not edit come back
    // unchanged.
    TKorpusSVH result = m_svh;
    // The order must match the dimension numbers passed to AddRozmer, as both arrays are walked
    // with the same index.
    int *relativ[] = {&result.SirkaRelativ, &result.VyskaRelativ, &result.HloubkaRelativ};
    for (size_t i = 0; i < m_rozmery.size(); ++i) {
        const TRozmer &rozmer = m_rozmery[i];
        *relativ[i] = DialogRelativ(rozmer.calc, rozmer.fixed->isChecked(), rozmer.value->value());
    }
    return result;
}

std::optional<TKorpusSVH> TFRMSVH::Choose(QWidget *parent, const TKorpusSVH &svh)
{
    TFRMSVH dialog(svh, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}
