// jinspector_cells.cpp: every answer the inspector gives its table about a cell: texts, values, menus,
// the value cell's editor, file types, units, colours, text styles, indentation, clues, and the small
// questions about rows, selection, fonts and cell text.
#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "views/glue/interface_help.h"
#include "views/inspector/jinspector.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/fileformat.h"
#include "vorl/jcolor.h"
#include "vorl/localize.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;
using vorl::owned_atoms;

namespace {

// The table keeps the texts it is handed without freeing them: a symbol's text lives as long as the
// process.
char *kept(symbol *s) { return const_cast<char *>(s->name); }

// The table's row ids are the t_attreditor pointers themselves, which is why a cast is enough here
// and getrowobject can return its argument.
t_attreditor *as_row(void *row) { return static_cast<t_attreditor *>(row); }

// gensym gives one symbol per distinct text, so comparing pointers compares names.
bool is(symbol *colname, const char *name) { return colname == gensym(name); }

// The "name" column's text: the label, with the first object's frozen value in braces when frozen.
std::string name_text(t_attreditor *row)
{
    // A row labelled "Size" whose frozen text is "12" gives "Size {12}". A frozen row for which no
    // text comes back ends in empty braces.
    std::string text = ins::row_label(row)->name;
    if (!ins::row_frozen(row))
        return text;
    long length = 0;
    char *frozen = nullptr;
    object_attr_gettext_frozen(ins::first_of(row), row->name, 1, &length, &frozen);
    text += " {";
    text += frozen && length ? frozen : "";
    text += "}";
    // The text block belongs to this function once a length has come back, so it is freed after
    // being copied into the string.
    if (length)
        sysmem_freeptr(frozen);
    return text;
}

// An attribute whose name starts with an underscore is shown as a translated "(hidden)". This
// changes the displayed text alone: getcellvalue still answers the real name.
std::string attrname_text(t_attreditor *row)
{
    return row->name->name[0] == '_' ? str_tr("(hidden)") : row->name->name;
}

// The same text call as in name_text, with 0 where that passes 1 for the frozen value. An empty
// list gives an empty text.
std::string value_text(t_attreditor *row)
{
    object *first = ins::first_of(row);
    if (!first)
        return {};
    long length = 0;
    char *text = nullptr;
    object_attr_gettext_frozen(first, row->name, 0, &length, &text);
    std::string out = text && length ? text : "";
    if (length)
        sysmem_freeptr(text);
    return out;
}

// The single source for a cell's text. getcelltextlength and getcelltext both go through it, so
// the length announced and the text delivered are made in the same way. A column with another name
// gives an empty text.
std::string cell_text(symbol *colname, t_attreditor *row)
{
    if (is(colname, "name"))
        return name_text(row);
    if (is(colname, "attrname"))
        return attrname_text(row);
    if (is(colname, "value"))
        return value_text(row);
    return {};
}

// Counts bytes without the closing zero: "abc" answers 3, while getcelltext needs a size of 4 to
// deliver it whole.
void getcelltextlength(t_jinspector *, symbol *colname, void *row, long *length)
{
    *length = static_cast<long>(cell_text(colname, as_row(row)).size());
}

void getcelltext(t_jinspector *, symbol *colname, void *row, char *text, long size)
{
    if (!text || size <= 0)
        return;
    const std::string t = cell_text(colname, as_row(row));
    // One byte is held back for the closing zero. With a size of 4, "hello" is cut to "hel" plus
    // the zero; with a size of 1 just the zero is written.
    const size_t n = std::min(t.size(), static_cast<size_t>(size - 1));
    std::memcpy(text, t.data(), n);
    text[n] = 0;
}

// Copies at most the caller's capacity (its count) of the atoms.
void give(long *count, atom *out, long n, const atom *values)
{
    // With room for two atoms and five to give, two are copied and the count becomes 2, so the
    // caller learns how many it really got.
    const long room = *count > 0 ? std::min(*count, n) : n;
    std::copy(values, values + room, out);
    *count = room;
}

// Answers a cell as atoms, where getcelltext answers it as text. The two can differ: the "name"
// column gives the bare label here, without the frozen value in braces.
void getcellvalue(t_jinspector *, symbol *colname, void *rowid, long *count, atom *values)
{
    t_attreditor *row = as_row(rowid);
    object *first = ins::first_of(row);
    if (is(colname, "name") || is(colname, "attrname")) {
        atom a;
        atom_setsym(&a, is(colname, "name") ? ins::row_label(row) : row->name);
        give(count, values, 1, &a);
        return;
    }
    // An unknown column or an empty list is answered with a count of 0, and the caller's array is
    // left untouched.
    if (!is(colname, "value") || !first) {
        *count = 0;
        return;
    }
    owned_atoms value;
    // Colours need their own path, since a colour may be bound to a dynamic one. With a fill, the
    // plain value is read first and the dynamic colour is joined to it; without one, the dynamic
    // colour's atoms are the whole answer.
    if (object_attr_geteditortype(first, row->name) == gensym("rgba")) {
        if (object_attr_getfill(first, row->name)) {
            object_attr_getvalueof(first, row->name, &value.ac, &value.av);
            owned_atoms dynamic;
            object_attr_dynamiccolor_getatomsforinspector(first, row->name, &dynamic.ac, &dynamic.av);
            // The two are joined when the fill is a single object and there is a dynamic colour.
            // Otherwise the fill's value is given as it is.
            if (value.ac == 1 && atom_gettype(value.av) == AT_OBJECT && dynamic.ac > 0) {
                auto *d = static_cast<_dictionary *>(atom_getobj(value.av));
                // A dynamic colour named by one symbol travels as a second atom: the answer is the
                // fill object followed by that symbol.
                if (dynamic.ac == 1 && atom_gettype(dynamic.av) == AT_SYMBOL) {
                    atom both[2] = {value.av[0], dynamic.av[0]};
                    give(count, values, 2, both);
                    return;
                }
                // Several atoms do not fit that pair form, so they are put into the fill's
                // dictionary. The class is checked first, because the cast above does not prove
                // that the object is a dictionary.
                if (object_classname(&d->ob) == _common_symbols->s_dictionary) {
                    // The old entry is removed before the new one is appended, so that one
                    // "dynamiccolor" entry remains when the cell is asked again.
                    dictionary_deleteentry(d, gensym("dynamiccolor"));
                    dictionary_appendatoms(d, gensym("dynamiccolor"), dynamic.ac, dynamic.av);
                }
            }
        } else {
            object_attr_dynamiccolor_getatomsforinspector(first, row->name, &value.ac, &value.av);
        }
    } else {
        object_attr_getvalueof(first, row->name, &value.ac, &value.av);
    }
    // The atoms are copied into the caller's array, because the block they sit in is owned by this
    // function.
    give(count, values, value.ac, value.av);
}

// Answers the menu of a value cell: its items, which of them are enabled, and the index of the
// current one, with -1 for none. When the column or the list rules a menu out, the count is 0 and
// the items pointer is not written, so the caller must go by the count.
void getcellmenu(t_jinspector *, symbol *colname, void *rowid, long *count, atom **items, char **enabled,
                 long *current)
{
    t_attreditor *row = as_row(rowid);
    object *first = ins::first_of(row);
    *count = 0;
    *current = -1;
    if (enabled)
        *enabled = nullptr;
    if (!is(colname, "value") || !first)
        return;
    atom *enumvals = nullptr;
    object_attr_getenumvals(first, row->name, count, &enumvals);
    *items = ins::keep_menu(row, *count, enumvals);
    owned_atoms on;
    // The flags are optional. Their block is cleared and sized for the longer of the two lists:
    // with five items and three flags it has five bytes, and the last two stay 0.
    if (enabled && object_attr_getenumenabled(first, row->name, &on.ac, &on.av) == 0 && on.ac > 0) {
        *enabled = static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(std::max(*count, on.ac))));
        for (long i = 0; i < on.ac; ++i)
            (*enabled)[i] = atom_getlong(on.av + i) ? 1 : 0;
    }
    owned_atoms value;
    object_attr_getvalueof(first, row->name, &value.ac, &value.av);
    // Without a value there is nothing to match, and the current index stays -1.
    if (value.ac < 1)
        return;
    symbol *type = object_attr_geteditortype(first, row->name);
    // These two types store the chosen item itself, so the item has to be searched for. An
    // "enumindex" value already is the index and is used directly.
    if (type == gensym("enum") || type == gensym("fontsize")) {
        for (long i = 0; i < *count; ++i) {
            const atom &item = (*items)[i];
            // If either side is a symbol, both must be the same symbol, so the symbol "12" does
            // not match the number 12. Two numbers are compared as floats, so the integer 12
            // matches 12.0.
            const bool same = atom_gettype(&item) == AT_SYMBOL || atom_gettype(value.av) == AT_SYMBOL
                                  ? atom_getsym(&item) == atom_getsym(value.av) &&
                                        atom_gettype(&item) == atom_gettype(value.av)
                                  : atom_getfloat(&item) == atom_getfloat(value.av);
            // The first match wins when an item occurs twice.
            if (same) {
                *current = i;
                return;
            }
        }
    } else if (type == gensym("enumindex")) {
        *current = atom_getlong(value.av);
    }
}

