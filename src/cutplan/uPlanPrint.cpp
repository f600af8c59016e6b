// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanPrint.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapeParams.h"
#include "shapes/uShapes.h"
#include "shapes/uShapeVisualParams.h"
#include "uDeska.h"
#include "uDilec.h"
#include "uLabelLayout.h"
#include "uNarezovyPlan.h"
#include "uPlanShapes.h"
#include "uPlanView.h"

#include <algorithm>
#include <array>
#include <QDir>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Label pictures are drawn at most at this resolution and scaled on the page.
constexpr int kLabelPictureDpi = 300;

QPageLayout::Orientation OrientationOf(const TShapes &container)
{
    return container.PrintLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A scratch container of the holder, freed however the print ends.
class TScratch
{
public:
    explicit TScratch(TInstances &holder)
        : m_holder(holder)
        , m_id(holder.NewInstance())
    {
        m_shapes = holder.Instance(m_id);
        if (!m_shapes)
            throw EKorvelError(QStringLiteral("Pro štítky nelze vytvořit kontejner tvarů."));
    }
    // The holder is kept by reference and needed here, so it must outlive this object.
    ~TScratch() { m_holder.FreeInstance(m_id); }
    TShapes &operator*() const { return *m_shapes; }
    TShapes *operator->() const { return m_shapes; }

private:
    TInstances &m_holder;
    int m_id;
    TShapes *m_shapes = nullptr;
};

// The clip is the picture's own pixel size, so it must be given the size of the image drawn next.
// Pens are black on white; banded edges differ by their width alone, 10 against 1.
void SetLabelPens(TShapes &scratch, QSize picture)
{
    TDrawParams &draw = scratch.DrawParams();
    TShapeParams &shape = scratch.ShapeParams();
    shape.SetColorPen(0);
    shape.SetWidthPen(1);
    shape.SetColorPenHi(0);
    shape.SetWidthPenHi(1);
    shape.SetColorPenBeplast(0);
    shape.SetWidthPenBeplast(10);
    shape.SetColorBkg(0xFFFFFF);
    draw.SetClipLeft(0);
    draw.SetClipTop(0);
    draw.SetClipRight(picture.width());
    draw.SetClipBottom(picture.height());
}

// Every banded segment of the outline and the holes gets its banding's id.
void LabelBandings(TShape &shape, TNarezovyPlan &plan)
{
    // Id -1 stands for the outline, so a shape without holes still gets one pass. Holes go by
    // their IdHole, not by their index.
    std::vector<int> holes{-1};
    for (int h = 0; h < shape.HoleCount(); ++h)
        holes.push_back(shape.HoleAt(h)->IdHole());
    for (int holeId : holes)
        for (int seg = 1; seg <= 32; ++seg) {
            const int id = shape.GetSegmentBep(holeId, seg).IdOlepeni;
            // Segments count from 1. An id the plan's list does not answer gets no label; the
            // number written is the one in the first column of the parts list's banding table.
            if (id > 0 && plan.Olepeni().Get(id))
                shape.AddSegmentLabel(seg, holeId, QString::number(id));
        }
}

QString SkippedText(const TDilec &dilec)
{
    return QStringLiteral("%1 %2").arg(QString::number(dilec.SequenceNumber()), dilec.BoardText());
}

} // namespace

QString PartLabelText(const TDilec &dilec)
{
    // trimmed() binds to the size line alone: without a decor "700 x 500 " loses its last space,
    // and the line break before it stays.
    return dilec.LabelText(false) + QLatin1Char('\n')
        + QStringLiteral("%1 x %2 %3")
              .arg(FloatToText(dilec.Delka()), FloatToText(dilec.Sirka()), dilec.Dekor())
              .trimmed();
}

int PlanFontMm(int fontIndex)
{
    // An index out of range takes the nearest end: -1 gives 2 mm, 9 gives 15 mm.
    static constexpr std::array<int, 5> sizes{2, 3, 5, 10, 15};
    return sizes[std::clamp(fontIndex, 0, 4)];
}

// The painter begins only at the first board that has a drawing, because that page's orientation
// must be set before. Boards without a container take no page and are not counted; if none has
// one, the painter never begins and the answer is 0.
int PrintBoardPlans(const TNarezovyPlan &plan, const TPlanShapes &drawing,
    QPagedPaintDevice &device, const TPlanPrintOptions &options)
{
    QPainter painter;
    int printed = 0;
    for (const TDeska *deska : PlanBoards(plan)) {
        TShapes *container = drawing.Container(*deska);
        if (!container)
            continue;
        // The orientation of a page is set before the page begins.
        device.setPageOrientation(OrientationOf(*container));
        // Counts printed pages, not boards visited. With boards A (no drawing), B and C, B begins
        // the painter, C asks for a new page, and the answer is 2.
        if (printed == 0) {
            if (!painter.begin(&device))
                throw EKorvelError(QStringLiteral("Tisk nelze zahájit."));
        } else if (!device.newPage()) {
            throw EKorvelError(QStringLiteral("Další stranu tisku nelze začít."));
        }
        container->PrintPage(
            painter, device, options.Colour, PlanFontMm(options.FontIndex), options.CheckOverlap);
        ++printed;
    }
    return printed;
}

