// objects_categoryowner.cpp: the objects category's owner: its base pass over the packages and their
// tags, its tabs and category tree, its search statement, its rows, details and context menu.
#include "views/filebrowser/objects_categoryowner.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "database/browser/categoryowner.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// One package of the tabs: its name and the display names of its tags, in order of name.
struct PackageRecord {
    symbol *name;
    std::set<std::string> tags;
};

struct t_objects_categoryowner {
    object ob;
    long rowheight;
    long detailsheight;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *currentclass;
    symbol *kind;
    _dictionary *tabs;
    std::vector<PackageRecord> *packages;
    object *browser;
    symbol *rolename;
    t_jbox *checkbox;  // "Show Math Operators" and its label, in the browser's patcher while it is open
    t_jbox *checklabel;
    t_jbox *tree;  // the category tree, in the browser's patcher while it is open
    char built;
    char operators;
    char multiselect;
    symbol *category;
    symbol *subcategory;
    symbol *command;
    symbol *classnamespace;
    _dictionary *recentdrags;
};

vorlclass *s_objects_class = nullptr;

// The rows an objects query looks at: loaded classes and abstractions, and placeholder names.
constexpr const char *kObjectRows =
    "(  ( _kind = 'object' AND ( _type IS NULL OR _type = 'iLaX' ) )  OR _kind = 'fakeobject')";

// The packages found by step 0 of the base pass, until its tabs are built.
std::vector<std::string> &found_packages()
{
    static std::vector<std::string> names;
    return names;
}

// Which tree items were last opened, for every objects tree of the run.
categoryowner_opentable &objects_opentable()
{
    static categoryowner_opentable table;
    return table;
}

symbol *all_symbol() { return gensym(str_tr("All")); }
symbol *recent_symbol() { return gensym(str_tr("Recent")); }

void free_tables(t_objects_categoryowner *x)
{
    x->packages->clear();
    if (x->tabs)
        object_free(x->tabs);
    x->tabs = nullptr;
    x->built = 0;
}

void *objects_new(symbol *command, symbol *classnamespace)
{
    auto *x = static_cast<t_objects_categoryowner *>(object_alloc(s_objects_class));
    if (!x)
        return nullptr;
    x->rowheight = 22;
    x->detailsheight = 60;
    x->label = gensym(str_tr("Objects"));
    x->description = gensym(str_tr("objects"));
    x->omnistring = gensym("kind:object factory:true");
    x->currentclass = nullptr;
    x->kind = gensym("object");
    x->tabs = nullptr;
    x->packages = new std::vector<PackageRecord>;
    x->browser = nullptr;
    x->rolename = gensym("object");
    x->checkbox = x->checklabel = nullptr;
    x->tree = nullptr;
    x->built = 0;
    x->operators = 0;
    x->multiselect = 0;
    x->category = all_symbol();
    x->subcategory = _common_symbols->s_empty;
    x->command = command;
    x->classnamespace = classnamespace;
    x->recentdrags = nullptr;
    return x;
}

object *objects_create(symbol *command, symbol *classnamespace)
{
    return static_cast<object *>(objects_new(command, classnamespace));
}

void objects_free(t_objects_categoryowner *x)
{
    free_tables(x);
    delete x->packages;
}

// Each package's tab lists "All" and then its tags by display name, in order of name.
void objects_finalize(t_objects_categoryowner *x, long step)
{
    if (step == 0) {
        free_tables(x);
        return;
    }
    if (x->built)
        return;
    std::vector<symbol *> names;
    for (const PackageRecord &record : *x->packages)
        names.push_back(record.name);
    x->tabs = categoryowner_filtertab_symbolarray(nullptr, static_cast<long>(names.size()), names.data());
    long count = 0;
    atom *tabs = nullptr;
    object *array = nullptr;
    if (x->tabs && dictionary_getatomarray(x->tabs, gensym("tabs"), &array) == VORL_ERR_NONE && array)
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &tabs);
    for (size_t i = 0; i < x->packages->size() && static_cast<long>(i) + 2 < count; ++i) {
        auto *tab = static_cast<_dictionary *>(atom_getobj(tabs + i + 2));
        std::vector<atom> subcategories(1);
        atom_setsym(subcategories.data(), all_symbol());
        for (const auto &entry : (*x->packages)[i].tags) {
            subcategories.emplace_back();
            atom_setsym(&subcategories.back(), gensym(entry.c_str()));
        }
        dictionary_appendatoms(tab, gensym("subcategories"), static_cast<long>(subcategories.size()),
                               subcategories.data());
    }
    found_packages().clear();
    x->built = 1;
}

