// chooser.cpp: the chooser box's class: making and freeing it, its attributes in the order the
// inspector shows them, and the font measure its rows and margin follow.
#include "views/chooser/chooser.h"

#include <cmath>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics_values.h"
#include "vorl/object.h"
#include "vorl/style.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::chooser {
// The setters and getters the other sources of the box define.
long set_paintattr(t_chooser *x, object *attr, long ac, atom *av);
long set_headerheight(t_chooser *x, object *attr, long ac, atom *av);
long set_headerlabel(t_chooser *x, object *attr, long ac, atom *av);
long set_enabledrag(t_chooser *x, object *attr, long ac, atom *av);
long set_keynavigate(t_chooser *x, object *attr, long ac, atom *av);
long set_multiselect(t_chooser *x, object *attr, long ac, atom *av);
long set_useselectioncolor(t_chooser *x, object *attr, long ac, atom *av);
long set_margin(t_chooser *x, object *attr, long ac, atom *av);
// A getter receives pointers to the count and the atoms where a setter receives the values.
// as_method casts the type away, so a changed signature would still compile at the registrations
// below and fail only when called.
long get_items(t_chooser *x, object *attr, long *ac, atom **av);
long set_items(t_chooser *x, object *attr, long ac, atom *av);
long set_autopopulate(t_chooser *x, object *attr, long ac, atom *av);
long set_prefix_mode(t_chooser *x, object *attr, long ac, atom *av);
long set_prefix(t_chooser *x, object *attr, long ac, atom *av);
long get_collection(t_chooser *x, object *attr, long *ac, atom **av);
long set_collection(t_chooser *x, object *attr, long ac, atom *av);
long get_types(t_chooser *x, object *attr, long *ac, atom **av);
long set_types(t_chooser *x, object *attr, long ac, atom *av);
long get_filekind(t_chooser *x, object *attr, long *ac, atom **av);
long set_filekind(t_chooser *x, object *attr, long ac, atom *av);
long set_depth(t_chooser *x, object *attr, long ac, atom *av);
long set_populating_char(t_chooser *x, object *attr, long ac, atom *av);
long set_filtertext(t_chooser *x, object *attr, long ac, atom *av);
}  // namespace vorl::views::chooser

