// tabmenu.cpp: the help menus of patcher windows (the "?" tab's and an object class's) and what a
// choice from them opens.
#include "app/reference/tabmenu.h"

#include <cstring>
#include <string>

#include "app/reference/refpage.h"
#include "app/reference/refpage_names.h"
#include "prefs/translation/translation.h"
#include "views/box/jbox_editor.h"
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

symbol *nonempty(symbol *s) { return s && s->name[0] ? s : nullptr; }

// The class namespace of the patcher that the view's current tab shows; "box" without one.
symbol *current_tab_namespace(object *view)
{
    static symbol *const currenttabpatcherview = gensym("currenttabpatcherview"),
                         *const patchersym = gensym("patcher"), *const classnamespace = gensym("classnamespace");
    object *tab = nullptr;
    if (view && zgetfn(view, currenttabpatcherview))
        object_method(view, currenttabpatcherview, &tab);
    object *shown = tab ? object_attr_getobj(tab, patchersym) : nullptr;
    symbol *name_space = shown ? nonempty(object_attr_getsym(shown, classnamespace)) : nullptr;
    return name_space ? name_space : _common_symbols->s_box;
}

symbol *stored_name(object *patcher, const char *key)
{
    symbol *value = nullptr;
    return object_obex_lookupsym(patcher, gensym(key), &value) == 0 ? nonempty(value) : nullptr;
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
    symbol *reference = stored_name(patcher, "##refpagename##");
    if (!reference)
        reference = tabmenu_fallbackrefpagename(name_space, patcher);
    if (!reference)
        return;
    symbol *helpobject = stored_name(patcher, "##helpobjectname##");
    if (!helpobject || helpobject == _common_symbols->s_jpatcher)
        helpobject = reference;
    tabmenu_makeobjectmenu(name_space, helpobject, reference, 0, menu, seealso);
    if (helpname)
        *helpname = helpobject;
    if (helpname2)
        *helpname2 = helpobject;
    if (refname)
        *refname = reference;
}

void tabmenu_makeobjectmenu(symbol *, symbol *header, symbol *, long withhelp, t_jpopupmenu **menu,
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
    if (jcolor_getcolor(circle, &colour, nullptr) == 0)
        jpopupmenu_setheadercolor(made, colour);
    jpopupmenu_addheader(made, header ? header->name : "");
    if (withhelp)
        jpopupmenu_additem(made, TABMENU_HELP, str_tr("Help"), nullptr, 0, 0, nullptr);
    jpopupmenu_additem(made, TABMENU_REFERENCE, str_tr("Reference"), nullptr, 0, 0, nullptr);
    // Related objects, tutorials and topics would be listed from the class information's "seealsos";
    // this system loads no class information, so there are none and no list is handed out.
    *menu = made;
    if (seealso)
        *seealso = nullptr;
}

symbol *tabmenu_fallbackrefpagename(symbol *name_space, object *patcher)
{
    symbol *file = patcher ? nonempty(jpatcher_get_filename(patcher)) : nullptr;
    if (!file)
        return nullptr;
    std::string name(file->name, strnlen(file->name, kFileNameCapacity - 1));
    const size_t suffix = name.find(".vorlhelp");
    if (suffix == std::string::npos)
        return nullptr;
    name.resize(suffix);
    symbol *whole = gensym(name.c_str());
    if (_dictionary *info = object_refpage_get_class_info_fromclassname_ex(name_space, whole)) {
        object_free(info);
        return whole;
    }
    if (const size_t dot = name.find('.'); dot != std::string::npos)
        name[dot] = '_';
    return gensym(name.c_str());
}

void tabmenu_result(t_jpopupmenu *, symbol *, symbol *helpname, symbol *refname, long item, _linklist *)
{
    // No see-also list is ever handed out here (see tabmenu_makeobjectmenu), so only the first two items
    // act.
    if (item == TABMENU_REFERENCE)
        openrefpage(refname ? refname->name : "");
    else if (item == TABMENU_HELP)
        openhelp(helpname ? helpname->name : "", _common_symbols->s_empty);
}
