// jpatcher_newinstance.cpp: the old-form box messages. Each names a box class and gives its old-form
// arguments (x, y and what the class reads); the box is made in the patcher's class namespace, or a
// placeholder stands where its class made nothing.
#include "patcher/scripting/jpatcher_newinstance.h"

#include <algorithm>

#include "kernel/dictionary/dictionary_build.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomprint.h"
#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

symbol *s_user()
{
    static symbol *const s = gensym("user");
    return s;
}

// Used both to look the class up while preparing and to make the box, so the two steps agree on
// the namespace; a patcher without one of its own falls back to "box".
symbol *class_namespace(_jpatcher *p) { return p->classnamespace ? p->classnamespace : _common_symbols->s_box; }

// Only these two messages have their arguments written into the dictionary by jnewobj_stdargs; the
// others keep them as atoms behind the first one.
bool fills_box_dictionary(symbol *s) { return s == _common_symbols->s_newex || s == _common_symbols->s_newobj; }

// The class "user" names stands before x and y.
long position_of(symbol *s) { return s == s_user() ? 1 : 0; }

// What the placeholder of a class that made nothing is made from: x and y of the message, 100 x 20.
_dictionary *placeholder_dictionary(long argc, atom *argv, long first)
{
    atom rect[4];
    // A coordinate the message leaves out counts as 0. For "user foo 30 40" first is 1, which
    // skips foo and gives x 30, y 40.
    for (long i = 0; i < 2; ++i)
        atom_setfloat(rect + i, first + i < argc ? atom_getfloat(argv + first + i) : 0.0);
    atom_setfloat(rect + 2, 100.0);
    atom_setfloat(rect + 3, 20.0);
    _dictionary *d = dictionary_new();
    dictionary_appendatoms(d, _common_symbols->s_patching_rect, 4, rect);
    return d;
}

// The box dictionary preparing put first, in place of the patcher; null when there is none.
object *prepared_dictionary(_jpatcher *p, long count, atom *atoms)
{
    // Preparing puts either the patcher itself or a new dictionary first. The patcher must not
    // come back from here, because the caller frees what this returns.
    if (count < 1 || atom_gettype(atoms) != AT_OBJECT || atom_getobj(atoms) == p)
        return nullptr;
    return static_cast<object *>(atom_getobj(atoms));
}

// The made object when it is a box; anything else the class made is no box of this patcher and goes.
t_jbox *made_box(_jpatcher *p, symbol *s, long count, atom *atoms)
{
    object *made = object_new_typed_flags(class_namespace(p), s, count, atoms, 1);
    if (!made)
        return nullptr;
    atom a;
    atom_setobj(&a, made);
    // The lookup can also answer the box that holds an object, so finding a box is not enough: it
    // must be the made object itself.
    t_jbox *box = jpatcher_ownboxfromatom(p, &a);
    if (box != reinterpret_cast<t_jbox *>(made)) {
        object_free(made);
        return nullptr;
    }
    return box;
}

}  // namespace

namespace vorl::patcher {

// Open the scope before preparing starts: jpatcher_newinstance_prepareargs changes the binding and
// the path early and can still fail afterwards.
OldFormScope::OldFormScope() : patcher_(_common_symbols->s_pound_P->thing), path_(path_getdefault()) {}

OldFormScope::~OldFormScope()
{
    _common_symbols->s_pound_P->thing = patcher_;
    // Setting the default path rebuilds its folder list: only a changed one is set back.
    if (path_getdefault() != path_)
        path_setdefault(path_, 0);
}

}  // namespace vorl::patcher

long jpatcher_newinstance_prepareargs(_jpatcher *p, symbol **s, long argc, atom *argv, long *argc_out, atom **argv_out)
{
    if (!p || !s || !*s || !argc_out || !argv_out || argc < 0 || (argc > 0 && !argv))
        return -1;
    *argc_out = 0;
    *argv_out = nullptr;
    // The word as it was sent is kept, because selector is rewritten below while the choice to
    // fill the dictionary depends on the message. "user newobj" therefore does not count as
    // "newobj" there.
    symbol *const message = *s;
    symbol *selector = message;
    bool two_byte = false;
    if (message == s_user()) {
        if (argc < 1 || atom_gettype(argv) != AT_SYMBOL)
            return -1;
        selector = atom_getsym(argv);
        ++argv;
        --argc;
        // "user com 10 20" becomes "comment" with four atoms: the patcher, "twobytecomment", 10
        // and 20.
        if (selector == gensym("com")) {
            selector = gensym("comment");
            two_byte = true;
        }
    }
    _common_symbols->s_pound_P->thing = p;
    if (p->vol && p->vol != path_getdefault())
        path_setdefault(static_cast<short>(p->vol), 0);
    if (selector == gensym("vpicture"))
        selector = gensym("fpic");
    const long count = 1 + (two_byte ? 1 : 0) + argc;
    auto *atoms = static_cast<atom *>(sysmem_newptr(count * static_cast<long>(sizeof(atom))));
    if (!atoms)
        return -1;
    atom_setobj(atoms, p);
    if (two_byte)
        atom_setsym(atoms + 1, gensym("twobytecomment"));
    // The arguments go to the end of the array, after one or two leading atoms: with count 4 and
    // argc 2 they start at index 2.
    std::copy(argv, argv + argc, atoms + (count - argc));
    long prepared = count;
    vorlclass *c = class_findbyname_casefree(class_namespace(p), selector);
    if (c && (c->flags & CLASS_FLAG_NEWDICTIONARY)) {
        // The lookup ignores case, so the selector takes the spelling the class itself is
        // registered under.
        selector = class_nameget(c);
        _dictionary *d = dictionary_new();
        dictionary_readonly(d, 1);
        // This entry must be in place before jnewobj_stdargs runs, which reads the patcher back
        // from it. It is marked borrowed because the dictionary does not own the patcher.
        dictionary_appendobject_flags(d, _common_symbols->s_pound_P, &p->p_ob, DICTIONARY_ENTRY_BORROWED);
        atom_setobj(atoms, d);
        if (fills_box_dictionary(message)) {
            jnewobj_stdargs(d, message, argc, argv);
            // The arguments now live in the dictionary, so only the first atom counts, though the
            // array still has room for all of them.
            prepared = 1;
        }
    }
    *s = selector;
    *argc_out = prepared;
    *argv_out = atoms;
    return 0;
}

