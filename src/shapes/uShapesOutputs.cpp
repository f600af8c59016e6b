// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a container and its outputs: picture file, print, DXF.
#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "shpdb.h"
#include "uShape.h"
#include "uShapeCheck.h"
#include "uShapeInstances.h"
#include "uShapeParams.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

#include <algorithm>
#include <cmath>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>

// A copy of a container in a new instance of the same holder, made for one
// output and freed with this object whatever happens.
class TShapes::TTemporaryCopy
{
public:
    explicit TTemporaryCopy(TShapes &source)
        : m_holder(source.Holder())
        , m_nCID(m_holder.NewInstance())
    {
        m_copy = m_holder.Instance(m_nCID);
        try {
            m_copy->SetReuseLoaded(source.ReuseLoaded());
            source.CopyTo(*m_copy, true);
            m_copy->SetAutoSave(false);
        } catch (...) {
            m_holder.FreeInstance(m_nCID);
            throw;
        }
    }
    ~TTemporaryCopy() { m_holder.FreeInstance(m_nCID); }
    TTemporaryCopy(const TTemporaryCopy &) = delete;
    TTemporaryCopy &operator=(const TTemporaryCopy &) = delete;

    TShapes *operator->() const { return m_copy; }

private:
    TInstances &m_holder;
    int m_nCID;
    TShapes *m_copy = nullptr;
};

namespace {

// Puts the printer's orientation back however printing ends.
class TOrientationGuard
{
public:
    explicit TOrientationGuard(QPagedPaintDevice &printer)
        : m_printer(printer)
        , m_saved(printer.pageLayout().orientation())
    {
    }
    ~TOrientationGuard() { m_printer.setPageOrientation(m_saved); }
    TOrientationGuard(const TOrientationGuard &) = delete;
    TOrientationGuard &operator=(const TOrientationGuard &) = delete;

private:
    QPagedPaintDevice &m_printer;
    QPageLayout::Orientation m_saved;
};

// The printable canvas in device units: the physical page less its offset on
// both sides.
QSize PrintableSize(const QPagedPaintDevice &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.logicalDpiX();
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    const int offsetLeft = paint.left() - full.left();
    const int offsetTop = paint.top() - full.top();
    return {full.width() - 2 * offsetLeft, full.height() - 2 * offsetTop};
}

float FitZoom(int pixels, float millimetres)
{
    return millimetres > 0 ? float(pixels) / millimetres : 0.0f;
}

} // namespace

// ---- Drawing -------------------------------------------------------------------

void TShapes::Show()
{
    m_drawParams->Apply();
    // Nothing to draw on yet: the panel shows the container once it has a device.
    if (!m_drawParams->HasDevice())
        return;
    for (const auto &r : m_rectangles)
        SHPDB_DrawLayoutRect(m_nCID, r->X1(), r->Y1(), r->X2(), r->Y2(), r->PenColour(),
            r->FillColour(), r->PenWidth());
    for (const auto &a : m_arrows)
        SHPDB_DrawLayoutArrow(m_nCID, a->X1(), a->Y1(), a->X2(), a->Y2(), a->Colour(),
            a->HeadLength(), a->HeadWidth(), a->BothEnds() ? 1 : 0);
    CheckShpdb(SHPDB_DrawStoredShapes(m_nCID), m_nCID);
    DrawDimensions();
}

void TShapes::DrawDimensions()
{
    for (const TShapeDimension &label : m_dimensions) {
        const TShape *shape = label.IdShape == -1 ? nullptr : FindStored(label.IdShape);
        if (label.IdShape != -1 && (!shape || !shape->Visible()))
            continue;
        const int height = label.FontHeight == -1 ? m_dimParams->WidthFont() : label.FontHeight;
        const unsigned colour = shape && shape->Highlight().Hi() > 0 ? m_shapeParams->ColorPenHi()
                                                                     : m_shapeParams->ColorPen();
        CheckShpdb(SHPDB_DrawLayoutDimText(m_nCID, label.Text, m_dimParams->Font(), height, colour,
                       label.X1, label.Y1, label.X2, label.Y2, 0, 1.0f, m_dimParams->MaxPercent()),
            m_nCID);
    }
}

