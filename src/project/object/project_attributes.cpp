// project_attributes.cpp: the attributes of a project as the inspector shows them (category "Project"):
// its switches, annotation, sort and view modes, development path and device settings, each setter
// ignoring a call without arguments and storing switches as 0 or 1.
#include <cstddef>
#include <string>

#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/items/project_items.h"
#include "project/object/project_devpath.h"
#include "project/object/project_messages.h"
#include "project/organize/project_organize.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

using vorl::project::sym;

// Setters ask this before reading av: a count without atoms, or atoms with a count of 0, leaves
// the field as it was.
bool given(long ac, atom *av) { return ac > 0 && av; }

// A getter's one answer, in the caller's atom or a new one.
long answer_one(long *ac, atom **av, const atom &value)
{
    char alloc = 0;
    // On failure the caller gets -4 and nothing is written through av. On success the count is set
    // to 1 after the atom is written, even if the caller offered room for more.
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return -4;
    **av = value;
    *ac = 1;
    return 0;
}

atom long_atom(long value)
{
    atom a;
    atom_setlong(&a, value);
    return a;
}

// The field is a template argument, so each switch gets its own setter without looking at the
// attribute. Comparing with 0 rather than casting matters for a char field: 256 is stored as 1,
// where a cast would keep only the low byte, 0.
template <char t_project::*field>
long set_flag(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av))
        x->*field = atom_getlong(av) != 0;
    return 0;
}

// Without a window there is no view box to tell; the new mode is still stored by the caller.
void refresh_view(t_project *x)
{
    if (x->viewbox)
        object_method(x->viewbox, _common_symbols->s_refresh);
}

// Switched on, the folder is organised now and watched; off, its watchers go.
long set_autoorganize(t_project *x, void *attr, long ac, atom *av)
{
    // The flag is stored first because project_organize_setup is given only the project and must
    // find the new value there. A call without arguments skips the setup as well.
    const long result = set_flag<&t_project::autoorganize>(x, attr, ac, av);
    if (given(ac, av))
        project_organize_setup(x, 0);
    return result;
}

// Dependencies shown or hidden: the implicit items go either way, and are listed again once a patcher
// reports its dependencies.
long drop_implicit(t_project *, project_item *item, const project_category *, void *)
{
    // The answer for project_item_walk: 1 for an implicit item, which is to go, and 0 for an
    // explicit one, which stays.
    return item->explicit_ ? 0 : 1;
}

long set_showdependencies(t_project *x, void *, long ac, atom *av)
{
    if (!given(ac, av))
        return 0;
    const char next = atom_getlong(av) != 0;
    // Switching on what is already on must stop here: the walk below would drop the implicit items
    // now listed, although nothing had changed.
    if (next && x->showdependencies)
        return 0;
    x->showdependencies = next;
    project_item_walk(x, drop_implicit, nullptr);
    project_setupdate(x);
    return 0;
}

long set_browsertext(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av)) {
        symbol *text = atom_getsym(av);
        // browsertext is kept non-null: a null symbol becomes the empty one, which is also what
        // project_new starts with.
        x->browsertext = text ? text : _common_symbols->s_empty;
    }
    return 0;
}

// Worked out at each call from the name and the current folder, so it follows a project that
// moves. Only a negative folder number that resolves to a path gives a full name; anything else
// answers the empty symbol, not an error.
long get_filepath(t_project *x, void *, long *ac, atom **av)
{
    char full[VORL_PATH_CHARS] = "";
    const std::string file = std::string(x->name ? x->name->name : "") + ".vorlproj";
    const short folder = project_getprojectpath(x);
    atom path;
    atom_setsym(&path, folder < 0 && path_topathname(folder, file.c_str(), full) == VORL_ERR_NONE
                           ? gensym(full)
                           : _common_symbols->s_empty);
    return answer_one(ac, av, path);
}

// The value is a position in the "enumvals" given at registration: 0 Manual, 1 Ascending, 2
// Descending. Reordering that list would change what saved projects mean.
long set_sortmode(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av)) {
        x->sortmode = atom_getlong(av);
        refresh_view(x);
    }
    return 0;
}