namespace {

using vorl::as_method;
namespace ch = vorl::views::chooser;

// Set at the end of chooser_initclass and never cleared; chooser_new refuses to make a box while
// it is null.
vorlclass *s_chooser_class = nullptr;

// The box flags of a chooser's box.
constexpr long kChooserBoxFlags = 327;

// Builds a box in a fixed order: defaults, data view, box, outlets, queue and preview, then the
// saved attributes, and last the work that depends on them. Returns null without a dictionary
// argument, before the class exists, or when allocation or jbox_new fails.
void *chooser_new(symbol *, long argc, atom *argv)
{
    if (!object_dictionaryarg(argc, argv) || !s_chooser_class)
        return nullptr;
    auto *x = static_cast<t_chooser *>(object_alloc(s_chooser_class));
    if (!x)
        return nullptr;
    x->items = new ch::Items();
    // Stays 1 until the dictionary's attributes have been applied, so code called in between can
    // tell construction from a later change. The defaults below come before
    // attr_dictionary_process, which would otherwise have its saved values overwritten.
    x->constructing = 1;
    x->keynavigate = 1;
    x->enabledrag = 1;
    x->activeindex = 0;
    // Symbol fields start at the shared empty symbol and not at null, so their name can be read
    // without a test.
    for (symbol **s : {&x->prefix, &x->collection, &x->filekind, &x->filtertext, &x->headerlabel})
        *s = _common_symbols->s_empty;
    // Until a style gives them, the rows show as a plain light list.
    x->bgcolor = {1, 1, 1, 1};
    x->stripecolor = {0.93, 0.93, 0.93, 1};
    x->textcolor = {0, 0, 0, 1};
    x->selectioncolor = {0.6, 0.75, 0.95, 1};
    x->loadmessage = gensym("read");
    ch::initdataview(x);
    if (jbox_new(&x->box, kChooserBoxFlags, argc, argv) != 0) {
        // This leads to chooser_free at a point where no outlet, queue element or patcher listener
        // has been made yet, so its tests must allow for a half-made box.
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Made from index 5 down to 0, so outlets[0] is created last; turning the loop round would
    // change which outlet each index stands for.
    for (int i = 5; i >= 0; --i)
        x->outlets[i] = outlet_new(x, nullptr);
    // A queue element runs its method once however many times it was set before its turn, so a
    // burst of changes costs one update of the views.
    x->updateqelem = qelem_new(x, as_method(ch::doupdateviews));
    ch::preview_setup(x);
    // Paired with the removal in chooser_free; a box without a patcher skips both.
    if (auto *p = reinterpret_cast<_jpatcher *>(jbox_get_patcher(&x->box)))
        jpatcher_addboxlistener(p, &x->box.b_ob);
    // Runs the setters with the saved values. The items, data view, queue element and preview are
    // in place by now for a setter that needs them.
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    x->constructing = 0;
    // Waits for the attributes, since the row height follows the saved font and the computed
    // margin follows the saved margin.
    ch::apply_font(x);
    // Populating once here, not as each attribute arrives, lets it see the final prefix, types and
    // depth whatever their order in the dictionary.
    if (x->autopopulate)
        ch::dopopulate(x, true);
    jbox_ready(&x->box);
    return x;
}

// Undoes chooser_new. The queue element goes before the box, so that no update still waiting can
// run on freed memory, and the listener is removed while the box can still name its patcher.
void chooser_free(t_chooser *x)
{
    ch::preview_free(x);
    ch::populate_free(x);
    if (x->updateqelem)
        qelem_free(x->updateqelem);
    if (auto *p = reinterpret_cast<_jpatcher *>(jbox_get_patcher(&x->box)))
        jpatcher_removeboxlistener(p, &x->box.b_ob);
    jbox_free(&x->box);
    // The widget goes with its client, so that nothing asks a freed box for cells.
    if (x->dataview)
        object_free(x->dataview);
    ch::drag_free(x);
    // types is a sysmem block and items a C++ object made with new, so each needs its own way of
    // being freed.
    sysmem_freeptr(x->types);
    delete x->items;
}

// Finds the attribute by name, so class_addattr must have run for it first, as the helpers below
// do. A null category leaves the attribute without one; the save flag keeps its value with the
// patcher.
void chooser_label(vorlclass *c, const char *name, const char *label, const char *category)
{
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym_tr(label));
    if (category)
        class_attr_addattr_format(c, name, "category", _common_symbols->s_symbol, 0, "s", gensym_tr(category));
    class_attr_addattr_parse(c, name, "save", _common_symbols->s_long, 0, "1");
}

// Declares an attribute stored in a field of t_chooser. With no getter the value is read straight
// from the offset, so type must match the field's real size; a null setter writes it there
// directly too. A null style leaves the inspector's default editor.
void chooser_offset(vorlclass *c, const char *name, symbol *type, long offset, method setter, const char *label,
                    const char *category, const char *style = nullptr)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, setter, offset)));
    chooser_label(c, name, label, category);
    if (style)
        class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, style);
}

// For a value with no plain field behind it: no offset is given, so reading and writing rest
// wholly on the two functions.
void chooser_computed(vorlclass *c, const char *name, symbol *type, method getter, method setter, const char *label,
                      const char *category)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, 0, getter, setter)));
    chooser_label(c, name, label, category);
}

// The offset must be that of four doubles in a row, read as red, green, blue and alpha. Every
// colour shares set_paintattr, and class_attr_setstyle lets a style supply the value.
void chooser_colour(vorlclass *c, const char *name, long offset, const char *label)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                   as_method(ch::set_paintattr), 0, offset)));
    chooser_label(c, name, label, "Color");
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, "rgba");
    class_attr_setstyle(c, name);
}

// Marks the attribute so that a change to it redraws the box; it must already have been added.
void chooser_paints(vorlclass *c, const char *name)
{
    class_attr_addattr_parse(c, name, "paint", _common_symbols->s_long, 0, "1");
}

