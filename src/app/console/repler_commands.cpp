// repler_commands.cpp: the command line as a target of its own lines: "_" sends the rest to the box
// ("_ add name" adds a shortcut), "?", "man" and "doc" look up the reference of a class, and "help",
// "add" and "del" manage the shortcuts.
#include "app/console/repler.h"

#include "app/reference/refpage.h"
#include "prefs/translation/translation.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace {

object *self(t_repler *x) { return &x->box.b_ob; }

// The symbol at an index, or null when the list is too short or the atom there is not a symbol. A
// number therefore reads as absent, and callers need test only the one result. Only the upper end
// is checked, so index must be 0 or more.
symbol *word_at(long ac, atom *av, long index)
{
    return index < ac && atom_gettype(av + index) == AT_SYMBOL ? atom_getsym(av + index) : nullptr;
}

// The description of an entry, else its digest; null when it has neither.
const char *describe(_dictionary *entry)
{
    const char *text = nullptr;
    // The first non-empty text wins: an entry whose description is an empty symbol still falls
    // through to its digest.
    for (const char *key : {"description", "digest"}) {
        symbol *s = nullptr;
        if (dictionary_getsym(entry, gensym(key), &s) == 0 && s && s->name[0]) {
            text = s->name;
            break;
        }
    }
    return text;
}

// Goes two levels down: the group stored under key, then the entry within it. Null means that
// either level is missing, which is what makes repler_lookup turn from "methods" to "attributes".
_dictionary *subdictionary(_dictionary *d, const char *key, symbol *entry)
{
    object *group = nullptr;
    object *found = nullptr;
    if (dictionary_getdictionary(d, gensym(key), &group) != 0 || !group)
        return nullptr;
    dictionary_getdictionary(reinterpret_cast<_dictionary *>(group), entry, &found);
    return reinterpret_cast<_dictionary *>(found);
}

}  // namespace

void repler_lookup(t_repler *x, symbol *classname, long ac, atom *av)
{
    if (vorl_target_flags_get() & VORL_TARGET_HOSTED) {
        object_post(self(x), "Vorl documentation is not available within Zarn");
        return;
    }
    // The box namespace is the default; a controllee with a non-empty "classnamespace" overrides
    // it, so one class name can lead to different references depending on what the line controls.
    symbol *name_space = _common_symbols->s_box;
    if (x->controllee)
        if (symbol *ns = object_attr_getsym(x->controllee, gensym("classnamespace")); ns && ns->name[0])
            name_space = ns;
    _dictionary *info = object_refpage_get_class_info_fromclassname_ex(name_space, classname);
    if (!info) {
        object_post(self(x), "no documentation available for %s", classname->name);
        return;
    }
    if (ac == 0) {
        if (const char *text = describe(info))
            object_post(self(x), "%s: %s", classname->name, text);
    }
    // Terms that are not symbols, are in neither group or have no text are passed over silently,
    // and the rest are still posted. A name that is both a method and an attribute is reported as
    // a method, because that group is asked first.
    for (long i = 0; i < ac; ++i) {
        symbol *term = word_at(ac, av, i);
        if (!term)
            continue;
        const char *kind = "method";
        _dictionary *entry = subdictionary(info, "methods", term);
        if (!entry) {
            kind = "attribute";
            entry = subdictionary(info, "attributes", term);
        }
        if (entry)
            if (const char *text = describe(entry))
                object_post(self(x), "%s - %s (%s): %s", classname->name, term->name, str_tr(kind), text);
    }
}

void repler_repl(t_repler *x, symbol *name, object *, object *, object *, const char *, long ac, atom *av, object *,
                 symbol *, object *)
{
    // The first atom is the target's own word, so the message is at index 1 and its arguments
    // start at 2: "_ add foo" sends "add" with the one atom foo. Since word_at found index 1, ac -
    // 2 cannot be negative.
    if (name == gensym("_")) {
        if (symbol *message = word_at(ac, av, 1))
            object_method_typed(self(x), message, ac - 2, av + 2, nullptr);
        return;
    }
    if (name != gensym("?") && name != gensym("man"))
        return;
    symbol *classname = word_at(ac, av, 1);
    if (!classname)
        return;
    long terms = 2;
    // "? whatis cls a" has four atoms: classname moves on to cls, terms becomes 3, and one atom is
    // left as a term. With no symbol after it, "whatis" is itself looked up as a class.
    if (classname == gensym("whatis") && word_at(ac, av, 2)) {
        classname = word_at(ac, av, 2);
        terms = 3;
    }
    repler_lookup(x, classname, ac - terms, av + terms);
}

void repler_help(t_repler *x, symbol *, long, atom *)
{
    object_post(self(x), "commands are: add <button> or del <button>");
}

void repler_add(t_repler *x, symbol *, long ac, atom *av)
{
    // One symbol is both label and inserted text, which lets repler_del recognise the highlighted
    // shortcut by its inserttext and then delete it by label.
    if (symbol *s = word_at(ac, av, 0))
        repler_addshortcut(x, s, s, _common_symbols->s_empty, s, false, true);
}

void repler_del(t_repler *x, symbol *, long ac, atom *av)
{
    symbol *s = word_at(ac, av, 0);
    if (!s)
        return;
    // The text must leave the line while the shortcut still exists: repler_deleteshortcut frees it
    // and does not touch the line.
    if (x->hilited && x->hilited->inserttext == s) {
        repler_removeshortcut(x, x->hilited);
        x->hilited = nullptr;
        repler_deleteshortcut(x, s);
        object_method(self(x), gensym("select"));
        return;
    }
    repler_deleteshortcut(x, s);
}

// There is no leading target word here, so indexes start at 0. The forms taken are "whatis cls
// terms", "what is cls terms", "what cls" and "cls" alone; the last two post just the description.
void repler_doc(t_repler *x, symbol *, long ac, atom *av)
{
    symbol *first = word_at(ac, av, 0);
    if (!first)
        return;
    if (first == gensym("whatis")) {
        if (symbol *classname = word_at(ac, av, 1))
            repler_lookup(x, classname, ac - 2, av + 2);
    } else if (first == gensym("what")) {
        symbol *second = word_at(ac, av, 1);
        if (second == gensym("is")) {
            if (symbol *classname = word_at(ac, av, 2))
                repler_lookup(x, classname, ac - 3, av + 3);
        } else if (second) {
            repler_lookup(x, second, 0, nullptr);
        }
    } else if (ac == 1) {
        repler_lookup(x, first, 0, nullptr);
    }
}

void repler_getshortcutinfo(t_repler *, symbol *name, symbol **inserttext, symbol **icon, symbol **description,
                            long *permanent)
{
    const char *insert = nullptr;
    const char *text = nullptr;
    if (name == gensym("?")) {
        insert = "?";
        text = "Documentation";
    } else if (name == gensym("_")) {
        insert = "_";
        text = "REPL";
    } else {
        // For other names the outputs stay unwritten, so the defaults that repler_testshortcut set
        // before the call stand.
        return;
    }
    *inserttext = gensym(insert);
    *icon = _common_symbols->s_empty;
    *description = gensym(text);
    *permanent = 1;
}
