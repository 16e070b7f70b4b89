// lesson_workpatcher.cpp: opening a lesson's work patcher, which names its lesson's file in its "lesson".
#include "app/learning/lesson_workpatcher.h"

#include <cstdio>

#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::learning {

namespace {

// No file, the lesson's name, clean and unlocked, as large as the first display allows, with the
// audio-mute button in its toolbar.
void make_untitled(t_lesson *x, object *patcher)
{
    // The same object under the type that jpatcher_filename and jpatcher_setname take; the other
    // calls here take the plain object.
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    jpatcher_filename(p, _common_symbols->s_empty, 0);
    char name[512];
    // A lesson titled "Intro" gives "lesson Intro", its first word translated; without a title the
    // name ends in a space.
    std::snprintf(name, sizeof name, "%s %s", str_tr("lesson"), x->title ? x->title->name : "");
    jpatcher_setname(p, gensym(name));
    jpatcher_set_dirty(patcher, 0);
    jpatcher_set_locked(patcher, 0);
    t_rect display{};
    jmonitor_getdisplayrect(1, 0, &display);
    // 64 less each way: a 1920 by 1080 display gives 1856 by 1016.
    t_rect defrect{0, 0, display.width - 64, display.height - 64};
    jpatcher_set_defrect(patcher, &defrect);
    object_method(patcher, gensym("includetoolbaritem"), gensym("audiomute"));
}

}  // namespace

void lesson_makeworkpatcher(t_lesson *x)
{
    if (!x || !x->startpatcher || !x->startpatcher->name[0])
        return;
    atom arguments[10];
    crosshatch(arguments);
    // nameload gets a buffer of its own instead of the symbol's shared text; a name past 511
    // characters is cut.
    char start[512];
    std::snprintf(start, sizeof start, "%s", x->startpatcher->name);
    // Nine of the ten atoms go along, the first being left out.
    object *patcher = nameload(start, 9, arguments + 1, 0);
    if (!patcher || object_classname(patcher) != _common_symbols->s_jpatcher)
        return;
    static symbol *const lesson = gensym("lesson");
    // Set before the window shows; a lesson without a file gives the empty symbol.
    object_attr_setsym(patcher, lesson, x->filename ? x->filename : _common_symbols->s_empty);
    make_untitled(x, patcher);
    object_method(patcher, _common_symbols->s_vis);
    x->workview = jpatcher_get_firstview(patcher);
    object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    // The view can be null; the patcher alone is then attached.
    if (x->workview)
        object_attach_byptr(&x->ob, x->workview);
    x->workpatcher = patcher;
}

}  // namespace vorl::learning
