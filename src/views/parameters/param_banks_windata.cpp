// param_banks_windata.cpp: the banks table: its columns (the name and eight slots), what it answers its
// widget about a cell, and an edit turned into a whole bank record told to its listeners.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_banks_list.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "views/parameters/param_banks_window.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace vp = vorl::views::parameters;
namespace banks = vorl::parameters::banks;

// Registers a table box whose cells read the hub's banks afresh at each question. Row handles
// carry just a bank's index, so the handlers that need a bank look it up through
// banks_windata_resolve and must cope with finding none. An edit leaves the stored bank alone and
// sends out a changed copy, and the set of rows changes only when banks_windata_rebuild runs. The
// window that creates the table fills in its hub and owner afterwards.
vorlclass *g_class = nullptr;

constexpr long kMenuLength = 512;  // "--" and at most 511 names

symbol *bankname() { static symbol *const s = gensym("bankname"); return s; }

// The slot a "paramN" column names (0 to 7), or -1.
long slot_of(symbol *colname)
{
    // "param3" gives 2, while "param0", "param9" and "bankname" give -1. Text after the number is
    // ignored.
    long n = 0;
    if (!colname || std::sscanf(colname->name, "param%ld", &n) != 1 || n < 1 || n > banks::kSlots)
        return -1;
    return n - 1;
}

void add_columns(t_jdataview *dv)
{
    for (long i = 0; i <= banks::kSlots; ++i) {
        const std::string name = i == 0 ? "bankname" : "param" + std::to_string(i);
        t_jcolumn *c = jdataview_addcolumn(dv, gensym(name.c_str()), nullptr);
        jcolumn_setlabel(c, i == 0 ? gensym_tr("Name") : gensym(std::to_string(i).c_str()));
        jcolumn_setwidth(c, 100);
        jcolumn_setvisible(c, 1);
        jcolumn_setsortable(c, 1);
        jcolumn_setdraggable(c, 0);
        // This name and the two below must match the ones registered in
        // param_banks_windata_initclass, since the cells reach their handlers by message name.
        jcolumn_setrowcomponentmsg(c, gensym("banks_rowcomponent"));
        jcolumn_setvaluemsg(c, gensym("banks_setvalue"), nullptr, nullptr);
        jcolumn_setcelltextcolormsg(c, gensym("getcelltextcolor"));
    }
}

