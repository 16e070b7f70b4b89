// jbpatcher.cpp: the "bpatcher" class: making and freeing the box, its attributes ("name", "args",
// "embed", "bgcolor", "patcherdictionary", "extract"), what it answers about itself and the view it
// shows, and how it follows its own attribute changes.
#include "views/bpatcher/jbpatcher.h"

#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/symbol_binding.h"
#include "patcher/views/jpatcher_views.h"
#include "prefs/translation/translation.h"
#include "views/boxview/jboxview.h"
#include "views/canvas/jbox_hittest.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

using vorl::patcher::Binding;

constexpr long kBoxFlags = 0x20042;

// Null until jbpatcher_initclass has finished; it both guards against a second registration and
// tells jbpatcher_new what to allocate.
vorlclass *s_class = nullptr;

// Stands for "no file" in the name field. It is compared by pointer, and a box carrying it loads
// nothing when it is made.
symbol *sym_none()
{
    static symbol *const s = gensym("<none>");
    return s;
}

_jpatcher *parent_of(t_jbpatcher *x) { return reinterpret_cast<_jpatcher *>(x->box.patcher); }

// The box text's words, quotes kept with the words they enclose.
std::vector<std::string> words(const char *text)
{
    // The text bpatcher "my file" @args 1 gives four words: bpatcher, "my file" still in its
    // quotes, @args and 1.
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, any = false;
    for (const char *c = text; *c; ++c) {
        if (*c == '"')
            quoted = !quoted;
        // White space ends a word only outside quotes; inside them it falls through and is added
        // like any other character.
        if (!quoted && (*c == ' ' || *c == '\t' || *c == '\n')) {
            // Runs of spaces give no empty words, since a word is kept only if it received a
            // character. Callers may therefore look at the first character of each word.
            if (any)
                out.push_back(word);
            word.clear();
            any = false;
            continue;
        }
        word += *c;
        any = true;
    }
    if (any)
        out.push_back(word);
    return out;
}

std::string unquoted(std::string word)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
        return word.substr(1, word.size() - 2);
    return word;
}

// The name a typed "bpatcher foo ..." gives, or null; any box text at all leaves the size to the
// patcher once loaded.
symbol *name_from_boxtext(t_jbpatcher *x, _dictionary *d)
{
    static symbol *const boxtext = gensym("boxtext");
    const char *text = nullptr;
    symbol *s = nullptr;
    // The box text may be stored as a string or as a symbol, so the second form is tried when the
    // first is not there.
    if (dictionary_getstring(d, boxtext, &text) != 0 || !text) {
        if (dictionary_getsym(d, boxtext, &s) != 0 || !s)
            return nullptr;
        text = s->name;
    }
    const std::vector<std::string> w = words(text);
    if (w.empty())
        return nullptr;
    // Set before the name is looked for, because "bpatcher" alone and "bpatcher @embed 1" give no
    // name but still leave the size to the contents.
    x->sizepending = 1;
    // The first word is the class name. A second word beginning with @ starts the attributes and
    // is not a file name.
    if (w.size() < 2 || w[1].front() == '@')
        return nullptr;
    return gensym(unquoted(w[1]).c_str());
}

