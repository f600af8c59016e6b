// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing settings, the view, drawing on the device context, pictures.
#include "shpdb.h"

#include "uShpdbApi.h"
#include "uShpdbPicture.h"
#include "uShpdbRenderer.h"

#include <cmath>
#include <optional>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

using namespace shpdb;

namespace {

// Fonts and painters need the GUI application object.
bool CanPaint()
{
    // Without an application object, or with one that is only a QCoreApplication, the cast gives
    // null and the answer is false.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// A painter on the instance's device context for one call, clipped to the canvas.
class TPaintSession
{
public:
    // Each early return leaves Get() null, so callers must test Get() before drawing. A painter
    // kept by the caller goes first; a device is used only when no painter is set.
    explicit TPaintSession(TInstance &inst)
    {
        if (!CanPaint())
            return;
        if (inst.target.painter) {
            m_painter = inst.target.painter;
            // m_painter is already set here, but m_saved stays false, so Get() still answers null
            // for a painter that is not active.
            if (!m_painter->isActive())
                return;
            // The caller's painter is borrowed: the shift, clip and hints set below are undone by
            // the restore in the destructor.
            m_painter->save();
            m_saved = true;
        } else if (inst.target.device) {
            // Qt allows one active painter on a device at a time, so a device being painted
            // elsewhere is refused before begin is tried.
            if (inst.target.device->paintingActive())
                return;
            m_own.emplace();
            if (!m_own->begin(inst.target.device)) {
                // Emptied again because Get() takes a filled m_own as a sign of a usable painter.
                m_own.reset();
                return;
            }
            m_painter = &*m_own;
        } else {
            return;
        }
        // The shift comes before the clip: setClipRect works in the painter's current coordinates,
        // so the canvas rectangle moves by the offset together with the drawing.
        m_painter->translate(inst.target.offset);
        // An empty canvas sets no clip at all. IntersectClip narrows a clip the caller has already
        // set on a kept painter instead of replacing it.
        if (!inst.view.canvas.isEmpty())
            m_painter->setClipRect(inst.view.canvas, Qt::IntersectClip);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
    }
    ~TPaintSession()
    {
        if (m_saved)
            m_painter->restore();
        if (m_own)
            m_own->end();
    }
    QPainter *Get() const { return (m_saved || m_own) ? m_painter : nullptr; }

private:
    // Filled only when drawing on a device; a painter supplied by the caller is never ended here,
    // only restored.
    std::optional<QPainter> m_own;
    QPainter *m_painter = nullptr;
    bool m_saved = false;
};

int NoDevice(TInstance *inst)
{
    return Fail(inst, shpdbNoDrawParams, QStringLiteral("Není nastaveno kreslicí zařízení."));
}

// One code with two reasons: a program without a GUI application object, or a device or painter
// that cannot be used now. Call it only after a session or CanPaint has failed.
int DeviceBusy(TInstance *inst)
{
    if (!CanPaint())
        return Fail(
            inst, shpdbGdi, QStringLiteral("Kreslení potřebuje grafické prostředí programu."));
    return Fail(inst, shpdbGdi, QStringLiteral("Na kreslicí zařízení nelze kreslit."));
}

// Starts a new drawing pass when the previous one ended with the shapes.
void BeginLayoutItem(TInstance &inst)
{
    // shapesDrawn is set at the end of DrawPass. The first rectangle or arrow after that replaces
    // the whole layout, so the old texts and occupied text areas go too, while further items of
    // the same pass are added.
    if (inst.layout.shapesDrawn) {
        inst.layout = TLayout();
    }
}

// Needed besides the range checks, because every comparison with NaN is false: a test such as zoom
// <= 0 would let NaN through.
bool FiniteAll(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Paints the recorded rectangles and arrows (deferred while a fit was pending).
void PaintLayoutItems(TInstance &inst, TRenderer &r)
{
    // All rectangles are painted before the arrows, so arrows lie on top whatever the order of the
    // calls was.
    for (const TLayoutRect &rect : inst.layout.rects)
        r.DrawRect(rect);
    for (const TLayoutArrow &arrow : inst.layout.arrows)
        r.DrawArrow(arrow);
}

// With `alone` null, every visible shape is drawn with its own visual flags. Otherwise only that
// shape is drawn, even a hidden one, using `flags`, which must then not be null.
int DrawPass(TInstance *inst, const TShape *alone, const TVisualFlags *flags)
{
    // Read before ResolveFit settles the fit: while it was pending, rectangles and arrows were
    // only recorded, and they have to be painted here with the fitted view.
    const bool deferred = inst->fit.pending;
    inst->ResolveFit();
    TPaintSession session(*inst);
    QPainter *p = session.Get();
    if (!p)
        return inst->target.IsSet() ? DeviceBusy(inst) : NoDevice(inst);
    // If shapesDrawn is still true, BeginLayoutItem has not run since the last pass, so the
    // recorded rectangles and arrows are old and must not count for a fit or an export.
    if (inst->layout.shapesDrawn) { // a pass without rectangles or arrows
        inst->layout.rects.clear();
        inst->layout.arrows.clear();
    }
    // Texts belong after the shapes, so the ones found here come from before this drawing and are
    // dropped. The occupied areas start empty too; the same list is later handed to the renderer
    // of layout texts.
    inst->layout.texts.clear();
    inst->layout.occupied.clear();
    TRenderer r(*inst, inst->view, *p, inst->layout.occupied);
    if (deferred)
        PaintLayoutItems(*inst, r);
    if (alone) {
        p->fillRect(inst->view.canvas, WinColour(inst->rectPens.colorBkg));
        r.DrawShape(*alone, *flags);
    } else {
        for (const auto &[id, s] : inst->shapes)
            if (s->visible)
                r.DrawShape(*s, s->visual);
    }
    // Set only after a successful drawing. It makes the next rectangle or arrow start a new pass,
    // while layout texts still join this one.
    inst->layout.shapesDrawn = true;
    return shpdbOk;
}

} // namespace

int SHPDB_SetDrawShape(int nCID, unsigned colorPen, int widthPen, unsigned colorPenHi,
    int widthPenHi, unsigned colorPenBeplast, int widthPenBeplast, unsigned colorBkg)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    // Width 0 is accepted. The check comes before the assignment, so a refused call leaves all the
    // previous pens in place.
    if (widthPen < 0 || widthPenHi < 0 || widthPenBeplast < 0)
        return Fail(inst, shpdbBadArgument, QStringLiteral("Šířka pera nesmí být záporná."));
    inst->shapePens = {
        colorPen, widthPen, colorPenHi, widthPenHi, colorPenBeplast, widthPenBeplast, colorBkg};
    return shpdbOk;
}

int SHPDB_SetDrawRect(int nCID, unsigned colorPen, int widthPen, unsigned colorPenHi,
    int widthPenHi, unsigned colorBkg)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (widthPen < 0 || widthPenHi < 0)
        return Fail(inst, shpdbBadArgument, QStringLiteral("Šířka pera nesmí být záporná."));
    inst->rectPens = {colorPen, widthPen, colorPenHi, widthPenHi, colorBkg};
    return shpdbOk;
}