// The first object writes the units text straight into the caller's buffer and is told its size.
// If it lacks the method, the buffer is not touched. The size is cast to a pointer because
// object_method passes its arguments that way.
void getcellunits(t_jinspector *, symbol *, void *rowid, char *text, long size)
{
    t_attreditor *row = as_row(rowid);
    if (object *first = ins::first_of(row))
        if (zgetfn(first, gensym("getunitstext")))
            object_method(first, gensym("getunitstext"), row->name, text, reinterpret_cast<void *>(size));
}

void setcellunits(t_jinspector *, symbol *, void *rowid, symbol *unit)
{
    t_attreditor *row = as_row(rowid);
    // Reading units asks the first object, but setting them goes to each object in the row's list
    // that has the method, so that they change together.
    for (long i = 0; i < objectlist_count(row->list); ++i)
        if (object *o = row->list->objects[i]; o && zgetfn(o, gensym("setunitsym")))
            object_method(o, gensym("setunitsym"), row->name, unit);
}

void getcellunitsyms(t_jinspector *, symbol *, void *rowid, long *count, atom **units)
{
    t_attreditor *row = as_row(rowid);
    atom *made = nullptr;
    *count = 0;
    // The units go through keep_menu like the menu items. A row has one such slot, so asking for
    // units ends the life of the menu atoms handed out before, and the other way round.
    if (object *first = ins::first_of(row))
        object_attr_attr_getvalueof(first, row->name, gensym("units"), count, &made);
    *units = ins::keep_menu(row, *count, made);
}