void *jbpatcher_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    object *parent = nullptr;
    // The parent patcher comes in the dictionary under the #P symbol; without it nothing is
    // allocated and no box is made.
    if (!d || dictionary_getobject(d, _common_symbols->s_pound_P, &parent) != 0 || !parent)
        return nullptr;
    auto *x = static_cast<t_jbpatcher *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->argc = 0;
    x->path = static_cast<short>(reinterpret_cast<_jpatcher *>(parent)->vol);
    x->savedbinding = nullptr;
    x->isfile = 0;
    x->sizepending = 0;
    x->name = sym_none();
    // Has to follow the clearing of sizepending above, since this call may set it. The name is
    // only held as a candidate until the attributes have been read.
    symbol *candidate = name_from_boxtext(x, d);
    // A bpatcher is its own object, so the box points back to itself. This is set before jbox_new
    // and once more after it, so that it holds both during and after that call.
    x->box.object = &x->box.b_ob;
    x->patcher = nullptr;
    x->outer = nullptr;
    if (jbox_new(&x->box, kBoxFlags, argc, argv) != 0)
        return x;
    x->box.object = &x->box.b_ob;
    x->box.bogus = 1;
    t_jbox *box = &x->box;
    // Called for its effect: the first yes makes the record, and the setting of "viewvisibility"
    // on the next line is stored there.
    jboxview_can_display_containingview(box);
    // The view shows by default. The dictionary's values are read further down, so a saved
    // "viewvisibility" replaces this one.
    object_attr_setlong(box, gensym("viewvisibility"), 1);
    jboxview_enable_containedviewattrs(box, true);
    object_attr_setlong(box, gensym("useimagebuffer"), 0);
    long extract = 0;
    dictionary_getlong(d, gensym("extract"), &extract);
    x->extract = extract != 0;
    // ready is still 0 here, so jbpatcher_notify does not load a file for "name" or "args" as they
    // come in. The contents are loaded once, below, when all attributes are known.
    attr_dictionary_process(x, d);
    jboxview_dictionary_getattributes(box, d);
    // A name given as an attribute wins over the one typed in the box text.
    if (x->name == sym_none() && candidate)
        x->name = candidate;
    x->ready = 1;
    {
        // Holds only for this block, so the #B symbol refers to this box while its contents are
        // being made.
        const Binding box_binding(_common_symbols->s_pound_B, box);
        object *contents = nullptr;
        // Contents stored in the dictionary come before the named file. With neither, the box
        // stays empty.
        if (dictionary_getdictionary(d, _common_symbols->s_patcher, &contents) == 0 && contents)
            jbpatcher_fromdictionary(x, d);
        else if (x->name != sym_none())
            jbpatcher_doreplace(x, x->name, 0);
    }
    jbox_ready(box);
    // Runs after the loading above, so that an embedded box ends up not file-based however its
    // contents came in.
    if (x->embed) {
        jbpatcher_bindoldform(x);
        x->isfile = 0;
    }
    jbpatcher_watch(x, true);
    return x;
}

void jbpatcher_free(t_jbpatcher *x)
{
    // Undoes the last step of jbpatcher_new first, so that changes in the contents are no longer
    // followed while they are taken apart.
    jbpatcher_watch(x, false);
    jbpatcher_unbindoldform(x);
    // What the box showed goes first, with the inlets and outlets it lent the box; a placeholder's own
    // go with the box.
    if (x->box.patcher)
        jbpatcher_empty(x);
    // The box part goes last because the steps above still use its fields.
    jbox_free(&x->box);
}

// Setting "embed": embedded, the box is no longer file-based and "name" is disabled; turned off, the
// named file is loaded again.
long jbpatcher_attrsetembed(t_jbpatcher *x, void *, long ac, atom *av)
{
    static symbol *const clearclass = gensym("clearclass");
    if (ac < 1 || !av)
        return 0;
    // Reduced to 0 or 1 so that the comparison below works: a 5 given to an embedded box counts as
    // no change.
    const char embed = atom_getlong(av) != 0;
    // Setting the same value again must do nothing; otherwise a 0 on a box that is not embedded
    // would load its file again.
    if (embed == x->embed)
        return 0;
    x->embed = embed;
    object_attr_setdisabled(x, gensym("name"), embed);
    // Embedding an empty box gives it a new, empty patcher, so that there is something to edit and
    // save. The parent is bound to #P while that patcher is made and put in place.
    if (embed && !jbpatcher_shows(x)) {
        const Binding patcher_binding(_common_symbols->s_pound_P, parent_of(x));
        jbpatcher_setpatcher(x, object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    }
    if (embed) {
        x->isfile = 0;
        if (jbpatcher_shows(x)) {
            object_method(x->patcher, clearclass);
            reinterpret_cast<_jpatcher *>(x->patcher)->vol = 0;
        }
    } else if (x->ready) {
        // Reached only once the box is ready; before that, jbpatcher_new does the loading itself.
        jbpatcher_doreplace(x, x->name, 1);
    }
    return 0;
}

// Each read builds a new dictionary and hands it over in the atom. An empty box gives an empty
// dictionary, not an error.
long jbpatcher_getpatcherdictionary(t_jbpatcher *x, void *, long *ac, atom **av)
{
    static symbol *const appendtodictionary = gensym("appendtodictionary");
    _dictionary *d = dictionary_new();
    if (jbpatcher_shows(x))
        object_method(x->patcher, appendtodictionary, d);
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0) {
        // Nobody else has the dictionary yet, so a failed allocation has to free it here.
        object_free(d);
        return -4;
    }
    *ac = 1;
    atom_setobj(*av, d);
    return 0;
}

