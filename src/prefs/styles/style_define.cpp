// style_define.cpp: styles made from objects (the format palette's "define style"), telling a patcher's
// boxes that one of its style attributes changed, and the "dumpcolors" listing of colour attributes.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::prefs;

// Gathers the values that a set of objects hold themselves into a style record, stores it with
// their patcher and makes the objects inherit from it. The own flags drive this: they tell which
// values to collect, and clearing them sends later reads to the style, so each value must be read
// before its flag goes. Redefining a style starts from a copy of the old record and redraws the
// boxes that depend on it. The two remaining functions walk a patcher's boxes, one to redraw them
// after an attribute change, the other to list their colour attributes.
symbol *s_stylemap() { static symbol *const s = gensym("stylemap"); return s; }

// The name a style keeps the attribute's value under.
symbol *style_name_of(object *x, symbol *attribute)
{
    // Has to agree with object_style_getter, which looks up an inherited value under the same
    // mapped name; a value kept under another name would not be found. An empty mapping counts as
    // none.
    symbol *mapped = object_attr_attr_getsym(x, attribute, s_stylemap());
    return mapped && *mapped->name ? mapped : attribute;
}

bool holds_own(object *x, symbol *attribute) { return (inheritab_getflags(x, attribute) & INHERITAB_FLAG_OWN) != 0; }

// Whether the object's style, or one of its ancestors, is the name.
bool descends_from(object *x, symbol *name)
{
    // The name is compared before its record is looked up, and a style without a record ends the
    // walk. A box styled "b", whose parent is "a", matches "a" on the second step. The limit of 64
    // ends a chain that loops.
    symbol *walk = object_attr_getsym(x, _common_symbols->s_style);
    for (int steps = 0; steps < 64 && walk && *walk->name; ++steps) {
        if (walk == name)
            return true;
        t_style *s = style_lookup(x, walk);
        walk = s ? s->parentstyle : nullptr;
    }
    return false;
}

// Makes every style attribute of the object inherited again and names the style.
void follow_style(object *x, symbol *name)
{
    // Stored directly and with no notices, so this does not resize or redraw the object as
    // object_style_setname does.
    object_obex_storesym(x, _common_symbols->s_style, name);
    for (symbol *attribute : style_attribute_names(x))
        inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, 0, 0);
    // Set after the loop so that the clearing cannot undo it: the style name is the object's own,
    // while the values it leads to are inherited.
    inheritab_setflag(x, _common_symbols->s_style, INHERITAB_FLAG_OWN, 1, 0);
}

}  // namespace

// Compares which of the first object's style attributes each object holds itself, not what the
// values are. An own value that reads as empty gives 0, as do missing objects.
long object_style_identical(long count, object **objects)
{
    if (count < 1 || !objects || !objects[0])
        return 0;
    object *first = objects[0];
    const std::vector<symbol *> names = style_attribute_names(first);
    for (symbol *attribute : names) {
        const bool own = holds_own(first, attribute);
        if (own && attribute_value(first, attribute).empty())
            return 0;
        for (long i = 1; i < count; ++i)
            if (holds_own(objects[i], attribute) != own)
                return 0;
    }
    return 1;
}

t_style *style_define(long count, object **objects, symbol *name)
{
    if (count < 1 || !objects || !objects[0] || !name)
        return nullptr;
    object *first = objects[0];
    t_style *s = style_new(name);
    if (!s)
        return nullptr;
    symbol *previous = object_attr_getsym(first, _common_symbols->s_style);
    // Set only when the first object already uses this name and its record is found, which makes
    // the call a redefinition.
    t_style *old = previous == name ? style_lookup(first, name) : nullptr;
    // For a style marked multi, a read also requires a value for the object's class and otherwise
    // goes on to the parent style.
    s->multi = count > 1 ? 1 : 0;
    if (old) {
        // Starting from the old values keeps those that none of the given objects holds now. The
        // parent set here lasts only for the loop and is replaced after it.
        style_copy(nullptr, old, s);
        s->parentstyle = name;
    }
    t_style *global = style_getglobal();
    for (long i = 0; i < count; ++i) {
        object *x = objects[i];
        symbol *classname = object_classname(x);
        for (symbol *attribute : style_attribute_names(x)) {
            symbol *e = style_name_of(x, attribute);
            if (!style_defines(global, e))
                continue;
            if (holds_own(x, attribute)) {
                std::vector<atom> value = attribute_value(x, attribute);
                if (!value.empty()) {
                    style_setvalueof(s, e, classname, static_cast<long>(value.size()), value.data());
                    style_markdefined(s, e);
                }
            } else if (old) {
                style_mergevalue(old, s, e, classname);
            }
            // Comes after the value was read: once the flag is clear, the same read would resolve
            // through the style chain.
            inheritab_setflag(x, attribute, INHERITAB_FLAG_OWN, 0, 0);
        }
    }
    // A redefined style keeps its old parent, so it does not become its own. A new style "b" made
    // from a box styled "a" gets "a" as parent, and one made from an unstyled box gets none.
    s->parentstyle = old ? old->parentstyle : previous ? previous : _common_symbols->s_empty;
    object *patcher = style_context(first);
    s->context = patcher;
    if (style_store(patcher, name, s) != 0) {
        // A parent chain through this name would close a cycle: the style keeps no parent.
        s->parentstyle = _common_symbols->s_empty;
        style_store(patcher, name, s);
    }
    // Only after the record is stored, so that the name the objects take on can be found.
    for (long i = 0; i < count; ++i)
        follow_style(objects[i], name);
    // A redefinition also alters boxes outside the given objects. When the patcher itself uses the
    // style all of them are redrawn, since boxes without a value read on to the patcher.
    if (old && patcher) {
        const bool all = object_attr_getsym(patcher, _common_symbols->s_style) == name;
        for (object *box : patcher_boxes(patcher))
            if (all || descends_from(box, name))
                jbox_redraw(reinterpret_cast<t_jbox *>(box));
    }
    if (patcher)
        jpatcher_set_dirty(patcher, 1);
    return s;
}

