// SPDX-License-Identifier: GPL-3.0-or-later
// TO BE REPLACED by the real edit dialogs (uFrmEditCorner, uFrmEditSide,
// uFrmEditHole, uFrmShapeDetail). This minimal stand-in only lets the shape
// panel link and be tried: plain forms with the dialogs' field names, no
// pictures, no hole dialog.
#include "uShapeEditDialogs.h"

#include "shapes/uShapeOps.h"
#include "uShpdbPanel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox *AddField(
    QDialog &dialog, QFormLayout &form, const char *name, const QString &label, float value)
{
    auto *edit = new QDoubleSpinBox(&dialog);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(0, 100000);
    edit->setDecimals(1);
    edit->setValue(value);
    form.addRow(label, edit);
    return edit;
}

bool RunForm(QDialog &dialog, QFormLayout *form)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool EditCorner(QWidget *parent, ElementId, TCornerOpValue &value)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Ořezání rohu"));
    auto *form = new QFormLayout(&dialog);
    auto *operation = new QComboBox(&dialog);
    operation->setObjectName(QStringLiteral("cbOperace"));
    for (const TCornerOpInfo &info : CornerOpCatalogue())
        operation->addItem(info.DialogEntry, int(info.Code));
    operation->setCurrentIndex(std::max(0, operation->findData(int(value.Code))));
    form->addRow(QStringLiteral("Operace :"), operation);
    QDoubleSpinBox *x = AddField(dialog, *form, "edUsekX", "Úsek v ose X :", value.Param.X);
    QDoubleSpinBox *y = AddField(dialog, *form, "edUsekY", "Úsek v ose Y :", value.Param.Y);
    QDoubleSpinBox *a =
        AddField(dialog, *form, "edDoplnekUsek1", "Doplňující úsek :", value.Param.A);
    QDoubleSpinBox *b =
        AddField(dialog, *form, "edDoplnekUsek2", "Doplňující úsek :", value.Param.B);
    if (!RunForm(dialog, form))
        return false;
    value.Code = uint8_t(operation->currentData().toInt());
    value.Param = EnteredCornerParam(
        value.Code, {float(x->value()), float(y->value()), float(a->value()), float(b->value())});
    return true;
}

bool EditSide(QWidget *parent, ElementId, TEdgeOpValue &value)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Výřez do hrany"));
    auto *form = new QFormLayout(&dialog);
    auto *operation = new QComboBox(&dialog);
    operation->setObjectName(QStringLiteral("cbOperace"));
    for (const TEdgeOpInfo &info : EdgeOpCatalogue())
        operation->addItem(info.DialogEntry, int(info.Code));
    operation->setCurrentIndex(std::max(0, operation->findData(int(value.Code))));
    form->addRow(QStringLiteral("Operace :"), operation);
    const TEdgeParam &p = value.Param;
    QDoubleSpinBox *pos = AddField(dialog, *form, "edUmisteni", "Umístění :", p.P);
    QDoubleSpinBox *sw = AddField(dialog, *form, "edDelkaRezu1", "Délka řezu 1 na hraně :", p.SW);
    QDoubleSpinBox *sh = AddField(dialog, *form, "edHloubkaRezu1", "Hloubka řezu 1 :", p.SH);
    QDoubleSpinBox *w = AddField(dialog, *form, "edDelkaHrany", "Delka hrany řezu :", p.W);
    QDoubleSpinBox *ew = AddField(dialog, *form, "edDelkaRezu2", "Délka řezu 2 na hraně :", p.EW);
    QDoubleSpinBox *eh = AddField(dialog, *form, "edHloubkaRezu2", "Hloubka řezu 2 :", p.EH);
    if (!RunForm(dialog, form))
        return false;
    value.Code = uint8_t(operation->currentData().toInt());
    value.Param = EnteredEdgeParam(value.Code,
        {float(pos->value()), float(sw->value()), float(w->value()), float(ew->value()),
            float(sh->value()), float(eh->value())});
    return true;
}

bool EditHole(QWidget *, TShpdbPanel &, TShape &, THole *)
{
    return false;
}

void ShowShapeDetail(QWidget *parent, const TShapeDetailRequest &request)
{
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Zobrazení detailu"));
    auto *box = new QVBoxLayout(&window);
    auto *panel = new TShpdbPanel(&window);
    box->addWidget(panel);
    if (request.Prepare)
        request.Prepare(*panel);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
    if (request.Finish)
        request.Finish(*panel);
}