long jbpatcher_setpatcherdictionary(t_jbpatcher *x, void *, long ac, atom *av)
{
    static symbol *const dictionary = gensym("dictionary");
    object *d = ac > 0 && av && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    // Anything but a single object of class "dictionary" is refused with -1, and the contents stay
    // as they are.
    if (!d || object_classname(d) != dictionary)
        return -1;
    // The same path that jbpatcher_new takes for contents stored in its dictionary.
    jbpatcher_fromdictionary(x, reinterpret_cast<_dictionary *>(d));
    return 0;
}

// Attribute changes of the box itself, and of a view's "dirty", once the box is ready.
vorl_err jbpatcher_notify(t_jbpatcher *x, symbol *s, symbol *msg, void *sender, void *data)
{
    static symbol *const name = gensym("name"), *const args = gensym("args"), *const viewvisibility =
                                                                              gensym("viewvisibility"),
                         *const bgcolor = gensym("bgcolor"), *const bgmode = gensym("bgmode"),
                         *const dirty = gensym("dirty");
    // The ready test keeps the attributes set while the box is being made from starting a load
    // each.
    if (x->ready && msg == _common_symbols->s_attr_modified && data) {
        symbol *attr = attr_getname(static_cast<_attr *>(data));
        const bool edited = jbpatcher_shows(x) && reinterpret_cast<_jpatcher *>(x->patcher)->editedabstraction;
        // Changes of the box's own attributes. A new "name" loads at once, but new "args" only do
        // so when the contents are neither embedded nor edited; otherwise a message says they wait
        // for the next reload. "viewvisibility" returns here without reaching jbox_notify, and
        // "bgcolor" touches "bgmode" so that whoever follows that attribute hears of the color.
        if (sender == x) {
            if (attr == name)
                jbpatcher_doreplace(x, x->name, x->embed || edited ? 1 : 0);
            else if (attr == args && (x->embed || edited))
                object_error(&x->box.b_ob, "%s", str_tr("args will be updated when patcher is reloaded"));
            else if (attr == args)
                jbpatcher_doreplace(x, x->name, 0);
            else if (attr == viewvisibility)
                return VORL_ERR_NONE;
            else if (attr == bgcolor)
                object_attr_touch(x, bgmode);
        } else if (attr == dirty) {
            // While a view has unsaved changes, "args" and "name" are disabled, because changing
            // either can load the patcher again. Both are enabled once the view is no longer
            // dirty.
            const long isdirty = object_attr_getlong(static_cast<object *>(sender), dirty);
            object_attr_setdisabled(x, args, isdirty);
            object_attr_setdisabled(x, name, isdirty);
        }
    }
    return jbox_notify(&x->box, s, msg, sender, data);
}

void jbpatcher_jsave(t_jbpatcher *x, _dictionary *d)
{
    static symbol *const appendtodictionary = gensym("appendtodictionary");
    // Only embedded contents go into the parent's file. A box showing a file saves just its
    // attributes, "name" and "args" among them, and loads the file again next time.
    if (x->embed && jbpatcher_shows(x) && d)
        object_method(x->patcher, appendtodictionary, d);
}

symbol *jbpatcher_pname(t_jbpatcher *x) { return x->name != sym_none() ? x->name : gensym("bpatcher"); }

void jbpatcher_replace(t_jbpatcher *x, symbol *name) { jbpatcher_doreplace(x, name, 0); }

// A new window's view of the shown patcher.
void show_new_view(t_jbpatcher *x)
{
    // The view is made visible only if one was created. Callers check jbpatcher_shows first, since
    // the patcher is used here without a test.
    if (object *view = jpatcher_newview(reinterpret_cast<_jpatcher *>(x->patcher), nullptr))
        object_method(view, _common_symbols->s_vis);
}

void jbpatcher_editobject(t_jbpatcher *x)
{
    if (jbpatcher_shows(x))
        show_new_view(x);
}

