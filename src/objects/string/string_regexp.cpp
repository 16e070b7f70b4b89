// string_regexp.cpp: "string.regexp", which matches a regular expression against a text through the
// regular-expression class "vorlpcre" and sends every match: the substituted text, the capture groups
// and the matched substrings as registered arrays, the byte offsets of each match, or the text
// unchanged when nothing matches. A match the engine gives up on (its match and depth limits) is
// reported and sends nothing.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/common/value_support.h"
#include "objects/regexp/regexp.h"
#include "objects/regexp/regexp_engine.h"
#include "objects/string/string_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

struct Regexp {
    object ob;
    object *engine;        // made once there is an expression
    _string *expression;
    _string *substitution;  // "<none>": no substitution
    _atomarray *groups;
    symbol *groups_name;
    _atomarray *substrings;
    symbol *substrings_name;
    outlet *offsets_out;
    _atomarray *offsets;
    symbol *offsets_name;
};

vorlclass *s_regexp = nullptr;

constexpr const char *no_substitution = "<none>";
constexpr long no_match = -1;

symbol *sym_vorlpcre() { static symbol *const s = gensym("vorlpcre"); return s; }
symbol *sym_execute() { static symbol *const s = gensym("execute_string_offsets"); return s; }
symbol *sym_set() { static symbol *const s = gensym("set"); return s; }
symbol *sym_set_substitution() { static symbol *const s = gensym("set_substitution_string"); return s; }

// The engine's substitution: the text, or none for "<none>".
const char *engine_substitution(const Regexp *x)
{
    const char *text = string_getptr(x->substitution);
    return std::string_view(text) == no_substitution ? nullptr : text;
}

// The text of the atoms, or the empty text when there are none.
std::string atoms_text(long argc, const atom *argv)
{
    std::string text;
    stringobj_atoms_text(argc, argv, text);
    return text;
}

// The engine is used only under the object's mutex.
void set_expression(Regexp *x, const std::string &text)
{
    vorl::valueobj::lock_object(&x->ob);
    string_replace(x->expression, text.c_str());
    if (x->engine) {
        object_method(x->engine, sym_set(), string_getptr(x->expression));
    } else {
        x->engine = static_cast<object *>(object_new(_common_symbols->s_nobox, sym_vorlpcre(), string_getptr(x->expression), nullptr));
        if (x->engine)
            object_method(x->engine, sym_set_substitution(), engine_substitution(x));
    }
    vorl::valueobj::unlock_object(&x->ob);
}

void set_substitution(Regexp *x, const std::string &text)
{
    vorl::valueobj::lock_object(&x->ob);
    string_replace(x->substitution, text.c_str());
    if (x->engine)
        object_method(x->engine, sym_set_substitution(), engine_substitution(x));
    vorl::valueobj::unlock_object(&x->ob);
}

// The first argument read as a symbol is the expression (a number gives the empty one); the further
// arguments before the first attribute argument give the substitution.
void *regexp_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Regexp *>(object_alloc(s_regexp));
    if (!x)
        return nullptr;
    x->offsets_out = outlet_new(x, nullptr);
    stringobj_setupobject(&x->ob);
    x->engine = nullptr;
    x->groups = ops::registered_array(&x->groups_name);
    x->substrings = ops::registered_array(&x->substrings_name);
    x->offsets = ops::registered_array(&x->offsets_name);
    x->expression = string_new("");
    x->substitution = string_new(no_substitution);
    const long leading = attr_args_offset(static_cast<short>(argc), argv);
    if (leading > 1)
        set_substitution(x, atoms_text(leading - 1, argv + 1));
    attr_args_process(x, static_cast<short>(argc), argv);
    if (leading > 0 && !x->engine) {
        const bool text = argv[0].type == AT_SYMBOL || atomisstring(&argv[0]);
        set_expression(x, text ? atoms_text(1, argv) : std::string());
    }
    return x;
}

