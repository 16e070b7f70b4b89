// help_openers.cpp: the help and reference openers. With nothing installed to open, help tells the
// user which help was looked for, and reference pages open nowhere.
#include "app/reference/help_openers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/reference/refpage_names.h"
#include "kernel/base/object_valid.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "kernel/nametab/nametab.h"
#include "vorl/charset.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

constexpr long kNameCapacity = 1024;
constexpr long kOpeningHelp = 12;
// The encoded query's room, its terminator included.
constexpr size_t kQueryCapacity = 512;

std::string urlencoded(const std::string &text)
{
    std::vector<char> out(3 * text.size() + 1);
    charset_urlencode(text.c_str(), out.data());
    return out.data();
}

// The query encoded to fit its room: a longer one loses whole characters from its end.
std::string fitting_query(std::string text)
{
    std::string encoded = urlencoded(text);
    while (encoded.size() >= kQueryCapacity && !text.empty()) {
        size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
        encoded = urlencoded(text);
    }
    return encoded;
}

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

void classname_openquery(const char *text)
{
    const std::string location = "#search/" + fitting_query(text ? text : "");
    atom a;
    atom_setsym(&a, gensym(location.c_str()));
    if (!object_new_typed(_common_symbols->s_nobox, gensym("unibrowser"), 1, &a))
        error("openquery: this build has no class unibrowser");
}

void openrefbar(const char *text)
{
    static symbol *const activewindow = gensym("activewindow"), *const getassoc = gensym("getassoc"),
                         *const drawercontroller = gensym("drawercontroller");
    object *vorl = vorl::symbol_boundobject(gensym("vorl"));
    object *window = vorl ? object_attr_getobj(vorl, activewindow) : nullptr;
    auto *view = window && zgetfn(window, getassoc) ? static_cast<object *>(object_method(window, getassoc)) : nullptr;
    object *drawer = view ? object_attr_getobj(view, drawercontroller) : nullptr;
    if (!drawer) {
        error("openrefbar: no patcher window to show the reference in");
        return;
    }
    drawercontroller_reference(drawer, gensym(text ? text : ""), nullptr);
}
