// snapshotlistview.cpp: the box class "snapshotlistview": its attributes, the component it gives its
// view, the commands it passes to its owner, and the questions it asks the shown object.
#include "views/snapshots/snapshotlistview.h"

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::SnapshotListViewComponent;

// Null until snapshotlistview_initclass() has finished. It serves as that function's run-once
// guard, and listview_new() makes no box without it.
vorlclass *g_listview_class = nullptr;

// Draws first and last, a class with a dictionary constructor.
constexpr long kListViewBoxFlags = 67;
// The snapshot user-action context: kind 2 (user interface), value 772.
constexpr int64_t kUserInterface = 2;
constexpr int64_t kSnapshotAction = 772;

// The component can go before the box does, and the SafePointer then reads null, so callers must
// test the result each time rather than keep it.
SnapshotListViewComponent *shown(t_snapshotlistview *x) { return x->component ? x->component->getComponent() : nullptr; }

void refresh(t_snapshotlistview *x)
{
    if (SnapshotListViewComponent *c = shown(x))
        c->refresh();
}

// Builds the box in a fixed order: own fields, box, attributes from the dictionary, theme links,
// ready. Without a dictionary there is no box.
void *listview_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !g_listview_class)
        return nullptr;
    auto *x = static_cast<t_snapshotlistview *>(object_alloc(g_listview_class));
    if (!x)
        return nullptr;
    // The fields are filled before jbox_new() because a failure there frees the object, and
    // listview_free() deletes this pointer.
    x->component = new juce::Component::SafePointer<SnapshotListViewComponent>();
    x->fontname = nullptr;
    x->scrollpos = 0;
    x->owner = x->refobject = nullptr;
    x->focused = 0;
    // -1 stands for no row in each of these.
    x->rowtoedit = x->draggedrow = x->insertionindex = x->lastselectedrow = -1;
    x->dummycolor = {0, 0, 0, 1};
    if (jbox_new(&x->box, kListViewBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Runs after the defaults so that saved values replace them. Setters called from here find no
    // component yet, and their refresh does nothing.
    attr_dictionary_process(x, d);
    // Three theme colours are linked to one attribute. Its value matters less than its setter,
    // set_dummycolor(), which serves as the signal that the theme has changed.
    for (const char *theme : {"inspector_texteditor_background", "vorlwindow_posttext", "inspector_selection"})
        jcolor_linkcolor(&x->box.b_ob, gensym(theme), gensym("dummycolor"));
    // Last, once the fields and attributes hold their values.
    jbox_ready(&x->box);
    return x;
}

void listview_free(t_snapshotlistview *x)
{
    jbox_free(&x->box);
    // Deletes only the SafePointer; the component it refers to is not deleted with it.
    delete x->component;
}

// Each new view gets a component of its own, and x->component then points to that one: with
// several views, commands and refreshes reach the one made last.
void newpatcherview(t_snapshotlistview *x, object *view)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    auto *made = new SnapshotListViewComponent(x);
    made->setVisible(true);
    *x->component = made;
    // The component is handed over only if the view has a method for it.
    if (view && zgetfn(view, setcontainedcomponent))
        object_method(view, setcontainedcomponent, x, made);
    // Filled after it has been handed to the view, not before.
    made->refresh();
}

// Registered for the view messages that need no action here, so that they still find a method.
void nothing(t_snapshotlistview *, object *) {}

void notify(t_snapshotlistview *x, symbol *s, symbol *message, void *sender, void *data)
{
    jbox_notify(&x->box, s, message, sender, data);
}

// The commands: the owner acts, the list shows the outcome.
void tell_owner(t_snapshotlistview *x, const char *command)
{
    // Without an owner the command is dropped, but the list is repainted all the same.
    if (x->owner)
        object_method(x->owner, gensym(command));
    // The component is looked up after the owner has acted, since the owner's action may have
    // removed it. It is repainted only; rebuilding the rows takes refresh().
    if (SnapshotListViewComponent *c = shown(x))
        c->repaint();
}

