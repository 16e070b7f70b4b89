// repler.cpp: the command-line box: its class and attributes, the text it keeps, its targets and the
// patcher it works for, Return and the history keys.
#include "app/console/repler.h"

#include <cstddef>
#include <new>
#include <optional>

#include "app/console/genericrepl.h"
#include "app/console/repler_history.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::console::repl_history;

constexpr long kClassFlags = 10240;
constexpr long kBoxFlags = 2379;
constexpr long kMaxSavedShortcuts = 1000;

// Null until make_classes has registered the class; repler_initclass tests it and repler_new
// allocates from it.
vorlclass *s_class = nullptr;

// gensym gives the same pointer for the same text, so these can be asked for again at each use and
// still match as table keys.
symbol *sym_p() { return gensym("<p>"); }
symbol *sym_repltab() { return gensym("##patcher_repltab##"); }

object *self(t_repler *x) { return &x->box.b_ob; }

// The table hangs on the patcher itself, so that the boxes working for one patcher share it. Null
// until repler_setcontrollee has made one for that patcher.
_hashtab *patcher_targets(object *patcher)
{
    object *table = nullptr;
    object_obex_lookup(patcher, sym_repltab(), &table);
    return reinterpret_cast<_hashtab *>(table);
}

void redraw(t_repler *x) { jbox_redraw(&x->box); }

// Calls fn(name, target) for each entry of the table, on a copy of its names (fn may change the table).
template <class Fn>
void for_each_target(_hashtab *table, Fn fn)
{
    // Both start at nothing, so a table that yields no names makes the loop run zero times and
    // leaves nothing to free.
    long count = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(table, &count, &keys);
    for (long i = 0; i < count; ++i) {
        // Reset on each pass: when fn has taken out a name that is still to come, fn gets that
        // name with a null target rather than the previous entry's.
        object *target = nullptr;
        hashtab_lookup(table, keys[i], &target);
        fn(keys[i], target);
    }
    if (keys)
        sysmem_freeptr(keys);
}

// The text field's width and the text's place left of it change with the font and the box.
void layout_text(t_repler *x)
{
    const double size = jbox_get_fontsize(&x->box);
    if (object *field = jbox_get_textfield(&x->box)) {
        // The prompt is measured at 1.3 times the box's font size (15.6 for size 12), and the left
        // margin follows from it: a prompt 8 wide puts the text at 22. The font is made just for
        // measuring and destroyed at once.
        t_jfont *prompt = repler_lato(1.3 * size);
        double width = 0, height = 0;
        jfont_text_measure(prompt, x->prompt->name, &width, &height);
        jfont_destroy(prompt);
        textfield_set_textmargins(field, 2.75 * width, repler_lineheight("Lato", size) + 20, 7, 12);
    }
    // Done without a text field too, since the shortcuts also depend on the font and the box.
    repler_layoutshortcuts(x);
    redraw(x);
}

// Asks the patcher to select the box with its whole text highlighted. Does nothing when the box is
// in no patcher, or in one that does not answer "selectbox".
void repler_select(t_repler *x)
{
    object *patcher = jbox_get_patcher(&x->box);
    const auto length = static_cast<long>(repler_fieldtext(x).size());
    if (!patcher || !zgetfn(patcher, gensym("selectbox")))
        return;
    // "selectbox" takes a message: the box, then where the highlighted text starts and ends.
    atom args[3];
    atom_setobj(args, &x->box);
    // The start is the end of the text and the end is 0, so "help" sends 4 and 0 and all four
    // characters are covered.
    atom_setlong(args + 1, length);
    atom_setlong(args + 2, 0);
    object_method_typed(patcher, gensym("selectbox"), 3, args, nullptr);
}

// The form in which defer_low calls back; show_entry queues it, and only the box argument matters.
void select_deferred(t_repler *x, symbol *, long, atom *) { repler_select(x); }

// Goes to the patcher's first view instead of the patcher, and quietly does nothing when there is
// no view or it lacks the method.
void repler_selectall(t_repler *x)
{
    object *patcher = jbox_get_patcher(&x->box);
    object *view = patcher ? jpatcher_get_firstview(patcher) : nullptr;
    if (view && zgetfn(view, gensym("seteditboxhighlightedregion")))
        object_method(view, gensym("seteditboxhighlightedregion"), nullptr, reinterpret_cast<void *>(-1L));
}