void *getrowobject(t_jinspector *, void *row) { return row; }

// Answers the file types an editor of a file-kind cell may choose from. It depends on
// value_component having been asked first, as that is where the row's filestyle is set; before
// that the style is null and the count stays 0.
void getcellfiletypes(t_jinspector *, symbol *, void *rowid, long *count, uint32_t **types, char *flag)
{
    t_attreditor *row = as_row(rowid);
    object *first = ins::first_of(row);
    *count = 0;
    *flag = 0;
    symbol *style = row->filestyle;
    if (!style || !first)
        return;
    // For the plain "file" style the object knows its own types: the attribute names a message,
    // and the object fills in count and types when it has that method.
    if (style == gensym("file")) {
        symbol *message = object_attr_attr_getsym(first, row->name, gensym("filetypemessage"));
        if (message && message->name[0] && zgetfn(first, message))
            object_method(first, message, count, types);
    } else if (style == gensym("filefolder")) {
        *count = 1;
        *types = static_cast<uint32_t *>(sysmem_newptr(sizeof(uint32_t)));
        **types = vorl::fourcc("fold");
        *flag = 1;
    } else {
        // Another style is itself taken as the name of a file kind, and the flag then tells
        // whether types were found for it.
        char has = 0;
        filekind_getfiletypes(style, count, types, &has);
        *flag = *count > 0 ? 1 : 0;
    }
}

void getcelldescription(t_jinspector *, symbol *, void *rowid, char **text)
{
    *text = kept(ins::row_label(as_row(rowid)));
}

void getcellcolor(t_jinspector *x, symbol *, void *, long odd, t_jrgba *color) { *color = odd ? x->frgba : x->brgba; }

// Answers null for an empty list, otherwise the symbol held in the attribute's own "filterval".
void *getcellfilterval(t_jinspector *, symbol *, void *rowid)
{
    t_attreditor *row = as_row(rowid);
    object *first = ins::first_of(row);
    return first ? object_attr_attr_getsym(first, row->name, gensym("filterval")) : nullptr;
}