void *windata_new(symbol *, long argc, atom *argv)
{
    if (!g_class)
        return nullptr;
    auto *x = static_cast<t_param_banks_windata *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Until the window sets the hub, banks_windata_resolve finds no bank and a rebuild leaves the
    // table empty.
    x->hub = nullptr;
    x->reentry = 0;
    if (vp::table_box_new(&x->head, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    vp::table_box_make_dataview(&x->head);
    // Several banks are removed at once.
    jdataview_setcanselectmultiple(x->head.dv, 1);
    add_columns(x->head.dv);
    jbox_ready(&x->head.box);
    return x;
}

// The hub is borrowed, so it is not released here.
void windata_free(t_param_banks_windata *x) { vp::table_box_free(&x->head); }

void getcelltext(t_param_banks_windata *x, symbol *colname, void *row, char *text, long size)
{
    const param_bank *b = vp::banks_windata_resolve(x, row);
    if (!b || !text || size <= 0)
        return;
    if (colname == bankname()) {
        // An unnamed bank shows its position counted from 1: index 0 reads "Bank 1" in English.
        if (b->name && b->name->name[0])
            std::snprintf(text, static_cast<size_t>(size), "%s", b->name->name);
        else
            std::snprintf(text, static_cast<size_t>(size), str_tr("Bank %ld"), b->index + 1);
    } else if (const long slot = slot_of(colname); slot >= 0) {
        symbol *name = b->slots[slot];
        std::snprintf(text, static_cast<size_t>(size), "%s", name && name->name[0] ? name->name : "-");
    }
}

void getcellvalue(t_param_banks_windata *x, symbol *colname, void *row, long *count, atom *values)
{
    // The count comes in as the room in values and goes out as 1; without room neither is written.
    if (!count || !values || *count < 1)
        return;
    *count = 1;
    const param_bank *b = vp::banks_windata_resolve(x, row);
    if (b && colname == bankname())
        atom_setsym(values, b->name ? b->name : _common_symbols->s_empty);
    else if (const long slot = slot_of(colname); b && slot >= 0)
        atom_setsym(values, b->slots[slot] ? b->slots[slot] : banks::dash());
    else
        atom_setsym(values, gensym("empty"));
}

// "--" and the long names of the hub's active parameters, in the hub's order.
void getcellmenu(t_param_banks_windata *x, symbol *colname, void *row, long *count, atom **items, char **enabled,
                 long *current)
{
    if (!vp::banks_windata_resolve(x, row) || slot_of(colname) < 0 || !count || !items)
        return;
    // One block serves all tables: the caller gets a pointer into it, and the next call overwrites
    // the items.
    static std::array<atom, kMenuLength> held{};
    long n = 0;
    atom_setsym(&held[static_cast<size_t>(n++)], gensym("--"));
    auto *hub = reinterpret_cast<_param_hub *>(x->hub);
    if (hub && param_hub_has_gathered(hub)) {
        const param_hub_slot *slot = hub->current;
        // Stops at the active count, the vector's size or a full menu, whichever comes first. Null
        // entries are skipped without using up a menu place.
        for (int64_t i = 0; i < slot->active_count && i < static_cast<int64_t>(slot->active.size()) && n < kMenuLength;
             ++i)
            if (const _param_object *r = slot->active[static_cast<size_t>(i)])
                atom_setsym(&held[static_cast<size_t>(n++)], r->parameter_longname);
    }
    *count = n;
    *items = held.data();
    if (enabled)
        *enabled = nullptr;
    if (current)
        *current = -1;
}

long getcelleditable(t_param_banks_windata *, symbol *, void *) { return 1; }

void getcelltextcolor(t_param_banks_windata *x, symbol *, void *row, t_jrgba *color)
{
    const param_bank *b = vp::banks_windata_resolve(x, row);
    // Written for placeholder banks only; for others the caller's colour stays as it was.
    if (color && b && b->placeholder)
        jcolor_getcolor(gensym("inspector_disabled_text"), color, nullptr);
}

void *getrowobject(t_param_banks_windata *x, void *row) { return vp::banks_windata_resolve(x, row); }

void rowcomponent(t_param_banks_windata *, symbol *colname, void *, long *kind, long *options)
{
    if (kind)
        *kind = colname == bankname() ? cellkind_text : cellkind_menu;
    if (options)
        *options = 0;
}

// An edit becomes a copy of the row's bank told to the listeners (the window, and through it the hub),
// which store it; the table changes nothing itself.
void setvalue(t_param_banks_windata *x, symbol *colname, void *row, long argc, atom *argv)
{
    const param_bank *b = vp::banks_windata_resolve(x, row);
    // A listener that sets a cell while it is being notified would come back here; reentry drops
    // that nested edit, so one edit sends one notification.
    if (x->reentry || !b)
        return;
    param_bank copy = *b;
    symbol *given = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
    if (colname == bankname()) {
        copy.name = given ? given : _common_symbols->s_empty;
    } else if (const long slot = slot_of(colname); slot >= 0) {
        static symbol *const none = gensym("--");
        // "--", an empty text and a value that is no symbol all clear the slot to the same dash
        // symbol.
        copy.slots[slot] = !given || !given->name[0] || given == none ? banks::dash() : given;
    } else {
        return;
    }
    x->reentry = 1;
    // The copy lives on the stack, so a listener that wants to keep the record must copy it before
    // returning.
    object_notify(x, vorl::parameters::syms().bankschanged, &copy);
    x->reentry = 0;
}

// A selection change has the toolbar ask its enablers again.
void selectedrow(t_param_banks_windata *x)
{
    auto *window = reinterpret_cast<t_param_banks_window *>(x->head.owner);
    // The owner is null until the window has adopted the table, and the window's view becomes null
    // when that view is freed.
    if (window && window->view)
        object_method(window->view, gensym("invalidatetoolbar"));
}

}  // namespace

namespace vorl::views::parameters {

// The 1 added keeps bank 0 from becoming a null handle, which would end a null-terminated list of
// rows early. Bank 0 travels as 1, and a null row turns back into -1, which banks_windata_resolve
// rejects.
void *banks_row(long index) { return reinterpret_cast<void *>(index + 1); }
long banks_row_index(void *row) { return reinterpret_cast<long>(row) - 1; }

// Looks the bank up by index at each call, so a handle stays usable when the bank records are
// replaced, but after a deletion it may name a different bank. The result points at the hub's own
// record: setvalue copies it before changing anything.
param_bank *banks_windata_resolve(t_param_banks_windata *x, void *row)
{
    const long index = banks_row_index(row);
    return x->hub && index >= 0 ? banks::find(x->hub, index) : nullptr;
}

void banks_windata_rebuild(t_param_banks_windata *x)
{
    t_jdataview *dv = x->head.dv;
    // Cleared before the hub is checked, so a table that has lost its hub ends up empty and keeps
    // no old rows.
    jdataview_clear(dv);
    if (!x->hub)
        return;
    std::vector<void *> rows;
    for (const param_bank &b : banks::list(x->hub))
        rows.push_back(banks_row(b.index));
    if (!rows.empty())
        jdataview_addrows(dv, static_cast<long>(rows.size()), rows.data());
}

}  // namespace vorl::views::parameters

void param_banks_windata_initclass()
{
    // A second call must not register the class again; g_class is set last, and windata_new
    // refuses to make a table before that.
    if (g_class)
        return;
    vorlclass *c = vp::table_box_class("param_banks_windata", as_method(windata_new), as_method(windata_free),
                                       sizeof(t_param_banks_windata));
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"},         {as_method(getcellvalue), "getcellvalue"},
        {as_method(getcellmenu), "getcellmenu"},         {as_method(getcelleditable), "getcelleditable"},
        {as_method(getcelltextcolor), "getcelltextcolor"}, {as_method(getrowobject), "getrowobject"},
        {as_method(rowcomponent), "banks_rowcomponent"}, {as_method(setvalue), "banks_setvalue"},
        {as_method(selectedrow), "selectedrow"},         {as_method(selectedrow), "unselected"},
    };
    // Selecting and unselecting share one handler, as either can change whether a bank can be
    // removed.
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
