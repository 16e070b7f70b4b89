// help_openers.cpp: the help and reference openers. With nothing installed to open, help tells the
// user which help was looked for, and reference pages open nowhere.
#include "app/reference/help_openers.h"

#include <cstdio>
#include <cstring>

#include "app/reference/refpage_names.h"
#include "kernel/nametab/nametab.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

constexpr long kNameCapacity = 1024;
constexpr long kOpeningHelp = 12;

bool named(const char *text) { return text && text[0]; }

}  // namespace

void object_openhelp(object *x, const char *helpname)
{
    static symbol *const jbogus = gensym("jbogus");
    char name[kNameCapacity] = "";
    if (named(helpname))
        std::snprintf(name, sizeof name, "%s", helpname);
    else
        object_gethelpfilename(x, name);
    eventcontext_begin(kOpeningHelp, 0, 0, x);
    symbol *classname = x ? object_classname(x) : nullptr;
    if (classname && classname->name[0] && classname != jbogus)
        classname_openhelp_ex(nullptr, classname->name);
    else
        object_error(x, "no help file for %s", name);
    eventcontext_end();
}

long classname_openhelp_ex(symbol *name_space, const char *classname)
{
    static symbol *const nolt = gensym("nolt");
    if (name_space == nolt || !classname)
        return -1;
    char name[kNameCapacity] = "";
    if (!nametab_helpname(name, gensym(classname)) || !name[0]) {
        vorlclass *c = class_findbyname(_common_symbols->s_box, gensym(classname));
        const char *file = c && c->file_name && c->file_name->name[0] ? c->file_name->name : classname;
        std::snprintf(name, sizeof name, "%s", file);
    }
    error("no help file found for %s", name);
    return -1;
}

long classname_openhelp(const char *classname) { return classname_openhelp_ex(nullptr, classname); }

long classname_openrefpage_ex(symbol *name_space, const char *classname)
{
    if (name_space != _common_symbols->s_box && named(classname) &&
        object_classname_isnolt(name_space, gensym(classname), nullptr))
        return 0;
    return -1;
}

long classname_openrefpage(const char *classname)
{
    return classname_openrefpage_ex(_common_symbols->s_box, classname);
}

long object_classname_isnolt(symbol *name_space, symbol *classname, symbol **out)
{
    static symbol *const nolt = gensym("nolt");
    constexpr char kPrefix[] = "nolt_";
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    if (!classname || (name_space && name_space != nolt) ||
        std::strncmp(classname->name, kPrefix, kPrefixLength) != 0)
        return 0;
    if (out)
        *out = gensym(classname->name + kPrefixLength);
    return 1;
}