void repler_clear(t_repler *x)
{
    // With a text field only the field is emptied: x->text keeps the last line entered or set,
    // which repler_history_down still hands to the history.
    if (object *field = jbox_get_textfield(&x->box))
        interface_textfield_settext(field, "");
    else
        x->text->clear();
    redraw(x);
}

// Stands in for the box's text messages that need no action here; Return is dealt with in
// repler_keyfilter.
void repler_nothing(t_repler *) {}

// Answers the prompt both as the result and through out, which may be null.
symbol *repler_postname(t_repler *x, symbol **out)
{
    if (out)
        *out = x->prompt;
    return x->prompt;
}

void repler_revealaction(t_repler *x, _string *text)
{
    // A null string object and one without characters both empty the line. The text is copied, so
    // the string stays the caller's.
    repler_settext(x, text ? string_getptr(text) ? string_getptr(text) : "" : "");
    redraw(x);
    repler_select(x);
}

void repler_inserthilitedshortcut(t_repler *x)
{
    if (x->hilited)
        repler_insertshortcut(x, x->hilited);
}

// One Lato line and one line in the box's own font, with fixed space around them: line heights of
// 15 and 14 give 15 + 10 + 14 + 10 + 12 = 61. Without a font name the family is passed on as null.
void repler_getheight(t_repler *x, double *height)
{
    const double size = jbox_get_fontsize(&x->box);
    symbol *family = jbox_get_fontname(&x->box);
    *height = repler_lineheight("Lato", size) + 10 + repler_lineheight(family ? family->name : nullptr, size) + 10 + 12;
}


void repler_resized(t_repler *x) { layout_text(x); }

// Writes the insert texts of the shortcuts marked as saved, in their order and at most
// kMaxSavedShortcuts of them. Shortcuts for targets are left out when not so marked; repler_init
// derives those from the tables again.
void repler_appendtodictionary(t_repler *x, _dictionary *d)
{
    std::vector<atom> saved;
    for (const t_replershortcut *s : *x->shortcuts) {
        if (!s->saved || static_cast<long>(saved.size()) >= kMaxSavedShortcuts)
            continue;
        saved.emplace_back();
        atom_setsym(&saved.back(), s->inserttext);
    }
    dictionary_appendatoms(d, gensym("shortcuts"), static_cast<long>(saved.size()), saved.data());
    if (x->hilited)
        dictionary_appendsym(d, gensym("hilitedshortcut"), x->hilited->inserttext);
}

// Finds the object that a name stands for. For "a.b" the order is: "a" in the box's table, "a" in
// the global one, then "a.b" in each. The box's own names therefore hide global ones, and a part
// before the dot hides the full name.
object *repler_target(t_repler *x, symbol *name, object **out)
{
    *out = nullptr;
    const std::string_view whole = name->name;
    const size_t dot = whole.find('.');
    symbol *cut = dot == std::string_view::npos ? name : gensym(std::string(whole.substr(0, dot)).c_str());
    // Without a dot both keys are the same symbol, and the second round merely repeats the first.
    // An entry holding null counts as not found.
    for (symbol *key : {cut, name}) {
        if (x->targets && hashtab_lookup(x->targets, key, out) == 0 && *out)
            return *out;
        if (hashtab_lookup(repl_globaltargets(), key, out) == 0 && *out)
            return *out;
    }
    *out = nullptr;
    return nullptr;
}

// Before repler_init has made the table the target is dropped without a word. This stores the name
// alone and makes no shortcut for it.
void repler_addtarget(t_repler *x, object *target, symbol *name)
{
    if (x->targets && name)
        hashtab_store(x->targets, name, target);
}

void add_default_shortcuts(t_repler *x)
{
    // Each name of both tables is offered to repler_testshortcut, the box's own first; the "+"
    // entry is added after them.
    const auto test = [x](symbol *name, object *target) { repler_testshortcut(x, name, target); };
    for_each_target(x->targets, test);
    for_each_target(repl_globaltargets(), test);
    repler_addshortcut(x, gensym("+"), _common_symbols->s_empty, _common_symbols->s_empty,
                       gensym("Add Shortcut Menu"), true, false);
}