void chooser_attributes(vorlclass *c)
{
    symbol *const lng = _common_symbols->s_long, *const chr = _common_symbols->s_char,
                  *const sym = _common_symbols->s_symbol, *const atm = _common_symbols->s_atom;
    chooser_colour(c, "bgcolor", offsetof(t_chooser, bgcolor), "Background Color");
    chooser_colour(c, "stripecolor", offsetof(t_chooser, stripecolor), "Background Color 2");
    chooser_colour(c, "textcolor", offsetof(t_chooser, textcolor), "Text Color");
    // The style's inverse text colour feeds this attribute, not its ordinary one.
    class_attr_stylemap(c, "textcolor", "textcolor_inverse");
    chooser_colour(c, "selectioncolor", offsetof(t_chooser, selectioncolor), "Selection Color");
    chooser_offset(c, "useselectioncolor", chr, offsetof(t_chooser, useselectioncolor),
                   as_method(ch::set_useselectioncolor), "Use Custom Selection Color", "Color", "onoff");
    chooser_offset(c, "margin", lng, offsetof(t_chooser, margin), as_method(ch::set_margin), "Text Margin",
                   "Appearance");
    chooser_offset(c, "headerheight", lng, offsetof(t_chooser, headerheight), as_method(ch::set_headerheight),
                   "Header Height", "Appearance");
    chooser_offset(c, "headerlabel", sym, offsetof(t_chooser, headerlabel), as_method(ch::set_headerlabel),
                   "Header Label", "Appearance");
    chooser_offset(c, "preview", chr, offsetof(t_chooser, preview), as_method(ch::set_paintattr), "Show Preview",
                   "Appearance", "onoff");
    // Kept after the definitions above, because the flag is attached by name to an existing
    // attribute.
    for (const char *painted : {"useselectioncolor", "margin", "headerheight", "headerlabel", "preview"})
        chooser_paints(c, painted);
    chooser_offset(c, "enabledrag", chr, offsetof(t_chooser, enabledrag), as_method(ch::set_enabledrag),
                   "Enable Drag", "Behavior", "onoff");
    // With a null setter, a change is only stored: nothing is redrawn or rebuilt.
    chooser_offset(c, "selectedclick", chr, offsetof(t_chooser, selectedclick), nullptr,
                   "Report Clicks on Selected Items", "Behavior", "onoff");
    chooser_offset(c, "multiselect", chr, offsetof(t_chooser, multiselect), as_method(ch::set_multiselect),
                   "Multiple Selection", "Behavior", "onoff");
    chooser_offset(c, "keynavigate", chr, offsetof(t_chooser, keynavigate), as_method(ch::set_keynavigate),
                   "Keys Select Matching Items", "Behavior", "onoff");
    chooser_computed(c, "items", atm, as_method(ch::get_items), as_method(ch::set_items), "Items", "Items");
    class_attr_addattr_parse(c, "items", "basic", lng, 0, "1");
    class_attr_addattr_parse(c, "items", "style", sym, 0, "text_large");
    chooser_paints(c, "items");
    chooser_offset(c, "autopopulate", chr, offsetof(t_chooser, autopopulate), as_method(ch::set_autopopulate),
                   " Auto-Populate", "Files", "onoff");
    chooser_offset(c, "prefix_mode", lng, offsetof(t_chooser, prefix_mode), as_method(ch::set_prefix_mode),
                   "Prefix Mode", "Files", "enumindex");
    // The field holds the position in this list: Concatenate is 0, Prepend 1, Ignore 2. Saved
    // patchers keep the number, so reordering the words would change what they mean.
    class_attr_addattr_parse(c, "prefix_mode", "enumvals", atm, 0, "Concatenate Prepend Ignore");
    chooser_offset(c, "prefix", sym, offsetof(t_chooser, prefix), as_method(ch::set_prefix), "Prefix or Folder",
                   "Files", "filefolder");
    chooser_computed(c, "collection", sym, as_method(ch::get_collection), as_method(ch::set_collection),
                     "Collection Name", "Files");
    class_attr_addattr_parse(c, "collection", "style", sym, 0, "enum");
    chooser_computed(c, "types", atm, as_method(ch::get_types), as_method(ch::set_types), "File Types", "Files");
    class_attr_addattr_parse(c, "types", "style", sym, 0, "text_large");
    chooser_computed(c, "filekind", sym, as_method(ch::get_filekind), as_method(ch::set_filekind), "File Kind",
                     "Files");
    class_attr_addattr_parse(c, "filekind", "style", sym, 0, "enum");
    chooser_offset(c, "depth", lng, offsetof(t_chooser, depth), as_method(ch::set_depth), "Folder Depth", "Files");
    // This attribute and factorycontent share one setter, which has only its attr argument to tell
    // which of the two is being set.
    chooser_offset(c, "showdotfiles", chr, offsetof(t_chooser, showdotfiles), as_method(ch::set_populating_char),
                   "Show Dot Files", "Files", "onoff");
    chooser_offset(c, "factorycontent", chr, offsetof(t_chooser, factorycontent),
                   as_method(ch::set_populating_char), "Include Factory Content", "Files", "onoff");
    chooser_offset(c, "filtertext", sym, offsetof(t_chooser, filtertext), as_method(ch::set_filtertext),
                   "Filter Text", "Files");
    // Added without chooser_label, so this object pointer gets no save flag, label or category,
    // and it is hidden from the inspector.
    class_addattr(c, static_cast<object *>(
                         attr_offset_new("listener", _common_symbols->s_object, 0, nullptr, nullptr,
                                         offsetof(t_chooser, listener))));
    class_attr_addattr_parse(c, "listener", "invisible", lng, 0, "1");
    // Gives a new box a size of 100 by 100. The attribute belongs to the box base, so
    // jbox_initclass must have run on the class first.
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0 0 100 100");
}

}  // namespace