long set_viewmode(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av)) {
        x->viewmode = atom_getlong(av) != 0;
        refresh_view(x);
    }
    return 0;
}

// The type goes in first, then the unchanged path is set again so that it is handled under the new
// type. The touch tells those showing "devpath" to read it again, as that attribute was not itself
// set.
long set_devpathtype(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av)) {
        project_set_devpathtype(x, atom_getlong(av));
        project_set_devpath(x, x->devpath, 1);
        object_attr_touch(x, sym("devpath"));
    }
    return 0;
}

long set_devpath(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av))
        project_set_devpath(x, atom_getsym(av), 1);
    return 0;
}

// Turns a stored code back into its list position by trying the codes of 1 to 5 in turn; a code
// that matches none gives 0, shown as "None". The code for 3 thus reads back as 3, "Instrument". A
// longer list of types needs a higher bound here.
long kvxdtype_index(uint32_t code)
{
    for (long index = 1; index <= 5; ++index)
        if (kvxdtype_to_fourcharcode(index) == code)
            return index;
    return 0;
}

long get_kvxdtype(t_project *x, void *, long *ac, atom **av)
{
    return answer_one(ac, av, long_atom(kvxdtype_index(x->kvxdtype)));
}

// Takes exactly one argument, unlike the setters that use given(): a list of two is ignored. What
// is stored is the code, not the index that came in.
long set_kvxdtype(t_project *x, void *, long ac, atom *av)
{
    if (ac == 1 && av)
        x->kvxdtype = kvxdtype_to_fourcharcode(atom_getlong(av));
    return 0;
}

long get_pluginvol(t_project *x, void *, long *ac, atom **av) { return answer_one(ac, av, long_atom(x->pluginvol)); }

long set_pluginvol(t_project *x, void *, long ac, atom *av)
{
    if (given(ac, av))
        x->pluginvol = static_cast<short>(atom_getlong(av));
    return 0;
}

// What an attribute shows in the inspector. A null or false member adds nothing, so a registration
// names only what it needs; category alone has a default. Designated initializers must follow the
// order of declaration, so moving a member here breaks the calls below.
struct Look {
    const char *label = nullptr;
    const char *style = nullptr;
    const char *enumvals = nullptr;
    bool saved = false;
    bool invisible = false;
    const char *category = "Project";
    const char *order = nullptr;
    bool basic = false;
};

void add(vorlclass *c, const char *name, symbol *type, long flags, long offset, method get, method set,
         const Look &look)
{
    // An offset of 0 or more ties the attribute to a field, which is read directly when get is
    // null. With -1 there is no field behind it, and a getter is required for it to have a value.
    void *attr =
        offset >= 0 ? attr_offset_new(name, type, flags, get, set, offset) : attribute_new(name, type, flags, get, set);
    // The attribute must be in the class before the calls below, which find it by its name.
    class_addattr(c, static_cast<object *>(attr));
    symbol *s = _common_symbols->s_symbol;
    symbol *l = _common_symbols->s_long;
    // A label goes in as one ready symbol, so its spaces do no harm. The parsed calls split their
    // text into values, which is why entries of several words in "enumvals" carry their own
    // quotes.
    if (look.label)
        class_attr_addattr_format(c, name, "label", s, 0, "s", gensym(look.label));
    if (look.style)
        class_attr_addattr_parse(c, name, "style", s, 0, look.style);
    if (look.enumvals)
        class_attr_addattr_parse(c, name, "enumvals", s, 0, look.enumvals);
    if (look.saved)
        class_attr_addattr_parse(c, name, "save", l, 0, "1");
    if (look.invisible)
        class_attr_addattr_parse(c, name, "invisible", l, 0, "1");
    if (look.category)
        class_attr_addattr_format(c, name, "category", s, 0, "s", gensym(look.category));
    if (look.order)
        class_attr_addattr_parse(c, name, "order", l, 0, look.order);
    if (look.basic)
        class_attr_addattr_parse(c, name, "basic", l, 0, "1");
}

}  // namespace