int SHPDB_SetDimParams(int nCID, const QString &font, int widthFont, float pos, float maxPercent,
    int decimals, int checkOverlap)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    // The text height must be 1 to 2000 pixels and the decimals 0 to 6. pos needs only to be
    // finite, so zero and negative distances pass.
    if (widthFont <= 0 || widthFont > 2000 || !FiniteAll({pos, maxPercent}) || maxPercent <= 0
        || decimals < 0 || decimals > 6)
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné parametry kót."));
    // An empty font name keeps the current font. The new value is built in full before it is
    // assigned, so reading the old font inside it is fine.
    inst->dims = {font.isEmpty() ? inst->dims.font : font, widthFont, pos, maxPercent, decimals,
        checkOverlap != 0};
    return shpdbOk;
}

// A null device context is accepted and detaches the drawing target; later drawing calls then
// answer through NoDevice. Zoom and view origin stay as they were.
int SHPDB_SetDrawParams(int nCID, TShpdbDC dc, float lineScale, int offsetX, int offsetY,
    int clipLeft, int clipTop, int clipRight, int clipBottom)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (!std::isfinite(lineScale) || lineScale <= 0 || clipRight < clipLeft || clipBottom < clipTop)
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné parametry kreslení."));
    inst->target = {dc.Device(), dc.Painter(), lineScale, QPoint(offsetX, offsetY)};
    // QRect built from two points includes both corners, hence the - 1: clipLeft 0 and clipRight
    // 800 give right 799 and width 800. Equal edges give width 0, an empty canvas, which
    // TPaintSession does not clip to.
    inst->view.canvas = QRect(QPoint(clipLeft, clipTop), QPoint(clipRight - 1, clipBottom - 1));
    return shpdbOk;
}

