// jbpatcher_show.cpp: what a bpatcher shows: taking a patcher (its inlets and outlets become the box's,
// cords to the box kept across the change), extracting the embedded patcher of a wrapper file, taking
// the patcher's size, making one from a dictionary, and emptying the box.
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/editing/jpatchline_messages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/symbol_binding.h"
#include "patcher/views/jpatcher_views.h"
#include "views/bpatcher/jbpatcher.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

using vorl::patcher::Binding;

_jpatcher *as_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }
_jpatcher *parent_of(t_jbpatcher *x) { return as_patcher(x->box.patcher); }

bool is_patcher(object *p) { return p && object_classname(p) == _common_symbols->s_jpatcher; }

// The box tells its views to drop the contained views of what it shows.
void free_contained_views(t_jbpatcher *x) { object_notify(x, gensym("freecontainedview"), nullptr); }

// The shown patcher of the first embedded bpatcher among p's boxes, taken out of its box (whose sizes
// this box takes), or null when p has none.
object *extract_from(t_jbpatcher *x, object *p)
{
    static symbol *const bpatcher = gensym("bpatcher");
    for (object *b = jpatcher_get_firstobject(p); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b))) {
        if (object_classname(b) != bpatcher)
            continue;
        auto *inner = reinterpret_cast<t_jbpatcher *>(b);
        if (!inner->embed || !jbpatcher_shows(inner))
            continue;
        t_rect r{};
        jbox_get_patching_rect(&inner->box, &r);
        t_rect own{};
        jbox_get_patching_rect(&x->box, &own);
        own.width = r.width;
        own.height = r.height;
        jbox_set_patching_rect(&x->box, &own);
        if (jbox_get_presentation(&inner->box)) {
            jbox_get_presentation_rect(&inner->box, &r);
            jbox_get_presentation_rect(&x->box, &own);
            own.width = r.width;
            own.height = r.height;
            jbox_set_presentation_rect(&x->box, &own);
        }
        object *shown = inner->patcher;
        as_patcher(shown)->box = nullptr;
        inner->patcher = nullptr;
        inner->haspatcher = 0;
        inner->box.object = &inner->box.b_ob;
        inner->box.b_ob.inlets = nullptr;
        inner->box.b_ob.outlets = nullptr;
        x->outer = p;
        return shown;
    }
    return nullptr;
}

// The box's size from the patcher: its open rectangle's, or the span of its boxes for a patcher that
// opens in presentation while the box still has its first size.
void take_size(t_jbpatcher *x, object *p)
{
    _jpatcher *shown = as_patcher(p);
    double w = shown->openrect.width, h = shown->openrect.height;
    if (w == 0 || h == 0) {
        w = h = 0;
        t_rect pres{};
        jbox_get_presentation_rect(&x->box, &pres);
        const bool first = (pres.width == 128 && pres.height == 128) || (pres.width == 0 && pres.height == 0);
        t_rect span{};
        if (first && shown->openinpresentation &&
            jpatcher_boxspan(p, jpatcher_get_firstview(p), 0, nullptr, &span) == 0) {
            w = span.width;
            h = span.height;
        }
    }
    if (w == 0 || h == 0)
        return;
    t_rect r{};
    jbox_get_patching_rect(&x->box, &r);
    r.width = w;
    r.height = h;
    jbox_set_patching_rect(&x->box, &r);
    if (jbox_get_presentation(&x->box)) {
        jbox_get_presentation_rect(&x->box, &r);
        r.width = w;
        r.height = h;
        jbox_set_presentation_rect(&x->box, &r);
    }
}

void free_shown(t_jbpatcher *x, object *keep)
{
    object *gone = x->outer ? x->outer : x->patcher;
    x->outer = nullptr;
    x->patcher = nullptr;
    x->haspatcher = 0;
    // The box lets go of the iolets it borrowed before they go: freeing them reads the box's lists.
    x->box.object = &x->box.b_ob;
    x->box.b_ob.inlets = nullptr;
    x->box.b_ob.outlets = nullptr;
    if (gone && gone != keep)
        object_free(gone);
}

