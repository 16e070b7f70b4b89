// vorlwindowcontroller.cpp: the console controller: its class, the console patcher it builds, the
// stand-alone window and the sidebar, layout, the notifications it hears and the typed lines it passes on.
#include "app/console/vorlwindowcontroller.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/console/console_settings.h"
#include "app/console/genericrepl.h"
#include "app/console/repler.h"
#include "app/console/searchrow.h"
#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindowcontroller_internal.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "objects/outside/outside_boxes.h"
#include "views/svgbutton/svgcolor.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "vorl/jcolor.h"
#include "prefs/translation/translation.h"
#include "views/clickscreen/clickscreen.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::console::console_fontname;
using vorl::console::console_settings;

// Set at the end of vorlwindowcontroller_initclass and tested at its start, so registration
// happens once.
vorlclass *s_class = nullptr;
// The one controller with its own window, or null. Comparing a controller with it decides whether
// font and repler changes are saved in the settings; sidebars change just themselves.
t_vorlwindowcontroller *s_standalone = nullptr;

bool target(int bits) { return (vorl_target_flags_get() & bits) != 0; }
// Null when nothing is bound to the symbol, so callers that attach, detach or ask an attribute
// test it first.
object *vorl_object() { return static_cast<object *>(gensym("vorl")->thing); }
object *self(t_vorlwindowcontroller *x) { return &x->ob; }

// Lays the boxes out when the stand-alone window is resized, and remembers where the window is.
// It listens to the console window's component until it is removed, which may be after the patcher view
// that led to the window has gone: it keeps the component it listens to itself.
class VorlWindowControllerComponentListener final : public juce::ComponentListener {
public:
    VorlWindowControllerComponentListener(t_vorlwindowcontroller *controller, juce::Component &watched)
        : controller_(controller), watched_(&watched)
    {
        watched.addComponentListener(this);
    }
    ~VorlWindowControllerComponentListener() override
    {
        // The window's component may have been deleted before the controller; the safe pointer is
        // null then and there is nothing to unregister from.
        if (watched_)
            watched_->removeComponentListener(this);
    }

    void componentMovedOrResized(juce::Component &, bool, bool wasResized) override
    {
        if (wasResized)
            vorlwindowcontroller_resized(controller_);
        // Saved after moves as well as resizes. The rectangle is the patcher view's own, the kind
        // build_patcher hands back as "@defrect" for the next window.
        t_rect r{};
        if (controller_->patcherview && object_attr_get_rect(controller_->patcherview, gensym("rect"), &r) == 0)
            console_settings().rect = r;
    }

private:
    t_vorlwindowcontroller *controller_;
    juce::Component::SafePointer<juce::Component> watched_;
};

juce::Component *window_component(t_vorlwindowcontroller *x)
{
    object *window = x->patcherview ? static_cast<object *>(object_method(x->patcherview, gensym("getwind")))
                                    : nullptr;
    juce::Component *component = nullptr;
    // The window is asked whether it has the method before it is called; the result stays null if
    // there is no view, window or method.
    if (window && zgetfn(window, gensym("getcomponent")))
        object_method(window, gensym("getcomponent"), &component);
    return component;
}

void remove_window_listener(t_vorlwindowcontroller *x)
{
    // The listener's destructor unregisters it. Clearing the field lets controller_free call this
    // again after patcher_freed has done so.
    delete x->windowlistener;
    x->windowlistener = nullptr;
}

void make_repler(t_vorlwindowcontroller *x)
{
    // The 100 by 100 rectangle is provisional, as vorlwindowcontroller_resized places the box. The
    // repler's font is 1.1 times the console's: a setting of 10 gives 11. font_from_repler divides
    // by the same factor, so the two must change together.
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    t_jbox *box = newobject_sprintf(p,
                                    "@vorlclass repler @patching_rect %.6f %.6f %.6f %.6f @fontname \"%s\" "
                                    "@fontsize %.2f @showmagnifier 0 @deboss 0 @indent 3 @has_history_popup 0 "
                                    "@shape rectangular @varname vorlwindowrepler",
                                    0.0, 0.0, 100.0, 100.0, console_fontname()->name,
                                    1.1 * console_settings().fontsize);
    if (!box)
        return;
    x->repler = reinterpret_cast<t_repler *>(jbox_get_object(box));
    object *repler = &x->repler->box.b_ob;
    for (const auto &[attribute, theme] : {std::pair{"bgcolor", "toolbar_background_active"},
                                           std::pair{"textcolor", "toolbar_enabled_off"},
                                           std::pair{"buttoncolor", "toolbar_enabled_off"},
                                           std::pair{"framecolor", "toolbar_searchbar_emptytext"}})
        jcolor_linkcolor(repler, gensym(theme), gensym(attribute));
    // replstate is what controller_showrepl saved when the repler was last closed, and null if it
    // never was. The attachment below is what brings the typed lines and font changes to
    // controller_notify.
    object_method(x->repler, gensym("init"), x, reinterpret_cast<void *>(x->insidebar), x->replstate);
    object_attach_byptr(self(x), &x->repler->box.b_ob);
}

