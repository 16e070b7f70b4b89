// jpatcher_file.cpp: a patcher written as a patcher dictionary: "patcher" with the patcher's keys in their
// fixed order (most only when the value differs from a new patcher's), its boxes oldest first and its
// cords newest first. Keys whose fields the patcher does not carry are written through the patcher's
// attribute of the same name. Reading takes the keys back (jpatcher_fromdictionary.cpp).
#include "patcher/document/jpatcher_file.h"
#include "kernel/interface/interface_vorlcore.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "kernel/dictionary/dictionary_build.h"
#include "kernel/interface/interface_jpatcher.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_filekeys.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/services/jpatcher_device_attributes.h"
#include "patcher/services/jpatcher_osc.h"
#include "patcher/services/jpatcher_snapshots.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::patcher::filekeys;

symbol *sym(const char *text) { return gensym(text); }

// The patcher that the outermost write of a pass started from; subpatchers written through their
// boxes during the same pass are not it.
_jpatcher *g_write_root = nullptr;

#define FIELD(key, kind, field, rule) Key{key, Kind::kind, offsetof(_jpatcher, field), rule}
#define ATTRIBUTE(key, rule) Key{key, Kind::Attribute, 0, rule}

// Entries 6 to 41 of the patcher dictionary, in order.
const Key g_settings[] = {
    FIELD("bglocked", Char, bglocked, UnlessDefault),
    FIELD("openinpresentation", Char, openinpresentation, UnlessDefault),
    FIELD("default_fontsize", Double, fontsize, UnlessDefault),
    FIELD("default_fontface", Int32, fontface, UnlessDefault),
    FIELD("default_fontname", Symbol, fontname, UnlessDefault),
    FIELD("gridonopen", Char, gridonopen, AsTwo),
    FIELD("gridsize", Pair, gridsize, UnlessDefault),
    FIELD("gridsnaponopen", Char, gridsnaponopen, AsTwo),
    FIELD("objectsnaponopen", Char, objectsnaponopen, UnlessDefault),
    FIELD("statusbarvisible", Char, statusbarvisible, UnlessDefault),
    FIELD("toolbarvisible", Char, toolbarvisible, UnlessDefault),
    ATTRIBUTE("lefttoolbarpinned", UnlessDefault),
    ATTRIBUTE("toptoolbarpinned", UnlessDefault),
    ATTRIBUTE("righttoolbarpinned", UnlessDefault),
    ATTRIBUTE("bottomtoolbarpinned", UnlessDefault),
    ATTRIBUTE("toolbars_unpinned_last_save", UnlessDefault),
    ATTRIBUTE("tallnewobj", UnlessDefault),
    FIELD("boxanimatetime", Int32, boxanimatetime, UnlessDefault),
    ATTRIBUTE("imprint", UnlessDefault),
    FIELD("enablehscroll", Char, enablehscroll, UnlessDefault),
    FIELD("enablevscroll", Char, enablevscroll, UnlessDefault),
    ATTRIBUTE("devicewidth", UnlessDefault),
    FIELD("description", Symbol, description, UnlessDefault),
    FIELD("digest", Symbol, digest, UnlessDefault),
    FIELD("tags", Symbol, tags, UnlessDefault),
    ATTRIBUTE("style", UnlessDefault),
    FIELD("subpatcher_template", Symbol, subpatcher_template, UnlessDefault),
    FIELD("showrootpatcherontab", Char, showrootpatcherontab, UnlessDefault),
    ATTRIBUTE("showontab", OnlyWhileOn),
    ATTRIBUTE("helpsidebarclosed", OnlyWhileOn),
    FIELD("workspacedisabled", Char, workspacedisabled, OnlyWhileOn),
    ATTRIBUTE("isolateaudio", OnlyWhileOn),
    ATTRIBUTE("assistshowspatchername", UnlessDefault),
    ATTRIBUTE("cluebar", UnlessDefault),
    ATTRIBUTE("enabletransparentbgwithtitlebar", OnlyWhileOn),
    ATTRIBUTE("integercoordinates", OnlyWhileOn),
};

// Entries 43 to 45.
const Key g_names[] = {
    FIELD("globalpatchername", Symbol, globalpatchername, NotEmpty),
    FIELD("defaultfocusbox", Symbol, defaultfocusbox, NotEmpty),
    FIELD("title", Symbol, title, NotEmpty),
};

