// categoryowner_dtquery.cpp: the category tree that owners place in the browser instead of its list of
// filter tabs: making and moving its box, filling it from the filter tabs, and reading its selection
// as the conditions of a query.
#include "database/browser/categoryowner.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// Turns filter tabs into a tree of two levels, and the item selected there back into pieces of an
// SQL condition. Filling and reading depend on each other: a top item carries its tab's dictionary
// as its associated value and a child carries null, and that is how the reader tells them apart.
// Names are compared as symbol pointers, so the translated "All" and "Recent" must come from the
// same lookup on both sides.
symbol *dtquery_all() { return gensym(str_tr("All")); }
symbol *dtquery_recent() { return gensym(str_tr("Recent")); }

object *dtquery_add(object *tree, object *parent, symbol *name, void *assoc)
{
    static symbol *const add = gensym("add");
    return static_cast<object *>(object_method(tree, add, parent, name, assoc));
}

symbol *dtquery_itemname(object *item)
{
    // A null item gives a null name, so callers need one test for both "nothing selected" and "no
    // parent".
    static symbol *const getname = gensym("getname");
    return item ? static_cast<symbol *>(object_method(item, getname)) : nullptr;
}

}  // namespace

void categoryowner_dtquery_layout(object *owner, object *patcher, t_rect *rect, t_jbox **tree)
{
    // An existing box is only moved, so the owner is attached to it once, when it is made.
    if (*tree) {
        jbox_set_patching_rect(*tree, rect);
        return;
    }
    *tree = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass jdtquery @patching_rect %.2f %.2f %.2f %.2f",
                              rect->x, rect->y, rect->width, rect->height);
    if (*tree)
        object_attach_byptr_register(owner, jbox_get_object(*tree), _common_symbols->s_box);
}

// Adds to the tree without emptying it first. Missing or malformed tabs are skipped, and without a
// "tabs" array the tree stays as it was.
void categoryowner_dtquery_populate(object *tree, _dictionary *filtertabs, const categoryowner_opentable &open,
                                    symbol *selectedtop, symbol *selectedfolder)
{
    static symbol *const select = gensym("select"), *const setopen = gensym("setopen");
    object *found = nullptr;
    if (!tree || !filtertabs || dictionary_getatomarray(filtertabs, gensym("tabs"), &found) != VORL_ERR_NONE || !found)
        return;
    long count = 0;
    atom *tabs = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(found), &count, &tabs);
    for (long i = 0; i < count; ++i) {
        if (!atomisdictionary(tabs + i))
            continue;
        auto *tab = static_cast<_dictionary *>(atom_getobj(tabs + i));
        symbol *label = nullptr;
        if (dictionary_getsym(tab, gensym("label"), &label) != VORL_ERR_NONE || !label)
            continue;
        object *item = dtquery_add(tree, nullptr, label, tab);
        if (!item)
            continue;
        long n = 0;
        atom *subs = nullptr;
        if (dictionary_getatoms(tab, gensym("subcategories"), &n, &subs) == VORL_ERR_NONE)
            for (long k = 0; k < n; ++k) {
                symbol *sub = atom_getsym(subs + k);
                // These names mean a top entry without a folder to the query, so they are not
                // offered as children.
                if (sub == dtquery_all() || sub == dtquery_recent() || sub == _common_symbols->s_empty)
                    continue;
                object *child = dtquery_add(tree, item, sub, nullptr);
                // Both names must match, because the same folder name can occur under several
                // tabs.
                if (child && label == selectedtop && sub == selectedfolder)
                    object_method(child, select);
            }
        // An empty folder name means that the top item itself was selected.
        if (label == selectedtop && selectedfolder == _common_symbols->s_empty)
            object_method(item, select);
        // A label missing from the table is left as the tree made it.
        if (const auto opened = open.find(label); opened != open.end() && opened->second)
            object_method(item, setopen, reinterpret_cast<void *>(1L));
    }
}

void categoryowner_dtquery_queryconditions_path(object *tree, symbol **selectedtop, symbol **selectedfolder,
                                                std::string &package, std::string &path)
{
    static symbol *const getselected = gensym("getselected"), *const getassoc = gensym("getassoc"),
                         *const getparent = gensym("getparent");
    package.clear();
    path.clear();
    auto *item = tree ? static_cast<object *>(object_method(tree, getselected)) : nullptr;
    // With nothing selected both conditions are empty and the caller's two symbols stay unchanged.
    symbol *name = dtquery_itemname(item);
    if (!name)
        return;
    // Tested before the associated value, since a top item with one of these names has one too and
    // would otherwise be limited to a package of that name.
    if (name == dtquery_all() || name == dtquery_recent()) {
        *selectedtop = name;
        *selectedfolder = _common_symbols->s_empty;
    } else if (object_method(item, getassoc)) {
        package = " AND _package='" + categoryowner_sqlliteral(name->name) + "'";
        *selectedtop = name;
        *selectedfolder = _common_symbols->s_empty;
    } else {
        symbol *owner = dtquery_itemname(static_cast<object *>(object_method(item, getparent)));
        if (!owner)
            return;
        package = " AND _package='" + categoryowner_sqlliteral(owner->name) + "'";
        const std::string folder = categoryowner_likeliteral(name->name);
        // A folder "drums" gives _path LIKE 'drums%' or LIKE '%drums%'. ESCAPE makes the backslash
        // the mark before a % or _ that is meant literally.
        path = " AND (_path LIKE '" + folder + "%' ESCAPE '\\' OR _path LIKE '%" + folder + "%' ESCAPE '\\')";
        *selectedtop = owner;
        *selectedfolder = name;
    }
}
