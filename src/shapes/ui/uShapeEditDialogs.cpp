// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeEditDialogs.h"

#include "base/uUserInterface.h"
#include "uFrmEditCorner.h"
#include "uFrmEditHole.h"
#include "uFrmEditSide.h"
#include "uFrmShapeDetail.h"
#include "uShpdbPanel.h"

// Runs each shape dialog modally on the stack and passes its result back to the caller. The corner
// and edge functions copy the dialog's value out only after OK, so a cancelled dialog leaves the
// caller's value alone. The hole dialog writes into the shape itself, and the detail window hands
// its panel to the caller's callbacks before and after it runs.
bool EditCorner(QWidget *parent, ElementId elementId, TCornerOpValue &value)
{
    TFRMEditCorner dialog(elementId, value, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.Value();
    return true;
}

bool EditSide(QWidget *parent, ElementId elementId, TEdgeOpValue &value)
{
    TFRMEditSide dialog(elementId, value, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.Value();
    return true;
}

bool EditHole(QWidget *parent, TShpdbPanel &panel, TShape &shape, THole *hole)
{
    // A preview that cannot be made (no library instance, a damaged row) is
    // reported and changes nothing.
    return RunShowingErrors([&] {
        TFRMEditHole dialog(panel, shape, hole, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

void ShowShapeDetail(QWidget *parent, const TShapeDetailRequest &request)
{
    TFRMShapeDetail window(parent);
    // Comes before the search for a single shape, which looks through whatever shapes the panel
    // holds by then.
    if (request.Prepare)
        request.Prepare(window.Panel());
    if (request.SearchShape)
        window.SelectSingleShape();
    window.exec();
    if (request.Finish)
        request.Finish(window.Panel());
}