void build_patcher(t_vorlwindowcontroller *x)
{
    // Builds the patcher from the saved rectangle, then puts the viewer and, if wanted, the repler
    // in it. On a failure before the patcher exists x->patcher stays null, and show_view then
    // returns null.
    const t_rect &r = console_settings().rect;
    char text[2048];
    std::snprintf(text, sizeof text,
                  "@defrect %.6f %.6f %.6f %.6f @title \"%s\" @bgcolor %.6f %.6f %.6f %.6f @presentation 0 @noedit 1 "
                  "@toolbarid %s @defaultfocusbox thevorlviewer",
                  r.x, r.y, r.width, r.height, vorlwindowcontroller_title(x->insidebar != 0), 0.999, 0.999, 0.999,
                  1.0, x->insidebar ? "sidebarvorlwindow" : "standalonevorlwindow");
    long ac = 0;
    atom *av = nullptr;
    if (atom_setparse(&ac, &av, text) != 0)
        return;
    _dictionary *d = dictionary_new();
    attr_args_dictionary(d, static_cast<short>(ac), av);
    // The atoms are this function's to free once the dictionary has been filled from them; the
    // dictionary in turn lives until the patcher has been made from it.
    sysmem_freeptr(av);
    atom arg;
    atom_setobj(&arg, d);
    x->patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 1, &arg));
    object_free(d);
    if (!x->patcher)
        return;
    object_attr_setchar(x->patcher, gensym("locked"), 1);
    object_attr_setchar(x->patcher, gensym("enablehscroll"), 0);
    object_attr_setchar(x->patcher, gensym("enablevscroll"), 0);
    t_rect rect{};
    jpatcher_get_rect(x->patcher, &rect);
    t_jbox *viewer = newobject_sprintf(
        reinterpret_cast<_jpatcher *>(x->patcher),
        "@vorlclass vorlviewerbox @patching_rect 0 0 %.6f %.6f @fontname \"%s\" @fontsize %.2f @globalvorlwindow 1 "
        "@showcontextmenu 1 @varname thevorlviewer",
        rect.width, rect.height, console_fontname()->name, console_settings().fontsize);
    x->viewer = viewer ? reinterpret_cast<t_vorlviewerbox *>(jbox_get_object(viewer)) : nullptr;
    if (x->showrepl)
        make_repler(x);
    // This attachment brings the patcher's "free" notice, on which patcher_freed ends the
    // controller.
    object_attach_byptr_register(self(x), x->patcher, _common_symbols->s_nobox);
    if (x->viewer)
        x->viewer->controller = self(x);
}

void init_controller(t_vorlwindowcontroller *x, long insidebar)
{
    const auto &settings = console_settings();
    x->showonlyerrors = settings.showonlyerrors;
    x->showtimestamps = settings.showtimestamps;
    // Hosted and stand-alone use keep separate settings for the repler; controller_showrepl saves
    // to the matching one.
    x->showrepl = target(VORL_TARGET_HOSTED) ? settings.showreplinhosted : settings.showrepl;
    x->now = 1;
    x->insidebar = insidebar;
    // The fields come before build_patcher, which reads insidebar and showrepl. The vector must
    // exist for the controller's whole life, since layout and changes of active patcher walk it
    // without a test for null.
    x->searchrows = new std::vector<t_searchrow *>;
    build_patcher(x);
}