void repler_init(t_repler *x, object *, long, _dictionary *state)
{
    // The table is made on the first call and kept by later ones, so names added in between
    // survive.
    if (!x->targets) {
        x->targets = hashtab_new(13);
        // The table must only refer to its targets: the box itself goes in under three names
        // below, and repler_free frees the table while the box is being freed.
        hashtab_flags(x->targets, HASHTAB_FLAG_NOT_OWNED);
        for (const char *name : {"_", "?", "man"})
            hashtab_store(x->targets, gensym(name), self(x));
        // The symbol's thing is null while no object is bound to the name; the entry is then left
        // out.
        if (object *vorl = static_cast<object *>(gensym("vorl")->thing))
            hashtab_store(x->targets, gensym("vorl"), vorl);
    }
    add_default_shortcuts(x);
    repler_layoutshortcuts(x);
    redraw(x);
    // A box without saved state is complete here, with its default shortcuts laid out.
    if (!state)
        return;
    long count = 0;
    atom *saved = nullptr;
    // Saved shortcuts come after the defaults, and empty names are skipped. The atoms are read in
    // place and not freed here.
    if (dictionary_getatoms(state, gensym("shortcuts"), &count, &saved) == 0)
        for (long i = 0; i < count; ++i)
            if (symbol *s = atom_getsym(saved + i); s && s->name[0])
                repler_addshortcut(x, s, s, _common_symbols->s_empty, s, false, true);
    // Looked up only now, because the highlighted shortcut may be one of those just restored. A
    // name that no longer has a shortcut highlights nothing.
    symbol *hilited = nullptr;
    if (dictionary_getsym(state, gensym("hilitedshortcut"), &hilited) == 0 && hilited)
        if (t_replershortcut *s = repler_findshortcut(x, hilited))
            repler_hilite(x, s);
}

// A name that came to a table of targets (tried as a shortcut) or left it (its shortcut goes); a name
// of the controllee's table is also copied into the box's table, or taken out of it.
void name_changed(t_repler *x, symbol *name, object *target, bool added, bool controllees)
{
    // The controllees flag needs x->targets to exist; both callers check that first. A removal
    // never looks at target, so callers may pass null for it.
    if (added) {
        if (controllees)
            hashtab_store(x->targets, name, target);
        repler_testshortcut(x, name, target);
    } else {
        if (controllees)
            hashtab_chuckkey(x->targets, name);
        repler_deleteshortcut(x, name);
    }
}

// Runs every name of the controllee's table through name_changed, to take them all over or to take
// them all out again.
void copy_names(t_repler *x, _hashtab *from, bool add)
{
    for_each_target(from, [x, add](symbol *name, object *target) { name_changed(x, name, target, add, true); });
}

// Setter of the "controllee" attribute: lets go of the old patcher and its names, then attaches to
// the new one and copies its names. No argument means no patcher.
long repler_setcontrollee(t_repler *x, void *, long ac, atom *av)
{
    auto *patcher = ac > 0 ? static_cast<object *>(atom_getobj(av)) : nullptr;
    // Setting the same patcher again must not attach twice or add its shortcuts a second time.
    if (patcher == x->controllee)
        return 0;
    if (!x->targets) {
        x->controllee = patcher;
        return 0;
    }
    // Undoes what taking the patcher did: both attachments, the "<p>" entry with its shortcut, and
    // each name copied from its table. The table itself stays on the patcher for other boxes.
    if (object *old = x->controllee) {
        object_detach_byptr(self(x), old);
        repler_deleteshortcut(x, sym_p());
        hashtab_chuckkey(x->targets, sym_p());
        if (_hashtab *table = patcher_targets(old)) {
            object_detach_byptr(self(x), reinterpret_cast<object *>(table));
            copy_names(x, table, false);
        }
    }
    x->controllee = patcher;
    if (!patcher)
        return 0;
    object_attach_byptr_register(self(x), patcher, _common_symbols->s_nobox);
    hashtab_store(x->targets, sym_p(), patcher);
    repler_addshortcut(x, sym_p(), sym_p(), _common_symbols->s_empty, gensym("Patcher"), false, false);
    _hashtab *table = patcher_targets(patcher);
    // The first box to work for a patcher makes the table and leaves it there, empty, so there is
    // nothing to copy. A later box finds it and takes over the names already in it.
    if (!table) {
        table = hashtab_new(5);
        hashtab_flags(table, HASHTAB_FLAG_NOT_OWNED);
        object_obex_store(patcher, sym_repltab(), reinterpret_cast<object *>(table));
    } else {
        copy_names(x, table, true);
    }
    // The copy above covers the names present so far; from here on repler_notify hears of each one
    // that comes or goes.
    object_attach_byptr_register(self(x), reinterpret_cast<object *>(table), _common_symbols->s_nobox);
    return 0;
}

