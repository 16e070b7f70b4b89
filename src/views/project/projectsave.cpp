// projectsave.cpp: the project duplication owner's class: its answers to the save-by-name strip, the
// proposed name, the clone on Return and the disappearance time every duplication shares.
#include "views/project/projectsave.h"

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// The object header has to stay first, because the kernel and the frame handle the owner through a
// pointer to it. The other three pointers are borrowed: cleanup frees just the struct.
struct t_projectsave {
    object ob;
    object *owner;
    symbol *command;
    object *project;
};

constexpr int64_t kReopenMilliseconds = 1000;

vorlclass *g_projectsave_class = nullptr;
// One time for all duplications, not one per owner, since the owner of the closed strip is gone
// when the next is asked for. At 0 the first request passes.
int64_t g_projectsave_disappeared = 0;
// Handed out by projectsave_gettext, so the text is good only until the next call, from whichever
// owner.
char g_proposed[256];

// A result of 0 stands for no folder, and projectsave_gettext then proposes its first name
// unchecked.
short default_folder(object *project)
{
    static symbol *const getdefaultpath = gensym("getdefaultpath");
    return project ? static_cast<short>(reinterpret_cast<intptr_t>(object_method(project, getdefaultpath))) : 0;
}

void *projectsave_make(object *owner, object *host, symbol *command, object *project)
{
    return projectsave_new(owner, host, command, project);
}

void projectsave_notify(t_projectsave *, void *, symbol *, void *) {}

// "<name> Copy", else "<name> Copy 1", "<name> Copy 2" ...: the first the default folder does not hold.
long projectsave_gettext(t_projectsave *x, const char **text)
{
    static symbol *const name = gensym("name");
    symbol *project_name = x->project ? object_attr_getsym(x->project, name) : nullptr;
    const short folder = default_folder(x->project);
    for (long n = 0;; ++n) {
        const std::string suffix = n ? " " + std::to_string(n) : "";
        // With a project "Demo" whose folder holds "Demo Copy" and "Demo Copy 1", n runs 0, 1, 2
        // and "Demo Copy 2" is proposed. The suffix is empty at n 0, and a project without a name
        // gives " Copy".
        std::snprintf(g_proposed, sizeof g_proposed, "%s Copy%s", project_name ? project_name->name : "",
                      suffix.c_str());
        // The bound on n ends the search even if each candidate is taken; the last one is then
        // proposed as it is.
        if (!folder || !path_exists(folder, g_proposed) || n >= 100000)
            break;
    }
    *text = g_proposed;
    // The length is in bytes, not characters.
    return static_cast<long>(std::strlen(g_proposed));
}

void projectsave_getcmd(t_projectsave *x, symbol **command) { *command = x->command; }

void projectsave_getcount(t_projectsave *, int64_t *count) { *count = 1; }

void projectsave_nothing(t_projectsave *) {}

// Leaving the text field clones nothing; that is left to the Return key.
void projectsave_focuslost(t_projectsave *, const char *) {}

void projectsave_returnkey(t_projectsave *x, const char *text)
{
    static symbol *const clone = gensym("clone");
    if (!x->project || !text)
        return;
    // The folder is asked for again here, not remembered from the proposal, so the clone goes
    // where the project points now.
    const short folder = default_folder(x->project);
    if (object *copy = static_cast<object *>(object_method(x->project, clone, const_cast<char *>(text),
                                                           reinterpret_cast<void *>(static_cast<intptr_t>(folder)))))
        object_free(copy);
}

// Freeing comes last because the command and the owner are both read from the struct. The
// command's state is reset before the owner is told, so an owner that looks at it during
// "commandupdate" finds 0.
void projectsave_cleanup(t_projectsave *x)
{
    static symbol *const commandupdate = gensym("commandupdate");
    jmenu_command_setstate(x->command, 0);
    if (x->owner)
        object_method(x->owner, commandupdate);
    object_free(x);
}

const char *projectsave_successstring(t_projectsave *) { return str_tr("Project Duplicated!"); }

const char *projectsave_descriptionstring(t_projectsave *) { return str_tr("Duplicate Project"); }

// Has to be on the clock of juce::Time::currentTimeMillis, with which projectsave_new compares it.
void projectsave_disappeartime(t_projectsave *, long milliseconds) { g_projectsave_disappeared = milliseconds; }

}  // namespace

void projectsave_initclass()
{
    if (g_projectsave_class)
        return;
    using vorl::as_method;
    // No free function is given, as the struct owns nothing beyond itself.
    vorlclass *c = class_new("projectsave", as_method(projectsave_make), nullptr, sizeof(t_projectsave), nullptr, 0);
    // The table keeps untyped methods, so a changed parameter list must be matched by whoever
    // sends the message under that name.
    const std::pair<method, const char *> direct[] = {
        {as_method(projectsave_notify), "notify"},
        {as_method(projectsave_gettext), "gettext"},
        {as_method(projectsave_getcmd), "getcmd"},
        {as_method(projectsave_nothing), "editclicked"},
        {as_method(projectsave_getcount), "getcount"},
        {as_method(projectsave_focuslost), "savebynamefocuslost"},
        {as_method(projectsave_returnkey), "savebynamereturnkey"},
        {as_method(projectsave_cleanup), "cleanup"},
        {as_method(projectsave_successstring), "savebynamesuccessstring"},
        {as_method(projectsave_descriptionstring), "savebynamedescriptionstring"},
        {as_method(projectsave_disappeartime), "disappeartime"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    g_projectsave_class = c;
}

object *projectsave_new(object *owner, object *host, symbol *command, object *project)
{
    static symbol *const getframecomponent = gensym("getframecomponent");
    // With a strip gone at 5000, a request at 5600 is refused and one at 6000 goes through.
    if (juce::Time::currentTimeMillis() - g_projectsave_disappeared < kReopenMilliseconds)
        return nullptr;
    projectsave_initclass();
    auto *x = static_cast<t_projectsave *>(object_alloc(g_projectsave_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->command = command;
    x->project = project;
    vorl::views::PatcherFrameComponent *frame = nullptr;
    // The host writes its frame through the pointer; the variable stays null if it has none.
    if (host)
        object_method(host, getframecomponent, &frame);
    if (frame) {
        frame->showSaveByName(&x->ob);
    } else if (host) {
        // A host without a frame shows no strip, which alone would clean the owner up.
        object_free(x);
        return nullptr;
    }
    return &x->ob;
}