int SHPDB_ResizeCanvas(int nCID, int clipLeft, int clipTop, int clipRight, int clipBottom)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (clipRight < clipLeft || clipBottom < clipTop)
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatná velikost kreslicí plochy."));
    // Goes through Resize instead of assigning the canvas as SHPDB_SetDrawParams does, because the
    // world point at the centre has to be kept.
    inst->view.Resize(QRect(QPoint(clipLeft, clipTop), QPoint(clipRight - 1, clipBottom - 1)));
    return shpdbOk;
}

int SHPDB_DrawStoredShapes(int nCID)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        return DrawPass(inst, nullptr, nullptr);
    });
}

int SHPDB_DrawStoredShapesEx(
    int nCID, const TShpdbDrawFlags *flags, const TShpdbDrawSpec *selection)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!flags || !selection || (selection->Mode != 0 && selection->Mode != 4))
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné parametry kreslení."));
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, selection->IdShape, inst, shape); rc != shpdbOk)
            return rc;
        if (selection->Mode == 0) {
            // The order differs from TShpdbDrawFlags: DrawBeplast is last there but fourth here.
            // The values are set by position, so a change to TVisualFlags must be followed here.
            const TVisualFlags v{flags->DrawRect != 0, flags->DrawDims != 0,
                flags->DrawCornerDims != 0, flags->DrawBeplast != 0, flags->DrawFaceText != 0,
                flags->DrawHoleText != 0, flags->DrawTexture != 0};
            return DrawPass(inst, shape, &v);
        }
        // Mode 4 paints over the existing picture: it ignores the flags, clears nothing and
        // neither starts nor ends a drawing pass.
        THole *hole = nullptr;
        if (const int rc = ResolveHole(inst, shape, selection->IdHole, hole); rc != shpdbOk)
            return rc;
        inst->ResolveFit();
        TPaintSession session(*inst);
        if (!session.Get())
            return inst->target.IsSet() ? DeviceBusy(inst) : NoDevice(inst);
        TRenderer(*inst, inst->view, *session.Get(), inst->layout.occupied)
            .EmphasiseHole(*shape, *hole);
        // The casts to int in these lambdas are needed because all returns of a lambda must have
        // the same type, and the other paths return int.
        return int(shpdbOk);
    });
}

int SHPDB_DrawLayoutRect(
    int nCID, float x1, float y1, float x2, float y2, int penColour, int fillColour, int penWidth)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!FiniteAll({x1, y1, x2, y2}) || penWidth < 0)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatný obdélník."));
        // Must come before push_back, or starting a new pass would wipe the item just recorded.
        BeginLayoutItem(*inst);
        // Colours arrive as int, so values with the top bit set are negative; the conversion
        // restores the bits, for example -16777211 becomes 0xFF000005.
        const TLayoutRect item{
            {x1, y1}, {x2, y2}, unsigned(penColour), unsigned(fillColour), penWidth};
        // Recorded before any painting, so the item counts for the fit and the export even when
        // there is no device and the call fails.
        inst->layout.rects.push_back(item);
        if (inst->fit.pending)
            return int(shpdbOk); // painted with the shapes once the view is fitted
        TPaintSession session(*inst);
        if (!session.Get())
            return inst->target.IsSet() ? DeviceBusy(inst) : NoDevice(inst);
        TRenderer(*inst, inst->view, *session.Get(), inst->layout.occupied).DrawRect(item);
        return int(shpdbOk);
    });
}