void repler_notify(t_repler *x, symbol *s, symbol *message, object *sender, void *data)
{
    // Notifications from the patcher itself end here. The second test keeps a null sender from
    // matching a box that has no controllee.
    if (sender == x->controllee && sender)
        return;
    // The data is a name only for the two table messages, so it is not used before the message and
    // sender have been checked.
    auto *name = static_cast<symbol *>(data);
    const bool is_new = message == _common_symbols->s_hashtab_entry_new;
    const bool is_free = message == gensym("hashtab_entry_free");
    _hashtab *global = repl_globaltargets();
    _hashtab *own = x->controllee && x->targets ? patcher_targets(x->controllee) : nullptr;
    // Either table may be the sender, and own is null without a controllee. Comparing with own
    // tells name_changed whether the box's copy has to follow: global names are looked up where
    // they are and never copied.
    for (_hashtab *table : {global, own}) {
        if (!table || sender != reinterpret_cast<object *>(table) || !(is_new || is_free))
            continue;
        object *target = nullptr;
        // A freed entry is not looked up; its target stays null, which name_changed accepts for a
        // removal.
        if (is_new)
            hashtab_lookup(table, name, &target);
        name_changed(x, name, target, is_new, table == own);
        return;
    }
    // Everything else goes on to the box's standard handling, including what the box hears from
    // itself.
    jbox_notify(&x->box, s, message, sender, data);
}

long repler_keyfilter(t_repler *x, object *, long *, long *modifiers, long *character)
{
    // 13 is Return, 30 and 31 lead to the older and newer history entries. Return alone answers 1.
    switch (*character) {
    case 13:
        // Entering a line ends the walk through the history, so the next one starts from position
        // 0.
        x->historypos = 0;
        repler_enter_line(x, *modifiers);
        return 1;
    case 30:
        repler_history_up(x);
        return 0;
    case 31:
        repler_history_down(x);
        return 0;
    default:
        return 0;
    }
}

void repler_mousedown(t_repler *x, object *, t_pt pt, long modifiers) { repler_mousedown_at(x, pt, modifiers); }

void *repler_new(symbol *, long argc, atom *argv)
{
    // Checked before anything is allocated, so a call without a dictionary has nothing to undo.
    _dictionary *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<t_repler *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // object_alloc runs no constructors for the members, hence the pointers to C++ objects. They
    // are made before jbox_new, so that repler_free finds them when that call fails.
    x->text = new std::string;
    x->shortcuts = new std::vector<t_replershortcut *>;
    x->emptytext = _common_symbols->s_empty;
    x->prompt = gensym(">");
    if (jbox_new(&x->box, kBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = self(x);
    // Comes after the defaults above, which saved attributes replace, and after jbox_new, because
    // the setters reach for the box's text field.
    attr_dictionary_process(x, d);
    if (object *field = jbox_get_textfield(&x->box)) {
        textfield_set_autoscroll(field, 1);
        textfield_set_wantsreturn(field, 1);
        textfield_set_selectallonedit(field, 0);
        // Starting margins only; layout_text computes them from the font and prompt once the font
        // is set or the box resized.
        textfield_set_textmargins(field, 32, 35, 7, 12);
    }
    jbox_ready(&x->box);
    // Attached to itself, the box gets its own notifications in repler_notify; attached to the
    // global table, it learns of targets that come and go. repler_free undoes both.
    object_attach_byptr(self(x), self(x));
    object_attach_byptr_register(self(x), reinterpret_cast<object *>(repl_globaltargets()), _common_symbols->s_nobox);
    return x;
}

void repler_free(t_repler *x)
{
    // The history is shared by all boxes, so any box that goes writes it out, but only when it has
    // changed since.
    if (repl_history().dirty())
        repl_history().save();
    // The attachments go first, while the box and its controllee can still be used to find both
    // ends; the table is reached through the patcher.
    object_detach_byptr(self(x), reinterpret_cast<object *>(repl_globaltargets()));
    object_detach_byptr(self(x), self(x));
    if (x->controllee) {
        object_detach_byptr(self(x), x->controllee);
        if (_hashtab *table = patcher_targets(x->controllee))
            object_detach_byptr(self(x), reinterpret_cast<object *>(table));
    }
    if (x->targets) {
        // Targets that answer "freerepl" are told which patcher the box worked for. The box skips
        // itself, as it is in its own table. The call is made per name, so a target under two
        // names hears it twice.
        for_each_target(x->targets, [x](symbol *, object *target) {
            if (target && target != self(x) && zgetfn(target, gensym("freerepl")))
                object_method(target, gensym("freerepl"), x->controllee);
        });
        // The table goes after the loop that reads it; its targets are not freed with it.
        object_free(x->targets);
    }
    // The vector holds plain pointers, so each shortcut is freed by hand before the vector is
    // deleted.
    if (x->shortcuts)
        for (t_replershortcut *s : *x->shortcuts)
            object_free(s);
    delete x->shortcuts;
    delete x->text;
    jbox_free(&x->box);
}

long repler_setemptytext(t_repler *x, void *, long ac, atom *av)
{
    // A missing argument falls back to the empty symbol, so the field is not handed a null one.
    x->emptytext = ac > 0 && atom_getsym(av) ? atom_getsym(av) : _common_symbols->s_empty;
    if (object *field = jbox_get_textfield(&x->box))
        textfield_set_emptytext(field, x->emptytext);
    redraw(x);
    return 0;
}

// One setter is made for each colour field, with the field's place in the box as template
// argument, so that all five attributes share this code.
template <size_t Offset>
long set_colour(t_repler *x, void *, long ac, atom *av)
{
    auto &colour = *reinterpret_cast<t_jrgba *>(reinterpret_cast<char *>(x) + Offset);
    // Fewer than four numbers leave the colour as it was; the redraw still happens.
    if (ac >= 4 && av)
        colour = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    // The text field keeps a text colour of its own, so this one has to be passed on to it; the
    // other colours need the redraw alone.
    if (Offset == offsetof(t_repler, textcolor))
        if (object *field = jbox_get_textfield(&x->box))
            textfield_set_textcolor(field, &colour);
    redraw(x);
    return 0;
}

template <size_t Offset>
void add_colour(vorlclass *c, const char *name)
{
    // The attribute reads four consecutive doubles at Offset, so the field there must be a
    // t_jrgba.
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                 as_method(set_colour<Offset>), 0, Offset)));
    class_attr_addattr_parse(c, name, "default", _common_symbols->s_float64, 0, "1. 1. 1. 1.");
}

