// tool_window.cpp: what the parameter windows share.
#include "views/parameters/tool_window.h"

#include <string>

#include "patcher/editing/jpatcher_makers.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views::parameters {

// Builds a window's patcher from one line of attribute text, then sets the switches for locking
// and scroll bars and prepares its window. The other functions serve such a window later: its
// rectangle is remembered for the next one, followed objects are let go, and its commands and
// first argument are answered.
object *tool_window_patcher(const std::array<double, 4> &rect, const char *title, const char *toolbarid,
                            const t_jrgba *background)
{
    // The title is parsed as part of the attribute text, where an unquoted space would split it.
    // The string has to live until the call is done, which reads its c_str.
    const std::string quoted = mayquote(title);
    const t_jrgba bg = background ? *background : t_jrgba{1, 1, 1, 1};
    _jpatcher *p = jpatcher_new_sprintf(
        "@defrect %.6f %.6f %.6f %.6f @title %s @bgcolor %.6f %.6f %.6f %.6f @presentation 0 @noedit 1 "
        "@toolbarid \"%s\"",
        rect[0], rect[1], rect[2], rect[3], quoted.c_str(), bg.red, bg.green, bg.blue, bg.alpha, toolbarid);
    if (!p)
        return nullptr;
    object *patcher = &p->p_ob;
    object_attr_setchar(patcher, gensym("locked"), 1);
    object_attr_setchar(patcher, gensym("enablehscroll"), 0);
    object_attr_setchar(patcher, gensym("enablevscroll"), 0);
    // A patcher that returns no window is still handed back, without these two messages.
    if (auto *wind = static_cast<object *>(object_method(patcher, gensym("getwind")))) {
        object_method(wind, gensym("nomenu"));
        object_method(wind, gensym("exec"));
    }
    return patcher;
}

void tool_window_remember_rect(object *patcher, std::array<double, 4> &rect)
{
    t_rect r{};
    // A missing patcher, a failed read or an empty rectangle leaves the last good place in rect.
    if (patcher && jpatcher_get_defrect(patcher, &r) == 0 && r.width > 0 && r.height > 0)
        rect = {r.x, r.y, r.width, r.height};
}

void tool_window_forget(object *window, object *&field)
{
    if (field)
        object_detach_byptr(window, field);
    // The field is the caller's own, passed by reference; once null, a second call does nothing.
    field = nullptr;
}

long tool_window_updatecommand(object *window, symbol *command, long *handled)
{
    // The caller may pass null when it does not ask for the mark.
    if (handled)
        *handled = 1;
    return object_commandenabled(window, command);
}

object *tool_window_hub_argument(long argc, atom *argv)
{
    // Null when there are no arguments or the first is not an object.
    return argc > 0 && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
}

}  // namespace vorl::views::parameters
