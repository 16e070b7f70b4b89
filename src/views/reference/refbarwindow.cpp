// refbarwindow.cpp: the reference window: its patcher and boxes, what it shows (a class's reference, an
// operator list, a document), its history, the notifications it follows and its commands.
#include "views/reference/refbarwindow.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/glue/interface_help.h"
#include "views/markup/markup_escape.h"
#include "views/reference/docdict.h"
#include "views/reference/objectinfo.h"
#include "views/reference/refbar.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::views::reference::HistoryEntry;

// Runs the reference window, either on its own or inside an owner patcher view whose selection it
// follows. What it shows changes through makepatchercontents for a class and setoperators for an
// operator list; both file the page being left in the history, put a new refbar box in place and
// refill the details. Changes arrive in refbarwindow_notify from the objects the window is
// attached to. The window frees its patcher and view and holds a reference on info; owner, tracked
// and global are borrowed, and forget clears them when they go.
vorlclass *s_class = nullptr;

constexpr double kCommentHeight = 33;
constexpr double kDetailsHeight = 120;
constexpr size_t kFirstLineCapacity = 512;

symbol *sym(const char *name) { return gensym(name); }
bool named(symbol *s) { return s && s->name[0]; }
object *object_of(t_jbox *box) { return box ? &box->b_ob : nullptr; }
symbol *font_name() { return preferences_getsystemfontname(); }

// A null box is passed over, so layout can run before the boxes exist or after one could not be
// made.
void place(object *box, double left, double top, double width, double height)
{
    if (!box)
        return;
    t_rect r{left, top, width, height};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
}

void set_hidden(object *box, bool hidden)
{
    if (box)
        jbox_set_hidden(reinterpret_cast<t_jbox *>(box), hidden ? 1 : 0);
}

// Takes the member by reference and clears it before the patcher is told to remove the box, so
// nothing that runs during the removal finds the old pointer in the window. Detaching comes first,
// so the window is not notified of a removal it asked for.
void remove_box(t_refbarwindow *x, object *&box)
{
    if (!box)
        return;
    object_detach_byptr(&x->ob, box);
    atom a;
    atom_setobj(&a, std::exchange(box, nullptr));
    if (x->patcher)
        object_method_typed(x->patcher, sym("remove"), 1, &a, nullptr);
}

// The class namespace of the view's patcher; "box" when it has none.
symbol *namespace_of(object *view)
{
    object *patcher = view ? object_attr_getobj(view, _common_symbols->s_patcher) : nullptr;
    symbol *ns = patcher ? object_attr_getsym(patcher, sym("classnamespace")) : nullptr;
    return named(ns) ? ns : _common_symbols->s_box;
}

// The tracked view, which may be one tab of the owner, goes before the owner itself. With neither,
// namespace_of gives "box", so name_space is never left null.
void retake_namespace(t_refbarwindow *x) { x->name_space = namespace_of(x->tracked ? x->tracked : x->owner); }

// The dictionary bound to the namespace's name (a code-generation domain's operator list), or null.
_dictionary *operator_dictionary(symbol *ns)
{
    if (!ns || ns == _common_symbols->s_box)
        return nullptr;
    // A symbol can be bound to anything, so the pointer is taken for a dictionary only after the
    // validity test and the class name have confirmed it.
    auto *bound = static_cast<object *>(ns->thing);
    if (!vorl::object_isvalid(bound) || object_classname(bound) != _common_symbols->s_dictionary)
        return nullptr;
    return reinterpret_cast<_dictionary *>(bound);
}

void set_title(t_refbarwindow *x, const char *title)
{
    if (x->patcher)
        object_attr_setsym(x->patcher, sym("title"), sym(title));
}

void set_comment(t_refbarwindow *x, symbol *text)
{
    if (x->comment)
        object_attr_setsym(x->comment, _common_symbols->s_text, text ? text : _common_symbols->s_empty);
}

// Gives back the reference that makepatchercontents took with object_retain. The pointer is
// cleared, so a second call does nothing.
void release_info(t_refbarwindow *x)
{
    if (x->info)
        object_release(reinterpret_cast<object *>(x->info));
    x->info = nullptr;
}

// Layout.

void layout(t_refbarwindow *x)
{
    // The view's rectangle replaces the stored one only when all 4 numbers arrive; without a view,
    // or on a failed read, the last known size is used again.
    double r[4] = {0, 0, 0, 0};
    if (x->view && object_attr_getdouble_array(x->view, _common_symbols->s_rect, 4, r) == 4)
        std::memcpy(x->rect, r, sizeof r);
    const double w = x->rect[2], h = x->rect[3];
    place(x->comment, 5, 0, w, kCommentHeight);
    // With the starting size of 250 by 600 and the details shown, the list begins at 33 and is 600
    // - 33 - 120 = 447 high, and the panel begins at 480. With the details hidden the list is 567
    // high.
    place(x->refbar, 0, kCommentHeight, w, h - kCommentHeight - (x->showdetails ? kDetailsHeight : 0));
    if (x->showdetails) {
        place(x->panel, 0, h - kDetailsHeight, w + 2, kDetailsHeight);
        place(x->details, 0, h - kDetailsHeight + 1, w + 1, kDetailsHeight - 1);
    }
    // The two boxes stay in the patcher and are only hidden, so the details still have their text
    // when they are shown again.
    set_hidden(x->panel, !x->showdetails);
    set_hidden(x->details, !x->showdetails);
}

