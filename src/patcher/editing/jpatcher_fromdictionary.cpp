// jpatcher_fromdictionary.cpp: a patcher read from a patcher dictionary: reset, its keys taken back in
// their own order, then its contents pasted. Keys whose fields the patcher does not carry are read
// through the patcher's attribute of the same name, once it has one.
#include <cstring>
#include <vector>

#include "graphics/context/rect_limits.h"
#include "kernel/dictionary/dictionary_build.h"
#include "patcher/document/jpatcher_filekeys.h"
#include "patcher/document/jpatcher_save.h"
#include "kernel/interface/interface_jpatcher.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatcher_toolbarmods.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/services/jpatcher_snapshots.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::patcher::filekeys;

symbol *sym(const char *text) { return gensym(text); }

// Reading: the key's value into its field, or through the patcher's attribute of that name when the
// class has one (so that its setter runs).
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

// Held to the range that rectangles take, whatever the file says.
bool read_rect(_dictionary *d, const char *key, t_rect *r)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, sym(key), &ac, &av) != 0 || ac < 4 || !av)
        return false;
    *r = vorl::graphics::clamped_rect(
        {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)});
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
    // Through the attribute, so that a size other than the one the patcher's style gives is its own.
    atom points;
    atom_setfloat(&points, p->fileversion <= 0 ? vorl::patcher::fontsize_in_points(p->fontname, size) : size);
    object_attr_setvalueof(p, _common_symbols->s_fontsize, 1, &points);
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

// Step 20: the file's name and folder; both known, the patcher takes them as its whole file identity
// (name, title and file watcher), else only the folder.
void read_file_identity(_jpatcher *p, _dictionary *d)
{
    symbol *filename = nullptr;
    long vol = 0;
    if (dictionary_getlong(d, sym("vol"), &vol) != 0)
        return;
    if (dictionary_getsym(d, sym("filename"), &filename) == 0 && filename && filename->name[0])
        jpatcher_filename(p, filename, static_cast<short>(vol));
    else
        p->vol = vol;
}

symbol *s_pound_box() { static symbol *const s = gensym("###box###"); return s; }

}  // namespace

long jpatcher_fromdictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return -1;
    jpatcher_initdefaults(p);
    object *box = nullptr;
    const bool holds_box = dictionary_getobject(d, s_pound_box(), &box) == 0 && box;
    if (holds_box)
        object_obex_storeflags(p, s_pound_box(), box, HASHTAB_FLAG_NOT_OWNED);
    // A device's top-level patcher shows the project's toolbar.
    if (fileutils_is_lowload_kvxd(p))
        p->toolbarid = sym("projectpatcher");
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
    jpatcher_snapshot_fromdictionary(p, d);
    jpatcher_toolbarmods_fromdictionary(p, d);
    interface_jpatcher_restoredependencies(&p->p_ob, d);
    object *saved = nullptr;
    if (dictionary_getdictionary(d, sym("saved_attribute_attributes"), &saved) == 0 && saved)
        object_process_saved_attr_attributes(p, d);
    vorlcore_jpatcher_stylecolors_fromdictionary(&p->p_ob, d);
    // A snippet keeps its info, so that saving it again writes a snippet.
    object *snippetinfo = nullptr;
    if (dictionary_getdictionary(d, sym("snippetinfo"), &snippetinfo) == 0 && snippetinfo)
        object_obex_store(p, sym("snippetinfo"),
                          reinterpret_cast<object *>(dictionary_clone(reinterpret_cast<_dictionary *>(snippetinfo))));
    jpatcher_pastefromdictionary(p, d);
    if (holds_box)
        object_obex_chuck(p, s_pound_box());
    p->fileversion = 1;
    return 0;
}