// Indents the leftmost visible text column by one level. "name" is indented just while the
// "attrname" column is hidden; otherwise "attrname" stands to its left and takes the indentation.
long getcellindentlevel(t_jinspector *x, symbol *colname, void *)
{
    return is(colname, "attrname") || (is(colname, "name") && !x->attrvisible) ? 1 : 0;
}

// The name columns have no editor of their own. The attribute's name is still answered when the
// caller passes a place for it.
void name_rowcomponent(t_jinspector *, symbol *, void *rowid, long *kind, long *flags, symbol **name)
{
    *kind = cellkind_none;
    *flags = 0;
    if (name)
        *name = as_row(rowid)->name;
}

void value_rowcomponent(t_jinspector *, symbol *, void *rowid, long *kind, long *flags, symbol **name)
{
    *kind = ins::value_component(as_row(rowid), flags);
    if (name)
        *name = as_row(rowid)->name;
}

// Judged by the first object alone, while row_frozen looks at the whole list. An empty list counts
// as not disabled.
bool disabled(t_attreditor *row)
{
    object *first = ins::first_of(row);
    return first && object_attr_disabled(first, row->name);
}

void name_textcolor(t_jinspector *, symbol *, void *rowid, t_jrgba *color)
{
    t_attreditor *row = as_row(rowid);
    // Disabled is tested first, so a row that is both disabled and frozen gets the disabled
    // colour.
    const char *id = disabled(row) ? "inspector_disabled_text" : ins::row_frozen(row) ? "iceice" : "vorlwindow_posttext";
    jcolor_getcolor(gensym(id), color, nullptr);
}

void value_textcolor(t_jinspector *, symbol *, void *rowid, t_jrgba *color)
{
    // For an enabled row the colour is left as the caller set it.
    if (disabled(as_row(rowid)))
        jcolor_getcolor(gensym("inspector_disabled_text"), color, nullptr);
}

void name_textstyle(t_jinspector *x, symbol *, void *rowid, long *style, long *second)
{
    *second = 0;
    // The caller's style is left as it came in, here and at the end when the row does not qualify.
    if (!x->showsaveable)
        return;
    t_attreditor *row = as_row(rowid);
    bool unsaved = false;
    for (long i = 0; i < objectlist_count(row->list); ++i) {
        object *o = row->list->objects[i];
        // An object counts as unsaved when its attribute has none of the three marks. One such
        // object is enough for the row: of three objects, two with "save" set and one with
        // nothing, the row is marked.
        if (o && !object_attr_attr_getlong(o, row->name, gensym("save")) &&
            !object_attr_attr_getlong(o, row->name, gensym("jboxattr")) &&
            !object_attr_attr_getlong(o, row->name, gensym("selfsave")))
            unsaved = true;
    }
    // A frozen attribute or one that is a parameter is not marked, even if an object counts as
    // unsaved by the flags above.
    if (unsaved && !ins::row_frozen(row) && !objectlist_attr_isparam(&row->list->ob, row->name))
        *style = 2;
}

void doubleclick(t_jinspector *x, symbol *colname, void *rowid)
{
    // A double click on the setting's name opens the editor in the same row's value cell. Other
    // columns are not handled here.
    if (is(colname, "name"))
        jdataview_editcell(x->dv, gensym("value"), rowid);
}

void selected(t_jinspector *x, symbol *, void *row)
{
    // Selection is passed on as a notification from the box, with the row as its data, so that
    // clients of the inspector can follow it without asking the table.
    object_notify(&x->box.b_ob, gensym("selectedrow"), row);
}

void unselected(t_jinspector *x) { object_notify(&x->box.b_ob, gensym("unselected"), nullptr); }

// The first inspectee's font attributes, for the font panel.
void clientfont(t_jinspector *x, const char *name, void *out)
{
    object *first = objectlist_getfirst(&x->state->inspectees->ob);
    // Without a first inspectee the caller's variable keeps its value.
    if (!first)
        return;
    // The type behind the out pointer depends on the name: a symbol pointer for "fontname", a
    // double for "fontsize", a long for the rest. A new wrapper must pass a variable of the
    // matching type.
    if (std::strcmp(name, "fontname") == 0)
        *static_cast<symbol **>(out) = object_attr_getsym(first, gensym(name));
    else if (std::strcmp(name, "fontsize") == 0)
        *static_cast<double *>(out) = object_attr_getfloat(first, gensym(name));
    else
        *static_cast<long *>(out) = object_attr_getlong(first, gensym(name));
}
void clientfontsize(t_jinspector *x, double *size) { clientfont(x, "fontsize", size); }
void clientfontname(t_jinspector *x, symbol **name) { clientfont(x, "fontname", name); }
void clientfontface(t_jinspector *x, long *face) { clientfont(x, "fontface", face); }