// The comment, the details and their panel, made once.
void make_fixed_boxes(t_refbarwindow *x)
{
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    const double w = x->rect[2], h = x->rect[3];
    if (!p)
        return;
    // Each box is tested by itself: this runs at every showing, makes what is not there yet and
    // leaves the rest alone. The rectangles given here are provisional, as a layout follows each
    // showing.
    if (!x->comment) {
        x->comment = object_of(newobject_sprintf(p, "@vorlclass comment @fontsize 11 @fontname \"%s\" @patching_rect "
                                                    "%.2f %.2f %.2f %.2f",
                                                 font_name()->name, 10.0, 0.0, w, kCommentHeight));
        if (x->comment)
            jcolor_linkcolor(x->comment, sym("vorlwindow_posttext"), sym("textcolor"));
    }
    if (!x->panel) {
        x->panel = object_of(newobject_sprintf(p, "@vorlclass panel @border 1 @rounded 0 @patching_rect %.2f %.2f "
                                                  "%.2f %.2f",
                                               0.0, h - kDetailsHeight + 2, w + 1, kDetailsHeight));
        if (x->panel)
            jcolor_linkcolor(x->panel, sym("toolbar_disabled_active"), sym("bordercolor"));
    }
    if (!x->details) {
        x->details = object_of(newobject_sprintf(p, "@vorlclass markup @fontsize 12 @border 11 @fontname \"%s\" "
                                                    "@patching_rect %.2f %.2f %.2f %.2f",
                                                 font_name()->name, 0.0, h - kDetailsHeight, w, kDetailsHeight));
        if (x->details) {
            markup_addescapedtext(object_class(x->details));
            jcolor_linkcolor(x->details, sym("refbar_details_background"), sym("bgcolor"));
            jcolor_linkcolor(x->details, sym("vorlwindow_posttext"), sym("textcolor"));
            jcolor_linkcolor(x->details, sym("refbar_details_linkcolor"), sym("linkcolor"));
        }
    }
}

// A new "refbar" box in place of the one shown, documenting the name in the namespace.
object *replace_refbar(t_refbarwindow *x, symbol *name)
{
    // The old box goes first, even when no new one can be made, so x->refbar can be null
    // afterwards and users of it have to test.
    remove_box(x, x->refbar);
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    if (!p)
        return nullptr;
    // An empty name makes a refbar without sections, which setoperators then fills with the
    // operator categories.
    symbol *shown = name ? name : _common_symbols->s_empty;
    symbol *plain = nullptr;
    // In the namespace "nolt" the class information is looked up by the plain name, so "nolt_gain"
    // becomes "gain". The null namespace lets the test go by the prefix alone; a name without the
    // prefix stays as it is.
    if (x->name_space == sym("nolt") && object_classname_isnolt(nullptr, shown, &plain))
        shown = plain;
    const double w = x->rect[2], h = x->rect[3];
    // The names go in as quoted words, so that a name with blanks or an "@" stays one value.
    x->refbar = object_of(newobject_sprintf(
        p, "@vorlclass refbar @objectname \"%s\" @classnamespace \"%s\" @patching_rect %.2f %.2f %.2f %.2f",
        shown->name, x->name_space->name, 0.0, kCommentHeight, w, h - kCommentHeight - kDetailsHeight));
    // Being attached is what brings the box's "selecteditem" changes, and word of its end, to
    // refbarwindow_notify.
    if (x->refbar)
        object_attach_byptr_register(&x->ob, x->refbar, _common_symbols->s_box);
    return x->refbar;
}

// Details.

void define_elements(t_refbarwindow *x)
{
    static const char *const elements[][2] = {
        {"o", "object %s"}, {"m", "message %s"}, {"at", "attribute %s"}};
    // Makes the window the listener for links in the details, with "linkaction" as the message.
    // The "object %s" pattern below fits what refbarwindow_linkaction reads: the word "object"
    // first, then the name.
    object_attr_setobj(x->details, sym("listener"), &x->ob);
    object_attr_setsym(x->details, sym("listenermessage"), sym("linkaction"));
    for (size_t i = 0; i < 3; ++i) {
        const bool object_element = i == 0;
        atom a[6];
        atom_setsym(a, sym(elements[i][0]));
        atom_setsym(a + 1, sym(elements[i][1]));
        atom_setlong(a + 2, object_element ? 1 : 0);
        atom_setlong(a + 3, 0);
        atom_setlong(a + 4, object_element ? 0 : 1);
        atom_setlong(a + 5, object_element ? 1 : 0);
        object_method_typed(x->details, sym("define_element"), 6, a, nullptr);
    }
}

