// jbpatcher_edit.cpp: what editing does with a bpatcher: its context menu (open the original or a copy,
// a new view), dropping a patcher or clipping on it, the file browser's query, the transform into a
// subpatcher box, and the older text form: "bpatcher x y w h ox oy [name] [flags] [args]", and the
// "#BP" binding an embedded box holds until its "pop".
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/editing/jpatcher_newdefault.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/views/jpatcher_views.h"
#include "prefs/translation/translation.h"
#include "views/bpatcher/jbpatcher.h"
#include "vorl/atomarray.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jdrag.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The boxes alive now: a deferred drop reaches its box only while the box is one of them.
std::unordered_set<t_jbpatcher *> &live_boxes()
{
    static std::unordered_set<t_jbpatcher *> boxes;
    return boxes;
}

object *parent_of(t_jbpatcher *x) { return x->box.patcher; }

const char *shown_name(t_jbpatcher *x) { return x->embed ? "Embedded Patcher" : x->name->name; }

std::string formatted(const char *format, const char *text)
{
    char line[512];
    std::snprintf(line, sizeof line, str_tr(format), text);
    return line;
}

// Asked with 0: the item texts (none while the box shows no patcher). Asked with 1: opens the original
// file or a copy of the contents; with 2 a new view.
void jbpatcher_contextmenu(t_jbpatcher *x, long *count, symbol **items)
{
    static symbol *const appendtodictionary = gensym("appendtodictionary");
    if (!count)
        return;
    if (*count == 0) {
        if (!jbpatcher_shows(x))
            return;
        const bool original = x->isfile && !x->embed;
        if (items) {
            items[0] = gensym(formatted(original ? "Open Original %s" : "New Patcher With Contents of %s",
                                        shown_name(x)).c_str());
            items[1] = gensym(formatted("New View of %s", shown_name(x)).c_str());
        }
        *count = 2;
        return;
    }
    if (!jbpatcher_shows(x))
        return;
    if (*count == 1 && x->isfile && !x->embed) {
        if (object *opened = fileload(x->name->name, x->path))
            object_method(opened, _common_symbols->s_vis);
    } else if (*count == 1) {
        _jpatcher *copy = jpatcher_newdefault();
        _dictionary *d = dictionary_new();
        object_method(x->patcher, appendtodictionary, d);
        if (copy && copy->controller)
            jpatchercontroller_pastefromdictionary(copy->controller, d, 0);
        object_free(d);
    } else if (*count == 2) {
        if (object *view = jpatcher_newview(reinterpret_cast<_jpatcher *>(x->patcher), nullptr))
            object_method(view, _common_symbols->s_vis);
    }
}

long jbpatcher_acceptsdrag_unlocked(t_jbpatcher *x, t_jdrag *drag)
{
    for (const char *role : {"patcher", "helpfile", "clipping"}) {
        if (jdrag_matchdragrole(drag, gensym(role), 0)) {
            jdrag_add(drag, &x->box.b_ob, gensym("drag_replace"), str_tr("Set Patcher"), nullptr);
            return 1;
        }
    }
    return 0;
}

object *jbpatcher_dragtarget(t_jbpatcher *x, long flag) { return flag ? x->patcher : &x->box.b_ob; }