// No command carries a row. An owner that needs one can read the "selectedsnapshot" attribute.
void doubleclicked(t_snapshotlistview *x) { tell_owner(x, "doubleclicked"); }
void deleteselectedsnapshot(t_snapshotlistview *x) { tell_owner(x, "deleteselectedsnapshot"); }
// From here on the message to the owner differs from the box's own: "snapshotselected" goes out as
// "snapshotwindowsnapshot", "renameselectedsnapshot" as "snapshotwindoweditsnapshot".
void snapshotselected(t_snapshotlistview *x) { tell_owner(x, "snapshotwindowsnapshot"); }
void addsnapshot(t_snapshotlistview *x) { tell_owner(x, "snapshotwindowaddsnapshot"); }
void renameselectedsnapshot(t_snapshotlistview *x) { tell_owner(x, "snapshotwindoweditsnapshot"); }
void toggleembedsnapshot(t_snapshotlistview *x) { tell_owner(x, "snapshotwindowtoggleembedsnapshot"); }

void focusgained(t_snapshotlistview *x)
{
    // Set before the redraw is requested, so that the drawing finds the new value.
    x->focused = 1;
    jbox_redraw(&x->box);
}

void focuslost(t_snapshotlistview *x)
{
    x->focused = 0;
    jbox_redraw(&x->box);
}

// Anything but an object atom, an empty value included, clears the reference; snapshot_count()
// then gives 0. The pointer is borrowed: the box neither retains nor frees the object.
long set_refobject(t_snapshotlistview *x, void *, long ac, atom *av)
{
    x->refobject = ac > 0 && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    refresh(x);
    return 0;
}

long set_rowtoedit(t_snapshotlistview *x, void *, long ac, atom *av)
{
    // Setting the attribute without a value means no row to edit.
    x->rowtoedit = ac > 0 ? atom_getlong(av) : -1;
    refresh(x);
    return 0;
}

// The selection is kept in the list component, not in the box, so the index is worked out at each
// read. It is -1 without a view, without a selection, on a header, or on a row that is no
// snapshot.
long get_selectedsnapshot(t_snapshotlistview *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    // Makes room for the one atom of the answer; if that fails, *av must not be written.
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    long index = -1;
    if (SnapshotListViewComponent *c = shown(x)) {
        const int selected = c->getListBox().getSelectedRow();
        void *section = nullptr;
        int row = -1;
        bool header = false;
        if (selected >= 0) {
            c->getListBox().rowToSectionAndRow(selected, &section, row, header);
            // Rows past the last snapshot do not count: with 3 snapshots, rows 0 to 2 give their
            // index and row 3 gives -1.
            if (section && !header && row < vorl::views::snapshot_count(x->refobject))
                index = row;
        }
    }
    atom_setlong(*av, index);
    *ac = 1;
    return 0;
}

// Needs a view: without one the value is dropped, not kept for a later view.
long set_selectedsnapshot(t_snapshotlistview *x, void *, long ac, atom *av)
{
    SnapshotListViewComponent *c = shown(x);
    if (!c || ac < 1)
        return 0;
    const long index = atom_getlong(av);
    if (index < 0)
        c->getListBox().deselectAllRows();
    else
        c->getListBox().selectRow(static_cast<int>(index + 1));
    c->getListBox().fixSelection();
    return 0;
}

// A theme change: the editor's colours and the icons are made again.
long set_dummycolor(t_snapshotlistview *x, void *attr, long ac, atom *av)
{
    // A custom setter replaces the plain store, so the colour has to be written to its field here.
    jgraphics_attr_setrgba(&x->box.b_ob, static_cast<object *>(attr), ac, av);
    if (SnapshotListViewComponent *c = shown(x)) {
        c->getModel().getLabel().setColours();
        // The icons are made anew before the repaint, which would otherwise show the old ones.
        c->getModel().makeIcons();
        c->repaint();
    }
    return 0;
}

// The offset must be that of a long, since the attribute reads and writes a long there. With a
// null setter the value is stored and nothing else happens.
void add_long(vorlclass *c, const char *name, long offset, method setter)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, 0, nullptr, setter, offset)));
}

}  // namespace

namespace vorl::views {

// Returns 0 both for no object and for one that does not know the message, so callers need no test
// of their own. The number comes back in the pointer that object_method() returns.
long snapshot_count(object *shown)
{
    static symbol *const getnumsnapshots = gensym("getnumsnapshots");
    return shown && zgetfn(shown, getnumsnapshots) ? reinterpret_cast<long>(object_method(shown, getnumsnapshots)) : 0;
}

long snapshot_current(object *shown)
{
    static symbol *const getcurrentsnapshot = gensym("getcurrentsnapshot");
    // Here -1 stands for no current snapshot, because 0 is a valid index.
    return shown && zgetfn(shown, getcurrentsnapshot) ? reinterpret_cast<long>(object_method(shown, getcurrentsnapshot))
                                                      : -1;
}

// Sends the message inside an event context, so whatever the object does during the call counts as
// a user's action on snapshots. The message's result is dropped.
void snapshot_user_action(object *shown, symbol *message, long ac, atom *av)
{
    // Returns before the context is opened, so that each begin has its end.
    if (!shown)
        return;
    eventcontext_begin(kUserInterface, 0, kSnapshotAction, shown);
    object_method_typed(shown, message, ac, av, nullptr);
    eventcontext_end_checked();
}

}  // namespace vorl::views