// The console view: made on first use, for a sidebar (given to the drawer) or the stand-alone window.
object *show_view(t_vorlwindowcontroller *x, bool insidebar)
{
    // A second call makes no new view; it just asks the patcher to show itself again.
    if (x->patcherview) {
        object_method(x->patcher, gensym("vis"));
        return x->patcherview;
    }
    if (!x->patcher)
        return nullptr;
    atom args[2];
    atom_setobj(args, x->patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    // Two arguments, the patcher and an empty symbol, make the sidebar's view; the patcher alone
    // makes the window's.
    x->patcherview = static_cast<object *>(
        object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), insidebar ? 2 : 1, args));
    if (!x->patcherview)
        return nullptr;
    object_attr_setobj(x->patcherview, gensym("owner"), self(x));
    object_attr_setchar(x->patcherview, gensym("listwindow"), 0);
    object_attach_byptr(self(x), x->patcherview);
    if (!insidebar) {
        object_method(x->patcher, gensym("vis"));
        // The component is looked up after "vis" has been sent to the patcher. Without a component
        // there is no listener, and moves of the window are not remembered.
        if (juce::Component *component = window_component(x))
            x->windowlistener = new VorlWindowControllerComponentListener(x, *component);
    }
    vorlwindowcontroller_resized(x);
    return x->patcherview;
}

void *controller_new(long insidebar)
{
    auto *x = static_cast<t_vorlwindowcontroller *>(object_alloc(s_class));
    if (x)
        init_controller(x, insidebar);
    return x;
}

void controller_free(t_vorlwindowcontroller *x)
{
    // The listener holds a pointer to this controller, so it goes first. The vector does not own
    // the search rows by itself, so each is freed before it. The patcher is left alone, as this
    // usually runs because the patcher is going.
    remove_window_listener(x);
    if (x->searchrows)
        for (t_searchrow *row : *x->searchrows)
            object_free(row);
    delete x->searchrows;
    if (x->replstate)
        object_free(x->replstate);
}

void patcher_freed(t_vorlwindowcontroller *x)
{
    // The view and the boxes go with the patcher, so their pointers are cleared before anything
    // else can use them.
    object_detach_byptr(self(x), x->patcher);
    x->patcher = nullptr;
    x->patcherview = nullptr;
    x->viewer = nullptr;
    x->repler = nullptr;
    if (x == s_standalone) {
        remove_window_listener(x);
        if (object *vorl = vorl_object())
            object_detach_byptr(self(x), vorl);
        s_standalone = nullptr;
        // Closing the window means it should not open at the next start; at quitting the setting
        // is left as it is, so a console that was open comes back.
        if (!vorl_object() || !object_attr_getchar(vorl_object(), gensym("quitting")))
            console_settings().startupwind = 0;
    }
    // The controller is gone after this, so the caller must return without touching it.
    object_free(x);
}

void font_from_repler(t_vorlwindowcontroller *x)
{
    // Setting the fonts also sets the repler's, whose change notice leads back here. The flag
    // stops that loop. A repler font of 11 gives a console font of 11 / 1.1 = 10.
    if (x->settingfont || !x->repler)
        return;
    x->settingfont = 1;
    vorl::console::controller_setfont(x, jbox_get_fontname(&x->repler->box),
                                      jbox_get_fontsize(&x->repler->box) / 1.1);
    x->settingfont = 0;
}

void controller_notify(t_vorlwindowcontroller *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const attr_modified = gensym("attr_modified");
    // Tested first, and followed by a return, because patcher_freed frees x.
    if (message == _common_symbols->s_free && sender == x->patcher) {
        patcher_freed(x);
        return;
    }
    if (message == attr_modified) {
        // The data is the attribute that changed. Without it the name is null, which matches none
        // of the cases below.
        symbol *name = data ? static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) : nullptr;
        if (sender == x->patcherview && name == gensym("rect")) {
            vorlwindowcontroller_resized(x);
        } else if (sender == vorl_object() && name == gensym("activewindow") && x == s_standalone) {
            object *active = object_attr_getobj(sender, gensym("activewindow"));
            object *assoc = active && zgetfn(active, gensym("getassoc"))
                                ? static_cast<object *>(object_method(active, gensym("getassoc")))
                                : nullptr;
            // When the console's own window becomes active, viewers get the update notice with
            // null data; the notice for new rows carries 1, -1 or -2 instead.
            if (assoc && assoc == x->patcherview)
                if (t_vorlwindow *console = vorlwindow_global())
                    object_notify(console, gensym("vorlwindow_updated"), nullptr);
        } else if (x->repler && sender == &x->repler->box.b_ob &&
                   (name == gensym("fontsize") || name == gensym("fontname"))) {
            font_from_repler(x);
        }
        return;
    }
    // The view has been put in a drawer. Attaching to the root view is what later brings
    // "activetabviewchanged", and the repler now gets the active patcher that
    // vorlwindowcontroller_drawer stored beforehand.
    if (message == gensym("indrawer") && sender == x->patcherview) {
        x->rootpatcher = static_cast<object *>(data);
        x->rootpatcherview = static_cast<object *>(object_method(x->patcherview, gensym("rootpatcherview")));
        if (x->rootpatcherview)
            object_attach_byptr(self(x), x->rootpatcherview);
        if (x->repler)
            object_attr_setobj(x->repler, gensym("controllee"), x->activepatcher);
        vorlwindowcontroller_resized(x);
        return;
    }
    if (message == gensym("activetabviewchanged") && sender == x->rootpatcherview) {
        object *tab = static_cast<object *>(data);
        // No tab gives a null patcher, which is passed on so that the repler lets go of the former
        // one.
        vorl::console::controller_activepatcher(x, tab ? patcherview_get_patcher(tab) : nullptr);
        return;
    }
    if (message == gensym("repler_enter") && x->repler && sender == &x->repler->box.b_ob)
        vorl::console::controller_enter(x, static_cast<_string *>(data));
}

}  // namespace

