// SPDX-License-Identifier: GPL-3.0-or-later
// The holder of shape containers, one library instance each.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class TShapes;

class TInstances
{
public:
    // Run for every container made (e.g. to register the banding colours).
    using TInstanceInit = std::function<void(TShapes &container)>;

    TInstances();
    ~TInstances();
    TInstances(const TInstances &) = delete;
    TInstances &operator=(const TInstances &) = delete;

    // Makes a container and answers its instance id; raises EKorvelError when
    // the library gives no instance.
    int NewInstance();
    // The container of an instance id, or null.
    TShapes *Instance(int nCID) const;
    void FreeInstance(int nCID);
    int Count() const { return int(m_instances.size()); }
    TShapes *At(int index) const { return m_instances.at(index).get(); }

    // Stores the callback and runs it at once for every container there is.
    void SetOnInstanceInit(const TInstanceInit &callback);

private:
    std::vector<std::unique_ptr<TShapes>> m_instances;
    TInstanceInit m_onInstanceInit;
};
