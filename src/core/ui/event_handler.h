#pragma once
// The one way the forms' event handlers run (clicks, keys, focus, timers, activation). What a
// handler throws never unwinds through Qt's dispatch: it is shown, and the form stays as the
// handler left it and takes the next event. A database error is shown as the system's plain
// message, its code and the engine's text; any other error as the application's event boundary
// shows it.
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace core::ui {

void showHandlerError(const std::exception& error);

// Runs one handler; false when it threw (the error has been shown).
template <class Handler> bool runHandler(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        showHandlerError(error);
        return false;
    }
}

// `handler` as a slot that runs through runHandler; it gets the signal's arguments when it
// takes them.
template <class Handler> auto handled(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) -> void {
        runHandler([&] {
            if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                std::invoke(handler, std::forward<decltype(args)>(args)...);
            else
                std::invoke(handler);
        });
    };
}

} // namespace core::ui
