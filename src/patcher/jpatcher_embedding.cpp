// jpatcher_embedding.cpp: a patcher held in a box. The box hands itself to the patcher ("imbed"), the
// box text names the patcher ("patcher" and "p" with the name), and the box's dictionary takes the
// patcher's contents ("appendtodictionary").
#include <initializer_list>

#include "patcher/document/jpatcher_file.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

symbol *s_imbed() { static symbol *const s = gensym("imbed"); return s; }

// A patcher takes a box once; an edited abstraction moves to the new box. Its boxes that answer "imbed"
// are told in turn (the boxes themselves: a patcher held inside one of them has its own box already),
// and a patcher without an edit lock or abstraction marks of its own takes the holding patcher's.
void jpatcher_imbed(_jpatcher *p, t_jbox *box)
{
    if (p->box && !p->editedabstraction) {
        error("patcher: already in a box");
        return;
    }
    p->box = box;
    linklist_funall(p->boxes, jpatcher_imbedboxes, box);
    jpatcher_patchernotify(p, s_imbed());
    object_notify(p, s_imbed(), box);
    auto *holder = box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr;
    if (!holder)
        return;
    for (char _jpatcher::*mark : {&_jpatcher::noedit, &_jpatcher::abstraction, &_jpatcher::editedabstraction})
        if (!(p->*mark))
            p->*mark = holder->*mark;
    jpatcher_tabs_imbed(p);
}

// "patcher name" and "p name": the name from the arguments, announced as the new title.
void jpatcher_setname_from_text(_jpatcher *p, symbol *, long argc, atom *argv)
{
    static symbol *const title = gensym("title");
    // The name is read-only as an attribute: the patcher writes its own field.
    if (argc > 0 && argv && atom_gettype(argv) == AT_SYMBOL)
        p->name = atom_getsym(argv);
    jpatcher_patchernotify(p, title);
}

// A device's project embeds itself in the device's patcher, which keeps it and saves it with itself.
void jpatcher_embedproject(_jpatcher *p, object *project)
{
    if (!project)
        return;
    object_attr_setobj(p, gensym("project"), project);
    p->ownsproject = 1;
}

}  // namespace

long jpatcher_imbedboxes(void *box, void *holder)
{
    if (zgetfn(static_cast<object *>(box), s_imbed()))
        object_method(box, s_imbed(), holder);
    return 0;
}

void jpatcher_embedding_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_imbed), "imbed", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_setname_from_text), "patcher", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_setname_from_text), "p", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_embedproject), "embedproject", AT_DIRECT, 0);
}
