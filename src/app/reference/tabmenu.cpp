// tabmenu.cpp: the help menus of patcher windows (the "?" tab's and an object class's) and what a
// choice from them opens.
#include "app/reference/tabmenu.h"

#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "app/reference/refpage.h"
#include "app/reference/refpage_names.h"
#include "prefs/translation/translation.h"
#include "views/box/jbox_editor.h"
#include "views/reference/docdict.h"
#include "views/reference/objectinfo.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

// The popup menus' standard style.
constexpr long kStandardStyle = 1;
// Help patcher file names are looked at up to this many bytes.
constexpr size_t kFileNameCapacity = 256;

// Folds an empty symbol into null, so that callers have one test for "no name".
symbol *nonempty(symbol *s) { return s && s->name[0] ? s : nullptr; }

// The class namespace of the patcher that the view's current tab shows; "box" without one.
symbol *current_tab_namespace(object *view)
{
    static symbol *const currenttabpatcherview = gensym("currenttabpatcherview"),
                         *const patchersym = gensym("patcher"), *const classnamespace = gensym("classnamespace");
    object *tab = nullptr;
    // The method is looked up before it is called; a view without it leaves tab null, and the
    // namespace falls back to "box".
    if (view && zgetfn(view, currenttabpatcherview))
        object_method(view, currenttabpatcherview, &tab);
    object *shown = tab ? object_attr_getobj(tab, patchersym) : nullptr;
    symbol *name_space = shown ? nonempty(object_attr_getsym(shown, classnamespace)) : nullptr;
    return name_space ? name_space : _common_symbols->s_box;
}

symbol *stored_name(object *patcher, const char *key)
{
    symbol *value = nullptr;
    // A result of 0 means the key was found. A stored but empty name is reported as missing, which
    // lets the callers use their fallbacks.
    return object_obex_lookupsym(patcher, gensym(key), &value) == 0 ? nonempty(value) : nullptr;
}

// The heading of the related entries of a kind, or null for a kind listed without one.
const char *seealso_heading(symbol *kind)
{
    const std::string_view k = kind ? kind->name : "";
    if (k == "object")
        return "Related Objects";
    if (k == "tutorial")
        return "Tutorials";
    if (k == "vignette" || k == "topic")
        return "Topics";
    if (k == "userguide")
        return "User Guide";
    return nullptr;
}

const char *text_of(symbol *s) { return s ? s->name : ""; }

// The related entries from item 10 on, each kind under its heading; a related object shows its own
// class's digest.
void add_seealso_items(t_jpopupmenu *menu, symbol *name_space, _linklist *related)
{
    std::set<symbol *> headed;
    // A heading is written at the first record of its kind and the records are not sorted here, so
    // the entries of a kind stand together only if the list already groups them.
    for (long i = 0; i < linklist_getsize(related); ++i) {
        auto *record = static_cast<_objectinfo *>(linklist_getindex(related, i));
        if (headed.insert(record->kind).second)
            if (const char *heading = seealso_heading(record->kind))
                jpopupmenu_addheader(menu, str_tr(heading));
        const bool object_kind = record->kind == _common_symbols->s_object;
        if (object_kind) {
            _dictionary *info = object_refpage_get_class_info_fromclassname_ex(name_space, record->name);
            // The digest is written into the record itself, so the list that the caller may
            // receive carries it too. It replaces whatever digest the record had, even when the
            // class information yields none.
            record->digest = vorl::views::reference::text_entry(info, gensym("digest"));
        }
        std::string text;
        symbol *shown = record->displayname ? record->displayname : record->name;
        // An object named "abc" with the digest "Adds numbers" reads " abc  -  Adds numbers".
        // Other kinds show the digest alone, and a record without a digest shows its display name
        // or, failing that, its name.
        if (!nonempty(record->digest))
            text = text_of(shown);
        else if (object_kind)
            text = std::string(" ") + text_of(shown) + "  -  " + record->digest->name;
        else
            text = record->digest->name;
        // The item number is 10 plus the index in the list, so index 3 becomes item 13. Each
        // record must get an item, even one with an empty text, because tabmenu_result turns the
        // number back into the index by subtraction.
        jpopupmenu_additem(menu, TABMENU_FIRSTSEEALSO + static_cast<int>(i), text.c_str(), nullptr, 0, 0, nullptr);
    }
}

}  // namespace

