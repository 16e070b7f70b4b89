// barextension_patcher.cpp: the hidden patcher of a bar extension, filled from its file, the views that
// show it, and the extension's list of patcher attributes to take from the file.
#include <cstdio>
#include <cstring>
#include <vector>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/attribute_answers.h"
#include "vorl/jcolor.h"
#include "views/barextensions/barextension.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// Turns a patcher file on disk into the contents of a live patcher, and keeps the list of
// attribute names to copy along with them. A caller makes the patcher with
// barextension_makepatcher or brings its own; barextension_load then finds and reads the file,
// swaps the boxes, copies the listed attributes and sends "loadbang". Views are made apart from
// that, through new_view, with or without an extension that owns and follows them. A count and its
// names array form one unit: barextension_setattrs and barextension_freeattrs free any non-null
// array, so the pair must first have gone through barextension_initattrs or be zeroed.
void remove_all_boxes(object *patcher)
{
    static symbol *const remove = gensym("remove");
    std::vector<atom> boxes;
    object *box = jpatcher_get_firstobject(patcher);
    for (; box; box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box))) {
        atom a;
        atom_setobj(&a, box);
        boxes.push_back(a);
    }
    if (!boxes.empty())
        object_method_typed(patcher, remove, static_cast<long>(boxes.size()), boxes.data(), nullptr);
}

// The file's "bgcolor" is the extension's background while it is shown locked.
symbol *target_attribute(symbol *name)
{
    static symbol *const bgcolor = gensym("bgcolor"), *const locked_bgcolor = gensym("locked_bgcolor");
    return name == bgcolor ? locked_bgcolor : name;
}

void take_attributes(object *patcher, _dictionary *file, long attrcount, symbol **attrs)
{
    for (long i = 0; i < attrcount; ++i) {
        long ac = 0;
        atom *av = nullptr;
        // An attribute the file lacks, or holds with no atoms, leaves the patcher's present value
        // alone.
        if (attrs[i] && dictionary_getatoms(file, attrs[i], &ac, &av) == 0 && ac > 0)
            object_attr_setvalueof(patcher, target_attribute(attrs[i]), ac, av);
    }
}

void set_scrolling(object *patcher, char on)
{
    object_attr_setchar(patcher, gensym("enablehscroll"), on);
    object_attr_setchar(patcher, gensym("enablevscroll"), on);
}

object *new_view(object *patcher)
{
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    return patcher ? static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args))
                   : nullptr;
}

}  // namespace

object *barextension_makepatcher(_barextension *x, const t_rect &rect)
{
    auto *patcher = reinterpret_cast<object *>(
        jpatcher_new_sprintf("@defrect %.6f %.6f %.6f %.6f @presentation 0 @noedit 1 @toolbarid \"\"", rect.x, rect.y,
                             rect.width, rect.height));
    if (!patcher)
        return nullptr;
    set_scrolling(patcher, 1);
    jcolor_linkcolor(patcher, gensym("formatpalette_background"), gensym("locked_bgcolor"));
    // Without an extension the patcher is still made and returned, but nothing follows it.
    if (x)
        object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    return patcher;
}

bool barextension_locate(symbol *filename, char (&found)[VORL_PATH_CHARS], short *path)
{
    // A name must leave room for the terminating zero: one of VORL_PATH_CHARS - 1 characters fits,
    // one more is refused here instead of being cut short by the copy below.
    if (!filename || !filename->name[0] || std::strchr(filename->name, '/') ||
        std::strlen(filename->name) >= sizeof found)
        return false;
    // The search gets a copy in the caller's buffer, because a symbol's text is shared by
    // everything that holds the symbol.
    std::snprintf(found, sizeof found, "%s", filename->name);
    uint32_t type = 0;
    return locatefile_extended(found, path, &type, nullptr, 0) == 0;
}

void barextension_load(object *patcher, symbol *filename, long attrcount, symbol **attrs, char scrollbars)
{
    static symbol *const patcherkey = gensym("patcher");
    if (!patcher || !filename || !filename->name[0])
        return;
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (!barextension_locate(filename, name, &path)) {
        post("can't find %s", filename->name);
        return;
    }
    _dictionary *file = nullptr;
    if (dictionary_read(name, path, &file) != 0 || !file)
        return;
    // The old boxes go only once the new file has been read, so a missing or unreadable file
    // leaves the patcher as it was.
    remove_all_boxes(patcher);
    jpatcher_pastefromdictionary(reinterpret_cast<_jpatcher *>(patcher), file);
    object *inner = nullptr;
    if (dictionary_getdictionary(file, patcherkey, &inner) == 0 && inner) {
        // The inner dictionary is part of the file's, so it has to be used before the file is
        // freed below.
        auto *attributes = reinterpret_cast<_dictionary *>(inner);
        take_attributes(patcher, attributes, attrcount, attrs);
        // Stays 0 when the file has no such key, which switches presentation off again after an
        // earlier file had switched it on.
        long presentation = 0;
        dictionary_getlong(attributes, gensym("openinpresentation"), &presentation);
        object_attr_setchar(patcher, gensym("presentation"), presentation != 0 ? 1 : 0);
    }
    object_free(file);
    // Comes after the file's attributes, so the caller's scroll bar choice wins even if the list
    // names the scrolling attributes.
    set_scrolling(patcher, scrollbars);
    // Sent last, so the new boxes start up in a patcher whose attributes are already in place.
    object_method(patcher, gensym("loadbang"));
}

object *barextension_createpatcherview(_barextension *x, object *patcher)
{
    object *view = new_view(patcher);
    if (view && x) {
        object_attr_setobj(view, gensym("owner"), &x->ob);
        object_attach_byptr(&x->ob, view);
    }
    return view;
}

object *barextension_makeretainedpatcherview(object *patcher) { return new_view(patcher); }

long barextension_getattrs(long count, symbol **names, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    if (count <= 0 || !names) {
        *ac = 0;
        return 0;
    }
    if (const long err = vorl::patcher::out_atoms(count, ac, av))
        return err;
    for (long i = 0; i < count; ++i)
        atom_setsym(*av + i, names[i]);
    return 0;
}

void barextension_setattrs(long *count, symbol ***names, long ac, const atom *av)
{
    barextension_freeattrs(count, names);
    if (ac <= 0 || !av)
        return;
    // Sized for all the atoms although only symbols are kept: from "bgcolor", 3, "fontsize" there
    // is room for three names, two are stored and the count becomes 2.
    auto *kept = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * static_cast<size_t>(ac)));
    if (!kept)
        return;
    long n = 0;
    for (long i = 0; i < ac; ++i)
        if (atom_gettype(av + i) == AT_SYMBOL)
            kept[n++] = atom_getsym(av + i);
    *names = kept;
    *count = n;
}

void barextension_initattrs(long *count, symbol ***names)
{
    *count = 0;
    *names = nullptr;
}

void barextension_freeattrs(long *count, symbol ***names)
{
    if (*names)
        sysmem_freeptr(*names);
    // Resetting the pair lets a second call find null and free nothing.
    barextension_initattrs(count, names);
}
