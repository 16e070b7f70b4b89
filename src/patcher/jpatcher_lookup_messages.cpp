// jpatcher_lookup_messages.cpp: the patcher's messages that answer with its shown name, the help file
// that documents a patcher in a box, and the boxes that a text finds in its tree.
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
#include "patcher/jpatcher_messages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/scripting/jpatcher_find.h"
#include "patcher/views/jpatcher_describe.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

std::string shown_name(_jpatcher *p)
{
    char text[JPATCHER_NAMESTRING_SIZE];
    jpatcher_namestring(p, text);
    return text;
}

// Whether the search path has a file of that name; names too long for a path are not looked up.
bool on_search_path(const std::string &name)
{
    char buffer[VORL_PATH_CHARS];
    if (name.empty() || name.size() >= sizeof buffer)
        return false;
    strncpy_zero(buffer, name.c_str(), sizeof buffer);
    short path = 0;
    uint32_t type = 0;
    return locatefile_extended(buffer, &path, &type, nullptr, 0) == 0;
}

// The help name of a patcher in a box: its mapped help name (or its shown name) when a ".vorlhelp" file
// of that name is found, else its shown name when a ".help" file is, else the box's class name.
std::string help_name(_jpatcher *p)
{
    const std::string name = shown_name(p);
    if (!p->box)
        return name;
    char mapped[JPATCHER_HELPNAME_SIZE];
    const std::string base = nametab_helpname(mapped, gensym(name.c_str())) && mapped[0] ? mapped : name;
    if (on_search_path(base + ".vorlhelp"))
        return base;
    if (on_search_path(name + ".help"))
        return name;
    symbol *class_name = object_classname(p->box);
    return class_name == _common_symbols->s_newobj ? "patcher" : class_name->name;
}

}  // namespace

symbol *jpatcher_getmenuclassname(_jpatcher *p) { return gensym(shown_name(p).c_str()); }

void jpatcher_helpname(_jpatcher *p, char *buffer)
{
    if (buffer)
        strncpy_zero(buffer, help_name(p).c_str(), JPATCHER_HELPNAME_SIZE);
}

void jpatcher_lookup_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_find), "find", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_helpname), "helpname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_getmenuclassname), "getmenuclassname", AT_DIRECT, 0);
}
