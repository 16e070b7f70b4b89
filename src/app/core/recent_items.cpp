// recent_items.cpp: the three recent-items lists and the command names that reach them. The lists are
// never filled here; the lookups and the menu filling work on whatever they hold so that recording can
// be added without touching their callers.
#include "app/core/recent_items.h"

#include <array>
#include <string_view>
#include <vector>

#include "files/textprefs/textpreferences.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systime.h"

namespace {

// One entry of a list. The name and path id are enough to work out the full path; item and
// pathname are filled in later and are null until then.
struct RecentItem {
    symbol *name;
    short path;
    uint32_t type;
    t_jmenuitem *item;   // made for the entry when the submenu was last filled
    symbol *pathname;    // computed on first use
};

// The values are the indexes into s_lists, so their order and number must match that array.
enum class List { files, projects, helpfiles };

std::array<std::vector<RecentItem>, 3> s_lists;
// Set at the end of recent_init; recent_enumerate reads it to start the lists on first need.
bool s_initialised = false;

// The command names and the list each reaches.
struct Route {
    std::string_view command;
    List list;
};
// Three commands reach each list: one opens, one lists and one finds by name. A command added here
// is at once known to every lookup that goes through list_of.
constexpr Route routes[] = {
    {"openrecent", List::files},          {"listrecent", List::files},
    {"recentbyname", List::files},        {"openrecentproject", List::projects},
    {"listrecentprojects", List::projects}, {"recentprojectbyname", List::projects},
    {"openrecenthelpfile", List::helpfiles}, {"listrecenthelpfiles", List::helpfiles},
};

// Compares the command's text with the routes and gives the list itself, not a copy, so that
// callers can store menu items and path names in its entries. Null stands for no command or an
// unknown one.
std::vector<RecentItem> *list_of(symbol *command)
{
    if (!command)
        return nullptr;
    for (const Route &r : routes)
        if (r.command == command->name)
            return &s_lists[static_cast<size_t>(r.list)];
    return nullptr;
}

// Works out the full path once and keeps it in the entry. When the path cannot be made the field
// stays null, so the next call tries again; callers must expect null.
symbol *pathname_of(RecentItem &entry)
{
    if (!entry.pathname) {
        char full[VORL_PATH_CHARS] = {};
        if (path_topathname(entry.path, entry.name->name, full) == VORL_ERR_NONE)
            entry.pathname = gensym(full);
    }
    return entry.pathname;
}

// "recentfile" and "recentproject" (type, full path, optional int): checked, recorded nowhere.
void recent_entry(symbol *, long argc, atom *argv)
{
    // Both the type and the path must be symbols; a shorter or differently typed message is
    // dropped before its atoms are read.
    if (argc < 2 || argv[0].type != AT_SYMBOL || argv[1].type != AT_SYMBOL)
        return;
    uint32_t type = 0;
    fileformat_symtofiletype(atom_getsym(argv), &type);
    char name[VORL_PATH_CHARS];
    short path = 0;
    path_frompathname(atom_getsym(argv + 1)->name, &path, name);
}

void vorl_recententry(object *, symbol *s, long argc, atom *argv) { recent_entry(s, argc, argv); }

// Sends each entry's full path as a message of its own, without arguments, to the object bound to
// the receiver's name. Nothing is sent when no object is bound, and an entry whose path cannot be
// made is left out.
void send_list(List list, symbol *receiver)
{
    object *target = vorl::symbol_boundobject(receiver);
    if (!target)
        return;
    for (RecentItem &entry : s_lists[static_cast<size_t>(list)])
        if (symbol *full = pathname_of(entry))
            typedmess(target, full, 0, nullptr);
}

void vorl_sendrecentlist(object *, symbol *receiver) { send_list(List::files, receiver); }
void vorl_sendrecentprojectlist(object *, symbol *receiver) { send_list(List::projects, receiver); }

}  // namespace

void recent_init()
{
    for (auto &list : s_lists)
        list.clear();
    short folder = 0;
    // A missing preferences folder just skips the reading; the lists still count as initialised,
    // so it is not tried again on each menu.
    if (preferences_path("", 1, &folder) == 0)
        textpreferences_readdata("recentitems.txt", folder, {"recentfile", "recentproject"}, recent_entry);
    s_initialised = true;
}

long recent_initializing() { return s_initialised ? 0 : 1; }

long recent_add(const char *, short, uint32_t, short)
{
    (void)systime_seconds_local();
    return 0;
}

void recent_save() {}

// The count is set to 0 first, so every early return leaves null and 0 together. Otherwise the
// array has one atom per entry, and the caller owns it.
atom *recent_getlist(symbol *command, long *count)
{
    *count = 0;
    std::vector<RecentItem> *list = list_of(command);
    if (!list || list->empty())
        return nullptr;
    auto *atoms = static_cast<atom *>(sysmem_newptr(static_cast<long>(list->size() * sizeof(atom))));
    if (!atoms)
        return nullptr;
    for (RecentItem &entry : *list) {
        symbol *full = pathname_of(entry);
        // An entry without a full path still takes its place under its file name, which keeps the
        // count equal to the list's size.
        atom_setsym(atoms + *count, full ? full : entry.name);
        ++*count;
    }
    return atoms;
}

void recent_enumerate(t_jmenu *menu, t_jcommand *command)
{
    if (!s_initialised)
        recent_init();
    // A null command gives no list, so the function returns before the menu is touched.
    std::vector<RecentItem> *list = list_of(command ? jcommand_getname(command) : nullptr);
    if (!list)
        return;
    // The old items go first, so that filling the submenu again does not double them.
    jmenu_clearenums(menu, command);
    // The new item is kept in the entry because recent_fromcmd finds the entry by comparing this
    // pointer; items from an earlier filling no longer match.
    for (RecentItem &entry : *list)
        entry.item = jmenu_addenum(menu, command, entry.name->name);
}

long recent_fromcmd(symbol *command, t_jmenuitem *item)
{
    if (std::vector<RecentItem> *list = list_of(command))
        for (const RecentItem &entry : *list)
            if (entry.item == item)
                return 1;
    return 0;
}

long recent_fromname(symbol *command, symbol *name)
{
    // Symbols are compared by address, which is enough because equal names share one symbol.
    // Either the full path or the bare file name matches.
    if (std::vector<RecentItem> *list = list_of(command))
        for (RecentItem &entry : *list)
            if (pathname_of(entry) == name || entry.name == name)
                return 1;
    return 0;
}

void vorlobj_register_recent(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_recententry), "recentfile", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_recententry), "recentproject", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_sendrecentlist), "sendrecentlist", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_sendrecentprojectlist), "sendrecentprojectlist", AT_SYMBOL, 0);
}
