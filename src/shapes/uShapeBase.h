// SPDX-License-Identifier: GPL-3.0-or-later
// Common base of shape containers, shapes and holes: the change events that
// drawing parameters and edit actions report through, and the three virtual
// operations every shape object answers.
#pragma once

#include <functional>
#include <QString>

// What changed, reported with every change notification.
enum TParamsKind : int {
    pkShape = 0, // TShapeParams
    pkRect = 1, // TRectParams
    pkDim = 2, // TDimParams
    pkZoom = 3, // TZoomParams and its view actions
    pkDraw = 4, // TDrawParams
    pkVisual = 5, // TVisualParams
    pkHighlight = 6, // THighlightParams
    pkPosition = 7, // TPositionParams
    pkTexture = 8, // TTextureParams
    pkEdit = 9, // edit actions of the shape panel
    pkBanding = 10, // a segment's banding set or cleared
};

class TShapeBase;

// A handler may set `cancel` to keep the old value.
using TShapeChangingEvent = std::function<void(
    TShapeBase *sender, TParamsKind kind, bool &cancel, const QString &property)>;
using TShapeChangeEvent =
    std::function<void(TShapeBase *sender, TParamsKind kind, const QString &property)>;

class TShapeBase
{
public:
    TShapeBase() = default;
    virtual ~TShapeBase();
    TShapeBase(const TShapeBase &) = delete;
    TShapeBase &operator=(const TShapeBase &) = delete;

    TShapeChangingEvent OnChanging;
    TShapeChangeEvent OnChange;

    // Returns the library resources held.
    virtual void Release() { }
    // Writes to the database.
    virtual void Save() { }
    // Makes visible and draws.
    virtual void Show() { }

    // The library instance and stored shape that parameter objects of this
    // owner talk to; -1 when there is none.
    virtual int InstanceId() const { return -1; }
    virtual int StoredShapeId() const { return -1; }

    // Raises OnChanging with this object as sender; true when a handler cancelled.
    bool RaiseChanging(TParamsKind kind, const QString &property);
    void RaiseChange(TParamsKind kind, const QString &property);
};
