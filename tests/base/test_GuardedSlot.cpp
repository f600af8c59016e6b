// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "common/uTestDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QObject>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Checks that a slot connected through ConnectGuarded never lets an exception out into the
// signal's sender. Each failure is shown as an error message and then the optional restore handler
// runs. The tests trigger the slots by renaming a QObject, which emits objectNameChanged
// synchronously, so results can be read right after the call.
TEST(GuardedSlot, FailureIsShownAndRestoresTheViewSuccessDoesNot)
{
    struct TCase
    {
        const char *name;
        std::function<void(const QString &)> slot;
        QStringList errors;
        // How often the restore handler must have run: once after a failure, not at all after
        // success.
        int restored;
    };
    for (const TCase &c : {
             TCase{"succeeds", [](const QString &) {}, {}, 0},
             TCase{"program error",
                 [](const QString &name) { throw EKorvelError(name + QStringLiteral(" nejde.")); },
                 {"Řádek nejde."}, 1},
             TCase{"standard error", [](const QString &) { throw std::bad_alloc(); },
                 {"std::bad_alloc"}, 1},
             TCase{"anything else", [](const QString &) { throw 42; }, {"Neznámá chyba."}, 1},
         }) {
        SCOPED_TRACE(c.name);
        // A new data folder for each case starts with an empty list of messages, so an error from
        // one case cannot count for the next.
        TTestDataFolder data;
        QObject sender;
        int restored = 0;
        ConnectGuarded(&sender, &QObject::objectNameChanged, &sender, c.slot, [&] { ++restored; });
        // The slot runs inside this call, so an exception slipping through the guard would surface
        // here.
        EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("Řádek")));
        EXPECT_EQ(data.Ui().Texts(TKind::Error), c.errors);
        EXPECT_EQ(restored, c.restored);
    }
}

// The slot takes no arguments although the signal carries the new name. Its own error is reported
// first, then the one thrown by the restore handler, and neither reaches the sender.
TEST(GuardedSlot, SlotWithoutArgumentsAndAFailingRestoreStayInside)
{
    TTestDataFolder data;
    QObject sender;
    int calls = 0;
    ConnectGuarded(
        &sender, &QObject::objectNameChanged, &sender,
        [&] {
            ++calls;
            throw EKorvelError(QStringLiteral("První."));
        },
        [] { throw EKorvelError(QStringLiteral("Druhá.")); });
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("x")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(data.Ui().Texts(TKind::Error), (QStringList{"První.", "Druhá."}));
}

TEST(GuardedSlot, DestroyedContextEndsTheConnection)
{
    TTestDataFolder data;
    QObject sender;
    auto context = std::make_unique<QObject>();
    int calls = 0;
    ConnectGuarded(&sender, &QObject::objectNameChanged, context.get(), [&] { ++calls; });
    sender.setObjectName(QStringLiteral("a"));
    context.reset();
    // The two names differ on purpose: setting an unchanged name emits no signal, and the count
    // would stay at one even if the connection were still alive.
    sender.setObjectName(QStringLiteral("b"));
    EXPECT_EQ(calls, 1);
}

} // namespace