void objects_basequery(t_objects_categoryowner *x, long step, const char **statement)
{
    static std::string s_statement;
    *statement = nullptr;
    if (x->built)
        return;
    if (step == 0) {
        found_packages().clear();
        s_statement = std::string("SELECT DISTINCT _package FROM _things WHERE _status = '' AND ") + kObjectRows +
                      " GROUP BY LOWER(_package)";
    } else if (step <= static_cast<long>(found_packages().size())) {
        s_statement = std::string("SELECT _tags FROM _things WHERE _status = '' AND ") + kObjectRows +
                      " AND _package = '" + categoryowner_sqlliteral(found_packages()[static_cast<size_t>(step - 1)].c_str()) + "'";
    } else {
        return;
    }
    *statement = s_statement.c_str();
}

void objects_baseresult(t_objects_categoryowner *x, long step, long, long count, char **fields)
{
    const char *field = count > 0 && fields && fields[0] ? fields[0] : "";
    if (step == 0) {
        if (*field && std::strcmp(field, "testpackage") != 0)
            found_packages().push_back(field);
        return;
    }
    if (x->packages->empty())
        for (const std::string &name : found_packages())
            x->packages->push_back({gensym(name.c_str()), {}});
    if (step < 1 || step > static_cast<long>(x->packages->size()))
        return;
    PackageRecord &record = (*x->packages)[static_cast<size_t>(step - 1)];
    for (const std::string &tag : vorl::views::objects_tags(field, record.name->name))
        record.tags.insert(tag);
}

void objects_filtertab(t_objects_categoryowner *x, _dictionary **tabs)
{
    if (tabs)
        *tabs = x->tabs ? dictionary_clone(x->tabs) : nullptr;
}

// The package of a row after "All" and "Recent", or null.
const PackageRecord *package_of_row(t_objects_categoryowner *x, long row)
{
    return row >= 2 && row - 2 < static_cast<long>(x->packages->size()) ? &(*x->packages)[static_cast<size_t>(row - 2)]
                                                                         : nullptr;
}

void objects_ouc_dictionary(t_objects_categoryowner *x, long row, long subcategory, _dictionary **selection)
{
    if (!selection)
        return;
    const PackageRecord *record = package_of_row(x, row);
    _dictionary *d = dictionary_new();
    if (!record) {
        dictionary_appendlong(d, gensym("label"), row == 1 ? 1 : 0);
    } else {
        symbol *sub = all_symbol();
        if (subcategory > 0 && subcategory <= static_cast<long>(record->tags.size()))
            sub = gensym(std::next(record->tags.begin(), subcategory - 1)->c_str());
        dictionary_appendsym(d, gensym("category"), record->name);
        dictionary_appendsym(d, gensym("subcategory"), sub);
    }
    *selection = d;
}

void objects_submenucount(t_objects_categoryowner *x, long row, long *count)
{
    const PackageRecord *record = package_of_row(x, row);
    if (count)
        *count = record ? static_cast<long>(record->tags.size()) : 0;
}

// The condition of the chosen tab: its package. Its tag is tested by "filter" on the display names of
// each row's tags, since a tag written with the package's name before it ("Alpha filters") shows, and
// is chosen, without it ("Filters").
std::string selection_conditions(t_objects_categoryowner *x, _dictionary *selection)
{
    symbol *category = nullptr;
    symbol *subcategory = nullptr;
    long label = 0;
    x->category = all_symbol();
    x->subcategory = _common_symbols->s_empty;
    if (!selection)
        return "";
    if (dictionary_getsym(selection, gensym("category"), &category) != VORL_ERR_NONE || !category) {
        if (dictionary_getlong(selection, gensym("label"), &label) == VORL_ERR_NONE && label == 1)
            x->category = recent_symbol();
        return "";
    }
    x->category = category;
    if (dictionary_getsym(selection, gensym("subcategory"), &subcategory) == VORL_ERR_NONE && subcategory &&
        subcategory != all_symbol())
        x->subcategory = subcategory;
    return " AND _package='" + categoryowner_sqlliteral(category->name) + "'";
}

