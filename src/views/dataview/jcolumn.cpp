// jcolumn.cpp: the column object: its class, its defaults with an id unique in the whole program, and
// its settings. Settings that the views show tell them, with the column, only when the value changes.
#include <atomic>

#include "kernel/base/method_cast.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

namespace dvs = vorl::views::dataview;

// Creates column objects and holds their settings behind plain get and set functions. Setters fall
// into two groups: those that go through change() store the value and tell the dataview's views,
// while the others only store it and tell nobody. A column without a dataview can be set up
// freely, since notification is skipped until it has one. The class pointer and the id counter are
// the state shared by all columns, and jcolumn_initclass must run before the first jcolumn_new.
std::atomic<vorlclass *> s_column_class{nullptr};
// Ids start at 1, which leaves 0 free to mean "no column", as the header caption tracker uses it.
std::atomic<int32_t> s_next_id{1};

// Reduces a setting to exactly 0 or 1. A plain cast to char would turn 256 into 0, and 2 would
// count as a change from 1 in change().
char as_flag(long way) { return way ? 1 : 0; }

// Stores the value; when it changed and the column belongs to a dataview, tells its views.
template <typename T>
void change(t_jcolumn *c, T &field, T value, const char *notification)
{
    // The field and the value must have the same type T, so callers cast widths to int64_t and
    // pass flags through as_flag. Symbols are compared by pointer, not by text.
    if (field == value)
        return;
    // Stored before the notification, so a view that reads the column back while handling it gets
    // the new value.
    field = value;
    if (c->dataview)
        dvs::notify(c->dataview, notification, c);
}

}  // namespace

