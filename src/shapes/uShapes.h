// SPDX-License-Identifier: GPL-3.0-or-later
// A shape container: one library instance bound to a database table, the
// shapes loaded into it, its layout items and drawing parameters, and its
// outputs (picture, print, DXF).
#pragma once

#include "uShapeBase.h"
#include "uShapeLayout.h"

#include <memory>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class TInstances;
class TShape;
class TParamsBase;
class TDrawParams;
class TDimParams;
class TRectParams;
class TShapeParams;
class TZoomParams;

// Layers and units of a DXF export.
struct TDxfSettings
{
    bool bLayerRect = true;
    QString strLayerRect = QStringLiteral("Deska");
    bool bLayerShape = true;
    QString strLayerShape = QStringLiteral("Dílec");
    bool bLayerText = true;
    QString strLayerText = QStringLiteral("Text");
    bool bLayerBep = true;
    QString strLayerBep = QStringLiteral("Olepení");
    bool bLayerDim = true;
    QString strLayerDim = QStringLiteral("Kóta");
    int nShpUnits = 0;
    int nDxfUnits = 0;
    float fDegStep = 10.0f;
    bool bVisible = true;
};

class TShapes : public TShapeBase
{
public:
    // Made by TInstances::NewInstance; nCID stays -1 when the library gives no instance.
    explicit TShapes(TInstances &holder);
    ~TShapes() override;

    TInstances &Holder() const { return m_holder; }
    int nCID() const { return m_nCID; }
    bool Destroying() const { return m_destroying; }

    const QString &DatabasePath() const { return m_databasePath; }
    const QString &TableName() const { return m_tableName; }
    const QString &IdColumnName() const { return m_idColumnName; }
    const QString &ColumnName() const { return m_columnName; }
    void SetDatabasePath(const QString &path);
    void SetTableName(const QString &name);
    void SetIdColumnName(const QString &name);
    void SetColumnName(const QString &name);

    // Every update of a shape or hole is also written to the database.
    bool AutoSave() const { return m_autoSave; }
    void SetAutoSave(bool value) { m_autoSave = value; }
    // Loading a record id already loaded answers that shape.
    bool ReuseLoaded() const { return m_reuseLoaded; }
    void SetReuseLoaded(bool value) { m_reuseLoaded = value; }
    // Showing a record makes it the only visible shape.
    bool SingleShape() const { return m_singleShape; }
    void SetSingleShape(bool value) { m_singleShape = value; }

    // Reads the shape of record `id`; a row without a shape gets a fresh one.
    // Id -1 makes a shape of a fresh record that belongs to no row.
    TShape *LoadShape(int id, bool withHoles);
    // The same without writing anything: a row without a shape gets a fresh
    // record in memory only.
    TShape *ReadShape(int id, bool withHoles);
    TShape *FindStored(int idShape) const;
    TShape *FindLoaded(int id) const;
    int Count() const { return int(m_shapes.size()); }
    TShape *At(int index) const;
    int VisibleCount() const;
    void ShowOnly(int id);
    void ShowOnlyStored(int idShape);
    void HideAll();
    // Frees the dimension labels and every shape.
    void Clear();
    // The visible shape under a device pixel, or null.
    TShape *PickShape(int x, int y) const;
    float SumBepLength(bool onlyVisible, bool withHoles) const;
    float SumArea(bool withHoles, bool onlyVisible, float degStep) const;
    // Colour (0x00BBGGRR) and label of banding id idOlepeni in drawings.
    void SetBepColour(int idOlepeni, unsigned colour, const QString &label);

    // Copies every shape, with its look, and the layout items into target.
    void CopyTo(TShapes &target, bool withHoles);
    // One shape of another container into this one.
    TShape *CopyShape(const TShape &source, bool withHoles);

    // Sets the handlers of this container and of every shape in it.
    void SetNotificationHandlers(
        const TShapeChangingEvent &changing, const TShapeChangeEvent &change);

    // Layout items.
    TRectangle &AddRectangle(float x1, float y1, float x2, float y2);
    TArrow &AddArrow(float x1, float y1, float x2, float y2);
    // A label of the same shape and line keeps its place and takes the new text.
    void AddDimension(
        int idShape, const QString &text, float x1, float y1, float x2, float y2, int fontHeight);
    void ClearDimensions();
    int RectangleCount() const { return int(m_rectangles.size()); }
    TRectangle &RectangleAt(int index) const { return *m_rectangles.at(index); }
    int ArrowCount() const { return int(m_arrows.size()); }
    TArrow &ArrowAt(int index) const { return *m_arrows.at(index); }
    const std::vector<TShapeDimension> &Dimensions() const { return m_dimensions; }
    // Extents of the visible shapes and the rectangles and arrows, with a
    // 10 mm margin; 0 when there is nothing.
    float LayoutWidth() const;
    float LayoutHeight() const;

    TDrawParams &DrawParams() const { return *m_drawParams; }
    TDimParams &DimParams() const { return *m_dimParams; }
    TRectParams &RectParams() const { return *m_rectParams; }
    TShapeParams &ShapeParams() const { return *m_shapeParams; }
    TZoomParams &ZoomParams() const { return *m_zoomParams; }

    // Outputs; the library picks the picture format from the file name.
    void SaveImage(const QString &fileName);
    // One print job on `printer` (a QPrinter), fitted to the page, landscape
    // when the layout is wider than high; the printer's orientation is kept.
    void PrintShapes(
        QPagedPaintDevice &printer, bool inColour, double fontSizeMm, bool checkOverlap);
    // The drawing fitted to the current page of a job already begun on `printer`,
    // so that several containers make one document; the caller sets each page's
    // orientation (PrintLandscape) before it begins the page.
    void PrintPage(QPainter &painter, QPagedPaintDevice &printer, bool inColour, double fontSizeMm,
        bool checkOverlap);
    bool PrintLandscape() const;
    void ExportDxf(const QString &fileName, const TDxfSettings &settings);

    void Release() override;
    void Save() override;
    // Draws the layout items and the shapes on the device of DrawParams.
    void Show() override;
    int InstanceId() const override { return m_nCID; }

private:
    TShape *LoadShape(int id, bool withHoles, bool writeFresh);
    void CreateParams();
    void WireParams(TParamsBase &params);
    void SendSqlParams();
    TShape *AddShape(std::unique_ptr<TShape> shape);
    TShape *CopyShapeValues(const TShape &source, bool withHoles);
    void CopyShapeLook(const TShape &source, TShape &target, bool full);
    void CopyLayout(TShapes &target) const;
    void DrawDimensions();
    float LayoutExtent(bool horizontal) const;
    // A temporary container of the same holder holding a copy of this one.
    class TTemporaryCopy;

    TInstances &m_holder;
    int m_nCID = -1;
    bool m_destroying = false;
    bool m_autoSave = false;
    bool m_reuseLoaded = true;
    bool m_singleShape = true;
    QString m_databasePath, m_tableName, m_idColumnName, m_columnName;
    std::vector<std::unique_ptr<TShape>> m_shapes;
    std::vector<std::unique_ptr<TRectangle>> m_rectangles;
    std::vector<std::unique_ptr<TArrow>> m_arrows;
    std::vector<TShapeDimension> m_dimensions;
    std::unique_ptr<TDrawParams> m_drawParams;
    std::unique_ptr<TDimParams> m_dimParams;
    std::unique_ptr<TRectParams> m_rectParams;
    std::unique_ptr<TShapeParams> m_shapeParams;
    std::unique_ptr<TZoomParams> m_zoomParams;
};