int SHPDB_DrawLayoutArrow(int nCID, float x1, float y1, float x2, float y2, int colour,
    float headLength, float headWidth, int bothEnds)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!FiniteAll({x1, y1, x2, y2, headLength, headWidth}) || headLength < 0 || headWidth < 0)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatná šipka."));
        BeginLayoutItem(*inst);
        const TLayoutArrow item{
            {x1, y1}, {x2, y2}, unsigned(colour), headLength, headWidth, bothEnds != 0};
        inst->layout.arrows.push_back(item);
        // As with rectangles, the view is not final yet; DrawPass paints the recorded arrow after
        // the fit.
        if (inst->fit.pending)
            return int(shpdbOk);
        TPaintSession session(*inst);
        if (!session.Get())
            return inst->target.IsSet() ? DeviceBusy(inst) : NoDevice(inst);
        TRenderer(*inst, inst->view, *session.Get(), inst->layout.occupied).DrawArrow(item);
        return int(shpdbOk);
    });
}

int SHPDB_DrawLayoutDimText(int nCID, const QString &text, const QString &font, int height,
    unsigned colour, float x1, float y1, float x2, float y2, int checkOverlap, float pos,
    float maxPercent)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        // Only the upper limit of the height is checked, since -1 is a valid request for the
        // dimension height.
        if (!FiniteAll({x1, y1, x2, y2, pos, maxPercent}) || height > 2000)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatný popisek."));
        const TLayoutText item{
            text, font, height, colour, {x1, y1}, {x2, y2}, checkOverlap != 0, pos, maxPercent};
        // BeginLayoutItem is not called, because a text drawn after the shapes still belongs to
        // their pass. It is recorded before ResolveFit so that a pending fit can take it in;
        // unlike rectangles and arrows, it is then painted at once.
        inst->layout.texts.push_back(item);
        inst->ResolveFit();
        TPaintSession session(*inst);
        if (!session.Get())
            return inst->target.IsSet() ? DeviceBusy(inst) : NoDevice(inst);
        TRenderer(*inst, inst->view, *session.Get(), inst->layout.occupied).DrawText(item);
        return int(shpdbOk);
    });
}

int SHPDB_GetView(int nCID, float *zoom, float *x, float *y)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (!zoom || !x || !y)
        return MissingResult(inst);
    // A pending fit is settled first, otherwise the caller would get the view from before
    // SHPDB_ZoomFit.
    inst->ResolveFit();
    *zoom = float(inst->view.zoom);
    *x = float(inst->view.x);
    *y = float(inst->view.y);
    return shpdbOk;
}

int SHPDB_SetView(int nCID, float zoom, float x, float y)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (!FiniteAll({zoom, x, y}) || zoom <= 0)
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné zvětšení."));
    // An explicit view cancels a waiting fit, which would otherwise replace it at the next
    // drawing.
    inst->fit.pending = false;
    inst->view.zoom = zoom;
    inst->view.x = x;
    inst->view.y = y;
    return shpdbOk;
}

int SHPDB_ZoomFit(int nCID, int visibleOnly, int centre, float marginX, float marginY)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (!FiniteAll({marginX, marginY}))
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné okraje."));
    // Only the request is kept, and a second call replaces the first. Drawing, reading the view,
    // zooming to a rectangle or dragging settles it; SHPDB_SetView drops it.
    inst->fit = {true, visibleOnly != 0, centre != 0, marginX, marginY};
    return shpdbOk;
}

int SHPDB_ZoomRect(int nCID, int left, int top, int right, int bottom)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    // The pixels refer to the view in force, so a pending fit must be applied before they are
    // turned into world positions.
    inst->ResolveFit();
    // Dragged either way, the same rectangle.
    inst->view.ZoomToDeviceRect(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
        QPoint(std::max(left, right), std::max(top, bottom))));
    return shpdbOk;
}

