// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the shape panel's buttons, drawn in code so that they stay
// sharp at every screen scale.
#pragma once

#include <QIcon>
#include <QString>

// The picture named `name` ("MenuSave", "Corner_TL", "HoleNew" ...); a null
// icon for a name the panel does not use.
QIcon ShpdbGlyph(const QString &name);