void objects_query(t_objects_categoryowner *x, symbol *text, _dictionary *selection, const char **statement)
{
    static std::string s_statement;
    x->recentdrags = categoryowner_getrecentdrags(x->command, x->classnamespace);
    // Short texts find names that begin with them or continue a dotted name with them; longer ones
    // find names holding them anywhere.
    const std::string name = categoryowner_textcondition("_name", text ? text->name : "", true);
    // The tree's selection, when it has one, stands for the tabs'.
    static symbol *const getselected = gensym("getselected");
    object *tree = x->tree ? jbox_get_object(x->tree) : nullptr;
    std::string tab, path;
    if (tree && object_method(tree, getselected))
        categoryowner_dtquery_queryconditions_path(tree, &x->category, &x->subcategory, tab, path);
    else
        tab = selection_conditions(x, selection);
    const std::string operators =
        x->operators ? ""
                     : " AND (_tags NOT LIKE 'Operator%' AND _tags NOT LIKE '%,Operator%' AND _tags NOT LIKE 'Math%' "
                       "AND _tags NOT LIKE '%,Math%')";
    s_statement = std::string("SELECT _name, group_concat(_tags, ',') FROM _things WHERE ") + kObjectRows +
                  " AND _status = '' " + tab + name + operators + " GROUP BY _name ORDER BY _name";
    *statement = s_statement.c_str();
}

void objects_filter(t_objects_categoryowner *x, long, long count, char **fields, _dictionary *,
                    const char **displayname, char *skip, _dictionary **, symbol **kind)
{
    static std::string s_displayname;
    const char *name = count > 0 && fields && fields[0] ? fields[0] : "";
    if (x->category == recent_symbol() && (!x->recentdrags || !dictionary_hasentry(x->recentdrags, gensym(name)))) {
        *skip = 1;
        return;
    }
    if (x->subcategory != _common_symbols->s_empty) {
        const std::vector<std::string> tags = vorl::views::objects_tags(count > 1 ? fields[1] : "", x->category->name);
        if (std::find(tags.begin(), tags.end(), x->subcategory->name) == tags.end()) {
            *skip = 1;
            return;
        }
    }
    s_displayname = name;
    *displayname = s_displayname.c_str();
    *kind = x->kind;
}

void objects_makedetails(t_objects_categoryowner *x, _dictionary *result, const char **markup, char *owned)
{
    symbol *filename = nullptr;
    if (owned)
        *owned = 0;
    if (!markup)
        return;
    if (!result || dictionary_getsym(result, gensym("filename"), &filename) != VORL_ERR_NONE || !filename) {
        *markup = "";
        return;
    }
    x->currentclass = filename;
    *markup = categoryowner_makedetails(filename->name, "", "");
}

// The row's name from the browser's results.
symbol *row_name(object *browser, long row)
{
    auto *result = static_cast<_dictionary *>(object_method(browser, gensym("getnthresult"), reinterpret_cast<void *>(row)));
    symbol *name = nullptr;
    if (!result || dictionary_getsym(result, gensym("displayname"), &name) != VORL_ERR_NONE || !name || !name->name[0])
        return nullptr;
    return name;
}

void objects_getcontextmenu(t_objects_categoryowner *, object *browser, long row, long *count, symbol ***items)
{
    symbol *name = row_name(browser, row);
    if (!count || !items || !name)
        return;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(name->name[0])));
    const bool vowel = std::strchr("AEIOU", first) != nullptr && first;
    char texts[3][512];
    sprintf_tr(texts[0], sizeof texts[0], "Open Help for %s", name->name);
    sprintf_tr(texts[1], sizeof texts[1], "Open Reference for %s", name->name);
    if (vowel)
        sprintf_tr(texts[2], sizeof texts[2], "Make an %s", name->name);
    else
        sprintf_tr(texts[2], sizeof texts[2], "Make a %s", name->name);
    *items = static_cast<symbol **>(sysmem_newptr(3 * sizeof(symbol *)));
    for (int i = 0; i < 3; ++i)
        (*items)[i] = gensym(texts[i]);
    *count = 3;
}