float TShapes::LayoutExtent(bool horizontal) const
{
    float extent = 0;
    for (const auto &shape : m_shapes)
        if (shape->Visible()) {
            // Laid-out extents, so a shape turned by 90 degrees counts with its turned size.
            const float start = horizontal ? shape->Position().X() : shape->Position().Y();
            const float size = horizontal ? shape->LayoutWidth() : shape->LayoutHeight();
            extent = std::max(extent, start + size);
        }
    for (const auto &r : m_rectangles)
        extent = std::max({extent, horizontal ? r->X1() : r->Y1(), horizontal ? r->X2() : r->Y2()});
    for (const auto &a : m_arrows)
        extent = std::max({extent, horizontal ? a->X1() : a->Y1(), horizontal ? a->X2() : a->Y2()});
    return extent > 0 ? extent + 10 : extent;
}

float TShapes::LayoutWidth() const
{
    return LayoutExtent(true);
}

float TShapes::LayoutHeight() const
{
    return LayoutExtent(false);
}

// ---- Outputs -------------------------------------------------------------------

void TShapes::SaveImage(const QString &fileName)
{
    QImage bitmap; // outlives the copy whose library instance draws on it
    TTemporaryCopy copy(*this);
    // One pixel per millimetre; an empty layout still gives a (blank) picture.
    const int width = std::max(1, RoundToIntHalfEven(copy->LayoutWidth() + 0.5));
    const int height = std::max(1, RoundToIntHalfEven(copy->LayoutHeight() + 0.5));
    bitmap = QImage(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    copy->DrawParams().SetClipRight(width);
    copy->DrawParams().SetClipBottom(height);
    copy->ZoomParams().ZoomFit(true, true);
    copy->DrawParams().SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&bitmap)));
    copy->Show();
    CheckShpdb(SHPDB_SaveBitmap(&bitmap, fileName), -1);
}

void TShapes::PrintShapes(
    QPagedPaintDevice &printer, bool inColour, double fontSizeMm, bool checkOverlap)
{
    TOrientationGuard orientationGuard(printer);
    const bool landscape = PrintLandscape();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter; // the print job; ends after the copy that prints with it
    if (!painter.begin(&printer))
        throw EKorvelError(QStringLiteral("Tisk nelze zahájit."));
    PrintPage(painter, printer, inColour, fontSizeMm, checkOverlap);
}

bool TShapes::PrintLandscape() const
{
    return LayoutWidth() > LayoutHeight();
}

void TShapes::PrintPage(QPainter &painter, QPagedPaintDevice &printer, bool inColour,
    double fontSizeMm, bool checkOverlap)
{
    TTemporaryCopy copy(*this);
    const bool landscape = PrintLandscape();
    const int pixelsPerInch = landscape ? printer.logicalDpiX() : printer.logicalDpiY();
    copy->DimParams().SetWidthFont(RoundToIntHalfEven(fontSizeMm * pixelsPerInch / 25.4));
    if (!inColour) {
        copy->RectParams().SetColorBkg(16777215);
        copy->ShapeParams().SetColorBkg(16777215);
        for (int i = 0; i < copy->Count(); ++i)
            copy->At(i)->Texture().SetFileName(QString());
    }
    copy->DimParams().SetMaxPercent(checkOverlap ? 0.5f : 2.0f);
    copy->DimParams().SetCheckOverlap(checkOverlap);

    const QSize canvas = PrintableSize(printer);
    TDrawParams &draw = copy->DrawParams();
    draw.SetClipLeft(0);
    draw.SetClipRight(canvas.width());
    draw.SetClipTop(0);
    draw.SetClipBottom(canvas.height());
    float zoom = std::min(FitZoom(draw.ClipRight(), copy->LayoutWidth()),
        FitZoom(draw.ClipBottom(), copy->LayoutHeight()));
    draw.SetHDC(TShpdbDC(&painter));
    copy->ZoomParams().SetZoom(zoom);
    copy->Show();
}

void TShapes::ExportDxf(const QString &fileName, const TDxfSettings &s)
{
    CheckShpdb(SHPDB_ExportDXF(m_nCID, fileName, s.bLayerRect, s.strLayerRect, s.bLayerShape,
                   s.strLayerShape, s.bLayerText, s.strLayerText, s.bLayerBep, s.strLayerBep,
                   s.bLayerDim, s.strLayerDim, s.nShpUnits, s.nDxfUnits, s.fDegStep, s.bVisible),
        m_nCID);
}
