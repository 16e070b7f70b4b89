// jpatcher_inspector.cpp: the patcher's own inspector window and the progress its views show. The
// inspector asks the patcher for these by name; the views' progress methods are direct calls.
#include "patcher/views/jpatcher_inspector.h"

#include <string>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

// Answers the attribute inspector's questions about a patcher and relays progress to the patcher's
// views. The answers are fixed values written through out pointers that may be null, except the
// title, which is built from the patcher's name. The progress calls keep nothing in the patcher:
// they look up the method on each view and call it at once. The last function registers all of
// these on the class, which is how callers reach them by name.
void jpatcher_inspector_rect(_jpatcher *, t_rect *r)
{
    if (r)
        *r = {100, 100, 560, 500};
}

void jpatcher_inspector_color(_jpatcher *, t_jrgba *c)
{
    if (c)
        *c = {243.0 / 255.0, 237.0 / 255.0, 235.0 / 255.0, 1.0};
}

symbol *jpatcher_inspector_title(_jpatcher *p)
{
    // The name goes in place of the "%s" of the translated format; the translation is never used as a
    // printf format, so a faulty one cannot read past the arguments.
    std::string title = gensym_tr("%s inspector")->name;
    // A null or unnamed patcher gives an empty name, so the untranslated format yields "
    // inspector".
    const std::string name = p && p->name ? p->name->name : "";
    // Only the first "%s" is replaced, its two characters giving way to the name: "synth" gives
    // "synth inspector". A translation without it is used as it stands.
    if (const auto at = title.find("%s"); at != std::string::npos)
        title.replace(at, 2, name);
    return gensym(title.c_str());
}

void jpatcher_inspector_customize(_jpatcher *, object *inspector)
{
    static symbol *const name_width = gensym("name_width");
    if (inspector)
        object_attr_setlong(inspector, name_width, 260);
}

void jpatcher_inspector_fontattr(_jpatcher *, symbol **name, symbol **size, symbol **face)
{
    if (name)
        *name = gensym("default_fontname");
    if (size)
        *size = gensym("default_fontsize");
    if (face)
        *face = gensym("default_fontface");
}

symbol *jpatcher_inspector_toolbarid(_jpatcher *) { return gensym("patcherinspector"); }

void jpatcher_setprogress(_jpatcher *p, double fraction)
{
    static symbol *const setprogress = gensym("setprogress");
    using progress_fn = void (*)(object *, double);
    // A view without the method is skipped. The cast must match the view's method exactly, since
    // the fraction travels as a plain double and not in an atom.
    if (p)
        for (void *view : jpatcher_listitems(p->views))
            if (method fn = zgetfn(view, setprogress))
                vorl::as_fn<progress_fn>(fn)(static_cast<object *>(view), fraction);
}

void jpatcher_setprogresscolor(_jpatcher *p, long argc, atom *argv)
{
    static symbol *const setprogresscolor = gensym("setprogresscolor");
    using colour_fn = void (*)(object *, long, atom *);
    // The atoms go to each view unread and uncopied, so a view that changes them changes what the
    // next one receives.
    if (p)
        for (void *view : jpatcher_listitems(p->views))
            if (method fn = zgetfn(view, setprogresscolor))
                vorl::as_fn<colour_fn>(fn)(static_cast<object *>(view), argc, argv);
}

void jpatcher_inspector_addmethods(vorlclass *c)
{
    using vorl::as_method;
    // Direct methods receive their C arguments as the caller passes them, so a changed parameter
    // list here must be matched at every call by name.
    class_addmethod(c, as_method(jpatcher_inspector_rect), "inspector_rect", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_inspector_color), "inspector_color", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_inspector_title), "inspector_title", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_inspector_customize), "inspector_customize", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_inspector_fontattr), "inspector_fontattr", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_inspector_toolbarid), "inspector_toolbarid", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_setprogress), "setprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_setprogresscolor), "setprogresscolor", AT_DIRECT, 0);
}
