// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the edit dialogs, drawn by the shape library from sample
// records so that they always show what the geometry makes: one per corner
// and edge operation, the eight hole-shape buttons and the hole validity mark.
#pragma once

#include "shpdbRecord.h"

#include <QImage>
#include <QSize>
#include <vector>

// A hole of a sample part: its record and top-left position.
struct TSampleHole
{
    TShapeRecord Record;
    float X = 0, Y = 0;
};

// A sample part with corner operation `code` at corner elementId (1-4).
TShapeRecord CornerSampleRecord(int code, int elementId);
// A sample part with edge operation `code` on edge elementId (5-8). The edge's
// start corner is chamfered so that the cuts placed on the real edge differ
// from those placed on the rectangle's.
TShapeRecord EdgeSampleRecord(int code, int elementId);

// The part of `record` with its holes, fitted into a transparent picture of
// `size` logical pixels at device pixel ratio `dpr`; `pen` colours the
// outlines (0x00BBGGRR). A blank picture when the library cannot draw.
QImage RenderSamplePicture(const TShapeRecord &record, const std::vector<TSampleHole> &holes,
    QSize size, qreal dpr, unsigned pen = 15);

QImage CornerOpPicture(int code, int elementId, QSize size, qreal dpr);
QImage EdgeOpPicture(int code, int elementId, QSize size, qreal dpr);
// A part with a hole whose corner or edge `elementId` is cut.
QImage HoleShapeButtonPicture(int elementId, QSize size, qreal dpr);
// A hole well inside a part (valid), or one cut through the part's edge.
QImage HoleValidityPicture(bool valid, QSize size, qreal dpr);