void regexp_free(Regexp *x)
{
    if (x->engine)
        object_free(x->engine);
    for (_atomarray *a : {x->groups, x->substrings, x->offsets})
        if (a)
            arrayobj_release(&a->ob);
    object_free(&x->expression->ob);
    object_free(&x->substitution->ob);
}

// Hands the atoms of the results to the groups (the atom arrays) and the substrings (the rest), which
// own them from then on. Without groups the results are the substrings as they stand.
void share_out(Regexp *x, _atomarray *results)
{
    const std::span<const atom> atoms(results->atoms, static_cast<size_t>(results->count));
    const auto is_group = [](const atom &a) { return a.type == AT_OBJECT && atomisatomarray(&a) != 0; };
    if (std::none_of(atoms.begin(), atoms.end(), is_group)) {
        atomarray_setatoms(x->groups, 0, nullptr);
        atomarray_setatoms(x->substrings, static_cast<long>(atoms.size()), atoms.data());
    } else {
        std::vector<atom> groups;
        std::vector<atom> substrings;
        for (const atom &a : atoms)
            (is_group(a) ? groups : substrings).push_back(a);
        atomarray_setatoms(x->groups, static_cast<long>(groups.size()), groups.data());
        atomarray_setatoms(x->substrings, static_cast<long>(substrings.size()), substrings.data());
    }
    atomarray_flags(results, 0);
}

// How many pairs ahead the refill of the offsets fetches.
constexpr long pair_lookahead = 8;

// The offsets, two a match, as one pair array a match. The pair arrays of the last match set are
// refilled in place (they hold two integers, nothing to free), so that a run makes only the pairs it
// adds and frees only those it drops: a dense search has tens of thousands of them.
void pair_offsets(Regexp *x, _atomarray *offsets)
{
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(offsets, &count, &atoms);
    const long pairs = count / 2;
    long held = 0;
    atom *previous = nullptr;
    atomarray_getatoms(x->offsets, &held, &previous);
    const long kept = std::min(held, pairs);
    // Every atom of the offsets array holds a pair, which it made itself.
    const auto pair_at = [previous](long i) { return reinterpret_cast<_atomarray *>(previous[i].value.obj); };
    for (long i = 0; i < kept; ++i) {
        // The pairs lie scattered over the heap: each record is fetched two steps ahead and its atoms
        // one step ahead, so that their loads overlap instead of waiting one after another.
        if (i + 2 * pair_lookahead < kept)
            __builtin_prefetch(pair_at(i + 2 * pair_lookahead));
        if (i + pair_lookahead < kept)
            __builtin_prefetch(pair_at(i + pair_lookahead)->atoms, 1);
        _atomarray *pair = pair_at(i);
        if (pair->count == 2) {
            pair->atoms[0] = atoms[2 * i];
            pair->atoms[1] = atoms[2 * i + 1];
        } else {
            atomarray_setatoms(pair, 2, atoms + 2 * i);
        }
    }
    if (pairs <= held) {
        if (pairs < held)
            atomarray_setatoms(x->offsets, pairs, previous);
        return;
    }
    std::vector<atom> added(static_cast<size_t>(pairs - held));
    for (size_t i = 0; i < added.size(); ++i)
        atom_setobj(&added[i], atomarray_new(2, atoms + 2 * (held + static_cast<long>(i))));
    atomarray_appendatoms(x->offsets, static_cast<long>(added.size()), added.data());
}

struct Outcome {
    long status = no_match;
    bool substituted = false;
    bool offsets = false;
    bool groups = false;
    bool substrings = false;
};

Outcome match(Regexp *x, stringobj_lockhandle &h)
{
    Outcome o;
    if (!x->engine)
        return o;
    _atomarray *results = nullptr;
    _string *substituted = nullptr;
    _atomarray *offsets = nullptr;
    o.status = reinterpret_cast<long>(
        object_method(x->engine, sym_execute(), string_getptr(h.in(0)), &results, &substituted, &offsets));
    if (o.status != 0)
        return o;
    share_out(x, results);
    object_free(&results->ob);
    if (substituted) {
        string_replace_nolock(h.out(0), string_getptr(substituted));
        object_free(&substituted->ob);
        o.substituted = true;
    }
    if (offsets) {
        pair_offsets(x, offsets);
        object_free(&offsets->ob);
        o.offsets = true;
    }
    o.groups = atomarray_getsize(x->groups) > 0;
    o.substrings = atomarray_getsize(x->substrings) > 0;
    return o;
}