// The row of options: the check box "Show Math Operators", made once per browser window at the row's
// start and moved with it later, showing "operators"; the row itself is left as it is.
void objects_option_layout(t_objects_categoryowner *x, object *browser, object *patcher, object *, t_rect *r)
{
    if (!r)
        return;
    x->browser = browser;
    // The label takes the rest of the row (115 at least), so that the system font's text fits on one line.
    t_rect box{r->x + 5, r->y + 2, 24, 24}, label{r->x + 23, r->y + 2, std::max(115.0, r->width - 28), 24};
    if (!x->checkbox) {
        auto *p = reinterpret_cast<_jpatcher *>(patcher);
        // Both quoted texts come from one buffer: the font's is copied first.
        const std::string font = systemfontname();
        x->checkbox = newobject_sprintf(
            p, "@vorlclass radiogroup @itemtype 1 @size 1 @patching_rect %.2f %.2f %.2f %.2f @bgcolor 0 0 0 0", box.x,
            box.y, box.width, box.height);
        x->checklabel = newobject_sprintf(
            p, "@vorlclass comment @patching_rect %.2f %.2f %.2f %.2f @fontsize 11 @fontname %s @text %s", label.x,
            label.y, label.width, label.height, font.c_str(), quotestring(str_tr("Show Math Operators")));
        if (x->checkbox) {
            jcolor_linkcolor(jbox_get_object(x->checkbox), gensym("toolbar_enabled_off"), gensym("activecolor"));
            object_attach_byptr_register(&x->ob, jbox_get_object(x->checkbox), _common_symbols->s_box);
        }
        if (x->checklabel)
            jcolor_linkcolor(jbox_get_object(x->checklabel), gensym("toolbar_enabled_off"), gensym("textcolor"));
    } else {
        jbox_set_patching_rect(x->checkbox, &box);
        if (x->checklabel)
            jbox_set_patching_rect(x->checklabel, &label);
    }
    if (x->checkbox)
        object_method(jbox_get_object(x->checkbox), _common_symbols->s_set, reinterpret_cast<void *>(long{x->operators}));
}

void objects_filtertab_layout(t_objects_categoryowner *x, object *browser, object *patcher, object *, t_rect *rect)
{
    x->browser = browser;
    if (rect)
        categoryowner_dtquery_layout(&x->ob, patcher, rect, &x->tree);
}

void objects_animationended(t_objects_categoryowner *x)
{
    if (x->tree)
        object_method(jbox_get_object(x->tree), gensym("ensureselecteditemisvisible"));
}

// The tree: filled when it is shown, a selection queried, what is opened and closed remembered.
void objects_treenotify(t_objects_categoryowner *x, symbol *message, void *data)
{
    static symbol *const vis = gensym("vis"), *const selected = gensym("selected"),
                         *const itemopened = gensym("itemopened"), *const itemclosed = gensym("itemclosed");
    if (message == _common_symbols->s_free) {
        x->tree = nullptr;
    } else if (message == vis) {
        categoryowner_dtquery_populate(jbox_get_object(x->tree), x->tabs, objects_opentable(), x->category,
                                       x->subcategory);
    } else if (message == selected) {
        if (x->browser)
            object_method(x->browser, gensym("sendquery"));
    } else if (message == itemopened || message == itemclosed) {
        auto *name = data ? static_cast<symbol *>(object_method(static_cast<object *>(data), gensym("getname"))) : nullptr;
        if (name)
            objects_opentable()[name] = message == itemopened ? 1 : 0;
    }
}

// The check box turned over: the math and operator objects show or hide.
void objects_notify(t_objects_categoryowner *x, symbol *, symbol *message, object *sender, void *data)
{
    if (x->tree && sender == jbox_get_object(x->tree)) {
        objects_treenotify(x, message, data);
        return;
    }
    object *checkbox = x->checkbox ? jbox_get_object(x->checkbox) : nullptr;
    if (!checkbox || sender != checkbox)
        return;
    if (message == _common_symbols->s_modified) {
        long ac = 0;
        atom *av = nullptr;
        object_getvalueof(checkbox, &ac, &av);
        x->operators = ac > 0 && atom_getlong(av) != 0 ? 1 : 0;
        sysmem_freeptr(av);
        if (x->browser)
            object_method(x->browser, gensym("sendquery"));
    } else if (message == _common_symbols->s_free) {
        x->checkbox = x->checklabel = nullptr;
    }
}