void make_classes()
{
    vorlclass *c = class_new("repler", as_method(repler_new), as_method(repler_free), sizeof(t_repler), nullptr,
                             AT_VARARGS, 0);
    // Tells the kernel that repler_new expects its arguments as a dictionary.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    // Has to precede the defaults further down: "patching_rect", "fontname" and "fontsize" are
    // standard box attributes that this call brings in.
    jbox_initclass(c, kClassFlags);
    class_addattr(c, static_cast<object *>(attr_offset_new("emptytext", _common_symbols->s_symbol, 0, nullptr,
                                                           as_method(repler_setemptytext),
                                                           offsetof(t_repler, emptytext))));
    class_addattr(c, static_cast<object *>(attr_offset_new("prompt", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_repler, prompt))));
    // Needs its own setter, because the pointer must not change without the attachments and copied
    // names changing along with it.
    class_addattr(c, static_cast<object *>(attr_offset_new("controllee", _common_symbols->s_object, 0, nullptr,
                                                           as_method(repler_setcontrollee),
                                                           offsetof(t_repler, controllee))));
    add_colour<offsetof(t_repler, bgcolor)>(c, "bgcolor");
    add_colour<offsetof(t_repler, textcolor)>(c, "textcolor");
    add_colour<offsetof(t_repler, hilitecolor)>(c, "hilitecolor");
    add_colour<offsetof(t_repler, buttoncolor)>(c, "buttoncolor");
    add_colour<offsetof(t_repler, framecolor)>(c, "framecolor");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 120. 21.");
    class_attr_addattr_parse(c, "fontname", "default", _common_symbols->s_symbol, 0, "Arial");
    class_attr_addattr_parse(c, "fontsize", "default", _common_symbols->s_float64, 0, "12");

    class_addmethod(c, as_method(repler_nothing), "enter", 0);
    class_addmethod(c, as_method(repler_nothing), "entertext", 0);
    class_addmethod(c, as_method(repler_nothing), "textchanged", 0);
    class_addmethod(c, as_method(repler_clear), "clear", 0);
    // Methods marked AT_DIRECT take plain C arguments such as points and out pointers. No type
    // list describes them, so a changed signature must be matched at each caller.
    class_addmethod(c, as_method(repler_paint), "paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_mousedown), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_keyfilter), "keyfilter", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_select), "select", 0);
    class_addmethod(c, as_method(repler_selectall), "selectall", 0);
    class_addmethod(c, as_method(repler_postname), "postname", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_revealaction), "revealaction", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_inserthilitedshortcut), "inserthilitedshortcut", 0);
    class_addmethod(c, as_method(repler_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_getheight), "getheight", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_setfont), "setfont", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_resized), "resized", 0);
    class_addmethod(c, as_method(repler_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_init), "init", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_target), "target", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_addtarget), "addtarget", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_getshortcutinfo), "getshortcutinfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_repl), "repl", AT_DIRECT, 0);
    class_addmethod(c, as_method(repler_help), "help", AT_VARARGS, 0);
    class_addmethod(c, as_method(repler_add), "add", AT_VARARGS, 0);
    class_addmethod(c, as_method(repler_del), "del", AT_VARARGS, 0);
    class_addmethod(c, as_method(repler_doc), "doc", AT_VARARGS, 0);
    class_register(_common_symbols->s_box, c);
    // Set last, so that a non-null s_class means a class with all its attributes and methods
    // registered.
    s_class = c;
}

}  // namespace