std::string escaped(t_refbarwindow *x, symbol *s)
{
    // The box hands back an allocated copy, which is freed here once the string has taken its
    // text. A null symbol, or no copy at all, gives an empty string.
    char *copy = nullptr;
    object_method(x->details, sym("escapedtext"), s ? s->name : "", &copy);
    std::string text = copy ? copy : "";
    sysmem_freeptr(copy);
    return text;
}

void set_details_text(t_refbarwindow *x, symbol *text)
{
    atom a;
    atom_setsym(&a, text ? text : _common_symbols->s_empty);
    object_method_typed(x->details, _common_symbols->s_set, 1, &a, nullptr);
}

void prepend_line(t_refbarwindow *x, const std::string &line)
{
    atom a;
    atom_setsym(&a, sym(line.c_str()));
    object_method_typed(x->details, sym("prepend2"), 1, &a, nullptr);
}

// Takes the richest text there is: the marked-up description, then the plain one, then the digest.
// The two comparisons pass over a description element with nothing in it, with or without a
// trailing blank, which would otherwise hide the plain text. The result is never null.
symbol *description_of(_dictionary *d)
{
    using vorl::views::reference::text_entry;
    if (symbol *xml = text_entry(d, sym("description_xml")))
        if (std::strcmp(xml->name, "<description></description>") != 0 &&
            std::strcmp(xml->name, "<description></description> ") != 0)
            return xml;
    if (symbol *plain = text_entry(d, sym("description")))
        return plain;
    if (symbol *digest = text_entry(d, sym("digest")))
        return digest;
    return _common_symbols->s_empty;
}

// Fills the details with the description of d under a heading line for the name. initialise is set
// when a whole page is shown, to define the link elements; later changes within that page pass
// false. Without a name only the description is set.
void setdetails(t_refbarwindow *x, _dictionary *d, symbol *name, bool initialise, symbol *refname)
{
    if (initialise && x->details)
        define_elements(x);
    if (!x->details) {
        if (named(name))
            object_error(&x->ob, "missing details in setdetails");
        return;
    }
    // The description goes in before the heading, because setting the text replaces all of it and
    // the heading is then put in front.
    set_details_text(x, description_of(d));
    if (!named(name))
        return;
    const std::string n = escaped(x, name);
    std::string line;
    // The heading has three forms: plain bold without a reference name, as for a message or
    // attribute; an object element when both names are the same symbol; otherwise a "refpage" link
    // that shows one name and leads to the other. showdoc_pairs reads that link's type, name and
    // display back.
    if (!named(refname))
        line = "<b>" + n + "</b><br />";
    else if (refname == name)
        line = "<o>" + n + "</o><br />";
    else
        line = "<link type=\"refpage\" name=\"" + escaped(x, refname) + "\" display=\"" + n + "\">" + n +
               "</link><br />";
    if (line.size() >= kFirstLineCapacity)
        line.resize(kFirstLineCapacity - 1);
    prepend_line(x, line);
}

// History.

void add_history(t_refbarwindow *x)
{
    // Has to run before current and info change, since it files the page being left. A class
    // counts only when its information was found; otherwise a namespace other than "box" is filed
    // as "operators", and in "box" there is nothing to file.
    HistoryEntry entry{};
    if (x->current && x->info)
        entry = {x->current, x->currentref ? x->currentref : _common_symbols->s_empty};
    else if (x->name_space && x->name_space != _common_symbols->s_box)
        entry = {sym("operators"), _common_symbols->s_empty};
    else
        return;
    // After A and then B, back holds A. Going back takes A out and files B in forward. Going
    // forward takes B out and files A in back again, leaving the rest of forward alone. Any other
    // new page clears forward, as its entries no longer follow from what is shown.
    if (x->goingback) {
        x->forward->push_front(entry);
        return;
    }
    x->back->push_front(entry);
    if (!x->goingforward)
        x->forward->clear();
}

// Clearing the pointer allows repeated calls, and also ends the "activewindow" branch of
// refbarwindow_notify, which compares the sender with it.
void stop_following_global(t_refbarwindow *x)
{
    if (x->global)
        object_detach_byptr(&x->ob, x->global);
    x->global = nullptr;
}

// The operator list of the tracked patcher's namespace (Algorithm 4); with history first when asked.
void setoperators(t_refbarwindow *x, bool filter, bool with_history)
{
    if (!x->tracked)
        return;
    // The namespace is taken over even when it has no operator list; in that case the boxes, the
    // history and the current class stay as they were.
    symbol *ns = namespace_of(x->tracked);
    x->name_space = ns;
    _dictionary *operators = operator_dictionary(ns);
    if (!operators)
        return;
    if (with_history) {
        // The page is filed first, because add_history reads current and info, which the next
        // lines clear.
        add_history(x);
        x->current = nullptr;
        x->currentref = _common_symbols->s_empty;
        release_info(x);
        stop_following_global(x);
    }
    make_fixed_boxes(x);
    set_comment(x, gensym_tr("operator list"));
    if (object *box = replace_refbar(x, _common_symbols->s_empty))
        object_method(box, sym("dictionary_categories"), operators);
    // The null name means no heading; the call is there to define the link elements, and the next
    // line leaves the text empty.
    setdetails(x, nullptr, nullptr, true, nullptr);
    set_details_text(x, _common_symbols->s_empty);
    // The categories arrive with no entry marked, and an empty filter text marks them all.
    // refbarwindow_new skips this, since its view is made later and refbar_newpatcherview then
    // runs a filter of its own.
    if (filter && x->refbar)
        object_method(x->refbar, sym("perform_filter_contains"), _common_symbols->s_empty);
    set_title(x, str_tr("Operators"));
    layout(x);
}

