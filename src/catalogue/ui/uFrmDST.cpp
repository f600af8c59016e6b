// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmDST.h"

#include "widgets/uCalcEdit.h"
#include "widgets/uDialogButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows a part's length, width and thickness in three groups, each with read-only reference values
// and one field for a new value, and returns the record with the entered sizes. Choose runs the
// dialog; the constructor builds each group through AddGroup, which uses ShownValue for the fixed
// values. On OK, accept checks the entries before DilecDSTAccept puts them into m_dst.
TCalcEdit *ShownValue(QWidget *parent, const QString &name, double value)
{
    auto *edit = new TCalcEdit(TCalcFormat::Exact, parent);
    edit->setObjectName(name);
    edit->SetValue(value);
    edit->setReadOnly(true);
    // A read-only field would still take the focus; without it, Tab skips the reference values.
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    // The calculator of a value shown only is of no use.
    for (QAction *action : edit->actions())
        action->setVisible(false);
    return edit;
}

} // namespace

TFRMDST::TFRMDST(const TDilecDST &dst, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_dst(dst)
{
    setObjectName(QStringLiteral("FRMDST"));
    setWindowTitle(QStringLiteral("Délka / Šířka / Tloušťka dílce"));
    resize(341, 530);
    // Sizes left in the caller's record must not pass for entered ones, so the copy starts from 0.
    m_dst.DelkaNew = m_dst.SirkaNew = m_dst.TloustkaNew = 0;
    auto *layout = new QVBoxLayout(this);
    m_delka = AddGroup(layout, QStringLiteral("Určení délky (mm)"), QStringLiteral("Delka"),
        dst.DelkaOriginal, &dst.DelkaCalc, dst.DelkaKatalog);
    m_sirka = AddGroup(layout, QStringLiteral("Určení šířky (mm)"), QStringLiteral("Sirka"),
        dst.SirkaOriginal, &dst.SirkaCalc, dst.SirkaKatalog);
    // Thickness has no computed value; the null pointer leaves that row out.
    m_tloustka = AddGroup(layout, QStringLiteral("Určení tloušťky (mm)"),
        QStringLiteral("Tloustka"), dst.TloustkaOriginal, nullptr, dst.TloustkaKatalog);
    layout->addStretch();
    layout->addLayout(NewOkStornoRow(this));
    m_delka->setFocus();
}

// Returns the field for the new value. The name is the stem of the object names: Delka gives
// gbDelka, edDelkaOriginal, edDelkaCalc, edDelkaKatalog, btnDelkaKatalog and edDelkaNew.
TCalcEdit *TFRMDST::AddGroup(QVBoxLayout *layout, const QString &title, const QString &name,
    double original, const double *computed, double katalog)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("gb") + name);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Originální hodnota"),
        ShownValue(group, QStringLiteral("ed%1Original").arg(name), original));
    if (computed)
        form->addRow(QStringLiteral("Vypočtená hodnota"),
            ShownValue(group, QStringLiteral("ed%1Calc").arg(name), *computed));
    auto *katalogRow = new QHBoxLayout;
    katalogRow->addWidget(ShownValue(group, QStringLiteral("ed%1Katalog").arg(name), katalog), 1);
    auto *copy = new QPushButton(QStringLiteral("<<"), group);
    copy->setObjectName(QStringLiteral("btn%1Katalog").arg(name));
    // Buttons in a dialog are auto-default, so Enter could otherwise press this one instead of OK.
    copy->setAutoDefault(false);
    copy->setFixedWidth(32);
    katalogRow->addWidget(copy);
    form->addRow(QStringLiteral("Hodnota z číselníků dílců"), katalogRow);
    auto *entered = new TCalcEdit(TCalcFormat::Exact, group);
    entered->setObjectName(QStringLiteral("ed%1New").arg(name));
    entered->SetValue(0);
    form->addRow(QStringLiteral("Nově zadaná hodnota"), entered);
    // Both are captured by value because the click comes long after AddGroup has returned.
    connect(copy, &QPushButton::clicked, this, [entered, katalog] {
        entered->SetValue(katalog);
        entered->setFocus();
    });
    connect(entered, &QLineEdit::editingFinished, entered, [entered] { entered->Accept(); });
    layout->addWidget(group);
    return entered;
}

void TFRMDST::accept()
{
    // The first entry refused gets the focus and the dialog stays open, with m_dst untouched.
    for (TCalcEdit *edit : {m_delka, m_sirka, m_tloustka})
        if (!edit->Accept()) {
            edit->setFocus();
            return;
        }
    // Filled before the dialog closes, so Result() is complete when exec() returns.
    DilecDSTAccept(m_dst, m_delka->Value(), m_sirka->Value(), m_tloustka->Value());
    QDialog::accept();
}

std::optional<TDilecDST> TFRMDST::Choose(QWidget *parent, const TDilecDST &dst)
{
    TFRMDST dialog(dst, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Copied into the returned optional before the local dialog is destroyed.
    return dialog.Result();
}
