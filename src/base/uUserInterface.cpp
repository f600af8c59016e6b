// SPDX-License-Identifier: GPL-3.0-or-later
#include "uUserInterface.h"

#include "uCliUserInterface.h"
#include "uErrors.h"

namespace {
std::unique_ptr<TUserInterface> &Installed()
{
    // Built on the first call, so UI() has an interface to return before anything is installed.
    static std::unique_ptr<TUserInterface> ui = std::make_unique<TCliUserInterface>();
    return ui;
}
} // namespace

TUserInterface::~TUserInterface() = default;

TUserInterface &UI()
{
    return *Installed();
}

std::unique_ptr<TUserInterface> SetUserInterface(std::unique_ptr<TUserInterface> ui)
{
    // Null is replaced before the swap, because UI() dereferences the stored pointer unchecked.
    if (!ui)
        ui = std::make_unique<TCliUserInterface>();
    // After the swap `ui` owns the previous interface, which the caller can pass back later to
    // restore it.
    std::swap(Installed(), ui);
    return ui;
}

bool RunShowingErrors(const std::function<bool()> &work)
{
    try {
        return work();
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
    } catch (...) {
        UI().ShowError(QStringLiteral("Neznámá chyba."));
    }
    return false;
}