// The clipping's box replaces this one: its first bpatcher box when it has one, else an embedded
// bpatcher of the file.
void replace_clipping(t_jbpatcher *x, symbol *, long argc, atom *argv)
{
    static symbol *const boxes = gensym("boxes"), *const box_key = gensym("box"),
                         *const bpatcher = gensym("bpatcher");
    if (argc < 1 || !argv)
        return;
    char name[VORL_PATH_CHARS] = {};
    long size = 0;
    char *text = nullptr;
    atom_gettext(1, argv, &size, &text, 0);
    std::snprintf(name, sizeof name, "%s", text ? text : "");
    sysmem_freeptr(text);
    const std::string asked = name;
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(name, &path, &type, nullptr, 0) != 0) {
        object_error(&x->box.b_ob, "can't locate file %s", asked.c_str());
        return;
    }
    _dictionary *read = nullptr;
    dictionary_read(name, path, &read);
    _dictionary *replacement = nullptr;
    object *contents = nullptr, *list = nullptr;
    if (read && dictionary_getdictionary(read, _common_symbols->s_patcher, &contents) == 0 && contents &&
        dictionary_getatomarray(reinterpret_cast<_dictionary *>(contents), boxes, &list) == 0 && list) {
        long count = 0;
        atom *entries = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(list), &count, &entries);
        for (long i = 0; i < count && !replacement; ++i) {
            object *entry = nullptr, *box = nullptr;
            symbol *cls = nullptr;
            entry = static_cast<object *>(atom_getobj(entries + i));
            if (!entry || dictionary_getdictionary(reinterpret_cast<_dictionary *>(entry), box_key, &box) != 0)
                continue;
            if (dictionary_getsym(reinterpret_cast<_dictionary *>(box), _common_symbols->s_vorlclass, &cls) == 0 &&
                cls == bpatcher)
                replacement = dictionary_clone(reinterpret_cast<_dictionary *>(box));
        }
    }
    if (!replacement) {
        replacement = dictionary_sprintf("@vorlclass bpatcher @embed 1");
        dictionary_appendsym(replacement, gensym("name"), gensym(name));
    }
    _dictionary *wrapped = dictionary_new();
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, box_key, reinterpret_cast<object *>(replacement));
    atom entry;
    atom_setobj(&entry, holder);
    _atomarray *entries = atomarray_new(1, &entry);
    atomarray_flags(entries, ATOMARRAY_FLAG_FREECHILDREN);  // the box entry goes with the wrapping
    dictionary_appendatomarray(wrapped, boxes, reinterpret_cast<object *>(entries));
    jpatcher_appendappversiontodictionary(wrapped);
    object *controller = jpatcher_get_controller(parent_of(x));
    if (controller) {
        atom self;
        atom_setobj(&self, x);
        jpatchercontroller_begintransaction(controller, "dragpatcher");
        jpatchercontroller_replaceboxes(controller, wrapped, 1, &self, 0);
        jpatchercontroller_endtransaction(controller);
    }
    object_free(wrapped);
    if (read)
        object_free(read);
}

// The box travels as an address only, compared with the boxes alive before it is used.
void replace_clipping_later(void *, symbol *s, long argc, atom *argv)
{
    auto *x = argc >= 2 ? static_cast<t_jbpatcher *>(atom_getobj(argv)) : nullptr;
    if (x && live_boxes().count(x))
        replace_clipping(x, s, argc - 1, argv + 1);
}

// A dropped patcher names the file to show, as one undoable step; a clipping replaces the box later,
// when the drop is over, and only if the box is still there.
void jbpatcher_drag_replace(t_jbpatcher *x, t_jdrag *drag, long index)
{
    static symbol *const clipping = gensym("clipping"), *const name = gensym("name");
    object *controller = jpatcher_get_controller(parent_of(x));
    const char *text = jdrag_getitemstring(drag, index, 0, 0);
    if (!controller || !text)
        return;
    symbol *item = gensym(text);
    if (jdrag_matchdragrole(drag, clipping, 0)) {
        atom a[2];
        atom_setobj(a, x);
        atom_setsym(a + 1, item);
        defer_low(nullptr, as_method(replace_clipping_later), nullptr, 2, a);
        return;
    }
    atom box, value;
    atom_setobj(&box, x);
    atom_setsym(&value, item);
    jpatchercontroller_begintransaction(controller, "dragpatcher");
    jpatchercontroller_setattr(controller, 1, &box, name, 0, 1, &value);
    jpatchercontroller_endtransaction(controller);
}

// The file browser lists bpatchers and sends the chosen one as "replace".
void jbpatcher_getfilesquery(t_jbpatcher *, long *argc, atom **argv)
{
    if (!argc || !argv)
        return;
    *argc = 2;
    *argv = static_cast<atom *>(sysmem_newptr(2 * sizeof(atom)));
    atom_setsym(*argv, gensym("bpatchers"));
    atom_setsym(*argv + 1, gensym("replace"));
}