namespace vorl::console {

void controller_enter(t_vorlwindowcontroller *x, _string *entered)
{
    const char *text = entered ? string_getptr(entered) : nullptr;
    if (!text)
        text = "";
    object *repler = x->repler ? &x->repler->box.b_ob : nullptr;
    // Posted before the line is run, so the echo stands above whatever the line itself posts. A
    // missing string is treated as an empty line.
    object_post(repler, "%s", text);
    genericrepl_exec(genericrepl_initclass(), x->activepatcher, repler, text, nullptr, nullptr, nullptr);
    // The field is read anew after the line has run, so a repler that controller_showrepl closed
    // meanwhile is not messaged.
    if (x->repler) {
        object_method(x->repler, gensym("clear"));
        object_method(x->repler, gensym("inserthilitedshortcut"));
    }
}

void controller_setfont(t_vorlwindowcontroller *x, symbol *name, double size)
{
    // An empty name or a size of 0 or less leaves that setting unchanged. Both values are still
    // passed to the boxes, the repler's size scaled: 10 becomes 11.
    if (x == s_standalone) {
        if (name && name->name[0])
            console_settings().fontname = name;
        if (size > 0)
            console_settings().fontsize = size;
    }
    if (x->viewer)
        vorlviewerbox_setfont(x->viewer, name, size);
    if (x->repler)
        repler_setfont(x->repler, name, 1.1 * size);
    // The layout asks the repler for its height, so it is done again once the fonts are set.
    vorlwindowcontroller_resized(x);
}

void controller_activepatcher(t_vorlwindowcontroller *x, object *patcher)
{
    x->activepatcher = patcher;
    bool changed = false;
    // Rows marked thispatcher search for whichever patcher is active, so their stored value
    // follows it.
    for (t_searchrow *row : *x->searchrows)
        if (row->thispatcher) {
            atom_setobj(&row->value, patcher);
            changed = true;
        }
    // The two branches are exclusive so that the search is redone once at most; when the filter
    // follows the sidebar's patcher, that one run also takes in the changed rows.
    if (x->followsidebarpatcher && x->viewer && patcher) {
        x->viewer->model->filter().sidebar = patcher;
        vorlwindowcontroller_searchchanged(x);
    } else if (changed) {
        vorlwindowcontroller_searchchanged(x);
    }
    if (x->repler)
        object_attr_setobj(x->repler, gensym("controllee"), patcher);
}

// A toggle: it makes the repler when there is none and otherwise closes it, keeping its state for
// the next make_repler.
void controller_showrepl(t_vorlwindowcontroller *x)
{
    if (!x->repler) {
        x->showrepl = 1;
        make_repler(x);
        if (x->repler && x->activepatcher)
            object_attr_setobj(x->repler, gensym("controllee"), x->activepatcher);
    } else {
        x->showrepl = 0;
        if (x->replstate)
            object_free(x->replstate);
        x->replstate = dictionary_new();
        // The state is taken while the box still exists. The controller detaches before the
        // deletion, so it hears nothing from the dying box, and clears the pointer before the
        // layout below reads it.
        object_method(x->repler, gensym("appendtodictionary"), x->replstate);
        object_detach_byptr(self(x), &x->repler->box.b_ob);
        jpatcher_deleteobj(reinterpret_cast<_jpatcher *>(x->patcher), &x->repler->box);
        x->repler = nullptr;
    }
    vorlwindowcontroller_resized(x);
    if (x == s_standalone) {
        if (target(VORL_TARGET_HOSTED))
            console_settings().showreplinhosted = x->showrepl;
        else
            console_settings().showrepl = x->showrepl;
    }
}

}  // namespace vorl::console