// Brings a row's enabled state in the table up to date after an attribute of the given class may
// have changed. The class may be that of the first inspectee or of its box.
void checkattrdisabled(t_jinspector *x, symbol *classname, symbol *name)
{
    object *first = objectlist_getfirst(&x->state->inspectees->ob);
    object *box = nullptr;
    if (!first || object_obex_lookup(first, _common_symbols->s_pound_B, &box) != 0 || !box)
        return;
    if (classname != object_classname(box) && classname != object_classname(first))
        return;
    // Rows filtered out of the current view are skipped, as the table does not hold them.
    if (t_attreditor *row = ins::row_named(x, name); row && row->shown)
        jdataview_enablerow(x->dv, row, object_attr_disabled(first, name) ? 0 : 1);
}

void columnheaderclue(t_jinspector *, t_jcolumn *column, void *, char **clueclass, char **cluename, char *lookup)
{
    *clueclass = kept(gensym("inspector"));
    *lookup = 1;
    symbol *name = column ? jcolumn_getname(column) : nullptr;
    // The clue's name is the column's name with "header" added, so "value" gives "valueheader".
    // For another column, or none, cluename is not written.
    for (const char *c : {"attrname", "name", "value"})
        if (name == gensym(c))
            *cluename = kept(gensym((std::string(c) + "header").c_str()));
}

// The reference description of the row's attribute: 0 with the text, -1 with "No reference description
// available".
long attreditor_cluefromobjref(t_attreditor *row, symbol **title, symbol **text, symbol **digest)
{
    *text = gensym_tr("No reference description available");
    *title = ins::row_label(row);
    // Title and text were filled in above, so the early returns still leave the caller something
    // to show.
    object *first = ins::first_of(row);
    if (!first)
        return -1;
    // A box attribute is looked up under the common box class. Others go under the object's own
    // class, and in the name space of its patcher when that names one.
    symbol *name_space = _common_symbols->s_box;
    symbol *classname = row->boxattr ? _common_symbols->s_jbox : object_classname(first);
    object *patcher = nullptr;
    if (!row->boxattr && object_obex_lookup(first, _common_symbols->s_pound_P, &patcher) == 0 && patcher)
        if (symbol *ns = object_attr_getsym(patcher, gensym("classnamespace")); ns && ns->name[0])
            name_space = ns;
    // Borrowed from the reference's cache.
    _dictionary *info = interface_help_object_refpage_get_class_info_fromclassname_ex(name_space, classname);
    if (!info)
        return -1;
    // Stays -1 until a description that is not empty is found. The digest is looked up separately,
    // so it can be filled in even when the result is -1.
    long result = -1;
    _dictionary *attributes = nullptr, *entry = nullptr;
    if (dictionary_getdictionary(info, gensym("attributes"), reinterpret_cast<object **>(&attributes)) == 0 &&
        attributes &&
        dictionary_getdictionary(attributes, row->name, reinterpret_cast<object **>(&entry)) == 0 && entry) {
        symbol *description = nullptr, *found = nullptr;
        if (dictionary_getsym(entry, gensym("description"), &description) == 0 && description && description->name[0]) {
            *text = description;
            result = 0;
        }
        if (dictionary_getsym(entry, gensym("digest"), &found) == 0 && found && found->name[0] && digest)
            *digest = found;
    }
    return result;
}

// Answers either finished texts or a key to look up. The lookup flag tells the table which of the
// two it has been given.
void cell_clue(t_jinspector *x, symbol *, void *rowid, char **title, char **text, char *lookup, char *second)
{
    t_attreditor *row = as_row(rowid);
    symbol *t = nullptr, *body = nullptr, *digest = nullptr;
    const long found = attreditor_cluefromobjref(row, &t, &body, &digest);
    *second = 0;
    *lookup = 0;
    // With no reference description and cluelookupattr on, the clue class and the attribute's name
    // are handed over as the key. With it off, the row's label and the "not available" text are
    // shown instead.
    if (found != 0 && x->cluelookupattr) {
        *title = kept(x->clueclass ? x->clueclass : gensym("inspector"));
        *text = kept(row->name);
        *lookup = 1;
        return;
    }
    *title = kept(t);
    *text = kept(body);
}

