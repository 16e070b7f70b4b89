// sysabout.cpp: the About window, built from boxes of existing classes (comments, links in markup
// boxes, the picture) in a patcher that the one "sysabout" object owns and hears the freeing of. The
// credits come from "about-credits.txt" and the legal texts from the "legalinfo" folder, both in the
// application's "interfaces" folder; texts reach the boxes as attribute values, never inside the
// attribute text that makes them.
#include "app/core/sysabout.h"

#include <string>

#include "app/core/vorl_object_support.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

// The picture box in sysabout_makepatcher repeats this size as 492. 444. in its text, so a change
// here is needed there too.
constexpr double k_width = 492;
constexpr double k_height = 444;

vorlclass *s_sysabout_class = nullptr;
// Set by sysabout_new and cleared by sysabout_free; sysabout_show reads the object from here and
// ignores what object_new_typed returns.
t_sysabout *s_sysabout = nullptr;

const char *system_font() { return "Arial"; }

// The credits, or the copyright line alone when the file is missing.
std::string credits()
{
    short interfaces = 0;
    sysfile_handle file = nullptr;
    std::string text = "Vorl, copyright the Vorl developers, under the GNU General Public License 3 or later.";
    // When either the folder or the file is not found, no file is open and nothing has to be
    // released.
    if (path_sysnameinpath("interfaces", &interfaces) != 0 ||
        path_opensysfile("about-credits.txt", interfaces, &file, READ_PERM) != 0)
        return text;
    char **handle = sysmem_newhandle(0);
    if (handle && sysfile_readtextfile(file, handle, 0, TEXT_LB_UNIX | TEXT_NULL_TERMINATE) == 0)
        text = *handle;
    sysmem_freehandle(handle);
    sysfile_close(file);
    return text;
}

// Passes a null box on as null, so that a box that could not be made is tested once, by the
// caller.
object *box_object(t_jbox *box) { return box ? jbox_get_object(box) : nullptr; }

// Makes the comment from its attributes and sets the text afterwards as a symbol, so that signs
// such as "@" or quotes in the credits are not read as attributes. Null when the box could not be
// made.
object *add_comment(_jpatcher *p, const char *attributes, const std::string &text)
{
    object *comment = box_object(newobject_sprintf(p, "%s @fontname %s", attributes, system_font()));
    if (comment)
        object_attr_setsym(comment, gensym("text"), gensym(text.c_str()));
    return comment;
}

// A link: clicking it sends "linkaction" with the link's name to the object.
object *add_link(t_sysabout *x, const t_rect &r, const char *link, const char *text)
{
    // The box is made in x->patcher, so the patcher must be stored in the object before this is
    // called.
    object *markup = box_object(newobject_sprintf(
        reinterpret_cast<_jpatcher *>(x->patcher),
        "@vorlclass markup @patching_rect %.2f %.2f %.2f %.2f @fontname %s @fontsize 11 @textcolor .8 .8 .8 1. "
        "@linkcolor .8 .8 .8 1. @bgcolor 0 0 0 0",
        r.x, r.y, r.width, r.height, system_font()));
    if (!markup)
        return nullptr;
    atom listener;
    atom_setobj(&listener, &x->ob);
    // The listener and its message belong together: a click reaches the object given here under
    // the name "linkaction", which the class must have as a method.
    object_attr_setvalueof(markup, gensym("listener"), 1, &listener);
    object_attr_setsym(markup, gensym("listenermessage"), gensym("linkaction"));
    object_attr_setsym(markup, _common_symbols->s_text, ps_);
    // The link name becomes the href as it is, and it is the word that sysabout_linkaction
    // compares, such as "legal". Neither it nor the text is escaped, so both must be free of
    // markup characters.
    const std::string anchor = "<a href=\"" + std::string(link) + "\">" + text + "</a>";
    object_method(markup, gensym("prepend2"), gensym(anchor.c_str()));
    return markup;
}

// A window setting for the patcher's window; a patcher that has none yet (no display) skips it.
void window_message(object *p, std::initializer_list<const char *> words)
{
    static symbol *const window = gensym("window");
    if (!zgetfn(p, window))
        return;
    // Room for two words, the most a call here passes; a longer list needs a larger array.
    atom av[2];
    long ac = 0;
    for (const char *word : words)
        atom_setsym(av + ac++, gensym(word));
    typedmess(p, window, ac, av);
}

