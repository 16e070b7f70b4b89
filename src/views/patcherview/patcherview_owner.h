// patcherview_owner.h: asking a view's owner to answer for the view. Many of a view's operations first
// ask the object that owns the view (a box showing a patcher, a host's editor) for a method of the same
// name, called with the owner, the view and the operation's arguments.
#pragma once

#include <optional>

#include "kernel/base/method_cast.h"
#include "views/patcherview/patcherview.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The owner's answer to the message, when it has a method of that name.
template <typename... Args>
std::optional<long> patcherview_ask_owner(_patcherview *x, const char *message, Args... args)
{
    method m = x->owner ? zgetfn(x->owner, gensym(message)) : nullptr;
    if (!m)
        return std::nullopt;
    return vorl::as_fn<long (*)(object *, object *, Args...)>(m)(x->owner, &x->ob, args...);
}

// Whether the owner took the operation over: it has the method and answered non-zero.
template <typename... Args>
bool patcherview_owner_overrides(_patcherview *x, const char *message, Args... args)
{
    return patcherview_ask_owner(x, message, args...).value_or(0) != 0;
}

}  // namespace vorl::views
