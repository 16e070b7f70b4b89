// patcherview_badges.cpp: what a patcher view paints over its window's toolbar icons and adds to their
// captions: a badge for console messages waiting and for package updates, and progress bars for the
// file database's update, a remote build, a target's status and the audio plug-in scan. The progress
// values are read from their sources at every paint; a negative value means no job is running.
#include "views/patcherview/patcherview_badges.h"

#include "files/interface/interface_vorldb.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_extensions.h"
#include "views/patcherview/patcherview_find.h"
#include "views/patcherview/patcherview_progress.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The console has new messages and its drawer tab could be shown but is not.
bool console_badge_shown(_patcherview *x)
{
    if (!x->consolemarks[0])
        return false;
    long showing = 0;
    return patcherview_sidebartab_enable(x, nullptr, gensym_tr("Vorl"), false, &showing, false, false) && !showing;
}

// The answer of an object's method that reports a percentage; -1 when it has none.
long asked_percent(object *target, const char *message)
{
    symbol *const s = gensym(message);
    return target && zgetfn(target, s) ? reinterpret_cast<long>(object_method(target, s)) : -1;
}

object *global_object() { return static_cast<object *>(_common_symbols->s_vorl->thing); }

void paint_badge(juce::Graphics &g, const char *colour, double w, double h)
{
    const juce::Rectangle<float> circle(static_cast<float>(0.6 * w), static_cast<float>(0.1 * h),
                                        static_cast<float>(0.33 * w), static_cast<float>(0.33 * w));
    g.setColour(theme_colour(colour));
    g.fillEllipse(circle);
    g.setColour(theme_colour("toolbar_background_active"));
    g.drawEllipse(circle, 1.0f);
}

}  // namespace

void patcherview_paintovericon(_patcherview *x, symbol *command, long paint, long, juce::Graphics *g, long width,
                               long height)
{
    if (!paint || !g || !command)
        return;
    const auto w = static_cast<double>(width);
    const auto h = static_cast<double>(height);
    const std::string name = command->name;
    if (name == "openvorlwindowsidebar") {
        if (console_badge_shown(x))
            paint_badge(*g, x->consolemarks[1]   ? "toolbar_badge"
                            : x->consolemarks[2] ? "vorlwindow_warningtext"
                                                 : "toolbar_enabled_off",
                        w, h);
    } else if (name == "packagemanager") {
        if (vorlpatcher_packages_hasupdates())
            paint_badge(*g, "toolbar_enabled_on", w, h);
    } else if (name == "dbstatus") {
        if (const long progress = interface_vorldb_getprogress(); progress >= 0)
            patcherview_drawprogress(x, nullptr, *g, w, 0.6 * h, progress, nullptr);
    } else if (name == "noltremotebuild" || name == "noltstatus") {
        const long progress = asked_percent(x->owner, name == "noltstatus" ? "getstatuspercent" : "getremotetargetpercent");
        if (progress >= 0)
            patcherview_drawprogress(x, nullptr, *g, w, h, progress, nullptr);
    } else if (name == "browser_plugin") {
        if (const long progress = asked_percent(global_object(), "vstscan_getprogress"); progress >= 0 && progress <= 98)
            patcherview_drawprogress(x, nullptr, *g, w, h, progress, nullptr);
    }
}

object *patcherview_toolbarcaption(_patcherview *x, symbol *command)
{
    if (!command)
        return nullptr;
    const std::string name = command->name;
    if (name == "dbstatus") {
        const long progress = interface_vorldb_getprogress();
        return progress >= 0
                   ? &string_new(patcherview_fillcount(gensym_tr("%ld%% Complete")->name, progress).c_str())->ob
                   : nullptr;
    }
    if (name == "openvorlwindowsidebar" && console_badge_shown(x))
        return &string_new(gensym_tr("New Messages")->name)->ob;
    return nullptr;
}

namespace {

void gettoolbarcaptioninfo(_patcherview *x, symbol *command, object **out)
{
    if (out)
        *out = patcherview_toolbarcaption(x, command);
}

// The items of each toolbar of the view's own frame are laid out again, without sliding.
void updatevisibletoolbarcommands(_patcherview *x)
{
    if (PatcherFrameComponent *frame = x->framecomponent)
        for (int position : {0, 1, 2, 3})
            frame->getToolbar(position).updateAllItemPositions(false);
}

}  // namespace

void declare_patcherview_badge_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(patcherview_paintovericon), "paintovericon", AT_DIRECT, 0);
    class_addmethod(c, as_method(gettoolbarcaptioninfo), "gettoolbarcaptioninfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(updatevisibletoolbarcommands), "updatevisibletoolbarcommands", 0);
}

}  // namespace vorl::views