void project_attributes_register(vorlclass *c)
{
    symbol *ch = _common_symbols->s_char;
    symbol *lg = _common_symbols->s_long;
    symbol *sy = _common_symbols->s_symbol;
    const long hidden = ATTR_NOSET_USER | ATTR_NOSET_CODE;
    constexpr const char *device = "#Vorl for Zarn";
// The type symbol passed along with an offset must fit the field's real type, because the
// attribute reads that many bytes at the offset.
#define AT(field) static_cast<long>(offsetof(t_project, field))
    // This switch and the three after it set no "save", unlike the settings from "browsertext" on
    // that do.
    add(c, "autoorganize", ch, 0, AT(autoorganize), nullptr, as_method(set_autoorganize),
        {.label = "Keep Project Folder Organized", .style = "onoff"});
    add(c, "hideprojectwindow", ch, 0, AT(hideprojectwindow), nullptr,
        as_method(set_flag<&t_project::hideprojectwindow>),
        {.label = "Hide Project Window After Opening", .style = "onoff"});
    add(c, "showdependencies", ch, 0, AT(showdependencies), nullptr, as_method(set_showdependencies),
        {.label = "Show Patcher Dependencies", .style = "onoff"});
    add(c, "autolocalize", ch, 0, AT(autolocalize), nullptr, as_method(set_flag<&t_project::autolocalize>),
        {.label = "Always Localize Project Items", .style = "onoff"});
    add(c, "browsertext", sy, 0, AT(browsertext), nullptr, as_method(set_browsertext),
        {.label = "Annotation", .style = "text_onesymbol", .saved = true});
    add(c, "name", sy, hidden, AT(name), nullptr, nullptr, {.invisible = true});
    add(c, "filepath", sy, ATTR_NOSET_USER | ATTR_NOSET_CODE, -1, as_method(get_filepath), nullptr,
        {.invisible = true});
    add(c, "sortmode", lg, 0, AT(sortmode), nullptr, as_method(set_sortmode),
        {.label = "Project Items Sort Order",
         .style = "enumindex",
         .enumvals = "Manual Ascending Descending",
         .saved = true,
         .basic = true});
    add(c, "viewmode", ch, 0, AT(viewmode), nullptr, as_method(set_viewmode), {.saved = true, .invisible = true});
    add(c, "devpathtype", lg, 0, AT(devpathtype), nullptr, as_method(set_devpathtype),
        {.label = "Development Path Type",
         .style = "enumindex",
         .enumvals = "disabled \"relative to device\" absolute",
         .saved = true,
         .order = "-1"});
    add(c, "devpath", sy, 0, AT(devpath), nullptr, as_method(set_devpath),
        {.label = "Development Path", .style = "filefolder", .saved = true, .order = "-2"});
    // No offset, since the field holds a code while the inspector works with list positions; the
    // getter and setter convert between the two.
    add(c, "kvxdtype", lg, 0, -1, as_method(get_kvxdtype), as_method(set_kvxdtype),
        {.label = "Vorl for Zarn Device Type",
         .style = "enumindex",
         .enumvals = "None Audio MIDI Instrument \"MIDI Generator\" \"MIDI Transformation\"",
         .saved = true,
         .category = device});
    add(c, "pluginvol", lg, hidden, -1, as_method(get_pluginvol), as_method(set_pluginvol),
        {.style = "filepath", .invisible = true, .category = device});
    add(c, "readonly", ch, 0, AT(readonly), nullptr, as_method(set_flag<&t_project::readonly>),
        {.label = "Vorl for Zarn Device is read only", .style = "onoff", .saved = true, .category = device});
    add(c, "includepackages", ch, 0, AT(includepackages), nullptr, as_method(set_flag<&t_project::includepackages>),
        {.label = "Include Packages When Freezing", .style = "onoff", .saved = true, .category = device});
#undef AT
}