// Entries 61 to 71, for the write root only.
const Key g_osc[] = {
    ATTRIBUTE("oscsendmode", UnlessDefault),      ATTRIBUTE("oscsendudpaddr", UnlessDefault),
    ATTRIBUTE("oscsendudpport", UnlessDefault),   ATTRIBUTE("oscreceivemode", UnlessDefault),
    ATTRIBUTE("oscreceiveudpport", UnlessDefault), ATTRIBUTE("oscqueryenable", UnlessDefault),
    ATTRIBUTE("oscprefixmode", UnlessDefault),    ATTRIBUTE("oscprefix", UnlessAutomaticPrefix),
    ATTRIBUTE("oscvaluemode", UnlessDefault),     ATTRIBUTE("oscuseparamprefix", UnlessDefault),
    ATTRIBUTE("oscparamenableddefault", UnlessDefault),
};

// Keys that are read but never written.
const Key g_read_only[] = {
    FIELD("noedit", Char, noedit, UnlessDefault),
};

#undef FIELD
#undef ATTRIBUTE

}  // namespace

namespace vorl::patcher::filekeys {

template <size_t N>
const Key *find_in(const Key (&keys)[N], const char *key)
{
    for (const Key &k : keys)
        if (std::strcmp(k.key, key) == 0)
            return &k;
    return nullptr;
}

const Key *find_key(const char *key)
{
    if (const Key *k = find_in(g_settings, key))
        return k;
    if (const Key *k = find_in(g_names, key))
        return k;
    return find_in(g_read_only, key);
}

}  // namespace vorl::patcher::filekeys

