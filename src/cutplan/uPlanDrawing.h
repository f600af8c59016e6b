// SPDX-License-Identifier: GPL-3.0-or-later
// What the optimizer needs from the shape layer, kept behind two small
// interfaces so the geometry runs and is tested without any drawing: the
// layout size of an order part's stored shape, and the boards' drawings.
#pragma once

#include <optional>
#include <QString>

struct TPartRow;
class TDeska;
class TDilec;

struct TLayoutSize
{
    double Sirka = 0; // along X
    double Delka = 0; // along Y
};

class TPartSizeProvider
{
public:
    virtual ~TPartSizeProvider() = default;
    // The layout size of an order part's shape; nothing when the shape cannot be read.
    virtual std::optional<TLayoutSize> LayoutSize(const TPartRow &row) = 0;
};

// Without a shape layer the layout size is the size in the part table.
class TStoredSizeProvider : public TPartSizeProvider
{
public:
    std::optional<TLayoutSize> LayoutSize(const TPartRow &row) override;
};

// The drawing of the boards: one shape container per board, one shape per part.
// It must outlive the plans it draws.
class TPlanDrawing
{
public:
    virtual ~TPlanDrawing() = default;
    // A board was opened: make its container with the outline and the arrow.
    virtual int AddBoard(const TDeska &board) = 0;
    // A board that did not take its first part, or a board of a plan being
    // destroyed, is dropped again. Never raises.
    virtual void RemoveBoard(int container) = 0;
    // The part was attached to a strip: its shape in the board's container; -1 on failure.
    virtual int AddPart(const TDeska &board, const TDilec &part) = 0;
    // Keeps the shape at the part's inner rectangle.
    virtual void MovePart(const TDilec &part) = 0;
    virtual void SetPartText(const TDilec &part, const QString &text) = 0;
    // An empty name removes the texture.
    virtual void SetPartTexture(const TDilec &part, const QString &texture) = 0;
};
