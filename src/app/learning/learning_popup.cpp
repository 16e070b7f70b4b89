// learning_popup.cpp: making, showing and freeing the learning subsystem's popups and their boxes.
#include "app/learning/learning_popup.h"

#include <string>
#include <utility>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/preferences.h"
#include "vorl/registry.h"

namespace vorl::learning {

namespace {

// Answers null for a null view, and the view itself when "rootpatcherview" leaves root null.
// popup_show and popup_free both go through it, so that the click screen is looked for where it
// was put.
object *root_view_of(object *view)
{
    object *root = nullptr;
    if (view)
        object_method(view, gensym("rootpatcherview"), &root);
    return root ? root : view;
}

}  // namespace

t_jrgba popup_colour(const char *name)
{
    // Preset to opaque black because the lookup's result is not tested.
    t_jrgba c{0, 0, 0, 1};
    jcolor_getcolor(gensym(name), &c, nullptr);
    return c;
}

// The popup's right edge is lined up with the owner's, 35 below its top: an owner rect of 100 50
// 800 600 and a width of 300 give left 600 and top 85. True means only that the patcher exists;
// p.view may still be null, which popup_show and popup_free allow for.
bool popup_make(Popup &p, object *popup, object *ownerview, double width, double height, long animationtime)
{
    double r[4] = {0, 0, 0, 0};
    object_attr_getdouble_array(ownerview, gensym("rect"), 4, r);
    const t_jrgba bg = popup_colour("browser_background");
    _jpatcher *made = jpatcher_new_sprintf(
        "@defrect %.6f %.6f %.6f %.6f @title \"%s\" @bgcolor %.6f %.6f %.6f %.6f @presentation 0 @toolbarvisible 0 "
        "@noedit 1",
        r[0] + r[2] - width, r[1] + 35, width, height, str_tr("Palette"), bg.red, bg.green, bg.blue, bg.alpha);
    if (!made)
        return false;
    p.patcher = &made->p_ob;
    object_attr_setchar(p.patcher, _common_symbols->s_locked, 1);
    object_attr_setchar(p.patcher, gensym("enablehscroll"), 0);
    object_attr_setchar(p.patcher, gensym("enablevscroll"), 0);
    object_attach_byptr_register(popup, p.patcher, _common_symbols->s_nobox);
    _dictionary *d = dictionary_sprintf(
        "@followownerview 1 @bordercolor 0.85 0.85 0.85 1.0 @borderthickness 0 @bordercornersize 0 "
        "@candragbackground 0 @toolbaroffset 0 @animationtime %ld @animationgrowpos 1 @positioninsidetoolbar 1 "
        "@followedges 6 ",
        animationtime);
    // Entered as borrowed because the dictionary is freed just below, while the owner view has to
    // live on.
    dictionary_appendobject_flags(d, gensym("ownerview"), ownerview, DICTIONARY_ENTRY_BORROWED);
    atom args[3];
    atom_setobj(args, p.patcher);
    atom_setsym(args + 1, gensym("jpopupholder"));
    atom_setobj(args + 2, d);
    p.view = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 3, args));
    object_free(d);
    if (p.view)
        object_attr_setobj(p.view, _common_symbols->s_owner, popup);
    return true;
}

// Expects a popup filled by popup_make. The three attachments made there and here (patcher, view,
// owner view) are the ones popup_free undoes, so a new one needs its detach there.
void popup_show(Popup &p, object *popup, object *ownerview)
{
    if (p.view) {
        object_method(p.view, _common_symbols->s_vis);
        object_attach_byptr_register(popup, p.view, _common_symbols->s_nobox);
    }
    object_attach_byptr_register(popup, ownerview, _common_symbols->s_nobox);
    // A click anywhere outside the popup reaches it; the owner's toolbars stay clickable.
    object_method(root_view_of(ownerview), gensym("addclickscreen"), popup, 1L, 1L, 1L, 1L);
}

// Pass a null owner view once the owner is gone; the click screen and the owner's attachment are
// then left alone. The popup is detached from its view and patcher before each is freed, so it is
// not told of frees it makes itself.
void popup_free(Popup &p, object *popup, object *ownerview)
{
    if (ownerview) {
        object_method(root_view_of(ownerview), gensym("removeclickscreen"));
        object_detach_byptr(popup, ownerview);
    }
    if (p.view) {
        object_detach_byptr(popup, p.view);
        // The field is cleared before the free begins, so code that runs during it, or a second
        // call, finds null. The view goes before the patcher it was made on.
        object_free(std::exchange(p.view, nullptr));
    }
    if (p.patcher) {
        object_detach_byptr(popup, p.patcher);
        object_free(std::exchange(p.patcher, nullptr));
    }
}

object *popup_box(object *patcher, const char *attributes)
{
    // The text is passed through "%s", so a percent sign in it is not read as a format.
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "%s", attributes);
    // The popup's boxes are user-interface boxes: each box is its own object.
    return box ? &box->b_ob : nullptr;
}

object *popup_comment(object *patcher, const char *text)
{
    // Starts as a one-pixel box at -100 -100, out of sight until popup_place moves it.
    t_jbox *box = newobject_sprintf(
        reinterpret_cast<_jpatcher *>(patcher),
        "@vorlclass comment @patching_rect -100 -100 1 1 @fontsize 11 @fontname \"%s\" @text \"%s\"",
        preferences_getsystemfontname()->name, str_tr(text));
    object *comment = box ? &box->b_ob : nullptr;
    if (comment)
        jcolor_linkcolor(comment, gensym("vorlwindow_posttext"), gensym("textcolor"));
    return comment;
}

object *popup_clickscreen(object *patcher, object *listener)
{
    object *screen = popup_box(patcher, "@vorlclass clickscreen @patching_rect -100 -100 1 1");
    // The listener is an object pointer, which the attribute text cannot carry, so it is set after
    // the box is made.
    if (screen)
        object_attr_setobj(screen, gensym("listener"), listener);
    return screen;
}

// The file name goes into the text unquoted, so it has to be a single word.
object *popup_svgtoggle(object *patcher, const char *file)
{
    const std::string attributes = std::string("@vorlclass svgcolor @patching_rect -100 -100 1 1 @filename ") + file +
                                   " @draggable 0 @togglemode 1";
    return popup_box(patcher, attributes.c_str());
}

void popup_remap_black(object *button, const char *message, t_jrgba to)
{
    atom a[8];
    // Source colour first, then target, each as red, green, blue, alpha: remapping to opaque red
    // sends 0 0 0 1 1 0 0 1.
    const double values[8] = {0, 0, 0, 1, to.red, to.green, to.blue, to.alpha};
    for (int i = 0; i < 8; ++i)
        atom_setfloat(a + i, values[i]);
    object_method_typed(button, gensym(message), 8, a, nullptr);
}

// Takes a null box, so what the box makers answer can be passed on without a test.
void popup_place(object *box, double left, double top, double width, double height)
{
    if (!box)
        return;
    t_rect r{left, top, width, height};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
}

}  // namespace vorl::learning