// Builds the window's patcher with its boxes and stores them in the object. It serves both the
// first showing and one after a close, so it expects x->patcher to be null. When the patcher
// cannot be made the field stays null and the next show tries again.
void sysabout_makepatcher(t_sysabout *x)
{
    t_rect display{};
    jmonitor_getdisplayrect(1, 0, &display);
    // Centres the window on the display: with one of 1920 by 1080 at 0, 0, left is 960 - 246 = 714
    // and top is 540 - 222 = 318.
    const double left = display.x + display.width / 2 - k_width / 2;
    const double top = display.y + display.height / 2 - k_height / 2;
    // Nothing of the picture is to be scrolled to: the window shows no scroll bars.
    _jpatcher *p = jpatcher_new_sprintf("@defrect %.6f %.6f %.6f %.6f @presentation 0 @noedit 1 @toolbarid \"\" "
                                        "@enablehscroll 0 @enablevscroll 0",
                                        left, top, k_width, k_height);
    if (!p)
        return;
    // Stored before the boxes are made, because add_link reads it from the object.
    x->patcher = reinterpret_cast<object *>(p);
    object_attr_setlong(p, _common_symbols->s_locked, 1);
    object_attr_setsym(p, gensym("title"), ps_);
    object_attr_setlong(p, gensym("noedit"), 1);
    for (const char *flag : {"nozoom", "nominimize", "nogrow"})
        window_message(x->patcher, {"flags", flag});
    window_message(x->patcher, {"exec"});
    // Attaching is what brings the patcher's "free" to sysabout_notify; without it the object
    // would keep pointers to a freed patcher. When the plain attach fails, the patcher is attached
    // by way of a registration in "nobox".
    if (object_attach_byptr(&x->ob, x->patcher) != VORL_ERR_NONE)
        object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);

    add_comment(p,
                "@vorlclass comment @patching_rect 8 0 220 12 @fixwidth 1 @textcolor .8 .8 .8 1. @fontsize 11 "
                "@bgcolor 1. 1. 1. 0.",
                vorl_version_text());
    add_comment(p, "@vorlclass comment @patching_rect 24 344 464 60 @fontsize 11 @textcolor .8 .8 .8 1.", credits());
    x->legallink = add_link(x, {28, 419, 464, 20}, "legal", "Legal Information");
    x->supportlink = add_link(x, {277, 3, 227, 20}, "support", "Copy Support Information to Clipboard");
    // Made hidden and kept, so that sysabout_linkaction can show it after a click.
    x->copiednote = add_comment(p,
                                "@vorlclass comment @patching_rect 272 24 227 20 @hidden 1 @fontsize 12 "
                                "@textcolor .7 .7 .7 1.",
                                str_tr("Support information copied!"));
    newobject_sprintf(p, "@vorlclass svgcolor @patching_rect 0. 0. 492. 444. @filename aboutbox.svg @draggable 0 "
                         "@freesize 1");
}

// Answers the freeing of the patcher by forgetting it and the boxes that lived in it. The sender
// is compared so that another object's "free" changes nothing. The object itself stays, and
// sysabout_show sees the null patcher and builds a new one.
void sysabout_notify(t_sysabout *x, symbol *, symbol *message, void *sender, void *)
{
    if (message == _common_symbols->s_free && sender == x->patcher) {
        x->patcher = nullptr;
        x->legallink = x->supportlink = x->copiednote = nullptr;
    }
}

long sysabout_updatecommand(t_sysabout *x, symbol *command, long *check)
{
    // The check mark is set for any command; whether the command is enabled is asked separately.
    if (check)
        *check = 1;
    return object_commandenabled(x, command);
}

// Shows the legal texts' folder with the licences file in the desktop's file manager.
void show_legal_information()
{
    short interfaces = 0, legal = 0;
    if (path_sysnameinpath("interfaces", &interfaces) != 0 || path_getpath(interfaces, "legalinfo", &legal) != 0)
        return;
    object *workspace = object_new_typed(_common_symbols->s_nobox, gensym("workspace"), 0, nullptr);
    if (!workspace)
        return;
    // The folder id goes through long to a pointer because object_method takes its arguments in
    // pointer size.
    object_method(workspace, gensym("revealinfinder"), reinterpret_cast<void *>(static_cast<long>(legal)),
                  const_cast<char *>("library-licenses.md"));
    object_free(workspace);
}

void sysabout_linkaction(t_sysabout *x, symbol *, long ac, atom *av)
{
    // A missing or non-symbol argument gives null, which matches neither link.
    symbol *link = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : nullptr;
    if (link == gensym("legal")) {
        show_legal_information();
    } else if (link == gensym("support")) {
        // Null once the patcher has been freed, or when the comment could not be made.
        if (x->copiednote)
            object_attr_setlong(x->copiednote, gensym("hidden"), 0);
        if (auto *global = static_cast<object *>(gensym("vorl")->thing))
            object_method(global, gensym("copysupportinfotoclipboard"));
    }
}

void *sysabout_new()
{
    auto *x = static_cast<t_sysabout *>(object_alloc(s_sysabout_class));
    if (!x)
        return nullptr;
    sysabout_makepatcher(x);
    // Stored even when the patcher could not be made, so that the next sysabout_show tries the
    // patcher again instead of making a second object.
    s_sysabout = x;
    return x;
}

void sysabout_free(t_sysabout *x)
{
    if (x->patcher) {
        // Detached first, so that the freeing below does not notify an object that is itself being
        // freed.
        object_detach_byptr(&x->ob, x->patcher);
        object_free(x->patcher);
    }
    s_sysabout = nullptr;
}

void sysabout_initclass()
{
    // Every sysabout_show comes through here; the class is registered the first time alone.
    if (s_sysabout_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("sysabout", as_method(sysabout_new), as_method(sysabout_free), sizeof(t_sysabout),
                             nullptr, 0);
    class_addmethod(c, as_method(sysabout_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(sysabout_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addmethod(c, as_method(sysabout_linkaction), "linkaction", AT_VARARGS, 0);
    class_register(_common_symbols->s_nobox, c);
    s_sysabout_class = c;
}

}  // namespace

t_sysabout *sysabout_show()
{
    sysabout_initclass();
    if (!s_sysabout)
        object_new_typed(_common_symbols->s_nobox, gensym("sysabout"), 0, nullptr);
    else if (!s_sysabout->patcher)
        sysabout_makepatcher(s_sysabout);
    t_sysabout *x = s_sysabout;
    // Without a patcher there is nothing to show, but the object is still answered, so callers
    // must look at its patcher field to know whether a window exists.
    if (!x || !x->patcher)
        return x;
    object_method(x->patcher, _common_symbols->s_vis);
    // The view is asked for after "vis", as showing the patcher is what gives it one; without a
    // view no owner is set.
    if (object *view = jpatcher_get_firstview(x->patcher)) {
        atom owner;
        atom_setobj(&owner, &x->ob);
        object_attr_setvalueof(view, gensym("owner"), 1, &owner);
    }
    return x;
}

t_sysabout *sysabout_get() { return s_sysabout; }