// Showing a name (Algorithm 7).
void makepatchercontents(t_refbarwindow *x, symbol *name, symbol *refname)
{
    if (!name)
        return;
    // Choosing what is already shown changes nothing and adds nothing to the history.
    if (name == x->current && refname == x->currentref)
        return;
    add_history(x);
    x->current = vorlcore_refpage_name(name, nullptr);
    retake_namespace(x);
    release_info(x);
    _dictionary *found = nullptr;
    symbol *under = nullptr;
    // The reference name is the most exact and is tried first, then the name given by
    // vorlcore_refpage_name, then the name as it came. The first one with class information
    // becomes currentref.
    for (symbol *candidate : {named(refname) ? refname : nullptr, x->current, name}) {
        if (!candidate)
            continue;
        if ((found = interface_help_object_refpage_get_class_info_fromclassname_ex(x->name_space, candidate))) {
            under = candidate;
            break;
        }
    }
    x->currentref = under ? under : _common_symbols->s_empty;
    // When nothing is found, the boxes and the title of the previous page stay. info is null by
    // now, so add_history will not file this name as a class page.
    if (!found)
        return;
    x->info = found;
    // The dictionary is kept past this call for the details of single entries, so the window takes
    // a reference of its own. The old one was released above, before the search.
    object_retain(reinterpret_cast<object *>(found));
    make_fixed_boxes(x);
    set_comment(x, vorl::views::reference::text_entry(found, sym("digest")));
    replace_refbar(x, x->currentref);
    setdetails(x, found, x->current, true, x->currentref);
    char title[1024];
    std::snprintf(title, sizeof title, str_tr("%s reference"), x->current->name);
    set_title(x, title);
}

// The name under which the one selected box is documented, and its reference file's name.
void selected_box_names(object *box, symbol **name, symbol **refname)
{
    // A patcher's class name would say nothing of what it holds, so its "helpname" is asked for
    // instead; other boxes give their "description". When that is empty the class name is used,
    // which can be null for a box without an object.
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    symbol *classname = o ? object_classname(o) : nullptr;
    symbol *n = nullptr;
    if (classname == _common_symbols->s_jpatcher)
        n = object_attr_getsym(o, sym("helpname"));
    else
        n = object_attr_getsym(box, sym("description"));
    *name = named(n) ? n : classname;
    char file[1024] = "";
    if (o)
        interface_help_object_getrefpagefilename(o, file);
    *refname = file[0] ? sym(file) : nullptr;
}

// Checking the selection of the tracked view (Algorithm 8).
void check_selection(t_refbarwindow *x)
{
    // A view that is not visible is not kept up to date.
    if (!x->view || !object_attr_getlong(x->view, sym("visible")))
        return;
    long count = 0;
    atom *boxes = nullptr;
    // Without a tracked view the count stays 0, and the operator branch below then ends at once in
    // setoperators.
    if (x->tracked)
        object_attr_getvalueof(x->tracked, sym("selectedboxes"), &count, &boxes);
    // Only a selection of exactly one box changes the class shown. Two or more leave the page as
    // it is, and so does an empty selection in "box" or "nolt".
    if (count == 1 && atom_gettype(boxes) == AT_OBJECT) {
        symbol *name = nullptr, *refname = nullptr;
        selected_box_names(static_cast<object *>(atom_getobj(boxes)), &name, &refname);
        makepatchercontents(x, name, refname);
        layout(x);
    } else if (count == 0 && x->name_space != _common_symbols->s_box && x->name_space != sym("nolt")) {
        setoperators(x, true, true);
    }
    // The attribute call hands over an array of its own, so it is freed on every path that asked
    // for it.
    sysmem_freeptr(boxes);
}

