// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmKorpusNovyWithoutDB.h"

#include "base/uUserInterface.h"
#include "data/uDMDatabase.h"
#include "orders/uKorpusKatalog.h"
#include "widgets/uWidgetProcs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Asks for the evidence number, decor and description of a node, with no catalogue row behind it.
// The constructor fills the decor list and offers evidence numbers read over the carcass
// connection; SetEditMode() then puts an existing node's values into the fields. On OK the
// inherited accept() passes Result() through CheckOk() before closing.
TFRMKorpusNovyWithoutDB::TFRMKorpusNovyWithoutDB(TDMDatabase &dm, QWidget *parent)
    : TFRMNovyDialog(
        QStringLiteral("FRMKorpusNovyWithoutDB"), QStringLiteral("Přidat nový uzel"), parent)
{
    resize(420, 170);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_cbEvCislo = AddEvCisloRow(form);
    m_cbDekor = AddDekorRow(form);
    m_edPopis = new QLineEdit(this);
    m_edPopis->setObjectName(QStringLiteral("edPopis"));
    form->addRow(QStringLiteral("Popis :"), m_edPopis);
    layout->addLayout(form);
    layout->addStretch();
    AddButtons(layout);

    FillDekorCombo(m_cbDekor);
    m_cbDekor->setCurrentIndex(-1);
    RunShowingErrors([this, &dm] {
        m_cbEvCislo->addItems(PrevodnikArconEvCisla(dm.ADOConnectionKorpus()));
        return true;
    });
    // Filling an empty editable box selects its first entry and shows it as text; this makes the
    // number start blank.
    m_cbEvCislo->setEditText(QString());
}

void TFRMKorpusNovyWithoutDB::SetEditMode(const TUzelNovyResult &current)
{
    SelectIgnoringCase(m_cbDekor, current.Dekor);
    m_cbEvCislo->setEditText(current.EvCislo);
    m_edPopis->setText(current.Popis);
}

TUzelNovyResult TFRMKorpusNovyWithoutDB::Result() const
{
    // Filled by position, so the order number, decor, description must match the members of
    // TUzelNovyResult.
    return {m_cbEvCislo->currentText(), m_cbDekor->currentText(), m_edPopis->text()};
}

TDialogCheck TFRMKorpusNovyWithoutDB::CheckOk() const
{
    return UzelNovyCheck(Result());
}
