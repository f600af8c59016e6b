// SPDX-License-Identifier: GPL-3.0-or-later
// Connections from widget signals into core code. An exception raised there is
// shown through the UI seam, then `restore` puts the view back in step with the
// data (the grid's current row on the dataset's, say), so no exception ever
// leaves a Qt slot. The application object's handler is the last resort only.
// QtCore only: datasets' model adapters use it too.
#pragma once

#include "uUserInterface.h"

#include <cstddef>
#include <QObject>
#include <tuple>
#include <type_traits>
#include <utility>

namespace GuardedDetail {

template <class Fn, class Tuple, std::size_t... I>
constexpr bool TakesFirst(std::index_sequence<I...>)
{
    return std::is_invocable_v<Fn &, std::tuple_element_t<I, Tuple>...>;
}

// Calls `fn` with as many of the leading arguments as it takes, like Qt does.
template <std::size_t N, class Fn, class Tuple> void CallLongest(Fn &fn, Tuple &args)
{
    if constexpr (TakesFirst<Fn, Tuple>(std::make_index_sequence<N>()))
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            fn(std::get<I>(args)...);
        }
    (std::make_index_sequence<N>());
    else if constexpr (N > 0) CallLongest<N - 1>(fn, args);
    else static_assert(N > 0, "the slot takes none of the signal's arguments");
}

} // namespace GuardedDetail

// A slot that runs `fn` with the leading arguments of the signal it takes.
template <class Fn, class Restore> auto Guarded(Fn fn, Restore restore)
{
    return [fn = std::move(fn), restore = std::move(restore)](const auto &...args) mutable -> void {
        const bool done = RunShowingErrors([&] {
            auto tuple = std::forward_as_tuple(args...);
            GuardedDetail::CallLongest<sizeof...(args)>(fn, tuple);
            return true;
        });
        if (!done)
            RunShowingErrors([&] {
                restore();
                return true;
            });
    };
}

template <class Fn> auto Guarded(Fn fn)
{
    return Guarded(std::move(fn), [] {});
}

// `context` ends the connection when it is destroyed, as with QObject::connect.
template <class Sender, class Signal, class Fn, class Restore>
QMetaObject::Connection ConnectGuarded(
    const Sender *sender, Signal signal, const QObject *context, Fn fn, Restore restore)
{
    return QObject::connect(sender, signal, context, Guarded(std::move(fn), std::move(restore)));
}

template <class Sender, class Signal, class Fn>
QMetaObject::Connection ConnectGuarded(
    const Sender *sender, Signal signal, const QObject *context, Fn fn)
{
    return QObject::connect(sender, signal, context, Guarded(std::move(fn)));
}