// The active window (a window object) taken up when it is the owner's.
void activewindow_step(t_refbarwindow *x, object *window)
{
    static symbol *const getassoc = gensym("getassoc"), *const currenttabpatcherview = gensym("currenttabpatcherview");
    // Other windows becoming active are ignored; holder is the window object the owner named when
    // this one was made.
    if (!window || !x->owner || window != x->holder)
        return;
    // A window object need not have this method, so it is tested for before the call.
    object *assoc = zgetfn(window, getassoc) ? static_cast<object *>(object_method(window, getassoc)) : nullptr;
    // If the active window is showing this object's own view, the tracked view stays, or the
    // reference would start following itself.
    if (assoc && assoc == x->view)
        return;
    object *tab = nullptr;
    // An owner with tabs gives the view of its current tab; any other owner is tracked itself.
    if (zgetfn(x->owner, currenttabpatcherview))
        object_method(x->owner, currenttabpatcherview, &tab);
    if (!tab)
        tab = x->owner;
    if (tab == x->tracked)
        return;
    // The owner has an attachment of its own that lasts as long as the window, so tracking adds or
    // drops one only for a different view. Moving from tab T1 to T2 detaches T1 and attaches T2;
    // moving to the owner detaches T2 and attaches nothing.
    if (x->tracked && x->tracked != x->owner)
        object_detach_byptr(&x->ob, x->tracked);
    x->tracked = tab;
    if (x->tracked != x->owner)
        object_attach_byptr_register(&x->ob, x->tracked, _common_symbols->s_nobox);
    check_selection(x);
}

object *global_object() { return vorl::symbol_boundobject(gensym("vorl")); }

// "showdoc" key-value pairs (Algorithm 5).
void showdoc_pairs(t_refbarwindow *x, long ac, atom *av)
{
    symbol *type = nullptr, *name = nullptr, *display = nullptr;
    // Words are read in pairs, so an odd one at the end is ignored. Unknown keys are skipped, and
    // a key given twice keeps its last value.
    for (long i = 0; i + 1 < ac; i += 2) {
        const std::string_view key = atom_getsym(av + i)->name;
        symbol *value = atom_getsym(av + i + 1);
        if (key == "type")
            type = value;
        else if (key == "name")
            name = value;
        else if (key == "display")
            display = value;
    }
    if (type == sym("refpage") && named(name)) {
        // With a display text, that is the name shown and "name" tells which reference to look up;
        // without one, "name" serves as both.
        if (named(display))
            makepatchercontents(x, display, name);
        else
            makepatchercontents(x, name, nullptr);
        layout(x);
        return;
    }
    if (!named(type) || !named(name))
        return;
    // Looked up anew instead of using x->global, which setoperators may have cleared.
    object *vorl = global_object();
    if (!vorl)
        return;
    atom page;
    if (type == sym("userguide")) {
        atom_setsym(&page, sym(("/userguide/" + std::string(name->name)).c_str()));
        object_method_typed(vorl, sym("showdoc"), 1, &page, nullptr);
        return;
    }
    // A tutorial named "intro" becomes "intro.vorltut.xml". A type other than tutorial and
    // vignette adds no suffix, so its name must already be the full file name.
    const char *suffix = type == sym("tutorial") ? ".vorltut.xml" : type == sym("vignette") ? ".vorlvig.xml" : "";
    const std::string file = vorl::views::reference::document_filename(name->name, suffix);
    if (file.empty()) {
        object_error(&x->ob, "not a document name: %s", name->name);
        return;
    }
    char found[VORL_PATH_CHARS];
    // The search gets a writable copy, which is then used with the folder it found, while the
    // error message still gives the name asked for.
    std::snprintf(found, sizeof found, "%s", file.c_str());
    short path = 0;
    uint32_t filetype = 0;
    char full[VORL_PATH_CHARS] = "";
    if (locatefile_extended(found, &path, &filetype, nullptr, 0) != 0 || path_topathname(path, found, full) != 0) {
        object_error(&x->ob, "can't find %s", file.c_str());
        return;
    }
    atom_setsym(&page, sym(full));
    object_method_typed(vorl, sym("showdoc"), 1, &page, nullptr);
}

// Commands.

bool command_enabled(t_refbarwindow *x, symbol *command)
{
    // Also guards the commands themselves: a true answer for "refbar_help" or "refbar_ref" means
    // that current is not null. Help is offered only in "box" and "nolt", the reference in every
    // namespace, and unknown commands are disabled.
    const std::string_view c = command ? command->name : "";
    if (c == "refbar_help")
        return x->refbar && (x->name_space == _common_symbols->s_box || x->name_space == sym("nolt")) && x->current;
    if (c == "refbar_ref")
        return x->refbar && x->current;
    if (c == "refbar_back")
        return !x->back->empty();
    if (c == "refbar_fwd")
        return !x->forward->empty();
    return c == "closesidebar" || c == "sidebarsearchbarenabler" || c == "titleenabler";
}

void history_step(t_refbarwindow *x, bool backwards)
{
    std::deque<HistoryEntry> &list = backwards ? *x->back : *x->forward;
    if (list.empty() || !list.front().name)
        return;
    // Copied before the entry is taken out, since pop_front destroys it. It has to be out before
    // the page is shown, because add_history changes the lists meanwhile.
    const HistoryEntry entry = list.front();
    list.pop_front();
    // The flag tells add_history which list the page being left belongs to. It is set only around
    // the showing; left on, it would send later pages to the wrong list.
    char &flag = backwards ? x->goingback : x->goingforward;
    flag = 1;
    if (entry.name == sym("operators")) {
        setoperators(x, true, true);
    } else {
        makepatchercontents(x, entry.name, entry.refname);
        layout(x);
    }
    flag = 0;
}