// Answers 0 with the row, or -1 with a null row when nothing is selected.
long getselected(t_jinspector *x, t_attreditor **row)
{
    *row = jinspector_selectedrow(x);
    return *row ? 0 : -1;
}

// A name for which there is no row is ignored.
void editattr(t_jinspector *x, symbol *name)
{
    if (t_attreditor *row = ins::row_named(x, name))
        jdataview_editcell(x->dv, gensym("value"), row);
}

// Tells the font panel what to act on: the inspected objects as atoms, and the view its controller
// names. The view is null when there is no controller or it lacks "getfontview".
void getfonttarget(t_jinspector *x, long *count, atom **atoms, object **view)
{
    *count = 0;
    *atoms = nullptr;
    objectlist_toatoms(x->state->inspectees, count, atoms);
    *view = x->controller && zgetfn(x->controller, gensym("getfontview"))
                ? static_cast<object *>(object_method(x->controller, gensym("getfontview")))
                : nullptr;
}

void cut(t_jinspector *x) { jdataview_cellcut(x->dv); }
void copy(t_jinspector *x) { jdataview_cellcopy(x->dv); }
void paste(t_jinspector *x) { jdataview_cellpaste(x->dv); }
long textselected(t_jinspector *x) { return jdataview_iscelltextselected(x->dv, 1); }

void fontmenu_row(t_jinspector *x, t_attreditor *row)
{
    // The controller is told the attribute's name and not the row, so it does not depend on the
    // row staying alive.
    if (x->controller && row)
        object_method(x->controller, gensym("fontmenu_attrname"), row->name);
}

}  // namespace

