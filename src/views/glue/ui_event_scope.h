// ui_event_scope.h: the event context that every toolkit event handled by our components runs in. The
// toolkit as used here opens none itself, so each of our handler overrides (mouse, keys, paint,
// focus and window, timers, menus and commands) opens one for the time it runs: a user-interface
// context whose variant says what kind of event started the work.
#pragma once

#include <cstdint>

namespace vorl::views {

// The kinds of toolkit events, in the toolkit's numbering.
enum class UiEventKind : int { mouse = 0, keyboard = 1, command = 2, paint = 3, window = 4, async = 5, timer = 6 };

// The variant of the user-interface context for a kind of event: 512 mouse, 768 keyboard, 256
// command, 770 paint, 771 window, 0 for asynchronous messages, timers and any other kind.
int64_t ui_event_code(int kind);

// Whether the innermost event context of the thread is the user-interface context of that kind of event.
bool ui_event_is(UiEventKind kind);

class UiEventScope {
public:
    explicit UiEventScope(UiEventKind kind, void *data = nullptr);
    ~UiEventScope();
    UiEventScope(const UiEventScope &) = delete;
    UiEventScope &operator=(const UiEventScope &) = delete;
};

}  // namespace vorl::views
