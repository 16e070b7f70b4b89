// tree_box.cpp: the shared head of the tree boxes: making, freeing, "showroot", "freepatcherview" and
// the messages that do nothing.
#include "views/tree/tree_box.h"

#include "kernel/base/method_cast.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The box flags of both tree boxes.
constexpr long tree_box_flags = 327;

// Null when the box is in no patcher, so both callers test it before touching the listener list.
_jpatcher *patcher_of(t_treebox *x) { return reinterpret_cast<_jpatcher *>(jbox_get_patcher(&x->box)); }

void treebox_showroot(t_treebox *x, long visible) { jdatatree_showroot(x->tree, visible); }
void treebox_freepatcherview(t_treebox *x, object *) { jdatatree_forgetview(x->tree); }
// Answers "paint" by drawing nothing, as the tree component shows the content.
void treebox_nothing(t_treebox *) {}

}  // namespace

t_treebox *treebox_new(vorlclass *c, long argc, atom *argv)
{
    // Checked before allocating, so a refusal leaves nothing to clean up.
    if (!object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_treebox *>(object_alloc(c));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, tree_box_flags, argc, argv) != 0) {
        // This reaches the class's free method before a tree exists, which is why treebox_free
        // tests x->tree.
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->tree = jdatatree_new();
    // The components send their messages to this owner, so it has to be set before any view is
    // made.
    x->tree->owner = &x->box.b_ob;
    x->outlet = outlet_new(x, nullptr);
    if (_jpatcher *p = patcher_of(x))
        jpatcher_addboxlistener(p, &x->box.b_ob);
    // Comes last, once tree, outlet and listener are in place.
    jbox_ready(&x->box);
    return x;
}

void treebox_free(t_treebox *x)
{
    // Done before jbox_free, while the box can still name its patcher.
    if (_jpatcher *p = patcher_of(x))
        jpatcher_removeboxlistener(p, &x->box.b_ob);
    if (x->tree)
        object_free(x->tree);
    jbox_free(&x->box);
}

// Returns the class unregistered: the caller adds its own messages and then registers it.
vorlclass *treebox_class(const char *name, method make, method free, long size)
{
    vorlclass *c = class_new(name, make, free, size, nullptr, AT_VARARGS, 0);
    // Goes with treebox_new, which refuses to make a box without a dictionary argument.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(treebox_showroot), "showroot", AT_LONG, 0);
    class_addmethod(c, as_method(treebox_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(treebox_nothing), "paint", AT_DIRECT, 0);
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    return c;
}

}  // namespace vorl::views