namespace {

size_t field_size(Kind kind)
{
    switch (kind) {
    case Kind::Char: return sizeof(char);
    case Kind::Int32: return sizeof(int32_t);
    case Kind::Int64: return sizeof(int64_t);
    case Kind::Double: return sizeof(double);
    case Kind::Symbol: return sizeof(symbol *);
    case Kind::Pair: return 2 * sizeof(double);
    case Kind::Attribute: break;
    }
    return 0;
}

bool holds_initial_value(_jpatcher *p, const Key &k)
{
    const auto *initial = reinterpret_cast<const char *>(&vorl::patcher::initial_fields());
    return std::memcmp(reinterpret_cast<const char *>(p) + k.offset, initial + k.offset, field_size(k.kind)) == 0;
}

// The field's value as atoms (at most two).
long field_atoms(_jpatcher *p, const Key &k, atom av[2])
{
    switch (k.kind) {
    case Kind::Char: atom_setlong(av, field<char>(p, k)); return 1;
    case Kind::Int32: atom_setlong(av, field<int32_t>(p, k)); return 1;
    case Kind::Int64: atom_setlong(av, static_cast<long>(field<int64_t>(p, k))); return 1;
    case Kind::Double: atom_setfloat(av, field<double>(p, k)); return 1;
    case Kind::Symbol: atom_setsym(av, field<symbol *>(p, k)); return 1;
    case Kind::Pair:
        atom_setfloat(av, (&field<double>(p, k))[0]);
        atom_setfloat(av + 1, (&field<double>(p, k))[1]);
        return 2;
    case Kind::Attribute: break;
    }
    return 0;
}

bool is_on(_jpatcher *p, const Key &k)
{
    if (k.kind == Kind::Attribute)
        return object_attr_getlong(p, sym(k.key)) != 0;
    atom av[2];
    return field_atoms(p, k, av) == 1 && atom_getlong(av) != 0;
}

void write_key(_jpatcher *p, _dictionary *d, const Key &k)
{
    symbol *key = sym(k.key);
    if (k.kind == Kind::Attribute) {
        if (!object_attr_get(p, key) || object_isdefaultattribute(p, key) || ((k.rule & OnlyWhileOn) && !is_on(p, k)) ||
            ((k.rule & UnlessAutomaticPrefix) && jpatcher_oscprefixisautomatic(p)))
            return;
        dictionary_appendattribute(d, key, key, &p->p_ob);
        return;
    }
    if (k.rule & AsTwo) {
        if (is_on(p, k))
            dictionary_appendlong(d, key, 2);
        return;
    }
    atom av[2];
    const long ac = field_atoms(p, k, av);
    if ((k.rule & NotEmpty) && (ac != 1 || !atom_getsym(av) || !atom_getsym(av)->name[0]))
        return;
    if (holds_initial_value(p, k) || ((k.rule & OnlyWhileOn) && !is_on(p, k)))
        return;
    if (ac == 1)
        dictionary_appendatom(d, key, av);
    else
        dictionary_appendatoms(d, key, ac, av);
}

void write_keys(_jpatcher *p, _dictionary *d, const Key *begin, const Key *end)
{
    for (const Key *k = begin; k != end; ++k)
        write_key(p, d, *k);
}

void append_numbers(_dictionary *d, const char *key, std::initializer_list<double> numbers)
{
    std::vector<atom> atoms(numbers.size());
    auto value = numbers.begin();
    for (atom &a : atoms)
        atom_setfloat(&a, *value++);
    dictionary_appendatoms(d, sym(key), static_cast<long>(atoms.size()), atoms.data());
}

void append_rect(_dictionary *d, const char *key, const t_rect &r) { append_numbers(d, key, {r.x, r.y, r.width, r.height}); }

// Entries 4 and 5: "rect" when the open rectangle lacks a position or a size, "openrect" unless it is
// all zeros. Without a window the rectangle to save is the default rectangle.
void append_rects(_jpatcher *p, _dictionary *d)
{
    const t_rect &open = p->openrect;
    if ((open.x == 0.0 && open.y == 0.0) || (open.width == 0.0 && open.height == 0.0))
        append_rect(d, "rect", p->defrect);
    if (open.x != 0.0 || open.y != 0.0 || open.width != 0.0 || open.height != 0.0)
        append_rect(d, "openrect", open);
}

// Entry 46: a subpatcher shown in a window of its own rather than inside its box.
bool shows_own_window(_jpatcher *p)
{
    if (p == g_write_root || !p->box || p->visviews <= 0)
        return false;
    return object_method(p->box, sym("displaycontainingview")) == nullptr;
}

// A snippet's info, completed from its boxes as they are now; its tags and description stand for the
// patcher's own when those are empty.
void write_snippetinfo(_jpatcher *p, _dictionary *d)
{
    object *kept = nullptr;
    if (object_obex_lookup(p, sym("snippetinfo"), &kept) != 0 || !kept)
        return;
    _dictionary *info = dictionary_clone(reinterpret_cast<_dictionary *>(kept));
    object_method(p, sym("getsnippetinfo"), nullptr, info, nullptr, nullptr);
    for (const char *key : {"tags", "description"}) {
        symbol *own = nullptr;
        const char *text = nullptr;
        if ((dictionary_getsym(d, sym(key), &own) != 0 || !own || !own->name[0]) &&
            dictionary_getstring(info, sym(key), &text) == 0 && text && text[0])
            dictionary_appendstring(d, sym(key), text);
    }
    dictionary_appenddictionary(d, sym("snippetinfo"), reinterpret_cast<object *>(info));
}

void write_patcher(_jpatcher *p, _dictionary *d)
{
    dictionary_appendlong(d, sym("fileversion"), static_cast<long>(p->fileversion));
    jpatcher_appendappversiontodictionary(d);
    jpatcher_appendclassnamespacetodictionary(p, d);
    append_rects(p, d);
    if (p->views && linklist_getsize(p->views) > 0)
        object_method(linklist_getindex(p->views, 0), sym("update_jpatcher_toolbars_unpinned_last_save_attr"));
    write_keys(p, d, std::begin(g_settings), std::end(g_settings));
    write_keys(p, d, std::begin(g_names), std::end(g_names));
    if (shows_own_window(p))
        dictionary_appendlong(d, sym("visible"), 1);
    jpatcher_doappendboxestodictionary(p, d, 0);
    jpatcher_doappendlinestodictionary(p, d);
    vorlcore_jpatcher_styles_appendtodictionary(&p->p_ob, d);
    dictionary_appendsym(d, sym("originid"), p->originid);
    // A hub holder's parameters follow, kept by the layer above through the patcher's hub.
    if (object *hub = jpatcher_gethub(p, 0))
        object_method(hub, sym("appendtodictionary"), d);
    parameters_interface()->map_todictionary(&p->p_ob, d);
    jpatcher_tell_attributedefiner(p, sym("saveattributes"), d);
    jpatcher_snapshot_appendtodictionary(p, d);
    jboxgroup_appendtodictionary(p, d);
    interface_jpatcher_toolbarmods_appendtodictionary(&p->p_ob, d);
    // The files the patcher depends on: those declared, and, for other readers, everything found.
    interface_jpatcher_savedependencies(&p->p_ob, d);
    if (interface_preferences_getlong(gensym("savedependencies")))
        interface_jpatcher_doappenddependencycachetodictionary(&p->p_ob, d, 1);
    object_append_saved_attr_attributes(p, d);
    write_snippetinfo(p, d);
    // A device patcher carries its project: the device type, development path, search path and items.
    if (p->ownsproject && p->project)
        if (auto *project = static_cast<_dictionary *>(object_method(p->project, sym("serialize"))))
            dictionary_appenddictionary(d, sym("project"), reinterpret_cast<object *>(project));
    if (p == g_write_root)
        write_keys(p, d, std::begin(g_osc), std::end(g_osc));
}

}  // namespace

long jpatcher_appendtodictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return -1;
    const bool root = !g_write_root;
    if (root)
        g_write_root = p;
    _dictionary *inner = dictionary_new();
    dictionary_readonly(inner, 1);
    dictionary_appenddictionary(d, _common_symbols->s_patcher, reinterpret_cast<object *>(inner));
    write_patcher(p, inner);
    if (root)
        g_write_root = nullptr;
    return 0;
}