void tabmenu_makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso, symbol **helpname,
                              symbol **helpname2, symbol **refname)
{
    static symbol *const patchersym = gensym("patcher");
    if (!view)
        return;
    symbol *name_space = current_tab_namespace(view);
    object *patcher = object_attr_getobj(view, patchersym);
    if (!patcher)
        return;
    // The stored name wins over the one derived from the file name. Without either, the function
    // returns before it has written any output.
    symbol *reference = stored_name(patcher, "##refpagename##");
    if (!reference)
        reference = tabmenu_fallbackrefpagename(name_space, patcher);
    if (!reference)
        return;
    symbol *helpobject = stored_name(patcher, "##helpobjectname##");
    // The name "jpatcher" is treated like a missing one, and the menu is then headed by the
    // reference page name.
    if (!helpobject || helpobject == _common_symbols->s_jpatcher)
        helpobject = reference;
    // The 0 leaves out the "Help" item. A null menu pointer makes this call return at once, while
    // the names below are still handed out.
    tabmenu_makeobjectmenu(name_space, helpobject, reference, 0, menu, seealso);
    if (helpname)
        *helpname = helpobject;
    if (helpname2)
        *helpname2 = helpobject;
    if (refname)
        *refname = reference;
}

void tabmenu_makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp, t_jpopupmenu **menu,
                            _linklist **seealso)
{
    static symbol *const circle = gensym("patcher_circle_fill");
    if (!menu)
        return;
    t_jpopupmenu *made = jpopupmenu_create();
    if (!made)
        return;
    jpopupmenu_setstandardstyle(made, kStandardStyle, 0, 0);
    t_jrgba colour{};
    // The header colour is set only when the lookup succeeds with 0; otherwise the menu keeps the
    // colour it has.
    if (jcolor_getcolor(circle, &colour, nullptr) == 0)
        jpopupmenu_setheadercolor(made, colour);
    jpopupmenu_addheader(made, header ? header->name : "");
    if (withhelp)
        jpopupmenu_additem(made, TABMENU_HELP, str_tr("Help"), nullptr, 0, 0, nullptr);
    jpopupmenu_additem(made, TABMENU_REFERENCE, str_tr("Reference"), nullptr, 0, 0, nullptr);
    *menu = made;
    // The output is cleared before the lookup, so a caller reads null, not an old pointer, when no
    // related entries turn up.
    if (seealso)
        *seealso = nullptr;
    _dictionary *info = refname ? object_refpage_get_class_info_fromclassname_ex(name_space, refname) : nullptr;
    _linklist *related = nullptr;
    objectinfo_getseealsos(vorl::views::reference::subdictionary(info, gensym("seealsos")), &related);
    if (!related)
        return;
    add_seealso_items(made, name_space, related);
    // Ownership of the list passes to a caller that asked for it, who needs it to resolve items
    // from 10 on. Otherwise it is freed here, after the items have been built from its records.
    if (seealso)
        *seealso = related;
    else
        object_free(related);
}

symbol *tabmenu_fallbackrefpagename(symbol *name_space, object *patcher)
{
    symbol *file = patcher ? nonempty(jpatcher_get_filename(patcher)) : nullptr;
    if (!file)
        return nullptr;
    // At most 255 bytes of the file name are copied, so a suffix that begins beyond them is not
    // found and the answer is null.
    std::string name(file->name, strnlen(file->name, kFileNameCapacity - 1));
    // The first occurrence counts and whatever follows it is cut off too: "abc.vorlhelp.old" gives
    // "abc".
    const size_t suffix = name.find(".vorlhelp");
    if (suffix == std::string::npos)
        return nullptr;
    name.resize(suffix);
    symbol *whole = gensym(name.c_str());
    // The name with its dots is tried first, since a class may really be called that; only an
    // unknown one is rewritten.
    if (object_refpage_get_class_info_fromclassname_ex(name_space, whole))
        return whole;
    // Only the first dot is replaced, so "a.b.c" becomes "a_b.c". The rewritten name is returned
    // without another lookup, and a name without a dot comes back as it was.
    if (const size_t dot = name.find('.'); dot != std::string::npos)
        name[dot] = '_';
    return gensym(name.c_str());
}

void tabmenu_result(t_jpopupmenu *, symbol *, symbol *helpname, symbol *refname, long item, _linklist *seealso)
{
    // Item 12 opens the record at index 2. The list must therefore be the one made together with
    // the menu, in unchanged order.
    if (item >= TABMENU_FIRSTSEEALSO) {
        if (seealso)
            objectinfo_open(static_cast<_objectinfo *>(linklist_getindex(seealso, item - TABMENU_FIRSTSEEALSO)));
    } else if (item == TABMENU_REFERENCE)
        openrefpage(refname ? refname->name : "");
    else if (item == TABMENU_HELP)
        openhelp(helpname ? helpname->name : "", _common_symbols->s_empty);
}