const char *vorlwindowcontroller_title(bool insidebar)
{
    // Static, so a pointer into it would outlive the call; the next call rewrites the text, so use
    // the result at once, as build_patcher does. The hosted test comes first and wins when several
    // target bits are set.
    static std::string title;
    if (target(VORL_TARGET_HOSTED)) {
        title = "Vorl for Zarn";
    } else if (target(kEditorTargets)) {
        title = "Vorl Console";
        if (insidebar)
            for (char &c : title)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (target(VORL_TARGET_EMBEDDED)) {
        title = "Vorl Console";
    } else {
        title.clear();
    }
    return str_tr(title.c_str());
}

void vorlwindowcontroller_initclass()
{
    if (s_class)
        return;
    // The classes the controller works with are set up before its own, so the boxes that
    // build_patcher names can be made by the first controller.
    genericrepl_initclass();
    repler_initclass();
    searchrow_initclass();
    clickscreen_initclass();
    outside_boxes_initclass();
    svgcolor_initclass();
    vorlclass *c = class_new("vorlwindowcontroller", as_method(controller_new), as_method(controller_free),
                             sizeof(t_vorlwindowcontroller), nullptr, AT_LONG, 0);
    // The attributes read the struct's fields through their offsets, so a renamed or retyped field
    // must be changed here too.
    class_addattr(c, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_vorlwindowcontroller, patcher))));
    class_addattr(c, static_cast<object *>(attr_offset_new("patcherview", _common_symbols->s_object, 0, nullptr,
                                                           nullptr, offsetof(t_vorlwindowcontroller, patcherview))));
    class_addattr(c, static_cast<object *>(attr_offset_new("rootpatcher", _common_symbols->s_object, 0, nullptr,
                                                           nullptr, offsetof(t_vorlwindowcontroller, rootpatcher))));
    class_addattr(c, static_cast<object *>(attr_offset_new("rootpatcherview", _common_symbols->s_object, 0, nullptr,
                                                           nullptr,
                                                           offsetof(t_vorlwindowcontroller, rootpatcherview))));
    class_addattr(c, static_cast<object *>(attr_offset_new("now", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(t_vorlwindowcontroller, now))));
    class_addattr(c, static_cast<object *>(attr_offset_new("showtimestamps", _common_symbols->s_char, 0, nullptr,
                                                           nullptr, offsetof(t_vorlwindowcontroller, showtimestamps))));
    class_addmethod(c, as_method(controller_notify), "notify", AT_DIRECT, 0);
    vorl::console::controller_add_commands(c);
    vorl::console::controller_add_search_messages(c);
    class_register(_common_symbols->s_nobox, c);
    s_class = c;
    vorl::console::console_define_preferences();
    // Installed once, thanks to the test at the top. The plus-free lambda captures nothing, which
    // lets it serve as a plain function pointer.
    quittask_install([](void *) -> void * {
        vorlwindowcontroller_shutdown();
        return nullptr;
    }, nullptr);
}

t_vorlwindowcontroller *vorlwindowcontroller_new(long insidebar)
{
    vorlwindowcontroller_initclass();
    return static_cast<t_vorlwindowcontroller *>(controller_new(insidebar));
}

object *vorlwindowcontroller_drawer(object *patcherview)
{
    t_vorlwindowcontroller *x = vorlwindowcontroller_new(1);
    if (!x)
        return nullptr;
    // Set before the view is made, since the "indrawer" notice hands this patcher to the repler.
    x->activepatcher = patcherview ? patcherview_get_patcher(patcherview) : nullptr;
    return show_view(x, true);
}

namespace {

// A saved or default place reaching past the main display's user area (the default 730 + 575 on a
// screen 1280 wide) is moved into it, smaller only where it cannot fit.
void keep_inside_user_area(object *view)
{
    object *window = view ? static_cast<object *>(object_method(view, gensym("getwind"))) : nullptr;
    juce::Component *component = nullptr;
    if (window)
        object_method(window, gensym("getcomponent"), &component);
    const juce::Displays::Display *main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Nothing is moved when the view has no component or the component is not a desktop window of
    // its own.
    if (!component || !main || !component->isOnDesktop())
        return;
    const juce::Rectangle<int> bounds = component->getBounds();
    // With a user area from 0 to 1280, a window at 730 and 575 wide would end at 1305, so its left
    // edge moves to 705 and its width stays.
    if (const juce::Rectangle<int> inside = bounds.constrainedWithin(main->userArea); inside != bounds)
        component->setBounds(inside);
}

}  // namespace

