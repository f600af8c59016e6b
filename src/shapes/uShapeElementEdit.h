// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and changing one corner or edge operation of a shape as the user
// sees it: on a turned part the displayed corner is another record corner,
// and the library's Rot90 calls translate.
#pragma once

#include "uShape.h"

// The operation of corner eiCornerTL..eiCornerBL / edge eiEdgeT..eiEdgeL as displayed.
TCornerOpValue DisplayedCorner(const TShape &shape, ElementId corner);
TEdgeOpValue DisplayedEdge(const TShape &shape, ElementId edge);

// Sets the displayed operation. False when it equals the present one or the
// library refused it; a refused change leaves Record, the stored shape and
// the database as they were.
bool SetDisplayedCorner(TShape &shape, ElementId corner, const TCornerOpValue &value);
bool SetDisplayedEdge(TShape &shape, ElementId edge, const TEdgeOpValue &value);

bool SameCornerOp(const TCornerOpValue &a, const TCornerOpValue &b);
bool SameEdgeOp(const TEdgeOpValue &a, const TEdgeOpValue &b);