namespace {

// A mouse drag of the view: the press starts it, every move applies `step`.
template <typename Step>
int Drag(int nCID, int startX, int startY, int endX, int endY, int start, Step step)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    inst->ResolveFit();
    // The press only records the start, and its end point is ignored. Each move gets the press
    // point and the current point, not the previous one, so the call with start 1 must come first.
    if (start)
        inst->view.BeginDrag(QPoint(startX, startY));
    else
        step(inst->view, QPoint(startX, startY), QPoint(endX, endY));
    return shpdbOk;
}

} // namespace

int SHPDB_ZoomMouse(int nCID, int startX, int startY, int endX, int endY, int start)
{
    return Drag(nCID, startX, startY, endX, endY, start,
        [](auto &view, QPoint from, QPoint to) { view.DragZoom(from, to); });
}

int SHPDB_Pan(int nCID, int startX, int startY, int endX, int endY, int start)
{
    return Drag(nCID, startX, startY, endX, endY, start,
        [](auto &view, QPoint from, QPoint to) { view.DragPan(from, to); });
}

int SHPDB_SaveBitmap(const QImage *bitmap, const QString &fileName)
{
    // There is no instance here, so -1 is passed and failures give only a code, with no reason
    // text kept.
    return Guard(-1, [&] {
        if (!bitmap || bitmap->isNull())
            return int(shpdbBadArgument);
        return SavePicture(*bitmap, fileName, nullptr) ? int(shpdbOk) : int(shpdbPictureFile);
    });
}

int SHPDB_ExportStoredShape(
    int nCID, int idShape, const QString &fileName, float scale, int marginX, int marginY)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        if (!std::isfinite(scale) || scale <= 0 || marginX < 0 || marginY < 0)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné měřítko obrázku."));
        // Checked before the QPainter below is created; with CanPaint false, DeviceBusy gives the
        // reason about the missing graphical environment.
        if (!CanPaint())
            return DeviceBusy(inst);
        // Room for dimensions grows with the text height and the line distance: height 12 and pos
        // 2 give 8 + 12 * (1 + 3.6) = 63.2, so 63 pixels. Each axis falls back to it separately
        // when its margin is 0.
        const int autoMargin = int(8 + inst->dims.height * (0.5 * inst->dims.pos + 3.6));
        const int mx = marginX > 0 ? marginX : autoMargin, my = marginY > 0 ? marginY : autoMargin;
        // Rounded up so that the last part of a pixel is not cut off: 100.3 mm at scale 2 is
        // 200.6, so 201, plus two margins of 63 makes 327.
        const int w = int(std::ceil(shape->LayoutWidth() * scale)) + 2 * mx;
        const int h = int(std::ceil(shape->LayoutHeight() * scale)) + 2 * my;
        if (w > 20000 || h > 20000)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Obrázek by byl příliš velký."));
        // At least one pixel each way, because a QImage with a zero size is null and cannot be
        // painted on.
        QImage image(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // A separate view leaves the instance's zoom, position and pending fit untouched by the
        // export.
        TView view;
        view.zoom = scale;
        // Moves the origin so that the shape starts at the margin: position 500, margin 63 and
        // scale 2 give 468.5, and (500 - 468.5) * 2 is pixel 63 again.
        view.x = shape->pos.x() - mx / scale;
        view.y = shape->pos.y() - my / scale;
        view.canvas = image.rect();
        {
            // The block ends the painter before the image is saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // A list of its own, so texts of the picture do not take space from the texts of the
            // current drawing pass.
            std::vector<QRectF> occupied;
            TShape plain = *shape; // a picture shows no highlight
            plain.highlight = THighlight();
            TRenderer(*inst, view, p, occupied).DrawShape(plain, plain.visual);
        }
        QString error;
        if (!SavePicture(image, fileName, &error))
            return Fail(inst, shpdbPictureFile, error);
        return int(shpdbOk);
    });
}