object *vorlwindowcontroller_doshowstandalone(char movetomainscreen)
{
    if (target(VORL_TARGET_DEVELOPMENT))
        return nullptr;
    if (!s_standalone) {
        s_standalone = vorlwindowcontroller_new(0);
        if (!s_standalone)
            return nullptr;
        // The attachment lets controller_notify hear "activewindow"; patcher_freed and the
        // shut-down undo it.
        if (object *vorl = vorl_object())
            object_attach_byptr_register(self(s_standalone), vorl, _common_symbols->s_nobox);
    }
    // With the alt key down, an existing window is first brought to the main screen; at the first
    // show there is no view yet and this is skipped.
    if (movetomainscreen && s_standalone->patcherview && (juce::ModifierKeys::currentModifiers.isAltDown()))
        if (object *window = static_cast<object *>(object_method(s_standalone->patcherview, gensym("getwind"))))
            object_method(window, gensym("movetomainscreen"));
    object *view = show_view(s_standalone, false);
    keep_inside_user_area(view);
    // The counterpart of patcher_freed, which sets this to 0 when the window is closed.
    console_settings().startupwind = 1;
    return view;
}

void vorlwindowcontroller_showstandalone_frominterface()
{
    if (target(VORL_TARGET_HOSTED))
        defer_low(nullptr, as_method(+[](void *, symbol *, long, atom *) { vorlwindowcontroller_doshowstandalone(0); }),
                  nullptr, 0, nullptr);
    else
        vorlwindowcontroller_doshowstandalone(1);
}

object *vorlwindowcontroller_getstandalonepatcher() { return s_standalone ? s_standalone->patcher : nullptr; }
t_vorlwindowcontroller *vorlwindowcontroller_standalone() { return s_standalone; }

void vorlwindowcontroller_clearall()
{
    // Deferred, as the rows belong to the main thread. The console is looked up when the call
    // runs, so one that has been shut down by then is skipped.
    defer(nullptr, as_method(+[](void *, symbol *, long, atom *) {
              if (t_vorlwindow *console = vorlwindow_global())
                  object_method(console, gensym("clear"));
          }),
          nullptr, 0, nullptr);
}

void vorlwindowcontroller_shutdown()
{
    t_vorlwindowcontroller *x = s_standalone;
    if (!x)
        return;
    // Forgotten first, so nothing set off below still finds it as the stand-alone console.
    // Detaching from the patcher keeps its later "free" notice from reaching patcher_freed, which
    // would free x a second time. The start-up setting is not touched.
    s_standalone = nullptr;
    if (object *vorl = vorl_object())
        object_detach_byptr(self(x), vorl);
    if (x->patcher)
        object_detach_byptr(self(x), x->patcher);
    object_free(x);
}

void vorlwindowcontroller_resized(t_vorlwindowcontroller *x)
{
    if (!x->patcherview)
        return;
    t_rect view{};
    patcherview_get_rect(x->patcherview, &view);
    // A view without a real height yet would give the boxes negative sizes.
    if (view.height < 1)
        return;
    for (t_searchrow *row : *x->searchrows)
        searchrow_resized(row);
    // Search rows are stacked on top, 30 high each. In a view 600 high with two of them and a
    // repler of height 24, the viewer starts at 60 and is 516 high, and the repler starts at 575
    // and is 25 high, overlapping the viewer's last unit. Without a repler h is 0 and the viewer
    // gets 540.
    const double top = 30.0 * static_cast<double>(x->searchrows->size());
    double h = 0;
    if (x->repler)
        object_method(x->repler, gensym("getheight"), &h);
    if (x->viewer) {
        t_rect r{0, top, view.width, view.height - (h + top)};
        object_attr_set_rect(x->viewer, gensym("patching_rect"), &r);
    }
    if (x->repler) {
        t_rect r{0, view.height - h - 1, view.width, h + 1};
        object_attr_set_rect(x->repler, gensym("patching_rect"), &r);
        // Sent after the new rectangle is set, so the repler lays out its contents at the final
        // size.
        object_method(x->repler, gensym("resized"));
    }
}

void vorlwindowcontroller_refreshviewer(t_vorlwindowcontroller *x)
{
    // There is no viewer if making the box failed.
    if (x->viewer)
        vorlviewerbox_refresh(x->viewer);
}
