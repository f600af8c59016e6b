// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel: a tool bar, a drawing surface and an edit panel over one
// shape container. It shows one current shape (or all visible ones), lets the
// user zoom, pan, band segments and edit corners, edges and holes, and tells
// its host through five events. TDBShpdbPanel follows the current row of a
// part list.
#pragma once

#include "base/uUserInterface.h"
#include "dataset/uDataset.h"
#include "shapes/uShapeBase.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "shapes/uShapeView.h"
#include "shpdbRecord.h"

#include "base/uGuardedSlot.h"
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QPrinter;
class TShape;
class THole;
class TShpdbMenuPanel;
class TShpdbShapePanel;
class TShpdbEditPanel;

class TShpdbPanel : public QWidget
{
    Q_OBJECT

public:
    // A shape became current; set `modified` after changing it and the panel
    // sends the record to the library.
    using TShapeChangeHostEvent =
        std::function<void(TShpdbPanel *sender, TShape &shape, bool &modified)>;
    // A segment is to get (set true) or lose its banding; on set the handler
    // calls SetSegmentBep on the shape, or sets `cancel`.
    using TShapeBepChangeEvent = std::function<void(
        TShpdbPanel *sender, TShape &shape, bool &cancel, bool set, int segId, int holeId)>;
    // The description of banding `idOlepeni` shown when hovering a banded segment.
    using TShapeBepDescEvent =
        std::function<void(TShape &shape, int idOlepeni, QString &text, float thickness)>;

    explicit TShpdbPanel(QWidget *parent = nullptr);
    ~TShpdbPanel() override;

    TShapeChangeHostEvent OnShapeChange;
    TShapeBepChangeEvent OnShapeBepChange;
    TShapeBepDescEvent OnShapeBepDesc;
    TShapeChangingEvent OnShapeChanging;
    // After a parameter change (kinds 0-8, sender the container or shape),
    // an edit action (kind 9) or a banding click (kind 10 "SET"/"CLEAR",
    // sender the shape).
    TShapeChangeEvent OnShapeAfterChangeParam;

    // The callback run for every container shown (banding colours).
    const TInstances::TInstanceInit &OnInstanceInit() const { return m_onInstanceInit; }
    void SetOnInstanceInit(const TInstances::TInstanceInit &callback);
    // The five events and OnInstanceInit of another panel.
    void CopyEventsFrom(const TShpdbPanel &other);

    TInstances &Holder() const { return *m_holder; }
    TShapes *Shapes() const { return m_shapes; }
    TShapes &DefaultShapes() const { return *m_defaultShapes; }
    void AttachShapes(TShapes *shapes);

    void SetDatabasePath(const QString &path);
    void SetTableName(const QString &name);
    void SetIdColumnName(const QString &name);
    void SetColumnName(const QString &name);
    QString IdColumnName() const;

    bool Editable() const { return m_editable; }
    bool Editing() const { return m_editing; }
    void SetEditable(bool editable);
    void HideDetailButton(bool hide);
    bool DetailOpen() const { return m_detailOpen; }
    bool SurfaceReady() const;
    bool SingleShapeMode() const { return m_singleShapeMode; }
    // Also sets the container attached now.
    void SetSingleShapeMode(bool value);
    TDxfSettings &DxfSettings() { return m_dxfSettings; }

    bool PrintInColour() const { return m_printInColour; }
    void SetPrintInColour(bool value) { m_printInColour = value; }
    double PrintFontSize() const { return m_printFontSize; }
    void SetPrintFontSize(double mm) { m_printFontSize = mm; }
    bool PrintCheckOverlap() const { return m_printCheckOverlap; }
    void SetPrintCheckOverlap(bool value) { m_printCheckOverlap = value; }

    TShape *CurrentShape() const { return m_currentShape; }
    // Record id -1 = none. Before the surface is ready the request is kept and
    // applied at the first paint. Raises EKorvelError "Nelze nastavit Shape.".
    void SetCurrentShape(int id);
    void SetCurrentStored(int idShape);