// The inlets and outlets a placeholder grew for its saved cords go, with the cords, before the box shows
// a patcher whose own take their place.
void drop_placeholder_iolets(t_jbpatcher *x)
{
    if (x->box.object != &x->box.b_ob)
        return;
    while (auto *in = static_cast<inlet *>(jbox_getinlet(&x->box, 0)))
        inlet_delete(in);
    while (auto *out = static_cast<outlet *>(jbox_getoutlet(&x->box, 0)))
        outlet_delete(out);
    jbox_io(&x->box);
}

}  // namespace

void jbpatcher_empty(t_jbpatcher *x)
{
    if (jbpatcher_shows(x)) {
        free_contained_views(x);
        free_shown(x, nullptr);
    }
    x->box.object = &x->box.b_ob;
    x->box.bogus = 1;
    x->haspatcher = 0;
}

void jbpatcher_setpatcher(t_jbpatcher *x, object *p)
{
    static symbol *const imbed = gensym("imbed"), *const setclass = gensym("setclass"),
                         *const rebuildcontainedview = gensym("rebuildcontainedview");
    if (p && p == x->patcher)
        return;
    if (!is_patcher(p)) {
        jbpatcher_empty(x);
        if (p)
            object_error(&x->box.b_ob, "what was loaded is not a patcher!");
        return;
    }
    long count = 0;
    atom *lines = nullptr;
    jpatcher_baglines(parent_of(x), &x->box, &count, &lines);
    if (jbpatcher_shows(x)) {
        free_contained_views(x);
        free_shown(x, p);
    } else {
        drop_placeholder_iolets(x);
    }
    if (x->extract)
        if (object *inner = extract_from(x, p))
            p = inner;
    x->patcher = p;
    x->box.object = p;
    x->box.bogus = 0;
    x->haspatcher = 1;
    if (zgetfn(p, imbed))
        object_method(p, imbed, &x->box);
    if (x->embed)
        as_patcher(p)->name = gensym("bpatcher");
    object_notify(x, rebuildcontainedview, nullptr);
    if (x->embed) {
        x->isfile = 0;
    } else {
        x->isfile = 1;
        object_method(p, setclass);
    }
    if (x->sizepending) {
        take_size(x, p);
        x->sizepending = 0;
    }
    if (x->name && x->name != gensym("<none>") && x->name != _common_symbols->s_empty)
        jpatcher_filename(as_patcher(p), x->name, x->embed ? 0 : x->path);
    if (lines) {
        jpatcher_restorelines(parent_of(x), count, lines);
        // The bag's cord dictionaries are the box's to free once the cords are made again.
        for (long i = 0; i < count; ++i)
            if (auto *cord = static_cast<object *>(atom_getobj(lines + i)))
                object_free(cord);
        sysmem_freeptr(lines);
    }
}

void jbpatcher_fromdictionary(t_jbpatcher *x, _dictionary *d)
{
    const Binding patcher_binding(_common_symbols->s_pound_P, parent_of(x));
    object *made = nullptr;
    if (d) {
        object *contents = nullptr;
        _dictionary *source = dictionary_getdictionary(d, _common_symbols->s_patcher, &contents) == 0 && contents
                                  ? reinterpret_cast<_dictionary *>(contents)
                                  : d;
        short padded = 0;
        atom args[10];
        argpad(x->argc, x->argv, &padded, args);
        dictionary_appendatoms(source, _common_symbols->s_arguments, padded, args);
        atom a;
        atom_setobj(&a, source);
        made = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a);
        dictionary_deleteentry(source, _common_symbols->s_arguments);
    } else {
        made = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    }
    jbpatcher_setpatcher(x, made);
}

}  // namespace vorl::views
