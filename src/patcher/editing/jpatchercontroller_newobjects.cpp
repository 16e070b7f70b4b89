// jpatchercontroller_newobjects.cpp: queueing the load bangs of the boxes an edit made, which the
// controller sends at the outermost end of the transaction.
#include "patcher/editing/jpatchercontroller_newobjects.h"

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/vorlworkspace.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

void jpatchercontroller_queueloadbangfornewobjects(object *controller)
{
    static symbol *const loadbangonpaste = gensym("loadbangonpaste");
    auto *c = reinterpret_cast<_jpatchercontroller *>(controller);
    if (!c || !interface_preferences_getlong(loadbangonpaste) ||
        vorlworkspace_inside_restore(vorlworkspace_getglobal(), nullptr))
        return;
    long count = 0;
    atom *boxes = nullptr;
    if (jpatcher_getnewobjects(reinterpret_cast<_jpatcher *>(c->patcher), &count, &boxes) == 0)
        jpatchercontroller_queueloadbangs(controller, count, boxes);
    sysmem_freeptr(boxes);
}

t_jbox *jpatchercontroller_createobject(object *controller, _dictionary *d, long options)
{
    auto *c = reinterpret_cast<_jpatchercontroller *>(controller);
    if (!c || !d)
        return nullptr;
    constexpr long fix_width = 0x8;
    if (options & fix_width)
        dictionary_appendlong(d, _common_symbols->s_fixwidth, 1);
    t_jbox *box = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(c->patcher), d);
    object_free(d);
    return box;
}
