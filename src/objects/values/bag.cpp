// bag.cpp: the "bag" box. Items are kept newest first. What goes out is a copy of the items taken
// before the first send, so a patch that feeds the bag from its own outlet changes the bag, never the
// walk in progress.
#include "objects/values/values.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

// Keeps a collection of integers that numbers in the left inlet edit one at a time. The right
// inlet only stores a mode through bag_in1; the next number to reach bag_int is added when that
// mode is nonzero and removed when it is zero. bang and send go through send_items, while cut
// takes single items off the old end. The deque sits behind a pointer because object_alloc hands
// out the record without running C++ constructors, so bag_new creates it and bag_free deletes it.
struct t_bag {
    object ob;
    int64_t mode;
    std::deque<int64_t> *items;
    outlet *out;
    short duplicates;
};

vorlclass *g_class = nullptr;

void *bag_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_bag *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->items = new std::deque<int64_t>;
    // Duplicates are allowed when the first argument is a symbol other than ps_; its text does not
    // matter. A number there leaves them off.
    x->duplicates = argc > 0 && atom_gettype(argv) == AT_SYMBOL && atom_getsym(argv) != ps_;
    intin(x, 1);
    x->out = outlet_new(x, "int");
    return x;
}

void bag_free(t_bag *x) { delete x->items; }

void bag_int(t_bag *x, long n)
{
    std::deque<int64_t> &items = *x->items;
    // The search starts at the newest item, so a removal takes only the newest match: with 5 3 5
    // held and mode 0, a 5 leaves 3 5. Without duplicates, adding a number already held changes
    // nothing, not even its position.
    const auto found = std::find(items.begin(), items.end(), n);
    if (x->mode == 0) {
        if (found != items.end())
            items.erase(found);
    } else if (x->duplicates || found == items.end()) {
        items.push_front(n);
    }
}

void bag_float(t_bag *x, double f) { bag_int(x, vorl::objects::truncated(f)); }
void bag_in1(t_bag *x, long n) { x->mode = n; }
void bag_clear(t_bag *x) { x->items->clear(); }

// Sends each item, newest first, as "int" to the target.
void send_items(const t_bag *x, void (*send)(void *, int64_t), void *target)
{
    const std::vector<int64_t> snapshot(x->items->begin(), x->items->end());
    for (int64_t n : snapshot)
        send(target, n);
}

void bag_bang(t_bag *x)
{
    // The lambda captures nothing, so it converts to the plain function pointer send_items
    // expects; the outlet travels as the target argument.
    send_items(x, [](void *out, int64_t n) { outlet_int(static_cast<outlet *>(out), n); }, x->out);
}

void bag_cut(t_bag *x)
{
    if (x->items->empty())
        return;
    // The item is removed before it is sent. If the send leads back to another "cut", that one
    // finds the next oldest item instead of sending this one twice.
    const int64_t oldest = x->items->back();
    x->items->pop_back();
    outlet_int(x->out, oldest);
}

void bag_length(t_bag *x) { outlet_int(x->out, static_cast<int64_t>(x->items->size())); }

void send_int(void *target, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    typedmess(target, _common_symbols->s_int, 1, &a);
}

// "send" name: each item to the named object; "send" name length: the item count instead.
void bag_send(t_bag *x, symbol *, long argc, atom *argv)
{
    object *target = vorl::objects::named_send_target(&x->ob, argc, argv);
    if (!target)
        return;
    // A second atom other than the symbol "length" sends nothing at all, and further atoms are
    // ignored.
    if (argc < 2)
        send_items(x, send_int, target);
    else if (atom_gettype(argv + 1) == AT_SYMBOL && atom_getsym(argv + 1) == gensym("length"))
        send_int(target, static_cast<int64_t>(x->items->size()));
}

void bag_assist(t_bag *, void *, long m, long a, char *s)
{
    const char *text = m != vorl::objects::assist_inlet ? " Output for Items When bang is Received"
                       : a == 0                          ? " list Adds Items, bang Dumps Items"
                                                         : " Item Value in List";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("bag", as_method(bag_new), as_method(bag_free), sizeof(t_bag), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(bag_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(bag_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(bag_clear), "clear", 0);
    class_addmethod(c, as_method(bag_bang), "bang", 0);
    class_addmethod(c, as_method(bag_cut), "cut", 0);
    // "in1" is what the inlet made by intin(x, 1) delivers, so the number in both places has to
    // agree.
    class_addmethod(c, as_method(bag_in1), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(bag_length), "length", 0);
    class_addmethod(c, as_method(bag_send), "send", AT_VARARGS, 0);
    class_addmethod(c, as_method(bag_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void bag_initclass()
{
    // The static makes the class on the first call only; later calls store the same pointer again.
    static vorlclass *const made = make_class();
    g_class = made;
}
