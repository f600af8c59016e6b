// SPDX-License-Identifier: GPL-3.0-or-later
// Edge banding of a shape's segments and the cached banding descriptions.
#include "base/uErrors.h"
#include "uShape.h"
#include "uShapeHole.h"
#include "uShapeRecord.h"

#include <algorithm>

namespace {

void AddBandingIds(const TShapeRecord &record, QStringList &list)
{
    for (const uint8_t id : record.SegBepId) {
        const QString text = QString::number(id);
        if (id != 0 && !list.contains(text))
            list.append(text);
    }
}

bool ValidSegment(int segId)
{
    return segId >= 1 && segId <= kShapeSegmentCount;
}

} // namespace

void TShape::BandingIds(QStringList &list) const
{
    AddBandingIds(m_record, list);
    for (const auto &hole : m_holes)
        AddBandingIds(hole->Record, list);
}

const TShapeRecord *TShape::SegmentRecord(int holeId) const
{
    if (holeId < 0)
        return &m_record;
    const THole *hole = HoleById(holeId);
    return hole ? &hole->Record : nullptr;
}

void TShape::SetSegmentBep(int holeId, int segId, float thickness, int idOlepeni)
{
    // A segment keeps its banding id in one byte.
    if (idOlepeni < 0 || idOlepeni > 255)
        throw EKorvelError(
            QStringLiteral("Olepení s číslem %1 nelze přiřadit segmentu (nejvýše 255).")
                .arg(idOlepeni));
    if (!ValidSegment(segId))
        return;
    const auto band = [&](TShapeRecord &record) {
        record.SegBepId[segId - 1] = uint8_t(idOlepeni);
        record.SegBepThickness[segId - 1] = thickness;
    };
    if (holeId < 0) {
        EditRecord(band);
    } else if (THole *hole = HoleById(holeId)) {
        band(hole->Record);
    }
}

TSegmentBep TShape::GetSegmentBep(int holeId, int segId) const
{
    const TShapeRecord *record = SegmentRecord(holeId);
    if (!record || !ValidSegment(segId))
        return {};
    return {record->SegBepId[segId - 1], record->SegBepThickness[segId - 1]};
}

void TShape::ApplyBandingPattern(const QString &pattern)
{
    TShapeRecord banded = m_record;
    if (::ApplyBandingPattern(banded, pattern))
        SetRecord(banded);
}

std::vector<TShapeBepDesc>::iterator TShape::FindDesc(int holeId, int segId)
{
    return std::find_if(m_bepDescriptions.begin(), m_bepDescriptions.end(),
        [&](const TShapeBepDesc &desc) { return desc.HoleId == holeId && desc.SegId == segId; });
}

bool TShape::HasDesc(int holeId, int segId) const
{
    return const_cast<TShape *>(this)->FindDesc(holeId, segId) != m_bepDescriptions.end();
}

QString TShape::GetDesc(int holeId, int segId) const
{
    auto found = const_cast<TShape *>(this)->FindDesc(holeId, segId);
    return found != m_bepDescriptions.end() ? found->Text : QString();
}

void TShape::SetDesc(int holeId, int segId, const QString &text)
{
    auto found = FindDesc(holeId, segId);
    if (found != m_bepDescriptions.end())
        found->Text = text;
    else
        m_bepDescriptions.push_back({holeId, segId, text});
}

void TShape::RemoveDesc(int holeId, int segId)
{
    auto found = FindDesc(holeId, segId);
    if (found != m_bepDescriptions.end())
        m_bepDescriptions.erase(found);
}