void jpatcher_style_attrchanged(object *patcher, symbol *attribute)
{
    static symbol *const fontchanged = gensym("fontchanged");
    // A null attribute becomes an empty name, which matches no font attribute and leaves just the
    // redraw.
    const std::string_view name = attribute ? attribute->name : "";
    const bool font = name == "textjustification" || name == "fontface" || name == "fontsize" || name == "fontname";
    for (object *box : patcher_boxes(patcher)) {
        // Boxes that have the method hear of a font change before their redraw, so they can act on
        // it first.
        if (font && zgetfn(box, fontchanged))
            object_method(box, fontchanged, attribute);
        jbox_redraw(reinterpret_cast<t_jbox *>(box));
    }
}

namespace vorl::prefs {

void style_dumpcolors(object *x, symbol *filename)
{
    constexpr size_t max_line = 1000;
    constexpr int max_colours = 100;
    constexpr uint32_t text_type = 0x54455854;  // 'TEXT'
    object *patcher = style_context(x);
    if (!patcher)
        return;
    std::string text;
    std::vector<std::string> lines;
    for (object *box : patcher_boxes(patcher)) {
        object *held = jbox_get_object(reinterpret_cast<t_jbox *>(box));
        object *target = held ? held : box;
        // Each box gives two lines, attribute names and labels, both starting with the class name.
        std::string names = object_classname(target)->name, labels = names;
        long count = 0;
        symbol **all = nullptr;
        object_attr_getnames(target, &count, &all);
        int colours = 0;
        for (long i = 0; i < count && colours < max_colours; ++i) {
            // An attribute counts as a colour when its own "style" property is rgba.
            symbol *kind = object_attr_attr_getsym(target, all[i], _common_symbols->s_style);
            if (kind != _common_symbols->s_rgba)
                continue;
            ++colours;
            symbol *label = object_attr_attr_getsym(target, all[i], _common_symbols->s_label);
            names += std::string(",") + all[i]->name;
            // An attribute without a label repeats its name, which keeps both lines in step.
            labels += std::string(",") + (label ? label->name : all[i]->name);
        }
        sysmem_freeptr(all);
        // The cut is by length alone, so a long line can end in the middle of a name.
        lines.push_back(names.substr(0, max_line));
        lines.push_back(labels.substr(0, max_line));
    }
    if (!filename || !*filename->name) {
        for (const std::string &line : lines)
            post("%s", line.c_str());
        return;
    }
    // Only a plain file name is taken: the file is made in the default folder, never elsewhere.
    const std::string_view file = filename->name;
    if (file.find('/') != std::string_view::npos || file.find(':') != std::string_view::npos || file == "." ||
        file == "..") {
        object_error(x, "dumpcolors: %s is not a file name", filename->name);
        return;
    }
    for (const std::string &line : lines)
        text += line + "\n";
    sysfile_handle handle = nullptr;
    const short folder = path_getdefault();
    if (path_createsysfile(filename->name, folder, text_type, &handle) != 0 || !handle) {
        object_error(x, "dumpcolors: could not create %s", filename->name);
        return;
    }
    uint64_t size = text.size();
    sysfile_write(handle, &size, text.data());
    sysfile_close(handle);
}

}  // namespace vorl::prefs
