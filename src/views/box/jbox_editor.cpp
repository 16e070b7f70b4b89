// jbox_editor.cpp: the editor's additions to every box class: the read-only, hidden attributes
// "description" and "droprole", the box's help name, its help and reference, and the placeholder box
// that stands for an object whose class is missing.
#include "views/box/jbox_editor.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/interface/interface_themes.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_assist.h"
#include "patcher/boxes/jbox_textfield.h"
#include "views/box/jbox_drag.h"
#include "views/glue/interface_help.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Read-only for the user and for code, never saved, hidden: computed from the box at every read.
constexpr long kComputedFlags = ATTR_NOSET_CODE | ATTR_NOGET_USER | ATTR_NOSET_USER | ATTR_NOT_RESTORED;

// The help name buffers of a box's help, and the reference page file name the help subsystem fills.
constexpr long kHelpNameCapacity = 512;
constexpr long kRefpageNameCapacity = 1024;

constexpr double kLargestPlaceholderText = 24.0;
// Both ends are tried: placeholder_text_size steps down by 1 from 24 to 10, which makes at most 15
// measurements.
constexpr double kSmallestPlaceholderText = 10.0;

// Attribute getter: makes room for one atom and fills it. If that fails it returns -4 and leaves
// the output alone.
long getdescription(t_jbox *box, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setsym(*av, jbox_getdescription(box));
    return 0;
}

// Passes no setter, in line with the flags. The attribute must be in the class before the two
// calls after it can attach their own entries to it by name.
void addComputed(vorlclass *c, const char *name, symbol *type, method getter)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, kComputedFlags, getter, nullptr)));
    class_attr_addattr_parse(c, name, "jboxattr", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "invisible", _common_symbols->s_long, 0, "1");
}

// These answer the message but leave the text buffer as the caller set it, so nothing is shown for
// a patcher.
void ignoreAssist(object *, void *, long, long, char *) {}
void ignoreInletinfo(object *, void *, long, char *) {}

// Copies at most size - 1 bytes and always ends the text.
void copyName(char *out, const char *text, long size)
{
    // A size of zero or less writes nothing; cast to an unsigned type, a negative one would become
    // a huge limit.
    if (size > 0)
        std::snprintf(out, static_cast<size_t>(size), "%s", text);
}

// The name a method of the object fills ("helpname"); false when it has none or fills nothing.
bool askName(object *obj, symbol *message, char *out, long size)
{
    method m = obj ? zgetfn(obj, message) : nullptr;
    if (!m)
        return false;
    vorl::as_fn<void (*)(object *, char *)>(m)(obj, out);
    // The method is not told the size, so the last byte is closed here before the text is read.
    out[size - 1] = 0;
    return out[0] != 0;
}

// The class namespace of the box's patcher.
symbol *patcherNamespace(t_jbox *box)
{
    static symbol *const classnamespace = gensym("classnamespace");
    object *patcher = jbox_get_patcher(box);
    return patcher ? object_attr_getsym(patcher, classnamespace) : nullptr;
}

// The object the box holds, else the box itself.
object *helpTarget(t_jbox *box)
{
    object *obj = jbox_get_object(box);
    return obj ? obj : &box->b_ob;
}

// A class that already answers the message keeps its own.
void addUnlessOwn(vorlclass *c, method m, const char *name)
{
    if (!class_mess(c, gensym(name)))
        class_addmethod(c, m, name, AT_DIRECT, 0);
}

}  // namespace

// "help" and "reference" give way to methods the class already has, while "openquery" is added
// without that test.
void jbox_register_editor(vorlclass *c)
{
    addComputed(c, "description", _common_symbols->s_symbol, vorl::as_method(getdescription));
    addComputed(c, "droprole", _common_symbols->s_atom, vorl::as_method(jbox_attrgetdroprole));
    addUnlessOwn(c, vorl::as_method(jbox_help), "help");
    addUnlessOwn(c, vorl::as_method(jbox_reference), "reference");
    class_addmethod(c, vorl::as_method(jbox_openquery), "openquery", AT_DIRECT, 0);
}