t_jbox *jpatcher_newinstance(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    const vorl::patcher::OldFormScope scope;
    symbol *selector = s;
    long count = 0;
    atom *atoms = nullptr;
    // On failure no array has been handed out, so there is nothing to free and the scope alone
    // undoes the changes.
    if (jpatcher_newinstance_prepareargs(p, &selector, argc, argv, &count, &atoms) != 0)
        return nullptr;
    // The pointer is taken while the array exists, since the array is freed before the dictionary
    // is.
    object *dictionary = prepared_dictionary(p, count, atoms);
    t_jbox *box = made_box(p, selector, count, atoms);
    if (!box) {
        // The position comes from the message's own arguments, which preparing left unchanged; s,
        // not the rewritten selector, tells whether a class name precedes x and y.
        _dictionary *d = placeholder_dictionary(argc, argv, position_of(s));
        box = jpatcher_makejuibogus(p, selector, d);
        object_free(d);
    }
    sysmem_freeptr(atoms);
    // A placeholder is offset and recorded like a real box; box is null here only when the
    // placeholder could not be made either.
    if (box) {
        jpatcher_offsetobject(p, box);
        jpatcher_recordnewbox(p, box);
    }
    if (dictionary)
        object_free(dictionary);
    return box;
}

void jpatcher_registerinternals(vorlclass *c)
{
    // All the words share one function, which learns from its symbol argument which was sent.
    // jpatcher_script_replace recognises old-form messages by comparing with this same function,
    // so a word given another handler would no longer be treated as one.
    for (const char *message : {"button", "toggle", "slider", "message", "newobj", "newex", "comment", "number",
                                "flonum", "inlet", "outlet", "user", "bpatcher", "vpicture", "preset"})
        class_addmethod(c, vorl::as_method(jpatcher_newinstance), message, AT_VARARGS, 0);
}

long jpatcher_getboxfont(_jpatcher *p, short number, double *size, symbol **name)
{
    const jpatcher_legacyfont *font = p ? p->legacyfont : nullptr;
    // A recorded font number of -1 counts as no recorded font. *size is left untouched on this
    // path, so the caller must set it beforehand.
    if (!font || font->number == -1) {
        if (name)
            *name = fontinfo_getname(number);
        return number;
    }
    if (size)
        *size = fontinfo_getsize(font->sizecode);
    if (name) {
        symbol *own = font->name ? font->name : _common_symbols->s_empty;
        symbol *table = fontinfo_getname(number);
        const bool use_table = font->number == 0 || font->number == -100;
        *name = use_table ? (table && table->name[0] ? table : own) : own;
    }
    return 0;
}

long jnewobj_stdargs(_dictionary *d, symbol *s, long argc, atom *argv)
{
    if (!d)
        return 0;
    object *found = nullptr;
    dictionary_getobject(d, _common_symbols->s_pound_P, &found);
    auto *p = reinterpret_cast<_jpatcher *>(found);
    if (s == _common_symbols->s_newobj)
        dictionary_appendlong(d, gensym("donewobj"), 1);
    atom rect[4];
    // Only x, y and width come from the message, missing ones as 0; the height is not part of the
    // old form and is written as 0.
    for (long i = 0; i < 3; ++i)
        atom_setfloat(rect + i, i < argc && argv ? atom_getfloat(argv + i) : 0.0);
    atom_setfloat(rect + 3, 0.0);
    dictionary_appendatoms(d, _common_symbols->s_patching_rect, 4, rect);
    const long word = argc > 3 && argv ? atom_getlong(argv + 3) : 0;
    // This size stands unless jpatcher_getboxfont finds a font recorded for the patcher and
    // overwrites it. A word of 196618 (0x0003000A) holds size code 10 and font number 3.
    double size = fontinfo_getsize(word & 0xffff);
    symbol *name = nullptr;
    // The upper half is signed: 0xFFFF000A gives font number -1.
    jpatcher_getboxfont(p, static_cast<short>(static_cast<int32_t>(word) >> 16), &size, &name);
    dictionary_appendsym(d, _common_symbols->s_fontname, name ? name : _common_symbols->s_empty);
    dictionary_appendfloat(d, _common_symbols->s_fontsize, size);
    dictionary_appendlong(d, gensym("linecount"), p ? static_cast<long>(p->linecount) : 0);
    if (argc > 4 && argv) {
        long length = 0;
        char *text = nullptr;
        // The text starts at the fifth atom. When it cannot be built or is empty, the dictionary
        // gets no text entry at all.
        if (atom_gettext(argc - 4, argv + 4, &length, &text, ATOMTEXT_NO_QUOTE) == 0 && text && text[0])
            dictionary_appendstring(d, _common_symbols->s_text, text);
        sysmem_freeptr(text);
    }
    return 0;
}