void refbarwindow_refbar_help(t_refbarwindow *x)
{
    // The message can arrive without "updatecommand" having been asked, so the test is made again;
    // it also makes the use of current->name below valid.
    if (command_enabled(x, sym("refbar_help")))
        interface_help_classname_openhelp_ex(x->name_space, x->current->name);
}

void refbarwindow_refbar_ref(t_refbarwindow *x)
{
    if (command_enabled(x, sym("refbar_ref")))
        interface_help_classname_openrefpage_ex(x->name_space, named(x->currentref) ? x->currentref->name : "");
}

void refbarwindow_refbar_back(t_refbarwindow *x) { history_step(x, true); }
void refbarwindow_refbar_fwd(t_refbarwindow *x) { history_step(x, false); }

void refbarwindow_closesidebar(t_refbarwindow *x)
{
    if (x->tracked)
        object_method(x->tracked, sym("closesidebar"));
}

// Gives the two enabler commands a method to call; command_enabled reports them as available, and
// they have no effect of their own.
void refbarwindow_nothing(t_refbarwindow *) {}

long refbarwindow_updatecommand(t_refbarwindow *x, symbol *command, long *flag)
{
    if (flag)
        *flag = 1;
    return command_enabled(x, command) ? 1 : 0;
}

// Messages.

void refbarwindow_linkaction(t_refbarwindow *x, symbol *, long ac, atom *av)
{
    // Two forms are understood: "object" with a name, from an object element, and "link" followed
    // by key and value pairs. Anything else is ignored, as are the "message" and "attribute"
    // elements.
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return;
    const std::string_view first = atom_getsym(av)->name;
    if (first == "object" && ac > 1) {
        makepatchercontents(x, atom_getsym(av + 1), nullptr);
        layout(x);
    } else if (first == "link") {
        showdoc_pairs(x, ac - 1, av + 1);
    }
}

void refbarwindow_linkshowdescription(t_refbarwindow *x, symbol *, long ac, atom *av)
{
    // Brings back the class's own description after the details have shown one of its entries. The
    // link elements are already defined, hence the false.
    if (ac > 0 && atom_getsym(av) == _common_symbols->s_object && x->details && x->info)
        setdetails(x, x->info, x->current, false, x->currentref);
}

void refbarwindow_linkshowoperators(t_refbarwindow *x, symbol *, long ac, atom *av)
{
    if (ac > 0 && atom_getsym(av) == sym("operators"))
        setoperators(x, true, true);
}

void refbarwindow_showdoc(t_refbarwindow *x, symbol *, long ac, atom *av) { showdoc_pairs(x, ac, av); }

object *refbarwindow_makepatcherview(t_refbarwindow *x, long flag)
{
    // The window has one view at a time. The old one is detached before it is freed, so its end
    // does not come back through refbarwindow_notify.
    if (x->view) {
        object_detach_byptr(&x->ob, x->view);
        object_free(std::exchange(x->view, nullptr));
    }
    atom args[2];
    atom_setobj(args, x->patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    x->view = static_cast<object *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, flag ? 2 : 1, args));
    if (!x->view)
        return nullptr;
    // Attached for the view's "rect" changes, which lead to a new layout, and to hear when it is
    // freed from outside.
    object_attach_byptr_register(&x->ob, x->view, _common_symbols->s_nobox);
    object_attr_setobj(x->view, _common_symbols->s_owner, &x->ob);
    return x->view;
}

void refbarwindow_performsearch(t_refbarwindow *x, symbol *text)
{
    // A null text becomes the empty one, which shows every entry again.
    if (x->refbar)
        object_method(x->refbar, sym("perform_filter_contains"), text ? text : _common_symbols->s_empty);
}

// The entry selected in the sidebar (Algorithm 2, "selecteditem").
void selected_entry(t_refbarwindow *x)
{
    using namespace vorl::views::reference;
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x->refbar, sym("selecteditem"), &ac, &av);
    symbol *section = ac > 0 ? atom_getsym(av) : nullptr;
    symbol *entry = ac > 1 ? atom_getsym(av + 1) : nullptr;
    // The array can go at once: the two names are symbols and do not depend on it.
    sysmem_freeptr(av);
    // A new refbar starts with two empty symbols, meaning that nothing is selected.
    if (!named(section) || !named(entry))
        return;
    if (x->info) {
        if (section == sym("seealsos")) {
            // Related documents are stored by kind below the section. Only those of kind "object"
            // are looked up for a display name; for any other the entry name itself is used.
            _dictionary *objects = subdictionary(subdictionary(x->info, section), _common_symbols->s_object);
            symbol *shown = text_entry(subdictionary(objects, entry), sym("displayname"));
            if (!shown)
                shown = entry;
            symbol *refns = object_attr_getsym(x->refbar, sym("classnamespace"));
            // A related object shows its own class description. When no class information exists
            // under the name, the entry is taken for a document and gets the hint to double-click
            // it.
            if (_dictionary *related = interface_help_object_refpage_get_class_info_fromclassname_ex(refns, shown)) {
                setdetails(x, related, shown, false, shown);
            } else {
                char line[1024];
                std::snprintf(line, sizeof line, str_tr("<b>%s</b><br />Double-click to view the document"),
                              escaped(x, shown).c_str());
                set_details_text(x, sym(line));
            }
            return;
        }
        // Other entries lie directly below their section, so section "methods" and entry "bang"
        // lead to that message's dictionary. The null reference name gives a bold heading without
        // a link.
        setdetails(x, subdictionary(subdictionary(x->info, section), entry), entry, false, nullptr);
        return;
    }
    // Without class information the list holds operators, and each is looked up as a class in the
    // window's namespace.
    if (x->name_space != _common_symbols->s_box)
        if (_dictionary *found = interface_help_object_refpage_get_class_info_fromclassname_ex(x->name_space, entry))
            setdetails(x, found, entry, false, entry);
}

