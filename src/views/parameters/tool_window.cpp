// tool_window.cpp: the tool windows' own patcher.
#include "views/parameters/tool_window.h"

#include <string>

#include "patcher/editing/jpatcher_makers.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views::parameters {

object *tool_window_patcher(const std::array<double, 4> &rect, const char *title, const char *toolbarid)
{
    const std::string quoted = mayquote(title);
    _jpatcher *p = jpatcher_new_sprintf(
        "@defrect %.6f %.6f %.6f %.6f @title %s @bgcolor %.6f %.6f %.6f %.6f @presentation 0 @noedit 1 "
        "@toolbarid \"%s\"",
        rect[0], rect[1], rect[2], rect[3], quoted.c_str(), 1.0, 1.0, 1.0, 1.0, toolbarid);
    if (!p)
        return nullptr;
    object *patcher = &p->p_ob;
    object_attr_setchar(patcher, gensym("locked"), 1);
    object_attr_setchar(patcher, gensym("enablehscroll"), 0);
    object_attr_setchar(patcher, gensym("enablevscroll"), 0);
    if (auto *wind = static_cast<object *>(object_method(patcher, gensym("getwind")))) {
        object_method(wind, gensym("nomenu"));
        object_method(wind, gensym("exec"));
    }
    return patcher;
}

}  // namespace vorl::views::parameters
