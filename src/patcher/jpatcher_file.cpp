// jpatcher_file.cpp: a patcher as a patcher dictionary. Writing appends "patcher" with the patcher's
// keys in their fixed order (most only when the value differs from a new patcher's), its boxes oldest
// first and its cords newest first; reading resets the patcher and takes the keys back in their own
// order before the contents are pasted. Keys whose fields the patcher does not carry are read and
// written through the patcher's attribute of the same name, once it has one.
#include <cstddef>
#include <cstring>
#include <vector>

#include "patcher/jpatcher.h"
#include "patcher/jpatcher_boxgroups.h"
#include "patcher/jpatcher_device_attributes.h"
#include "patcher/jpatcher_dictwrite.h"
#include "patcher/jpatcher_osc.h"
#include "patcher/jpatcher_snapshots.h"
#include "patcher/jpatcher_versions.h"
#include "kernel/dictionary/dictionary_build.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "kernel/interface/vorlcore_interface.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

// The patcher that the outermost write of a pass started from; subpatchers written through their
// boxes during the same pass are not it.
_jpatcher *g_write_root = nullptr;

// How a key's value is kept: in a field of the patcher of this kind, or (Attribute) only as the
// patcher's attribute of the key's name.
enum class Kind { Attribute, Char, Int32, Int64, Double, Symbol, Pair };

// When a key is written, beyond holding a value other than a new patcher's.
enum Rule : unsigned { UnlessDefault = 0, OnlyWhileOn = 1, NotEmpty = 2, AsTwo = 4, UnlessAutomaticPrefix = 8 };

struct Key {
    const char *key;
    Kind kind;
    size_t offset;
    unsigned rule;
};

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
    FIELD("style", Symbol, stylename, UnlessDefault),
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

template <class T>
T &field(_jpatcher *p, const Key &k)
{
    return *reinterpret_cast<T *>(reinterpret_cast<char *>(p) + k.offset);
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
    dictionary_appendsym(d, sym("originid"), p->originid);
    jpatcher_tell_attributedefiner(p, sym("saveattributes"), d);
    jpatcher_snapshot_appendtodictionary(p, d);
    jboxgroup_appendtodictionary(p, d);
    object_append_saved_attr_attributes(p, d);
    if (p == g_write_root)
        write_keys(p, d, std::begin(g_osc), std::end(g_osc));
}

// Reading: the key's value into its field, or through the patcher's attribute of that name when the
// class has one (so that its setter runs).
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

void read_field(_jpatcher *p, const Key &k, long ac, atom *av)
{
    switch (k.kind) {
    case Kind::Char: field<char>(p, k) = static_cast<char>(atom_getlong(av)); break;
    case Kind::Int32: field<int32_t>(p, k) = static_cast<int32_t>(atom_getlong(av)); break;
    case Kind::Int64: field<int64_t>(p, k) = atom_getlong(av); break;
    case Kind::Double: field<double>(p, k) = atom_getfloat(av); break;
    case Kind::Symbol:
        if (atom_gettype(av) == AT_SYMBOL)
            field<symbol *>(p, k) = atom_getsym(av);
        break;
    case Kind::Pair:
        if (ac == 2) {
            (&field<double>(p, k))[0] = atom_getfloat(av);
            (&field<double>(p, k))[1] = atom_getfloat(av + 1);
        }
        break;
    case Kind::Attribute: break;
    }
}

// Sets what the dictionary's key names: the patcher's attribute (of the key's name unless another is
// given) when the class has one, else the key's field.
void read_key(_jpatcher *p, _dictionary *d, const char *key, const char *attribute = nullptr)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, sym(key), &ac, &av) != 0 || ac < 1 || !av)
        return;
    symbol *name = sym(attribute ? attribute : key);
    if (object_attr_get(p, name)) {
        object_attr_setvalueof(p, name, ac, av);
        return;
    }
    if (const Key *k = find_key(key))
        read_field(p, *k, ac, av);
}

void read_keys(_jpatcher *p, _dictionary *d, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        read_key(p, d, key);
}

bool read_rect(_dictionary *d, const char *key, t_rect *r)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, sym(key), &ac, &av) != 0 || ac < 4 || !av)
        return false;
    *r = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    return true;
}

void read_colour(_dictionary *d, const char *key, t_jrgba *colour)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, sym(key), &ac, &av) == 0 && ac >= 3 && av)
        *colour = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), ac >= 4 ? atom_getfloat(av + 3) : 1.0};
}

// Step 3: the patcher's own arguments, which its boxes take for their numbered pound arguments. Only
// numbers and symbols are kept: an object in them would belong to the document, which goes before
// the patcher does.
void read_arguments(_jpatcher *p, _dictionary *d)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, sym("arguments"), &ac, &av) != 0 || !av || object_attr_get(p, sym("arguments")))
        return;
    std::vector<atom> kept;
    for (long i = 0; i < ac; ++i)
        if (atom_gettype(av + i) == AT_LONG || atom_gettype(av + i) == AT_FLOAT || atom_gettype(av + i) == AT_SYMBOL)
            kept.push_back(av[i]);
    object_addattr_atoms(p, "arguments", _common_symbols->s_atom, 0, static_cast<long>(kept.size()), kept.data());
    atom one;
    atom_setlong(&one, 1);
    object_attr_addattr_atoms(p, "arguments", "invisible", _common_symbols->s_char, 0, 1, &one);
}