object *jbpatcher_getboxview(t_jbpatcher *x)
{
    return jbpatcher_shows(x) ? jpatcher_getboxview(reinterpret_cast<_jpatcher *>(x->patcher)) : nullptr;
}

symbol *jbpatcher_getmenuclassname(t_jbpatcher *x) { return object_classname(x); }

object *jbpatcher_getsummary(t_jbpatcher *x)
{
    static symbol *const name = gensym("name");
    if (!jbpatcher_shows(x))
        return nullptr;
    symbol *shown = object_attr_getsym(x->patcher, name);
    // The name is that of the patcher shown, not the box's own "name" attribute. It is wrapped in
    // a new string object for the caller.
    return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("string"), shown ? shown->name : ""));
}

// Shared answer for "candisplayview", "hideobjecttransforms" and "defaultvisibility"; changing it
// changes all three.
long jbpatcher_yes(t_jbpatcher *) { return 1; }

// An empty box with "clickthrough" lets clicks through.
long jbpatcher_hittest(t_jbpatcher *x)
{
    static symbol *const clickthrough = gensym("clickthrough");
    // The result is 0 in one case only: nothing is shown and "clickthrough" is on. A box with
    // contents, or with the switch off, takes the hit.
    return jbpatcher_shows(x) || !object_attr_getchar(x, clickthrough) ? 1 : 0;
}

// A double click on the contents goes to the inner box hit; elsewhere it opens a window of the patcher.
void jbpatcher_mousedoubleclick(t_jbpatcher *x, object *view, t_pt point, long)
{
    static symbol *const offset = gensym("offset");
    // The second test also rules out an outer view that has no contained view for this box, so
    // contained below is not null.
    if (!jbpatcher_shows(x) || !jboxview_find_containedview(&x->box, view))
        return;
    object *contained = jboxview_find_containedview(&x->box, view);
    // Starts at zero, so if the offset cannot be read the click counts as unshifted.
    double shift[2]{};
    object_attr_getdouble_array(x, offset, 2, shift);
    t_rect r{};
    jbox_get_rect_for_view(&x->box, view, &r);
    // The offset moves the contents, so it is taken off to get from the box to the contents: with
    // an offset of -30, 10 a click at 50, 20 lands at 80, 10.
    const t_pt inner{point.x - shift[0], point.y - shift[1]};
    t_hittest_result part = HitTestNone;
    t_jbox *hit = nullptr;
    uint64_t index = 0;
    jpatcher_hittest(x->patcher, contained, &part, &hit, &index, inner);
    // A window opens only if the click met no inner box.
    if (!hit)
        show_new_view(x);
}

void add_attribute_properties(vorlclass *c, const char *name, const char *label, const char *category)
{
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
    if (category)
        class_attr_addattr_format(c, name, "category", _common_symbols->s_symbol, 0, "s", gensym(category));
}

