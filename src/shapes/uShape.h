// SPDX-License-Identifier: GPL-3.0-or-later
// One part outline kept in a container's library instance: its record, its
// holes, its drawing parameters and the cached banding texts.
//
// The record has one owner: the shape. Every change goes through SetRecord or
// EditRecord, which hand it to the library first and keep it only when the
// library took it, so Record() and the stored shape never differ. ScaleTo and
// the Rot90 setters change the stored shape, write it and take Record() back.
#pragma once

#include "shpdbRecord.h"
#include "uShapeBase.h"
#include "uShapeSegments.h"

#include <functional>
#include <memory>
#include <QStringList>
#include <vector>

class TShapes;
class THole;
class TVisualParams;
class THighlightParams;
class TPositionParams;
class TTextureParams;
class TParamsBase;

// Where the library reads and writes a shape.
struct TShapeSource
{
    QString DatabasePath, TableName, IdColumnName, ColumnName;
};

struct TCornerOpValue
{
    uint8_t Code = coNormal;
    TCornerParam Param{};
};

struct TEdgeOpValue
{
    uint8_t Code = eoNormal;
    TEdgeParam Param{};
};

struct TSegmentBep
{
    int IdOlepeni = 0;
    float Thickness = 0;
};

struct TSegmentPick
{
    int SegId = 0; // 0 or less: nothing picked
    int HoleId = -1; // -1: the outline
};

class TShape : public TShapeBase
{
public:
    // A shape of database record `id` (-1 for one made from a record only),
    // not stored yet; Store puts it into the library.
    TShape(TShapes &container, int id, const TShapeRecord &record);
    ~TShape() override;

    TShapes &Container() const { return m_container; }
    int Id() const { return m_id; }
    int IdShape() const { return m_idShape; }
    const TShapeSource &Source() const { return m_source; }

    const TShapeRecord &Record() const { return m_record; }
    // The new record, handed to the library at once when the shape is stored
    // (and saved with AutoSave). A record the library refuses is reported and
    // changes nothing; false then.
    bool SetRecord(const TShapeRecord &record);
    bool EditRecord(const std::function<void(TShapeRecord &)> &change);

    // Stores Record() in the instance and creates the drawing parameters.
    void Store();
    // Stored: the library's stored shape; otherwise Record() alone (no holes).
    void WriteToDatabase(bool stored);
    // Hands Record() to the library again (and saves with AutoSave). False when
    // the library refused the record (shown to the user); the library and the
    // database keep the previous shape then.
    bool UpdateStored();

    bool Visible() const;
    void SetVisible(bool value);
    QString Text() const { return m_text; }
    void SetText(const QString &value);
    float Angle() const;
    void SetAngle(float value);
    // Extents as laid out (after rotation).
    float LayoutWidth() const;
    float LayoutHeight() const;

    void ScaleTo(float width, float height);
    // Operations in the displayed frame (ElementId 1-4 corners, 5-8 edges);
    // false when the library refused the operation and nothing changed.
    bool SetCornerOpRot90(int elementId, uint8_t code, float x, float y, float a, float b);
    bool SetEdgeOpRot90(
        int elementId, uint8_t code, float p, float sw, float w, float ew, float sh, float eh);
    TCornerOpValue GetCornerOpRot90(int elementId) const;
    TEdgeOpValue GetEdgeOpRot90(int elementId) const;

    float BepLength(bool withHoles) const;
    float BepLengthOf(int idOlepeni, bool withHoles) const;
    float ShapeArea(bool withHoles, float degStep) const;
    float SegLength(int segId) const;
    TShpdbSegInfoArray SegmentsOf(int elementId) const;

    // Banding ids of the outline's and the holes' segments as decimal texts,
    // each added to `list` once.
    void BandingIds(QStringList &list) const;
    // Changes the record of hole holeId >= 0 (the library sees it at the hole's
    // next UpdateStored), else the outline's through SetRecord.
    void SetSegmentBep(int holeId, int segId, float thickness, int idOlepeni);
    TSegmentBep GetSegmentBep(int holeId, int segId) const;
    TSegmentPick PickSegment(int x, int y, float dist) const;
    void ApplyBandingPattern(const QString &pattern);

    // Holes, in creation order. AddHole answers null when the library refused the hole.
    THole *AddHole(
        const TShapeRecord &record, float x, float y, float angle, float pos3, float pos4);
    void RemoveHole(int idHole);
    void RemoveAllHoles();
    int HoleCount() const { return int(m_holes.size()); }
    THole *HoleAt(int index) const;
    THole *HoleById(int idHole) const;
    // Makes target's holes equal to this shape's.
    void SyncHoles(TShape &target) const;

    // Cached banding descriptions.
    bool HasDesc(int holeId, int segId) const;
    QString GetDesc(int holeId, int segId) const;
    void SetDesc(int holeId, int segId, const QString &text);
    void RemoveDesc(int holeId, int segId);
    const std::vector<TShapeBepDesc> &BepDescriptions() const { return m_bepDescriptions; }

    TVisualParams &Visual() const { return *m_visual; }
    THighlightParams &Highlight() const { return *m_highlight; }
    TPositionParams &Position() const { return *m_position; }
    TTextureParams &Texture() const { return *m_texture; }

    // A dimension label along segment segId of the outline (holeId -1) or a hole.
    void AddSegmentLabel(int segId, int holeId, const QString &text);
    // Draws this shape alone, a hole emphasised when given.
    void DrawAlone(const THole *hole = nullptr) const;
    // A picture of at most maxWidth x maxHeight pixels (values below 1: no limit).
    void ExportPicture(const QString &fileName, int maxWidth, int maxHeight) const;

    void Release() override;
    void Save() override;
    void Show() override;
    int InstanceId() const override;
    int StoredShapeId() const override { return m_idShape; }

private:
    friend class THole;
    friend class TShapes;
    // Reads the record from the database row; a row without a readable shape gets
    // a fresh record, written into an empty row when `writeFresh`. Answers the
    // number of holes read.
    int ReadFromDatabase(bool writeFresh);
    // Hole `index` of the shape just read.
    void AddReadHole(int index);
    THole *KeepHole(std::unique_ptr<THole> hole);
    void CreateParams();
    void WireParams(TParamsBase &params);
    // After a library change of the stored shape: writes it and takes its
    // record back; false when there is no row to take it from.
    bool WriteAndReload();
    // The corner and edge operations as the library holds them, into the record.
    void ReadOperationsFromLibrary();
    const TShapeRecord *SegmentRecord(int holeId) const;
    std::vector<TShapeBepDesc>::iterator FindDesc(int holeId, int segId);

    TShapeRecord m_record;
    TShapes &m_container;
    int m_id;
    int m_idShape = -1;
    TShapeSource m_source;
    QString m_text;
    std::vector<std::unique_ptr<THole>> m_holes;
    std::vector<TShapeBepDesc> m_bepDescriptions;
    std::unique_ptr<TVisualParams> m_visual;
    std::unique_ptr<THighlightParams> m_highlight;
    std::unique_ptr<TPositionParams> m_position;
    std::unique_ptr<TTextureParams> m_texture;
};
