// ui_event_scope.cpp: opening and closing the event context of a toolkit event.
#include "views/glue/ui_event_scope.h"

#include "vorl/eventcontext.h"

namespace vorl::views {

namespace {

constexpr int64_t kUserInterface = 2;

}  // namespace

int64_t ui_event_code(int kind)
{
    switch (static_cast<UiEventKind>(kind)) {
    case UiEventKind::mouse:
        return 512;
    case UiEventKind::keyboard:
        return 768;
    case UiEventKind::command:
        return 256;
    case UiEventKind::paint:
        return 770;
    case UiEventKind::window:
        return 771;
    // Asynchronous messages and timers both land here, so ui_event_is cannot tell them apart:
    // asked for timer, it also answers true inside an async scope.
    default:
        return 0;
    }
}

bool ui_event_is(UiEventKind kind)
{
    const eventcontext *context = eventcontext_get();
    // The kind is compared too, since a variant such as 0 alone would not prove a user-interface
    // context. No context answers false.
    return context && context->kind == kUserInterface && context->variant == ui_event_code(static_cast<int>(kind));
}

UiEventScope::UiEventScope(UiEventKind kind, void *data)
{
    eventcontext_begin(kUserInterface, ui_event_code(static_cast<int>(kind)), 0, data);
}

// Runs on every way out of the handler, early returns included, so each begin gets its end.
UiEventScope::~UiEventScope() { eventcontext_end_checked(); }

}  // namespace vorl::views