namespace vorl::views::dataview {

void jcolumn_initclass()
{
    // The acquire load pairs with the release store below: whoever sees the pointer also sees the
    // finished, registered class.
    if (s_column_class.load(std::memory_order_acquire))
        return;
    vorlclass *c = class_new("jcolumn", vorl::as_method(jcolumn_new), vorl::as_method(jcolumn_free),
                             sizeof(_jcolumn), nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    s_column_class.store(c, std::memory_order_release);
}

}  // namespace vorl::views::dataview

t_jcolumn *jcolumn_new()
{
    auto *c = static_cast<t_jcolumn *>(object_alloc(s_column_class.load(std::memory_order_acquire)));
    if (!c)
        return nullptr;
    c->name = _common_symbols->s_empty;
    // Relaxed order is enough, because uniqueness needs only the atomic increment and no other
    // data is published through the counter.
    c->id = s_next_id.fetch_add(1, std::memory_order_relaxed);
    c->width = 50;
    c->maxwidth = 100;
    c->minwidth = 50;
    c->label = _common_symbols->s_empty;
    c->sortable = 1;
    c->sortdirection = 1;
    c->draggable = 1;
    c->justification = JGRAPHICS_TEXT_JUSTIFICATION_LEFT;
    return c;
}

void jcolumn_free(t_jcolumn *c) { dvs::forget_sorted_column(c); }

long jcolumn_getid(t_jcolumn *c) { return c->id; }
symbol *jcolumn_getname(t_jcolumn *c) { return c->name; }

// Sends a notification of the caller's choice even though no setting changed; without a dataview
// it does nothing.
void jcolumn_update(t_jcolumn *c, symbol *notification)
{
    if (c->dataview)
        jdataview_notifycomponents(c->dataview, notification, c);
}

// The width is stored as given and is not compared with minwidth or maxwidth, so the three setters
// can be called in any order. Setting the width already held sends nothing.
void jcolumn_setwidth(t_jcolumn *c, long width)
{
    change(c, c->width, static_cast<int64_t>(width), "columnwidthchanged");
}
int32_t jcolumn_getwidth(t_jcolumn *c) { return static_cast<int32_t>(c->width); }
void jcolumn_setmaxwidth(t_jcolumn *c, long width)
{
    change(c, c->maxwidth, static_cast<int64_t>(width), "columnminmaxchanged");
}
int32_t jcolumn_getmaxwidth(t_jcolumn *c) { return static_cast<int32_t>(c->maxwidth); }
void jcolumn_setminwidth(t_jcolumn *c, long width)
{
    change(c, c->minwidth, static_cast<int64_t>(width), "columnminmaxchanged");
}
int32_t jcolumn_getminwidth(t_jcolumn *c) { return static_cast<int32_t>(c->minwidth); }
// Normalised to 0 or 1 but stored silently: no view is told, unlike the flags that go through
// change().
void jcolumn_setautosize(t_jcolumn *c, long way) { c->autosize = as_flag(way); }
long jcolumn_getautosize(t_jcolumn *c) { return c->autosize; }
void jcolumn_setlabel(t_jcolumn *c, symbol *label) { change(c, c->label, label, "columnnamechanged"); }
symbol *jcolumn_getlabel(t_jcolumn *c) { return c->label; }
symbol *jcolumn_getinsertbefore(t_jcolumn *c) { return c->insertbefore; }
void jcolumn_setnumeric(t_jcolumn *c, long way) { c->numeric = as_flag(way); }
long jcolumn_getnumeric(t_jcolumn *c) { return c->numeric; }
void jcolumn_setcustomsort(t_jcolumn *c, symbol *msg) { c->customsort = msg; }
// Kept exactly as passed, without as_flag, so a reader should test for nonzero only if that is
// what it means.
void jcolumn_setoverridesort(t_jcolumn *c, char way) { c->overridesort = way; }
char jcolumn_getsortdirection(t_jcolumn *c) { return static_cast<char>(c->sortdirection); }
void jcolumn_setcustompaint(t_jcolumn *c, symbol *msg) { c->custompaint = msg; }
symbol *jcolumn_getcustompaint(t_jcolumn *c) { return c->custompaint; }
void jcolumn_setsortable(t_jcolumn *c, long way) { change(c, c->sortable, as_flag(way), "sortablechanged"); }
long jcolumn_getsortable(t_jcolumn *c) { return c->sortable; }
void jcolumn_setdraggable(t_jcolumn *c, long way) { change(c, c->draggable, as_flag(way), "draggablechanged"); }
long jcolumn_getdraggable(t_jcolumn *c) { return c->draggable; }
void jcolumn_setinitiallysorted(t_jcolumn *c, long way) { c->initiallysorted = way; }
long jcolumn_getinitiallysorted(t_jcolumn *c) { return static_cast<long>(c->initiallysorted); }
void jcolumn_sethideable(t_jcolumn *c, long way) { change(c, c->hideable, as_flag(way), "hideablechanged"); }
long jcolumn_gethideable(t_jcolumn *c) { return c->hideable; }
// The views redraw; the client, attached to the dataview, hears it too (a window keeps its columns).
void jcolumn_setvisible(t_jcolumn *c, long way)
{
    // change() does not report whether it stored anything, so the old value is kept to decide
    // whether the client is told.
    const char before = c->hidden;
    // The field holds the opposite of the argument. Hiding a shown column passes way 0, so hidden
    // goes from 0 to 1 and both views and client hear of it; a second call with 0 tells neither.
    change(c, c->hidden, as_flag(!way), "visibilitychanged");
    if (c->dataview && c->hidden != before)
        object_notify(c->dataview, gensym("visibilitychanged"), c);
}
long jcolumn_getvisible(t_jcolumn *c) { return !c->hidden; }
void jcolumn_setreference(t_jcolumn *c, void *reference) { c->reference = reference; }
void *jcolumn_getreference(t_jcolumn *c) { return c->reference; }

void jcolumn_setcheckbox(t_jcolumn *c, symbol *msg)
{
    c->component = msg ? 1 : 0;  // a check box, or none
    // The same field is written by jcolumn_setvaluemsg, so the later of the two calls decides the
    // message.
    c->valuemsg = msg;
    // Overwrites whatever jcolumn_setnumeric stored, also when msg is null; a different numeric
    // setting has to be made after this call.
    c->numeric = msg ? 1 : 0;
}

// Replaces all three messages at once, so a null clears that one. The component kind is left as it
// is.
void jcolumn_setvaluemsg(t_jcolumn *c, symbol *msg, symbol *beginmsg, symbol *endmsg)
{
    c->valuemsg = msg;
    c->beginchangemsg = beginmsg;
    c->endchangemsg = endmsg;
}

long jcolumn_getcomponent(t_jcolumn *c) { return static_cast<long>(c->component); }
void jcolumn_setrowcomponentmsg(t_jcolumn *c, symbol *msg) { c->rowcomponentmsg = msg; }
symbol *jcolumn_getrowcomponentmsg(t_jcolumn *c) { return c->rowcomponentmsg; }
void jcolumn_setindentspacing(t_jcolumn *c, double spacing) { c->indentspacing = spacing; }
// This and the cell message setters below store just the symbol, without notifying the views.
void jcolumn_setcellcluemsg(t_jcolumn *c, symbol *msg) { c->cellcluemsg = msg; }
void jcolumn_setcelltextcolormsg(t_jcolumn *c, symbol *msg) { c->celltextcolormsg = msg; }
void jcolumn_setcelltextstylemsg(t_jcolumn *c, symbol *msg) { c->celltextstylemsg = msg; }
void jcolumn_setcellentermsg(t_jcolumn *c, symbol *msg) { c->cellentermsg = msg; }
void jcolumn_setcellexitmsg(t_jcolumn *c, symbol *msg) { c->cellexitmsg = msg; }
void jcolumn_setcellmovedmsg(t_jcolumn *c, symbol *msg) { c->cellmovedmsg = msg; }
void jcolumn_setcellclickmsg(t_jcolumn *c, symbol *msg) { c->cellclickmsg = msg; }
symbol *jcolumn_getcellclickmsg(t_jcolumn *c) { return c->cellclickmsg; }
symbol *jcolumn_getcustommenu_setmsg(t_jcolumn *c) { return c->custommenu_setmsg; }
void jcolumn_setshowinfobutton(t_jcolumn *c, char way) { c->showinfobutton = way; }
char jcolumn_getshowinfobutton(t_jcolumn *c) { return c->showinfobutton; }
void jcolumn_setjustification(t_jcolumn *c, t_jgraphics_text_justification justification)
{
    c->justification = justification;
}
t_jgraphics_text_justification jcolumn_getjustification(t_jcolumn *c) { return c->justification; }
