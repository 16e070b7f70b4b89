// style_menu.cpp: the style menu of a box: "No Style", the local, library and factory styles in
// sections, and the choice turned back into a style name.
#include "views/menus/style_menu.h"

#include <string>
#include <vector>

#include "prefs/styles/style_library.h"
#include "prefs/styles/style_values.h"
#include "vorl/commonsyms.h"
#include "vorl/localize.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace {

// The range a number falls in tells its section, so a section has room for 2000 names: local style
// 2000 would get 4000, the first library number. The base is or-ed on, so it must use bits no item
// number uses: 6003 | 65536 is 71539, and taking the base off gives 6003 again.
constexpr long k_nostyle = 1, k_local = 2000, k_library = 4000, k_factory = 6000;

// Copies the symbol pointers out and frees the array the getter handed over; the symbols
// themselves are not freed.
std::vector<symbol *> names_of(long (*get)(long *, symbol ***))
{
    long count = 0;
    symbol **names = nullptr;
    get(&count, &names);
    std::vector<symbol *> all(names, names + count);
    sysmem_freeptr(names);
    return all;
}

std::vector<symbol *> factory_names() { return names_of(style_getfactorynames); }
std::vector<symbol *> library_names() { return vorl::prefs::local_style_names(nullptr); }
// The context's own styles; a context without a patcher has none.
std::vector<symbol *> local_names(object *context)
{
    return style_context(context) ? vorl::prefs::local_style_names(context) : std::vector<symbol *>{};
}

symbol *at_or_null(const std::vector<symbol *> &names, long i)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const char *style_menutitle(void *context, symbol *name, const char **title)
{
    static std::string buffer;
    buffer = name ? name->name : "";
    t_style *s = name ? style_lookup(static_cast<object *>(context), name) : nullptr;
    // A parent with an empty name counts as none. A style "Soft" with the parent "Plain" reads
    // "Soft (based on Plain)".
    if (s && s->parentstyle && *s->parentstyle->name)
        buffer += std::string(" (") + str_tr("based on") + " " + s->parentstyle->name + ")";
    if (title)
        *title = buffer.c_str();
    return buffer.c_str();
}

t_jpopupmenu *style_getmenu(void *context, symbol *current, long base, long *index, long *section)
{
    // Both outputs are set before the context is checked, so they hold -1 and 0 even when no menu
    // is made.
    if (index)
        *index = -1;
    if (section)
        *section = 0;
    if (!context)
        return nullptr;
    auto *x = static_cast<object *>(context);
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 1, 0, 0);
    const bool none = !current || current == _common_symbols->s_empty;
    long position = 0, sections = 0;
    bool nostyle = false;
    // Runs from the first section that has names and does its work once, so a menu without any
    // styles stays empty. The item and its separator take positions 0 and 1, which puts the first
    // header at 2.
    auto no_style = [&] {
        if (nostyle)
            return;
        nostyle = true;
        if (none && index)
            *index = position;
        jpopupmenu_additem(menu, static_cast<int>(k_nostyle | base), str_tr("No Style"), nullptr, none ? 1 : 0, 0,
                           nullptr);
        jpopupmenu_addseparator(menu);
        position += 2;
    };
    // One section: its header and items, the current one ticked where the section ticks.
    // Titles come from the styles found from `titles`; factory items show their plain names.
    auto add_section = [&](const char *header, const std::vector<symbol *> &names, long first, bool titled,
                           object *titles, bool ticks) {
        // An empty section adds no header and is not counted, so section numbers follow what is
        // shown.
        if (names.empty())
            return;
        no_style();
        ++sections;
        jpopupmenu_addheader(menu, str_tr(header));
        ++position;
        for (size_t i = 0; i < names.size(); ++i, ++position) {
            // Symbols are compared by address, not by their text.
            const bool on = ticks && !none && names[i] == current;
            if (on && index)
                *index = position;
            if (on && section)
                *section = sections;
            jpopupmenu_additem(menu, static_cast<int>((first + static_cast<long>(i)) | base),
                               titled ? style_menutitle(titles, names[i], nullptr) : names[i]->name, nullptr,
                               on ? 1 : 0, 0, nullptr);
        }
    };
    // With three local styles the header is at position 2, the items at 3 to 5 and the library
    // header at 6. Library items are never ticked.
    add_section("Local Styles:", local_names(x), k_local, true, x, true);
    add_section("Library Styles:", library_names(), k_library, true, nullptr, false);
    add_section("Factory Styles:", factory_names(), k_factory, false, nullptr, true);
    return menu;
}

// Ranges are tested from the highest down. The name lists are fetched afresh, so a number picks
// the right style only while they match those the menu was built from.
void style_handlemenu(void *context, long number, symbol **name)
{
    if (!name || number < 0)
        return;
    auto *x = static_cast<object *>(context);
    symbol *chosen = nullptr;
    if (number >= k_factory) {
        chosen = at_or_null(factory_names(), number - k_factory);
    } else if (number >= k_library) {
        chosen = at_or_null(library_names(), number - k_library);
        // The merge gets the address of chosen, so the name handed back is the one it leaves
        // there.
        if (chosen)
            style_merge(x, &chosen);
    } else if (number >= k_local) {
        chosen = at_or_null(local_names(x), number - k_local);
    } else {
        // Every number from 0 to 1999 gives the empty symbol, not just 1.
        chosen = _common_symbols->s_empty;
    }
    if (chosen)
        *name = chosen;
}