void repler_initclass()
{
    // Further calls do nothing; this also keeps the history from being loaded a second time over
    // lines entered since.
    if (s_class)
        return;
    make_classes();
    repl_history().load();
}

// The field's text wins over x->text when there is a field. The view borrows from either, so it
// must be copied before the text changes.
std::string_view repler_fieldtext(t_repler *x)
{
    object *field = jbox_get_textfield(&x->box);
    return field ? interface_textfield_gettext(field) : std::string_view(*x->text);
}

void repler_settext(t_repler *x, std::string_view text)
{
    // Copied first: the view may lack a terminating zero, which the field's C string needs, and it
    // may look into the text about to be replaced.
    x->text->assign(text);
    if (object *field = jbox_get_textfield(&x->box))
        interface_textfield_settext(field, x->text->c_str());
}

void repler_setfont(t_repler *x, symbol *name, double size)
{
    // A null or empty name keeps the present font and a size of 0 or less the present size; the
    // layout is redone in each case.
    if (name && name->name[0])
        object_attr_setsym(self(x), gensym("fontname"), name);
    if (size > 0)
        object_attr_setfloat(self(x), gensym("fontsize"), size);
    layout_text(x);
}

void repler_enter_line(t_repler *x, long modifiers)
{
    // A copy, not the view, since listeners may clear the field while the line is still in use.
    const std::string line(repler_fieldtext(x));
    *x->text = line;
    // In the history before the listeners run, so a command that looks at the history finds its
    // own line there.
    repl_history().add(line);
    if (modifiers & 0x2) {
        // "man foo" gives "man"; a line without a space is taken whole, and one that starts with a
        // space gives an empty word and changes no shortcut.
        const std::string_view first = std::string_view(line).substr(0, line.find(' '));
        if (!first.empty()) {
            symbol *word = gensym(std::string(first).c_str());
            // An existing shortcut is reused; otherwise the word becomes a new one, added with the
            // same flags as those restored from a saved box.
            t_replershortcut *s = repler_findshortcut(x, word);
            if (!s)
                s = repler_addshortcut(x, word, word, _common_symbols->s_empty, word, false, true);
            if (s != x->hilited) {
                x->hilited = s;  // the line keeps its text: the listener clears it and puts the prefix back
                redraw(x);
            }
        }
    }
    // Lives only for the notification: a listener that needs the text afterwards has to copy it.
    _string *entered = string_new(line.c_str());
    object_notify(self(x), gensym("repler_enter"), entered);
    object_free(entered);
    redraw(x);
}

static void show_entry(t_repler *x, const std::string &entry)
{
    repler_settext(x, entry);
    redraw(x);
    // Selecting waits in the low-priority queue until the key event that brought the entry is
    // over.
    defer_low(x, as_method(select_deferred), nullptr, 0, nullptr);
}

void repler_history_up(t_repler *x)
{
    // No entry in that direction leaves the line, and what is typed in it, as it is.
    if (std::optional<std::string> entry = repl_history().up(x->historypos))
        show_entry(x, *entry);
}

void repler_history_down(t_repler *x)
{
    // x->text is the last entry shown or line entered, not what was typed into the field since.
    if (std::optional<std::string> entry = repl_history().down(x->historypos, *x->text))
        show_entry(x, *entry);
}