// Step 8: a document from before font sizes were kept in points has its size converted once.
void read_fontsize(_jpatcher *p, _dictionary *d)
{
    double size = 0.0;
    if (dictionary_getfloat(d, sym("default_fontsize"), &size) != 0)
        return;
    if (p->fileversion <= 0) {
        const double ratio = interface_jfont_heighttocharheightratio(p->fontname, size);
        if (ratio > 0.0)
            size = size * 1.333333333333 / ratio;
    }
    p->fontsize = size;
}

// Step 17: the open rectangle's position and size, where given, replace the default rectangle's.
void apply_openrect(_jpatcher *p)
{
    if (p->openrect.x != 0.0 && p->openrect.y != 0.0) {
        p->defrect.x = p->openrect.x;
        p->defrect.y = p->openrect.y;
    }
    if (p->openrect.width != 0.0 && p->openrect.height != 0.0) {
        p->defrect.width = p->openrect.width;
        p->defrect.height = p->openrect.height;
    }
}

// Step 20: the file's name and folder; both known, the patcher takes them, else only the folder.
void read_file_identity(_jpatcher *p, _dictionary *d)
{
    symbol *filename = nullptr;
    long vol = 0;
    if (dictionary_getlong(d, sym("vol"), &vol) != 0)
        return;
    p->vol = vol;
    if (dictionary_getsym(d, sym("filename"), &filename) == 0 && filename)
        p->filename = filename;
}

symbol *s_pound_box() { static symbol *const s = gensym("###box###"); return s; }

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

long jpatcher_fromdictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return -1;
    jpatcher_initdefaults(p);
    object *box = nullptr;
    const bool holds_box = dictionary_getobject(d, s_pound_box(), &box) == 0 && box;
    if (holds_box)
        object_obex_storeflags(p, s_pound_box(), box, HASHTAB_FLAG_NOT_OWNED);
    read_arguments(p, d);
    long fileversion = 0;
    dictionary_getlong(d, sym("fileversion"), &fileversion);
    p->fileversion = fileversion;
    symbol *name_space = nullptr;
    p->classnamespace = dictionary_getsym(d, sym("classnamespace"), &name_space) == 0 && name_space && name_space->name[0]
                            ? name_space
                            : _common_symbols->s_box;
    read_rect(d, "rect", &p->defrect);
    read_rect(d, "defrect", &p->defrect);
    read_rect(d, "openrect", &p->openrect);
    read_colour(d, "bgcolor", &p->locked_bgcolor);
    read_colour(d, "editing_bgcolor", &p->editing_bgcolor);
    read_key(p, d, "default_fontname", "fontname");
    read_key(p, d, "default_fontface", "fontface");
    read_fontsize(p, d);
    read_keys(p, d, {"subpatcher_template", "bglocked", "boxanimatetime", "openinpresentation", "globalpatchername"});
    symbol *toolbarid = nullptr;
    if (dictionary_getsym(d, sym("toolbarid"), &toolbarid) == 0 && toolbarid)
        p->toolbarid = toolbarid;
    read_key(p, d, "tallnewobj");
    long grid = 0;
    p->gridonopen = dictionary_getlong(d, sym("gridonopen"), &grid) == 0 && grid == 2;
    grid = 0;
    p->gridsnaponopen = dictionary_getlong(d, sym("gridsnaponopen"), &grid) == 0 && grid == 2;
    read_keys(p, d, {"objectsnaponopen", "statusbarvisible", "toolbarvisible", "lefttoolbarpinned", "toptoolbarpinned",
                     "righttoolbarpinned", "bottomtoolbarpinned", "toolbars_unpinned_last_save", "enablehscroll",
                     "enablevscroll", "defaultfocusbox"});
    read_keys(p, d, {"devicewidth", "showrootpatcherontab", "showontab", "workspacedisabled", "helpsidebarclosed",
                     "description", "digest", "tags", "saveundostack", "assistshowspatchername", "cluebar",
                     "isolateaudio", "enabletransparentbgwithtitlebar", "integercoordinates", "style"});
    read_key(p, d, "gridsize");
    symbol *name = nullptr;
    if (dictionary_getsym(d, sym("name"), &name) == 0 && name)
        p->name = name;
    read_keys(p, d, {"title", "noedit"});
    apply_openrect(p);
    object *undo = nullptr;
    if (p->controller && dictionary_getdictionary(d, sym("undo"), &undo) == 0 && undo)
        object_method(p->controller, sym("restoreundofromdictionary"), undo);
    read_file_identity(p, d);
    object *saved = nullptr;
    if (dictionary_getdictionary(d, sym("saved_attribute_attributes"), &saved) == 0 && saved)
        object_process_saved_attr_attributes(p, d);
    jpatcher_pastefromdictionary(p, d);
    if (holds_box)
        object_obex_chuck(p, s_pound_box());
    p->fileversion = 1;
    return 0;
}