    void BeginUpdate() { m_updating = true; }
    void EndUpdate();
    bool Updating() const { return m_updating; }
    // Draws the container into the surface's buffer and schedules a repaint.
    void Redraw();

    TShapeView &View() const { return *m_view; }
    TShpdbMenuPanel &MenuPanel() const { return *m_menu; }
    TShpdbShapePanel &ShapePanel() const { return *m_surface; }
    TShpdbEditPanel &EditPanel() const { return *m_editPanel; }

    // The wheel of `host` (a dialog or window holding this panel) zooms here
    // when it turns over the surface.
    void RouteWheelFrom(QWidget *host);
    // Wheel at a global point; true when it was taken.
    bool OnMouseWheelZoom(int wheelDelta, QPoint globalPos);

    // Tool bar actions, also for the keyboard.
    void SaveShapes();
    // A picture, or DXF for a name ending in .dxf.
    void SaveShapesTo(const QString &fileName);
    void PrintShapes();
    void PrintTo(QPrinter &printer);
    void ZoomFit();
    void ShowDetail();
    // Edit actions of the edit panel.
    void EditCornerOrSide(ElementId element);
    void EditHole(int idHole); // 0 or less: a new hole
    void RemoveHole(int idHole);

    // The name the save writes to: the suffix after the last dot decides; an
    // unknown one gets ".gif" appended.
    static QString AdjustedSaveName(const QString &fileName);
    // Asks for a name and answers the adjusted one, or empty.
    QString AskSaveName();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TShpdbShapePanel;
    friend class TShpdbEditPanel;

    void HandleChanging(TShapeBase *sender, TParamsKind kind, bool &cancel, const QString &name);
    void HandleChange(TShapeBase *sender, TParamsKind kind, const QString &name);
    void WireContainer(TShapes &shapes);
    void MakeCurrent(int value, bool stored);
    void AttachContainer(TShapes *shapes);
    void AttachDevice(TShapes &shapes);
    void SurfaceBecameReady();
    void SurfaceResized();
    // +, -, Home or * and Esc over the surface; false for other keys.
    bool HandleViewKey(const QKeyEvent &event);
    void BandSegmentAt(QPoint device);
    void ShowHover(const TViewHover &hover);
    void RaiseEditChange(const QString &name);
    // The hole selected in the visible edit panel, or null.
    const THole *SelectedHole() const;
    void CopyBackCurrent(TShapes &detail);

    std::unique_ptr<TInstances> m_holder;
    TShapes *m_shapes = nullptr;
    TShapes *m_defaultShapes = nullptr;
    TShape *m_currentShape = nullptr;
    TInstances::TInstanceInit m_onInstanceInit;
    bool m_updating = false;
    bool m_editing = true;
    bool m_editable = true;
    bool m_detailOpen = false;
    bool m_singleShapeMode = false;
    bool m_printInColour = true;
    double m_printFontSize = 5;
    bool m_printCheckOverlap = false;
    TDxfSettings m_dxfSettings;
    // A current shape asked for before the surface could draw.
    struct TPending
    {
        int Value = -1; // record id, or library id when Stored
        bool Stored = false;
    };
    std::optional<TPending> m_pending;
    TShapeView *m_view = nullptr;
    TShpdbMenuPanel *m_menu = nullptr;
    TShpdbShapePanel *m_surface = nullptr;
    TShpdbEditPanel *m_editPanel = nullptr;
};

// The shape panel over a part list: shows the shape of the current row.
class TDBShpdbPanel : public TShpdbPanel
{
    Q_OBJECT

public:
    explicit TDBShpdbPanel(QWidget *parent = nullptr);

    TDataset *DataSource() const { return m_dataset; }
    void SetDataSource(TDataset *dataset);
    // The key of the current row, -1 for none (closed, empty, inserting, no key).
    int CurrentRowKey() const;

private:
    void FollowDataset();

    QPointer<TDataset> m_dataset;
    QMetaObject::Connection m_connections[5];
};