// The subpatcher box replacing this one. Its text is set from atoms, never spliced into "@text" of a
// format, so a name holding quotes or "@" stays one word.
long jbpatcher_transform_topatcher(t_jbpatcher *x, symbol *, _dictionary **out)
{
    static symbol *const appendtodictionary = gensym("appendtodictionary"), *const text_key = gensym("text");
    if (!out)
        return -1;
    if (!jbpatcher_shows(x)) {
        *out = dictionary_sprintf("@vorlclass patcher");
        return 0;
    }
    std::vector<atom> words(1);
    atom_setsym(words.data(), x->embed ? gensym("patcher") : x->name);
    words.insert(words.end(), x->argv, x->argv + x->argc);
    long size = 0;
    char *text = nullptr;
    atom_gettext(static_cast<long>(words.size()), words.data(), &size, &text, 0);
    *out = dictionary_sprintf("@vorlclass newobj");
    dictionary_appendstring(*out, text_key, text ? text : "");
    sysmem_freeptr(text);
    if (x->embed)
        object_method(x->patcher, appendtodictionary, *out);
    return 0;
}

}  // namespace

// The old text form; arguments past what "args" holds are dropped with a warning.
long jbpatcher_stdargs(_dictionary *d, symbol *name, long argc, atom *argv)
{
    static symbol *const patching_rect = gensym("patching_rect"), *const offset = gensym("offset"),
                         *const args = gensym("args");
    if (!d || argc < 6 || !argv)
        return -1;
    atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setlong(rect + i, atom_getlong(argv + i));
    dictionary_appendatoms(d, patching_rect, 4, rect);
    dictionary_appendatoms(d, offset, 2, argv + 4);
    long i = 6;
    if (i < argc && atom_gettype(argv + i) == AT_SYMBOL)
        dictionary_appendsym(d, gensym("name"), atom_getsym(argv + i++));
    if (i < argc && atom_gettype(argv + i) == AT_LONG) {
        const long flags = atom_getlong(argv + i++);
        dictionary_appendlong(d, gensym("border"), flags & 1);
        dictionary_appendlong(d, gensym("embed"), (flags >> 1) & 1);
        dictionary_appendlong(d, gensym("noscroll"), (flags >> 2) & 1);
    }
    long rest = argc - i;
    if (rest > kBpatcherMaxArgs) {
        object_warn(nullptr, "%s: %ld arguments dropped, it keeps %ld", name ? name->name : "bpatcher",
                    rest - kBpatcherMaxArgs, kBpatcherMaxArgs);
        rest = kBpatcherMaxArgs;
    }
    if (rest > 0)
        dictionary_appendatoms(d, args, rest, argv + i);
    return 0;
}

void jbpatcher_bindoldform(t_jbpatcher *x)
{
    symbol *const name = gensym("#BP");
    x->savedbinding = name->thing;
    name->thing = x;
}

void jbpatcher_unbindoldform(t_jbpatcher *x)
{
    symbol *const name = gensym("#BP");
    if (name->thing == x)
        name->thing = static_cast<object *>(x->savedbinding);
    x->savedbinding = nullptr;
}

void jbpatcher_pop(t_jbpatcher *x)
{
    jbpatcher_setpatcher(x, g_vorl_newest.load(std::memory_order_acquire));
    jbpatcher_unbindoldform(x);
}

void jbpatcher_addeditmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jbpatcher_pop), "pop", 0);
    object_addattr_parse(class_getmethod_object(c, gensym("pop")), "undocumented", _common_symbols->s_long, 0, "1");
    class_addmethod(c, as_method(jbpatcher_contextmenu), "contextmenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_acceptsdrag_unlocked), "acceptsdrag_unlocked", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_dragtarget), "dragtarget", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_drag_replace), "drag_replace", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_getfilesquery), "getfilesquery", AT_DIRECT, 0);
    class_addtransform(c, as_method(jbpatcher_transform_topatcher), "transform_topatcher", nullptr,
                       "Bpatcher to Patcher", nullptr);
}

void jbpatcher_watch(t_jbpatcher *x, bool alive)
{
    if (alive)
        live_boxes().insert(x);
    else
        live_boxes().erase(x);
}

}  // namespace vorl::views