namespace vorl::views::inspector {

// Chooses the value cell's editor from the first object's editor type. The tests run from strict
// to loose: attributes that can't be set, exact styles, styles that merely contain a word, further
// exact styles, and last the kind of number. For file kinds it also stores the style in the row,
// which getcellfiletypes reads later.
long value_component(t_attreditor *row, long *flags)
{
    object *first = first_of(row);
    *flags = 0;
    if (!first)
        return cellkind_none;
    symbol *type = object_attr_geteditortype(first, row->name);
    const long off = object_attr_disabled(first, row->name) ? cellflag_disabled : 0;
    // Adds the disabled flag to whatever flags a branch chose, so that no branch has to remember
    // it.
    auto answer = [&](long kind, long f) {
        *flags = f | off;
        return kind;
    };
    // What users can't set still gets a cell: a disabled checkbox for "onoff", disabled text for
    // an attribute the object's class does not have, and no editor for the rest.
    if (!object_attr_usercanset(first, row->name)) {
        if (type == gensym("onoff"))
            return answer(cellkind_checkbox, cellflag_disabled);
        if (!class_attr_get(object_class(first), row->name))
            return answer(cellkind_text, cellflag_disabled);
        return answer(cellkind_none, cellflag_disabled);
    }
    // A missing type becomes an empty style, which matches none of the tests below and ends at the
    // numeric check.
    const std::string style = type ? type->name : "";
    struct Plain {
        const char *style;
        long kind;
        long flags;
    };
    // Exact styles tested before the file words. A new exact style whose name contains "file",
    // "patcher" or "application" belongs in this table, because the search below would catch it
    // before after_files is reached.
    static const Plain before_files[] = {{"rgba", cellkind_color, 0},        {"onoff", cellkind_checkbox, 0},
                                         {"enum", cellkind_menu, 8},         {"enumindex", cellkind_menu, 9}};
    for (const Plain &p : before_files)
        if (style == p.style)
            return answer(p.kind, p.flags);
    if (style == "font") {
        long f = 10;
        // The flags add up. For these two the mere presence of the attribute's attribute counts,
        // whatever its value, while "fontpanel_isfixedwidth" is read as a number. With both
        // present the flags are 10 | 0x10 | 0x20 = 58.
        if (object_attr_attr_get(first, row->name, gensym("nofontpanel")))
            f |= 0x10;
        if (object_attr_attr_get(first, row->name, gensym("clearitem")))
            f |= 0x20;
        if (object_attr_getlong(first, gensym("fontpanel_isfixedwidth")))
            f |= 0x80;
        return answer(cellkind_menu, f);
    }
    if (style == "fontsize")
        return answer(cellkind_text, 2048);
    if (style == "text_onesymbol")
        return answer(cellkind_text, 1);
    // Must come before the next test: a style containing "fileclear" also contains "file" and
    // would get the other flags.
    if (style.find("fileclear") != std::string::npos) {
        row->filestyle = type;
        return answer(cellkind_text, 0x10009);
    }
    // "filefolder" lands here too, as it contains "file". The stored style later makes
    // getcellfiletypes take its folder branch.
    if (style.find("file") != std::string::npos || style.find("patcher") != std::string::npos ||
        style.find("application") != std::string::npos) {
        row->filestyle = type;
        return answer(cellkind_text, 25);
    }
    static const Plain after_files[] = {{"text_large", cellkind_text, 72},
                                        {"text_large_stringobject", cellkind_text, 17480},
                                        {"text_large_stringobject_editable", cellkind_text, 16456},
                                        {"time", cellkind_text, 128},
                                        {"filtertext", cellkind_text, 8192},
                                        {"pitch", cellkind_text, 0x8000},
                                        {"style", cellkind_menu, 72},
                                        {"text_large_onesymbol", cellkind_text, 73},
                                        {"scanbutton", cellkind_text, 132104},
                                        {"paramconnect", cellkind_menu, 776}};
    for (const Plain &p : after_files)
        if (style == p.style)
            return answer(p.kind, p.flags);
    // A style without a rule of its own is edited as text, with a flag by number kind: 512 for 1,
    // 256 for 2 and none otherwise.
    const long numeric = object_attr_numeric(first, row->name);
    return answer(cellkind_text, numeric == 1 ? 512 : numeric == 2 ? 256 : 0);
}

void add_cell_methods(vorlclass *c)
{
    // The names must match those the columns were given in makedataview and those the table sends
    // itself. Added with AT_DIRECT, the functions receive the sender's arguments as they are, so a
    // changed parameter list has to be matched by the sender.
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(getcelltextlength), "getcelltextlength"}, {as_method(getcelltext), "getcelltext"},
        {as_method(getcellvalue), "getcellvalue"},           {as_method(getcellmenu), "getcellmenu"},
        {as_method(getcellunits), "getcellunits"},           {as_method(setcellunits), "setcellunits"},
        {as_method(getcellunitsyms), "getcellunitsyms"},     {as_method(getrowobject), "getrowobject"},
        {as_method(selected), "selected"},                   {as_method(unselected), "unselected"},
        {as_method(getcellfiletypes), "getcellfiletypes"},   {as_method(getcelldescription), "getcelldescription"},
        {as_method(getcellcolor), "getcellcolor"},           {as_method(getcellfilterval), "getcellfilterval"},
        {as_method(getcellindentlevel), "getcellindentlevel"}, {as_method(name_rowcomponent), "name_rowcomponent"},
        {as_method(name_textcolor), "name_textcolor"},       {as_method(name_textstyle), "name_textstyle"},
        {as_method(value_textcolor), "value_textcolor"},     {as_method(doubleclick), "doubleclick"},
        {as_method(value_rowcomponent), "value_rowcomponent"}, {as_method(clientfontsize), "clientfontsize"},
        {as_method(clientfontname), "clientfontname"},       {as_method(clientfontface), "clientfontface"},
        {as_method(checkattrdisabled), "checkattrdisabled"}, {as_method(columnheaderclue), "columnheaderclue"},
        {as_method(cell_clue), "cell_clue"},                 {as_method(getselected), "getselected"},
        {as_method(getfonttarget), "getfonttarget"},
        {as_method(cut), "cut"},                             {as_method(copy), "copy"},
        {as_method(paste), "paste"},                         {as_method(textselected), "textselected"},
        {as_method(fontmenu_row), "fontmenu_row"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
    // Sent typed, with the name as one symbol.
    class_addmethod(c, as_method(editattr), "editattr", AT_SYMBOL, 0);
}

}  // namespace vorl::views::inspector