// Each part's shape is copied into a scratch container, drawn into a bitmap, stored, read back and
// painted into the next free cell of the label grid. One container serves all labels, so every
// pass sets it up anew.
TLabelsResult PrintLabels(TNarezovyPlan &plan, const TPlanShapes &drawing,
    QPagedPaintDevice &device, const TPlanPrintOptions &options)
{
    TLabelsResult result;
    const std::vector<TPlacedPart> parts = PlacedParts(plan);
    // Leaves before the painter begins, so a plan without parts starts no print.
    if (parts.empty())
        return result;
    // Set before the page layout is read, since the pixel sizes below depend on the orientation.
    device.setPageOrientation(QPageLayout::Portrait);
    const QPageLayout page = device.pageLayout();
    const int dpi = device.logicalDpiX();
    const QRect full = page.fullRectPixels(dpi);
    const QRect paint = page.paintRectPixels(dpi);
    // The left and top margins count for both sides; the right and bottom ones are not read. A
    // page 4960 pixels wide with a left margin of 100 gives 4760.
    TLabelPrinter printer{dpi, device.logicalDpiY(),
        full.width() - 2 * (paint.left() - full.left()),
        full.height() - 2 * (paint.top() - full.top())};
    TLabelLayout layout(
        printer, options.LabelOffsetLeft, options.LabelOffsetTop, options.LabelStartCell);
    // In the printer's pixels, while the picture below is in its own; drawing the image into this
    // rectangle does the scaling.
    const QRect target(0, 0, layout.PictureWidth(), layout.PictureHeight());
    // The picture at a moderate resolution, whatever the printer's.
    const int pictureDpi = std::min(dpi, kLabelPictureDpi);
    // A 600 dpi printer gets pictures at 300 dpi, about 685 x 378 pixels; a 203 dpi printer keeps
    // 203.
    const QSize picture(MmToPixels(58, pictureDpi), MmToPixels(32, pictureDpi));

    // The folder and its bitmaps go when this object is destroyed, also when an exception ends the
    // print.
    QTemporaryDir folder(QDir(GetTempFolder()).filePath(QStringLiteral("Korvel_np_XXXXXX")));
    if (!folder.isValid())
        throw EKorvelError(QStringLiteral("Dočasnou složku pro štítky nelze vytvořit."));
    TScratch scratch(drawing.Holder());
    QPainter painter;
    if (!painter.begin(&device))
        throw EKorvelError(QStringLiteral("Tisk nelze zahájit."));
    int pageOnPainter = 0;
    for (const TPlacedPart &part : parts) {
        const TShape *source = drawing.Shape(*part.Dilec);
        scratch->Clear();
        // The text and display flags set below go to a copy, so the shape in the board drawing
        // keeps its own.
        TShape *shape = source ? scratch->CopyShape(*source, true) : nullptr;
        // A part without a shape is listed and passed over before layout.Next(), so it leaves no
        // empty cell on the sheet.
        if (!shape) {
            result.Skipped << SkippedText(*part.Dilec);
            continue;
        }
        SetLabelPens(*scratch, picture);
        // Reckoned at the picture's resolution, not the printer's: the text is scaled together
        // with the bitmap.
        scratch->DimParams().SetWidthFont(MmToPixels(LabelFontMm(options.FontIndex), pictureDpi));
        shape->SetText(PartLabelText(*part.Dilec));
        shape->Texture().SetFileName(QString());
        shape->Visual().SetDrawRect(false);
        shape->Visual().SetDrawDims(false);
        shape->Visual().SetDrawCornerDims(false);
        shape->Visual().SetDrawFaceText(true);
        shape->Highlight().SetHiSegID(0);
        shape->Highlight().SetCornerEdgeHoleID(0);
        LabelBandings(*shape, plan);
        scratch->DimParams().SetMaxPercent(1.5f);

        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::white);
        scratch->ZoomParams().ZoomFit(true, true);
        scratch->DrawParams().SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&image)));
        scratch->Show();
        // The container outlives the image, which ends with this pass, so its device is taken away
        // first.
        scratch->DrawParams().SetHDC(TShpdbDC(nullptr));
        const QString file =
            QDir(folder.path())
                .filePath(
                    QStringLiteral("Korvel_np_%1.bmp").arg(QString::number(result.Printed + 1)));
        QImage stored;
        // The label is painted from the file as read back; a bitmap that cannot be written or read
        // stops the whole print.
        if (!image.save(file, "BMP") || !stored.load(file))
            throw EKorvelError(QStringLiteral("Obrázek štítku %1 nelze zapsat.")
                                   .arg(QDir::toNativeSeparators(file)));
        ++result.Printed;
        const TLabelPlace place = layout.Next();
        // Pages count from 0 and begin() has opened page 0, so a first label on page 0 asks for
        // none; a place on page 1 then brings one newPage().
        while (pageOnPainter < place.Page) {
            if (!device.newPage())
                throw EKorvelError(QStringLiteral("Další stranu tisku nelze začít."));
            ++pageOnPainter;
        }
        painter.drawImage(target.translated(place.X, place.Y), stored);
    }
    painter.end();
    result.Pages = layout.PagesUsed();
    return result;
}
