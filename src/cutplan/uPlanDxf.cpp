// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanDxf.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "shapes/shpdb/shpdb.h"
#include "shapes/uShapeParams.h"
#include "shapes/uShapes.h"
#include "uDeska.h"
#include "uNarezovyPlan.h"
#include "uPlanShapes.h"

#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// The scratch picture's longer side; the export is in millimetres whatever the view.
constexpr int kScratchPixels = 1000;

TDxfSettings PlanDxfSettings()
{
    TDxfSettings s;
    s.bLayerRect = s.bLayerShape = s.bLayerText = s.bLayerBep = s.bLayerDim = true;
    s.strLayerRect = QStringLiteral("Deska");
    s.strLayerShape = QStringLiteral("Dílec");
    s.strLayerText = QStringLiteral("Text");
    s.strLayerBep = QStringLiteral("Olepení");
    s.strLayerDim = QStringLiteral("Kóta");
    s.nShpUnits = 0;
    s.nDxfUnits = 0;
    s.fDegStep = 10.0f;
    s.bVisible = true;
    return s;
}

QSize ScratchSize(const TShapes &container)
{
    const double w = std::max(1.0f, container.LayoutWidth());
    const double h = std::max(1.0f, container.LayoutHeight());
    const double scale = kScratchPixels / std::max(w, h);
    return {std::max(1, int(std::lround(w * scale))), std::max(1, int(std::lround(h * scale)))};
}

// Draws the container once on a picture of its own and takes the picture away
// again, leaving the clip as it was.
void DrawOnScratch(TShapes &container)
{
    TDrawParams &draw = container.DrawParams();
    const int right = draw.ClipRight();
    const int bottom = draw.ClipBottom();
    QImage picture(ScratchSize(container), QImage::Format_RGB32);
    picture.fill(Qt::white);
    draw.SetClipRight(picture.width());
    draw.SetClipBottom(picture.height());
    container.ZoomParams().ZoomFit(true, true);
    draw.SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&picture)));
    try {
        container.Show();
    } catch (...) {
        draw.SetHDC(TShpdbDC());
        throw;
    }
    draw.SetHDC(TShpdbDC());
    draw.SetClipRight(right);
    draw.SetClipBottom(bottom);
}

} // namespace

QString DxfBaseName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive) ? fileName.chopped(4)
                                                                         : fileName;
}

QString DxfBoardFileName(const QString &baseName, int n)
{
    return baseName + QStringLiteral("_%1.dxf").arg(n);
}

void ExportBoardDxf(TShapes &container, const QString &fileName)
{
    if (container.DrawParams().HasDevice())
        container.Show();
    else
        DrawOnScratch(container);
    // A file left from before must not pass for this export.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw EKorvelError(
            QStringLiteral("Soubor %1 nelze přepsat.").arg(QDir::toNativeSeparators(fileName)));
    container.ExportDxf(fileName, PlanDxfSettings());
    if (!QFileInfo(fileName).isFile())
        throw EKorvelError(QStringLiteral("Soubor DXF %1 se nepodařilo zapsat.")
                               .arg(QDir::toNativeSeparators(fileName)));
}

QStringList ExportPlanDxf(
    const TNarezovyPlan &plan, const TPlanShapes &drawing, const QString &fileName)
{
    const QString base = DxfBaseName(fileName);
    QStringList written;
    int n = 1;
    for (const TDeska *deska : plan.AllDesky()) {
        const QString file = DxfBoardFileName(base, n++);
        TShapes *container = drawing.Container(*deska);
        if (!container)
            throw EKorvelError(
                QStringLiteral("Deska %1 nemá výkres; soubor %2 nelze zapsat.")
                    .arg(IntToText(deska->Number()), QDir::toNativeSeparators(file)));
        ExportBoardDxf(*container, file);
        written << file;
    }
    return written;
}