void snapshotlistview_initclass()
{
    // Later calls change nothing; the class is registered once.
    if (g_listview_class)
        return;
    vorlclass *c = class_new("snapshotlistview", as_method(listview_new), as_method(listview_free),
                             sizeof(t_snapshotlistview), nullptr, AT_VARARGS, 0);
    // Asks for the constructor to be given a dictionary, which listview_new() insists on.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(newpatcherview), "newpatcherview", AT_DIRECT, 0);
    for (const char *name : {"patcherview_vis", "patcherview_invis", "freepatcherview"})
        class_addmethod(c, as_method(nothing), name, AT_DIRECT, 0);
    const std::pair<method, const char *> commands[] = {
        {as_method(doubleclicked), "doubleclicked"},
        {as_method(deleteselectedsnapshot), "deleteselectedsnapshot"},
        {as_method(snapshotselected), "snapshotselected"},
        {as_method(addsnapshot), "addsnapshot"},
        {as_method(renameselectedsnapshot), "renameselectedsnapshot"},
        {as_method(toggleembedsnapshot), "toggleembedsnapshot"},
        {as_method(focusgained), "focusgained"},
        {as_method(focuslost), "focuslost"},
    };
    // The names in the table are the messages the box answers, not the ones its owner receives.
    for (const auto &[fn, name] : commands)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("fontname", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_snapshotlistview, fontname))));
    class_addattr(c, static_cast<object *>(attr_offset_new("scrollpos", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(t_snapshotlistview, scrollpos))));
    class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_snapshotlistview, owner))));
    // Has a setter, unlike "owner", because another object means other rows and the list must be
    // refreshed.
    class_addattr(c, static_cast<object *>(attr_offset_new("refobject", _common_symbols->s_object, 0, nullptr,
                                                           as_method(set_refobject),
                                                           offsetof(t_snapshotlistview, refobject))));
    class_addattr(c, static_cast<object *>(attr_offset_new("focused", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(t_snapshotlistview, focused))));
    // Has no offset because no field stands behind it: both directions go through the list
    // component.
    class_addattr(c, static_cast<object *>(attribute_new("selectedsnapshot", _common_symbols->s_long, 0,
                                                         as_method(get_selectedsnapshot),
                                                         as_method(set_selectedsnapshot))));
    add_long(c, "rowtoedit", offsetof(t_snapshotlistview, rowtoedit), as_method(set_rowtoedit));
    // This and the next two are plain values: setting them does not refresh the list, as
    // "rowtoedit" does.
    add_long(c, "draggedrow", offsetof(t_snapshotlistview, draggedrow), nullptr);
    add_long(c, "insertionindex", offsetof(t_snapshotlistview, insertionindex), nullptr);
    add_long(c, "lastselectedrow", offsetof(t_snapshotlistview, lastselectedrow), nullptr);
    // Four doubles: red, green, blue and alpha.
    class_addattr(c, static_cast<object *>(attr_offset_array_new("dummycolor", _common_symbols->s_float64, 4, 0,
                                                                   nullptr, as_method(set_dummycolor), 0,
                                                                   offsetof(t_snapshotlistview, dummycolor))));
    class_attr_addattr_parse(c, "dummycolor", "paint", _common_symbols->s_long, 0, "1");
    // Keeps the working state out of the inspector; of the attributes added above, only "fontname"
    // stays visible.
    for (const char *hidden : {"owner", "refobject", "focused", "selectedsnapshot", "rowtoedit", "draggedrow",
                               "insertionindex", "lastselectedrow", "dummycolor", "scrollpos"})
        class_attr_addattr_parse(c, hidden, "invisible", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 100. 100.");
    // Registered among the boxes, so the name is found when a patcher creates a box.
    class_register(_common_symbols->s_box, c);
    // Set last, so that listview_new() sees only a complete class.
    g_listview_class = c;
}