namespace vorl::views::chooser {

// A margin of 0 means automatic: 0.8 of the text height, cut to a whole number, so a height of 14
// gives 11. Any other value, negative ones included, is returned as it is.
long computed_margin(long margin, double textheight)
{
    return margin != 0 ? margin : static_cast<long>(textheight * 0.8);
}

// Makes a font from the box's current settings just to measure it, and destroys it before
// returning. Gives 0 when the font cannot be made, which apply_font then turns into a row height
// of 0.
double font_text_height(t_chooser *x)
{
    symbol *name = jbox_get_fontname(&x->box);
    t_jfont *font = jfont_create(name ? name->name : nullptr,
                                 static_cast<t_jgraphics_font_slant>(jbox_get_font_slant(&x->box)),
                                 static_cast<t_jgraphics_font_weight>(jbox_get_font_weight(&x->box)),
                                 jbox_get_fontsize(&x->box));
    if (!font)
        return 0;
    t_jgraphics_font_extents extents{};
    jfont_extents(font, &extents);
    jfont_destroy(font);
    return extents.height;
}

// Rows are 1.6 times the text height, rounded to nearest: 14 gives 22. Must run again after a
// change of font or margin, as both results are stored, not worked out on each use; clearing
// fontdirty records that they are current.
void apply_font(t_chooser *x)
{
    const double height = font_text_height(x);
    if (x->dataview)
        jdataview_setheight(x->dataview, static_cast<long>(std::lround(height * 1.6)));
    x->computedmargin = computed_margin(x->margin, height);
    x->fontdirty = 0;
}

}  // namespace vorl::views::chooser

// Registers the class once; later calls return at the test below.
void chooser_initclass()
{
    if (s_chooser_class)
        return;
    // Comes first because a chooser creates a data view of its own in chooser_new.
    jdataview_initclass();
    vorlclass *c = class_new("chooser", as_method(chooser_new), as_method(chooser_free), sizeof(t_chooser), nullptr,
                             AT_VARARGS, 0);
    // Asks for the constructor to be given a dictionary, which chooser_new requires.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    // Adds the box's font attributes, whose values font_text_height reads back.
    jbox_initclass(c, BOXF_FONTATTRS | BOXF_TEXTJUSTIFICATION);
    ch::select_methods(c);
    ch::item_methods(c);
    ch::view_methods(c);
    ch::preview_methods(c);
    chooser_attributes(c);
    class_register(_common_symbols->s_box, c);
    // Set only after the methods and attributes are in place, so chooser_new cannot make a box of
    // a half-described class.
    s_chooser_class = c;
    ch::drag_initclass();
}
