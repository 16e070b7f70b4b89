// jpatchercontroller_zorder.cpp: the controller's stacking-order edits, which record the order they
// change as "setzorder" pairs, and the box flag edits (hidden, ignore click, presentation), which are
// attribute edits named after their menu commands.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::patcher::edited_patcher;
using vorl::patcher::named_boxes;
using vorl::patcher::object_atoms;

struct OrderEdit {
    const char *message;
    const char *command;  // the menu command naming the transaction
    const char *attribute;  // recorded besides the order; null for none
};

constexpr OrderEdit order_edits[] = {
    {"bringtofront", "bfront", nullptr}, {"sendtoback", "back", nullptr},
    {"bringforward", "forward", nullptr}, {"sendbackward", "backward", nullptr},
    {"includebg", "includebg", "background"}, {"excludebg", "excludebg", "background"},
};

struct FlagEdit {
    const char *message;  // also the menu command naming the transaction
    const char *attribute;
    long value;
};

constexpr FlagEdit flag_edits[] = {
    {"hide", "hidden", 1}, {"show", "hidden", 0}, {"ignoreclick", "ignoreclick", 1},
    {"respondtoclick", "ignoreclick", 0}, {"addtopresentation", "presentation", 1},
    {"removefrompresentation", "presentation", 0},
};

template <typename Row, size_t N>
const Row *row_for(const Row (&rows)[N], symbol *s)
{
    for (const Row &row : rows)
        if (s && std::string_view(row.message) == s->name)
            return &row;
    return nullptr;
}

symbol *id_or_empty(t_jbox *box)
{
    symbol *id = box ? jbox_get_id(box) : nullptr;
    return id ? id : _common_symbols->s_empty;
}

// The box just in front of each box of the patcher (null for the frontmost), from one walk of the box
// list: asking each box for its neighbour would walk the list once per box.
std::unordered_map<t_jbox *, t_jbox *> boxes_in_front(_jpatcher *p)
{
    const std::vector<void *> order = jpatcher_listitems(p->boxes);
    std::unordered_map<t_jbox *, t_jbox *> front;
    front.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        front[static_cast<t_jbox *>(order[i])] = i + 1 < order.size() ? static_cast<t_jbox *>(order[i + 1]) : nullptr;
    return front;
}

// One "setzorder" call into the undo list: each box with the box just in front of it.
void savezorders(object *controller, const std::vector<t_jbox *> &boxes)
{
    const auto front = boxes_in_front(edited_patcher(controller));
    std::vector<atom> pairs(boxes.size() * 2);
    for (size_t i = 0; i < boxes.size(); ++i) {
        atom_setsym(&pairs[2 * i], id_or_empty(boxes[i]));
        const auto at = front.find(boxes[i]);
        atom_setsym(&pairs[2 * i + 1], id_or_empty(at == front.end() ? nullptr : at->second));
    }
    vorl::patcher::record(controller, UNDOABLE_UNDOLIST, 0, gensym("setzorder"), pairs);
}

long modifyzorder_imp(object *controller, symbol *s, long argc, atom *argv)
{
    const OrderEdit *edit = row_for(order_edits, s);
    _jpatcher *p = edited_patcher(controller);
    if (!edit || !p)
        return -1;
    object *patcher = &p->p_ob;
    if (!jpatchercontroller_recording(controller))
        return object_method_typed(patcher, s, argc, argv, nullptr) == 0 ? 0 : -1;
    const std::vector<t_jbox *> boxes = named_boxes(p, argc, argv);
    std::vector<atom> atoms = object_atoms(boxes);
    jpatchercontroller_begintransaction_localized(controller, gensym(edit->command));
    savezorders(controller, boxes);
    std::vector<atom> monikers;
    for (t_jbox *box : boxes)
        monikers.push_back(vorl::patcher::moniker_atom(p, &box->b_ob));
    vorl::patcher::record(controller, UNDOABLE_DOLIST, 0, s, monikers);
    if (edit->attribute)
        jpatchercontroller_saveattr(controller, 0, static_cast<long>(atoms.size()), atoms.data(),
                                    gensym(edit->attribute));
    object_method_typed(patcher, s, static_cast<long>(atoms.size()), atoms.data(), nullptr);
    jpatchercontroller_endtransaction(controller);
    return 0;
}

// "setzorder" (pairs of a box id and the id of the box in front of it, or the empty symbol for the
// frontmost): passes over the pairs until none moves a box.
long setzorder_imp(object *controller, symbol *, long argc, atom *argv)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || argc % 2 != 0)
        return -1;
    // Each pass settles at least one box in place, so as many passes as pairs always suffice. The order is
    // read once a pass: a box it shows out of place that a move of the same pass has put in place again is
    // moved to where it is, and a box it shows in place that a move has displaced waits for the next pass,
    // which reads the order afresh and ends the passes when it finds every box in place.
    for (long pass = 0; pass <= argc / 2; ++pass) {
        bool changed = false;
        const auto front = boxes_in_front(p);
        for (long i = 0; i + 1 < argc; i += 2) {
            t_jbox *box = jpatcher_boxfromatom(p, argv + i);
            const bool none = atom_gettype(argv + i + 1) == AT_SYMBOL && atom_getsym(argv + i + 1) == _common_symbols->s_empty;
            t_jbox *above = none ? nullptr : jpatcher_boxfromatom(p, argv + i + 1);
            const auto at = front.find(box);
            if (!box || at == front.end() || at->second == above)
                continue;
            object_method(box, _common_symbols->s_orderbefore, above);
            changed = true;
        }
        if (!changed)
            break;
    }
    return 0;
}

long flag_imp(object *controller, symbol *s, long argc, atom *argv)
{
    static symbol *const saveboxrects = gensym("saveboxrects");
    const FlagEdit *edit = row_for(flag_edits, s);
    if (!edit || !controller)
        return -1;
    jpatchercontroller_begintransaction_localized(controller, s);
    if (edit->attribute == std::string_view("presentation") && edit->value == 0) {
        jpatchercontroller_begintransaction_localized(controller, saveboxrects);
        jpatchercontroller_dosaveboxrects(controller, UNDOABLE_UNDOLIST, _common_symbols->s_presentation_rect, argc, argv);
        jpatchercontroller_endtransaction(controller);
    }
    std::vector<atom> args(4);
    atom_setsym(&args[0], gensym(edit->attribute));
    atom_setlong(&args[1], -1);
    atom_setlong(&args[2], 1);
    atom_setlong(&args[3], edit->value);
    args.insert(args.end(), argv, argv + argc);
    jpatchercontroller_setattr_imp(controller, nullptr, static_cast<long>(args.size()), args.data());
    jpatchercontroller_endtransaction(controller);
    return 0;
}

}  // namespace

void jpatchercontroller_addorderedits(vorlclass *c)
{
    using vorl::as_method;
    for (const OrderEdit &edit : order_edits)
        jpatchercontroller_addeditmethod(c, as_method(modifyzorder_imp), edit.message, true);
    for (const FlagEdit &edit : flag_edits)
        jpatchercontroller_addeditmethod(c, as_method(flag_imp), edit.message, false);
    jpatchercontroller_addeditmethod(c, as_method(setzorder_imp), "setzorder", true);
}