void jbogus_register_editor(vorlclass *c) { class_addmethod(c, vorl::as_method(juibogus_paint), "paint", AT_DIRECT, 0); }

void jpatcher_register_assist(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(ignoreAssist), "assist", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(ignoreInletinfo), "inletinfo", AT_DIRECT, 0);
}

void jbox_get_helpname_for_namespace(t_jbox *box, symbol *name_space, char *name, char *display, long size)
{
    static symbol *const nolt = gensym("nolt"), *const instancehelpname = gensym("instancehelpname"),
                         *const helpdisplayname = gensym("helpdisplayname");
    if (size <= 0)
        return;
    // Both buffers are emptied first, so each early return leaves valid empty texts, and askName
    // relies on it too.
    name[0] = display[0] = 0;
    if (!box)
        return;
    object *obj = jbox_get_object(box);
    // Outside "box" and "nolt" the name comes from the box's typed text, or from the object's
    // class if there is no text field. The display name stays empty on this path.
    if (name_space != _common_symbols->s_box && name_space != nolt) {
        if (object *field = jbox_get_textfield(box)) {
            const char *text = interface_textfield_gettext(field);
            const std::string whole = text ? text : "";
            // Keeps the first word: in "foo 1 2" the space is at 3, which leaves "foo". Without a
            // space the whole text is kept, and a leading space gives an empty name.
            copyName(name, whole.substr(0, whole.find(' ')).c_str(), size);
        } else if (obj) {
            copyName(name, object_classname(obj)->name, size);
        }
        return;
    }
    if (!obj)
        return;
    // Three sources in turn, each tried only while the name is empty: the box's own
    // "instancehelpname", the object's "helpname", then the box's description. The first is asked
    // only when the box holds a separate object.
    if (obj != &box->b_ob)
        if (method m = zgetfn(box, instancehelpname)) {
            vorl::as_fn<void (*)(t_jbox *, object *, const char *, char *)>(m)(box, obj, ".vorlhelp", name);
            name[size - 1] = 0;
        }
    if (!name[0] && !askName(obj, _common_symbols->s_helpname, name, size))
        copyName(name, jbox_getdescription(box)->name, size);
    // The result is not needed, since display was emptied above and simply stays so when there is
    // no answer.
    askName(obj, helpdisplayname, display, size);
}

void jbox_help(t_jbox *box)
{
    char name[kHelpNameCapacity] = "", display[kHelpNameCapacity] = "";
    jbox_get_helpname_for_namespace(box, patcherNamespace(box), name, display, kHelpNameCapacity);
    // An empty name is passed on as null, so the help call can tell that there is none.
    interface_help_object_openhelp(helpTarget(box), name[0] ? name : nullptr);
}

void jbox_reference(t_jbox *box)
{
    static symbol *const jbogus = gensym("jbogus");
    object *target = helpTarget(box);
    symbol *classname = object_classname(target);
    // Goes on to the error below if the class has no name or is the placeholder class, which
    // stands for a class that could not be found.
    if (classname && classname->name[0] && classname != jbogus) {
        interface_help_classname_openrefpage_ex(_common_symbols->s_box, classname->name);
        return;
    }
    // Starts as an empty text, so the error message has something valid to print even if nothing
    // is filled in.
    char file[kRefpageNameCapacity] = "";
    interface_help_object_getrefpagefilename(target, file);
    object_error(target, "no reference for %s", file);
}

void jbox_openquery(t_jbox *) {}

long openhelp(const char *, ...) { return -1; }