void add_attributes(vorlclass *c)
{
    symbol *l = _common_symbols->s_long;
    // No getter or setter: the value goes straight into the field, and the loading that follows a
    // change is started by jbpatcher_notify.
    class_addattr(c, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_jbpatcher, name))));
    add_attribute_properties(c, "name", "Patcher File", "Patcher");
    class_attr_addattr_format(c, "name", "default", _common_symbols->s_symbol, 0, "s", sym_none());
    class_attr_addattr_parse(c, "name", "order", l, 0, "1");
    class_attr_addattr_parse(c, "name", "style", _common_symbols->s_symbol, 0, "patcher");
    class_attr_addattr_parse(c, "name", "basic", l, 0, "1");

    // A list of varying length: argc holds the count in use and argv the values, at most
    // kBpatcherMaxArgs of them.
    class_addattr(c, static_cast<object *>(attr_offset_array_new("args", _common_symbols->s_atom, kBpatcherMaxArgs, 0,
                                                                 nullptr, nullptr, offsetof(t_jbpatcher, argc),
                                                                 offsetof(t_jbpatcher, argv))));
    add_attribute_properties(c, "args", "Arguments", "Patcher");
    class_attr_addattr_parse(c, "args", "order", l, 0, "2");
    class_attr_addattr_parse(c, "args", "style", _common_symbols->s_symbol, 0, "text_large");

    // Reading takes the field directly, but writing needs the setter, which also disables "name",
    // creates an empty patcher or reloads the file.
    class_addattr(c, static_cast<object *>(attr_offset_new("embed", _common_symbols->s_char, 0, nullptr,
                                                           as_method(jbpatcher_attrsetembed),
                                                           offsetof(t_jbpatcher, embed))));
    add_attribute_properties(c, "embed", "Embed Patcher in Parent", "Patcher");
    class_attr_addattr_parse(c, "embed", "order", l, 0, "3");
    class_attr_addattr_parse(c, "embed", "basic", l, 0, "1");
    class_attr_addattr_parse(c, "embed", "default", l, 0, "0");
    class_attr_addattr_parse(c, "embed", "style", _common_symbols->s_symbol, 0, "onoff");

    class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 as_method(jgraphics_attr_setrgba), 0,
                                                                 offsetof(t_jbpatcher, bgcolor))));
    add_attribute_properties(c, "bgcolor", "Background Color", "Color");
    class_attr_addattr_parse(c, "bgcolor", "default", _common_symbols->s_float64, 0, "1. 1. 1. 1.");
    class_attr_addattr_parse(c, "bgcolor", "style", _common_symbols->s_symbol, 0, "rgba");
    class_attr_addattr_parse(c, "bgcolor", "paint", l, 0, "1");

    // Has no field behind it: reading writes the contents out into a dictionary, and setting
    // replaces them.
    class_addattr(c, static_cast<object *>(attribute_new("patcherdictionary", _common_symbols->s_object, 0,
                                                         as_method(jbpatcher_getpatcherdictionary),
                                                         as_method(jbpatcher_setpatcherdictionary))));
    class_attr_addattr_parse(c, "patcherdictionary", "invisible", l, 0, "1");

    class_addattr(c, static_cast<object *>(attr_offset_new("extract", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(t_jbpatcher, extract))));
    class_attr_addattr_parse(c, "extract", "invisible", l, 0, "1");
    class_attr_addattr_parse(c, "extract", "default", l, 0, "0");

    // "patcherdictionary" is not in this list; jbpatcher_jsave writes embedded contents to the
    // file instead.
    for (const char *saved : {"name", "args", "embed", "bgcolor", "extract"})
        class_attr_addattr_parse(c, saved, "save", l, 0, "1");
    // This attribute is not added here but comes with the box class, so jbox_initclass must have
    // run before. New boxes start at 128 by 128.
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 128.00 128.00");
}

}  // namespace

void jbpatcher_initclass()
{
    // Further calls do nothing, so the class is registered once.
    if (s_class)
        return;
    // The record's class must be registered before the first box is made, because jbpatcher_new
    // already needs a record.
    jboxview_init();
    vorlclass *c = class_new("bpatcher", as_method(jbpatcher_new), as_method(jbpatcher_free), sizeof(t_jbpatcher),
                             nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    // The flag brings in the methods that make, free and drag contained views. It comes before
    // add_attributes, which changes the default of an attribute of the box class.
    jbox_initclass(c, BOXF_BOXVIEW);
    add_attributes(c);
    class_addmethod(c, as_method(jbpatcher_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_jsave), "jsave", AT_DIRECT, 0);
    // Takes one symbol as a message from the patcher, unlike the AT_DIRECT entries around it,
    // which are called with their C arguments as they are.
    class_addmethod(c, as_method(jbpatcher_replace), "replace", AT_SYMBOL, 0);
    class_addmethod(c, as_method(jbpatcher_pupdate), "pupdate", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_setpatcher), "setpatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_pname), "pname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_updatepath), "updatepath", 0);
    class_addmethod(c, as_method(jbpatcher_editobject), "editobject", 0);
    class_addmethod(c, as_method(jbpatcher_yes), "candisplayview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_getboxview), "getboxview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_getmenuclassname), "getmenuclassname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_getsummary), "getsummary", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_yes), "hideobjecttransforms", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_mousedoubleclick), "mousedoubleclick", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_hittest), "hittest", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_yes), "defaultvisibility", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbpatcher_stdargs), "stdargs", AT_DIRECT, 0);
    jbpatcher_addeditmethods(c);
    class_register(_common_symbols->s_box, c);
    // Set last, so that the guard at the top holds only for a class that is complete and
    // registered.
    s_class = c;
}

}  // namespace vorl::views