void forget(t_refbarwindow *x, object *sender)
{
    // Separate tests, because one object can have several roles: the tracked view is often the
    // owner itself, and both pointers must then go.
    if (sender == x->tracked)
        x->tracked = nullptr;
    if (sender == x->view)
        x->view = nullptr;
    if (sender == x->owner)
        x->owner = nullptr;
    if (sender == x->global)
        x->global = nullptr;
    if (sender == x->refbar)
        x->refbar = nullptr;
}

void refbarwindow_notify(t_refbarwindow *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const activewindow = gensym("activewindow"), *const selectedboxes = gensym("selectedboxes"),
                         *const selecteditem = gensym("selecteditem");
    if (message == _common_symbols->s_free) {
        object_detach_byptr(&x->ob, sender);
        // The window ends with its patcher. Patcher and view are cleared first, the view being
        // detached but not freed, so that refbarwindow_free leaves both alone. x is gone after
        // object_free, hence the immediate return.
        if (sender == x->patcher) {
            x->patcher = nullptr;
            if (x->view)
                object_detach_byptr(&x->ob, std::exchange(x->view, nullptr));
            object_free(x);
            return;
        }
        forget(x, sender);
        return;
    }
    if (message == gensym("activetabviewchanged")) {
        activewindow_step(x, x->holder);
        retake_namespace(x);
        return;
    }
    // Selection changes during a drag are passed over, and one check at its end catches up with
    // the result.
    if (message == gensym("startdrag") && sender == x->tracked) {
        x->dragging = 1;
        return;
    }
    if (message == gensym("enddrag") && sender == x->tracked) {
        x->dragging = 0;
        check_selection(x);
        return;
    }
    if (message != _common_symbols->s_attr_modified || !data)
        return;
    symbol *name = attr_getname(static_cast<_attr *>(data));
    if (sender == x->global && name == activewindow) {
        // The tracked view is settled before the namespace is taken, as the namespace comes from
        // that view.
        activewindow_step(x, object_attr_getobj(x->global, activewindow));
        retake_namespace(x);
    } else if (sender == x->tracked && name == selectedboxes) {
        if (!x->dragging)
            check_selection(x);
    } else if (sender == x->view && name == _common_symbols->s_rect) {
        layout(x);
    } else if (sender == x->refbar && name == selecteditem) {
        selected_entry(x);
    }
}

void refbarwindow_free(t_refbarwindow *x)
{
    if (x->owner)
        object_detach_byptr(&x->ob, x->owner);
    stop_following_global(x);
    // When the tracked view is the owner it had no attachment of its own, and the owner's was
    // dropped above.
    if (x->tracked && x->tracked != x->owner)
        object_detach_byptr(&x->ob, x->tracked);
    if (x->view) {
        object_detach_byptr(&x->ob, x->view);
        object_free(std::exchange(x->view, nullptr));
    }
    // Detached before it is freed: otherwise the patcher's "free" notification would make
    // refbarwindow_notify free this window a second time. The view goes before the patcher it
    // shows.
    if (x->patcher) {
        object_detach_byptr(&x->ob, x->patcher);
        object_free(std::exchange(x->patcher, nullptr));
    }
    delete x->back;
    delete x->forward;
    release_info(x);
}

void make_patcher(t_refbarwindow *x)
{
    _jpatcher *p = jpatcher_new_sprintf("@defrect %.6f %.6f %.6f %.6f @title Documentation @presentation 0 @noedit 1 "
                                        "@toolbarid refbar",
                                        x->rect[0], x->rect[1], x->rect[2], x->rect[3]);
    // x->patcher stays null on failure, and refbarwindow_new then gives up.
    if (!p)
        return;
    x->patcher = &p->p_ob;
    jcolor_linkcolor(x->patcher, sym("inspector_background"), sym("locked_bgcolor"));
    object_attr_setchar(x->patcher, _common_symbols->s_locked, 1);
    object_attr_setchar(x->patcher, sym("enablehscroll"), 0);
    object_attr_setchar(x->patcher, sym("enablevscroll"), 0);
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
}

void *refbarwindow_new_direct(symbol *name, symbol *refname, void *unused, object *owner)
{
    return refbarwindow_new(name, refname, unused, owner);
}

