// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmVyberZakazka.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Lets the user pick an order sheet from a two-level tree of orders and their sheets. Fill builds
// the tree from one sorted query, and SetChoice stores both keys and both names on each node under
// these roles. Choice can therefore answer from the current item without asking the database
// again. The accept override lets the dialog close with OK only on a sheet.
enum { kIdZakazka = Qt::UserRole, kIdList, kNazev, kListNazev };

void SetChoice(QTreeWidgetItem *item, const QSqlQuery &q)
{
    // The value indexes follow the SELECT in Fill: 0 order key, 1 order name, 2 sheet key, 3 sheet
    // name. A change to that column list must be repeated here.
    item->setData(0, kIdZakazka, q.value(0).toInt());
    item->setData(0, kIdList, q.value(2).toInt());
    item->setData(0, kNazev, q.value(1).toString());
    item->setData(0, kListNazev, q.value(3).toString());
}

} // namespace

TFRMVyberZakazka::TFRMVyberZakazka(const QSqlDatabase &orders, QWidget *parent)
    : QDialog(parent)
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("FRMVyberZakazka"));
    setWindowTitle(QStringLiteral("Vyberte zakázku a zakázkový list"));
    m_tree->setObjectName(QStringLiteral("TreeViewZakazky"));
    m_tree->setHeaderHidden(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(QStringLiteral("&Storno"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnStorno"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    setFixedSize(360, 420);
    Fill(orders);
}

void TFRMVyberZakazka::Fill(const QSqlDatabase &orders)
{
    QSqlQuery q(orders);
    // The inner join leaves out orders without a sheet. Sorting by order key first keeps the rows
    // of one order together, which the grouping below relies on.
    if (!q.exec(QStringLiteral(
            "SELECT z.idZakazka, z.Nazev, l.idZakazkaList, l.Nazev FROM kd_Zakazka z "
            "JOIN kd_ZakazkaList l ON l.idZakazka = z.idZakazka "
            "ORDER BY z.idZakazka, l.idZakazkaList")))
        throw EKorvelError(QStringLiteral("Zakázky nelze načíst: %1").arg(q.lastError().text()));
    QTreeWidgetItem *order = nullptr;
    int lastOrder = 0;
    while (q.next()) {
        // A new order node starts whenever the key changes. Rows (1,10), (1,11), (2,20) give order
        // 1 with two sheets and order 2 with one. The null test covers the first row whatever its
        // key, so the initial 0 is never compared.
        if (!order || q.value(0).toInt() != lastOrder) {
            order = new QTreeWidgetItem(m_tree, {q.value(1).toString()});
            SetChoice(order, q); // an order node carries its first sheet
            lastOrder = q.value(0).toInt();
        }
        auto *sheet = new QTreeWidgetItem(order, {q.value(3).toString()});
        SetChoice(sheet, q);
    }
    m_tree->expandAll();
}

TZakazkaListChoice TFRMVyberZakazka::Choice() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // With nothing selected the caller gets the default choice, both keys 0 and both names empty.
    if (!item)
        return {};
    return {item->data(0, kIdZakazka).toInt(), item->data(0, kIdList).toInt(),
        item->data(0, kNazev).toString(), item->data(0, kListNazev).toString()};
}

void TFRMVyberZakazka::accept()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // Only sheets have a parent. An order node is refused although it carries its first sheet's
    // data, and the dialog stays open for another try.
    if (!item || !item->parent()) {
        UI().ShowError(QStringLiteral("Musíte vybrat zakázkový list."));
        return;
    }
    QDialog::accept();
}