// The result is built in a new array and the object's values are freed on both ways out. Without
// an object, count stays 0, so an unlocked box still answers with "box" alone.
long jbox_attrgetdroprole(t_jbox *box, void *, long *ac, atom **av)
{
    object *obj = jbox_get_object(box);
    object *view = vorl::views::jbox_dropview(box);
    const bool locked = view ? patcherview_get_locked(view) : vorl::views::jbox_patcherlocked(box);
    long count = 0;
    atom *values = nullptr;
    if (obj)
        object_attr_getvalueof(obj, locked ? _common_symbols->s_droprole_locked : _common_symbols->s_droprole_unlocked,
                               &count, &values);
    // Slot 0 is kept for "box" when unlocked. Two roles of the object then give 3 atoms, with the
    // roles at 1 and 2; locked they give 2, starting at 0.
    const long first = locked ? 0 : 1;
    char alloc = 0;
    if (atom_alloc_array(first + count, ac, av, &alloc) != 0) {
        sysmem_freeptr(values);
        return -4;
    }
    *ac = first + count;
    if (!locked)
        atom_setsym(*av, _common_symbols->s_box);
    for (long i = 0; i < count; ++i)
        (*av)[first + i] = values[i];
    sysmem_freeptr(values);
    return 0;
}

// Draws in layers, frame, diagonal lines, then text, so that the name lies on top of the lines.
void juibogus_paint(t_jbox *box, object *view)
{
    static symbol *const realclass = gensym("realclass"), *const bogus_colour = gensym("object_bogus_color");
    t_jgraphics *g = patcherview_get_jgraphics(view);
    t_rect r{};
    if (!g || jbox_get_rect_for_view(box, view, &r) != 0)
        return;
    const t_jrgba frame{0.8, 0.8, 0.8, 1.0};
    // The drawing starts at 0, 0, so only the width and height of the view's rectangle are used.
    jgraphics_rectangle(g, 0.0, 0.0, r.width, r.height);
    jgraphics_set_source_jrgba(g, &frame);
    jgraphics_stroke(g);

    // Red is the starting value handed to the lookup. The alpha is set after it, so 0.6 holds
    // whatever colour comes back.
    t_jrgba lines{1.0, 0.0, 0.0, 1.0}, unused{};
    interface_jcolor_getcolor(bogus_colour, &lines, &unused);
    lines.alpha = 0.6;
    jgraphics_set_source_jrgba(g, &lines);
    jgraphics_diagonal_line_fill(g, 5.0, 0.0, 0.0, r.width, r.height);

    symbol *name = object_attr_getsym(box, realclass);
    // Without a class name the text is "(juibogus)". The parentheses are part of what is measured.
    const std::string text = std::string("(") + (name && name->name[0] ? name->name : "juibogus") + ")";
    const double size = vorl::views::placeholder_text_size(text.c_str(), r.width, r.height);
    // Returns before the font and layout exist, so there is nothing to release.
    if (size <= 0.0)
        return;
    // Face, slant and weight must match those in placeholder_text_size, or the measured size no
    // longer fits the drawn text.
    t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD, size);
    t_jtextlayout *layout = jtextlayout_create();
    const t_jrgba grey{0.4, 0.4, 0.4, 1.0};
    jtextlayout_settextcolor(layout, &grey);
    jtextlayout_set(layout, text.c_str(), font, 0.1 * r.width, 0.1 * r.height, 0.9 * r.width, 0.9 * r.height,
                    static_cast<t_jgraphics_text_justification>(9), static_cast<t_jgraphics_textlayout_flags>(3));
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

namespace vorl::views {

double placeholder_text_size(const char *text, double width, double height)
{
    // Returns the first size at which the text is strictly below nine tenths of the box both ways:
    // in a box of 100 by 20 it must measure under 90 by 18.
    for (double size = kLargestPlaceholderText; size >= kSmallestPlaceholderText; size -= 1.0) {
        t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD, size);
        double w = 0.0, h = 0.0;
        jfont_text_measure(font, text, &w, &h);
        // Each pass makes its own font and releases it before the test, so the early return leaks
        // none.
        jfont_destroy(font);
        if (w < 0.9 * width && h < 0.9 * height)
            return size;
    }
    return 0.0;
}

}  // namespace vorl::views