long showdetails_set(t_refbarwindow *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    // Any nonzero number counts as 1. The layout follows at once, giving 120 units of height to
    // the list or taking them back.
    x->showdetails = atom_getlong(av) != 0 ? 1 : 0;
    layout(x);
    return 0;
}

}  // namespace

t_refbarwindow *refbarwindow_new(symbol *name, symbol *refname, void *, object *owner)
{
    refbarwindow_initclass();
    auto *x = static_cast<t_refbarwindow *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->showdetails = 1;
    x->rect[0] = 600;
    x->rect[1] = 100;
    x->rect[2] = 250;
    x->rect[3] = 600;
    // Both lists must exist before anything is shown, since add_history uses them without a test.
    // The namespace set below is likewise read when the refbar box is made.
    x->back = new std::deque<HistoryEntry>;
    x->forward = new std::deque<HistoryEntry>;
    x->currentref = _common_symbols->s_empty;
    x->name_space = _common_symbols->s_box;
    make_patcher(x);
    if (!x->patcher) {
        object_free(x);
        return nullptr;
    }
    x->owner = owner;
    if (owner) {
        object_attach_byptr_register(&x->ob, owner, _common_symbols->s_nobox);
        x->holder = static_cast<object *>(object_method(owner, sym("getholder")));
    }
    x->global = global_object();
    if (owner) {
        // There is no view yet, so the selection check inside returns at once and this only
        // settles the tracked view. If the owner's window is not the active one, tracked stays
        // null and the namespace comes from the owner.
        if (x->global)
            activewindow_step(x, object_attr_getobj(x->global, sym("activewindow")));
        retake_namespace(x);
    }
    if (named(name))
        makepatchercontents(x, name, refname);
    else if (owner)
        setoperators(x, false, false);
    // A view made with the empty holder name is a bare view, for the drawer to show; without an owner the
    // window needs a view with a window of its own.
    refbarwindow_makepatcherview(x, owner ? 1 : 0);
    if (owner) {
        // An owner that can show the view as a drawer is given it; one without the method is left
        // alone.
        if (zgetfn(owner, sym("setdocwindowview")))
            object_method(owner, sym("setdocwindowview"), x->view);
    } else {
        object_method(x->patcher, _common_symbols->s_vis);
    }
    // Followed only while attached: the window must hear the global object go.
    if (x->global && object_attach_byptr_register(&x->ob, x->global, _common_symbols->s_nobox) != 0)
        x->global = nullptr;
    // The first layout that can read the new view's own rectangle; the earlier ones worked with
    // the starting size.
    layout(x);
    return x;
}

void refbarwindow_initclass()
{
    // refbarwindow_new calls this every time, so a class already made ends it here. s_class is set
    // last, after the class has been registered.
    if (s_class)
        return;
    using C = t_refbarwindow;
    vorlclass *c = class_new("refbarwindow", as_method(refbarwindow_new_direct), as_method(refbarwindow_free),
                             sizeof(C), nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(refbarwindow_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(refbarwindow_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addmethod(c, as_method(refbarwindow_linkaction), "linkaction", AT_VARARGS, 0);
    class_addmethod(c, as_method(refbarwindow_linkshowdescription), "linkshowdescription", AT_VARARGS, 0);
    class_addmethod(c, as_method(refbarwindow_linkshowoperators), "linkshowoperators", AT_VARARGS, 0);
    class_addmethod(c, as_method(refbarwindow_showdoc), "showdoc", AT_VARARGS, 0);
    class_addmethod(c, as_method(refbarwindow_makepatcherview), "makepatcherview", AT_LONG, 0);
    class_addmethod(c, as_method(refbarwindow_performsearch), "performsearch", AT_SYMBOL, 0);
    class_addmethod(c, as_method(refbarwindow_refbar_help), "refbar_help", 0);
    class_addmethod(c, as_method(refbarwindow_refbar_ref), "refbar_ref", 0);
    class_addmethod(c, as_method(refbarwindow_refbar_back), "refbar_back", 0);
    class_addmethod(c, as_method(refbarwindow_refbar_fwd), "refbar_fwd", 0);
    class_addmethod(c, as_method(refbarwindow_closesidebar), "closesidebar", 0);
    class_addmethod(c, as_method(refbarwindow_nothing), "sidebarsearchbarenabler", 0);
    class_addmethod(c, as_method(refbarwindow_nothing), "titleenabler", 0);
    symbol *const o = _common_symbols->s_object;
    class_addattr(c, static_cast<object *>(attr_offset_new("view", o, 0, nullptr, nullptr, offsetof(C, view))));
    // The setter takes the place of a plain write, so that changing the attribute also lays out
    // the boxes again.
    class_addattr(c, static_cast<object *>(
                         attr_offset_new("showdetails", _common_symbols->s_char, 0, nullptr, as_method(showdetails_set),
                                         offsetof(C, showdetails))));
    class_addattr(c, static_cast<object *>(
                         attr_offset_new("ownerpatcherview", o, 0, nullptr, nullptr, offsetof(C, owner))));
    class_register(_common_symbols->s_nobox, c);
    s_class = c;
}