// The browser's window goes, and its boxes with its patcher: they are forgotten.
void objects_close(t_objects_categoryowner *x)
{
    if (x->checkbox)
        object_detach_byptr(&x->ob, jbox_get_object(x->checkbox));
    x->checkbox = x->checklabel = nullptr;
    if (t_jbox *tree = std::exchange(x->tree, nullptr)) {
        object_detach_byptr(&x->ob, jbox_get_object(tree));
        object_free(tree);
    }
    x->browser = nullptr;
}

void objects_contextmenu(t_objects_categoryowner *, object *browser, long row, long item)
{
    if (item == 3 && row_name(browser, row))
        object_method(browser, gensym("results_itemdblclick"), reinterpret_cast<void *>(row));
}

}  // namespace

void objects_categoryowner_initclass()
{
    if (s_objects_class)
        return;
    vorlclass *c = class_new("objects_categoryowner", nullptr, as_method(objects_free), sizeof(t_objects_categoryowner),
                             nullptr, 0);
    categoryowner_class_setup(
        c,
        {
            {as_method(objects_finalize), "finalize"},
            {as_method(objects_basequery), "basequery"},
            {as_method(objects_baseresult), "baseresult"},
            {as_method(objects_filtertab), "filtertab"},
            {as_method(objects_ouc_dictionary), "ouc_dictionary"},
            {as_method(objects_submenucount), "submenucount"},
            {as_method(objects_query), "query"},
            {as_method(objects_filter), "filter"},
            {as_method(objects_makedetails), "makedetails"},
            {as_method(objects_getcontextmenu), "getcontextmenu"},
            {as_method(objects_contextmenu), "contextmenu"},
            {as_method(objects_option_layout), "option_layout"},
            {as_method(objects_notify), "notify"},
            {as_method(objects_close), "close"},
            {as_method(objects_filtertab_layout), "filtertab_layout"},
            {as_method(objects_animationended), "animationended"},
        },
        {{"rowheight", _common_symbols->s_long, offsetof(t_objects_categoryowner, rowheight)},
         {"detailsheight", _common_symbols->s_long, offsetof(t_objects_categoryowner, detailsheight)},
         {"label", _common_symbols->s_symbol, offsetof(t_objects_categoryowner, label)},
         {"description", _common_symbols->s_symbol, offsetof(t_objects_categoryowner, description)},
         {"omnistring", _common_symbols->s_symbol, offsetof(t_objects_categoryowner, omnistring)},
         {"kind", _common_symbols->s_symbol, offsetof(t_objects_categoryowner, kind)},
         {"rolename", _common_symbols->s_symbol, offsetof(t_objects_categoryowner, rolename)},
         {"operators", _common_symbols->s_char, offsetof(t_objects_categoryowner, operators)},
         {"multiselect", _common_symbols->s_char, offsetof(t_objects_categoryowner, multiselect)}});
    class_attr_addattr_parse(c, "operators", "label", _common_symbols->s_symbol, 0, "\"Show Math Operators\"");
    class_register(_common_symbols->s_nobox, c);
    s_objects_class = c;
    categoryowner_registercreator(gensym("browser_objects"), objects_create);
}

namespace vorl::views {

std::vector<std::string> objects_tags(const char *tags, const char *package)
{
    std::vector<std::string> found;
    const std::string prefix = package ? package : "";
    const char *c = tags ? tags : "";
    while (*c) {
        std::string token;
        while (*c && *c != ',' && token.size() < 255)
            token += *c++;
        while (*c && *c != ',')
            ++c;  // what lies past 255 bytes of a tag is not kept
        while (*c == ',' || std::isspace(static_cast<unsigned char>(*c)))
            ++c;
        if (token.empty())
            continue;
        if (!prefix.empty() && token.compare(0, prefix.size(), prefix) == 0) {
            size_t rest = prefix.size();
            while (rest < token.size() && std::isspace(static_cast<unsigned char>(token[rest])))
                ++rest;
            token = token.substr(rest);
        }
        if (token.empty())
            continue;
        token[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        found.push_back(token);
    }
    return found;
}

}  // namespace vorl::views