void regexp_bang(Regexp *x)
{
    stringobj_lockhandle h{};
    stringobj_lock_direct(&x->ob, &h, 3, 4);
    if (!h.in(0) || !h.out(0) || !h.out(3)) {
        stringobj_unlock(&x->ob, &h);
        return;
    }
    const Outcome o = match(x, h);
    if (o.status == no_match)
        string_replace_nolock(h.out(3), string_getptr(h.in(0)));
    stringobj_unlock(&x->ob, &h);
    if (o.status == no_match) {
        stringobj_send_outlet(&x->ob, 3);
        return;
    }
    if (o.status != 0) {
        object_error(&x->ob, "PCRE match error %s", vorl::objects::regexp::error_message(static_cast<int>(o.status)).c_str());
        return;
    }
    if (o.offsets)
        outlet_array(x->offsets_out, x->offsets_name);
    if (o.substrings)
        outlet_array(stringobj_getoutlet(&x->ob, 2)->out, x->substrings_name);
    if (o.groups)
        outlet_array(stringobj_getoutlet(&x->ob, 1)->out, x->groups_name);
    if (o.substituted)
        stringobj_send_outlet(&x->ob, 0);
}

// Inlet 1 sets the expression, inlet 2 the substitution; inlet 0 stores the text and matches.
long regexp_atomproc(Regexp *x, long count, atom *atoms, long kind)
{
    switch (vorl::valueobj::arrival_inlet(&x->ob)) {
    case 1: set_expression(x, atoms_text(count, atoms)); return 1;
    case 2: set_substitution(x, atoms_text(count, atoms)); return 1;
    default: return stringobj_atomproc_default(&x->ob, count, atoms, kind);
    }
}

long re_set(Regexp *x, void *, long ac, atom *av)
{
    set_expression(x, atoms_text(ac, av));
    return 0;
}

long substitute_set(Regexp *x, void *, long ac, atom *av)
{
    set_substitution(x, atoms_text(ac, av));
    return 0;
}

long text_get(Regexp *x, _string *text, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return VORL_ERR_OUT_OF_MEM;
    vorl::valueobj::lock_object(&x->ob);
    atom_setsym(*av, gensym(string_getptr(text)));
    vorl::valueobj::unlock_object(&x->ob);
    return 0;
}

long re_get(Regexp *x, void *, long *ac, atom **av) { return text_get(x, x->expression, ac, av); }
long substitute_get(Regexp *x, void *, long *ac, atom **av) { return text_get(x, x->substitution, ac, av); }

void regexp_assist(Regexp *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "re (regular expression) in", "substitute in"},
                     {"substituted result (string)", "capture groups (array)", "substrings (array)",
                      "unmatched (string)", "substring offsets (array)"},
                     s);
}

void add_methods(vorlclass *c)
{
    class_addmethod(c, as_method(regexp_atomproc), "atomproc", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attribute_new("re", _common_symbols->s_symbol, 0, as_method(re_get),
                                                         as_method(re_set))));
    class_addattr(c, static_cast<object *>(attribute_new("substitute", _common_symbols->s_symbol, 0,
                                                         as_method(substitute_get), as_method(substitute_set))));
}

}  // namespace

void string_regexp_initclass()
{
    vorlpcre_init();
    s_regexp = ops::op_class({"string.regexp", as_method(regexp_new), as_method(regexp_free), sizeof(Regexp), 3, 4,
                              as_method(regexp_bang), as_method(regexp_assist), AT_VARARGS, 0},
                             add_methods);
}
