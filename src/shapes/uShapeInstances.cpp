// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeInstances.h"

#include "base/uErrors.h"
#include "uShapes.h"

#include <algorithm>

TInstances::TInstances() = default;

TInstances::~TInstances() = default;

int TInstances::NewInstance()
{
    auto container = std::make_unique<TShapes>(*this);
    if (container->nCID() == -1)
        throw EKorvelError(QStringLiteral("Nelze vytvořit novou instanci."));
    TShapes &added = *m_instances.emplace_back(std::move(container));
    if (m_onInstanceInit)
        m_onInstanceInit(added);
    return added.nCID();
}

TShapes *TInstances::Instance(int nCID) const
{
    for (const auto &container : m_instances)
        if (container->nCID() == nCID)
            return container.get();
    return nullptr;
}

void TInstances::FreeInstance(int nCID)
{
    auto found = std::find_if(m_instances.begin(), m_instances.end(),
        [nCID](const auto &container) { return container->nCID() == nCID; });
    if (found == m_instances.end())
        return;
    // Taken out of the list first: its destruction may look the holder up.
    std::unique_ptr<TShapes> container = std::move(*found);
    m_instances.erase(found);
}

void TInstances::SetOnInstanceInit(const TInstanceInit &callback)
{
    m_onInstanceInit = callback;
    if (!m_onInstanceInit)
        return;
    for (const auto &container : m_instances)
        m_onInstanceInit(*container);
}
