// patcherview_viewcommands.cpp: the editing commands of a patcher view and their enablers. The menus
// ask every enabler of a menu in one event, so the enablers read the selection's summary counted once
// for that event; the commands themselves are the patcher component's menu operations.
#include "views/patcherview/patcherview_viewcommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/nametab/nametab.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/clipboard_text.h"
#include "patcher/editing/jbox_transforms.h"
#include "patcher/editing/jpatchercontroller_prototypes.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "prefs/translation/translation.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/patcherview_controllerview.h"
#include "views/patcherview/patcherview_enablers.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::PatcherComponent;

// The transforms of the box last listed, from item text to transform; one for the class.
_hashtab *&transformTable()
{
    // The table starts null and stays so until listboxtransform hands its address to
    // jbox_transform_enumerate. Returning a reference to the pointer lets that call put a table in
    // place, which transform_object later reads.
    static _hashtab *table = nullptr;
    return table;
}


// The first step of the copy and paste rules: the keyboard focus in a text editor that is not a box's
// text, or a modal component over the view, disables them.
bool focusForbids(_patcherview *x)
{
    juce::Component *focused = juce::Component::getCurrentlyFocusedComponent();
    const bool blocked = x->patchercomponent && x->patchercomponent->isCurrentlyBlockedByAnotherModalComponent();
    // With no focused component, only the modal test counts; there is no editor to cast.
    if (!focused)
        return blocked;
    // This test has to come before the cast to TextEditor: an editor inside a TextfieldComponent
    // is a box's own text, and the cast below would otherwise count it as a foreign editor and
    // disable the commands.
    if (focused->findParentComponentOfClass<vorl::views::TextfieldComponent>())
        return false;
    return dynamic_cast<juce::TextEditor *>(focused) != nullptr || blocked;
}

// Null means either that the view has no patcher component or that no box is being typed into. The
// callers treat both alike and go on to their next rule.
vorl::views::BoxComponent *editedBox(_patcherview *x)
{
    return x->patchercomponent ? x->patchercomponent->getCurrentEditBox() : nullptr;
}

// The focused box's answer for the message (null: only whether there is one); nothing when it does
// not answer.
std::optional<long> focusedBoxAnswer(_patcherview *x, symbol *message)
{
    // An answer of 0 and no answer must stay apart. When the box handles the message and says 0,
    // the caller returns 0 and the item is disabled; when handled stays 0, the caller gets nothing
    // and falls through to the selection.
    long handled = 0;
    const long answer = patcherview_focusedbox_menu_enable(&x->ob, message, &handled);
    return handled ? std::optional<long>(answer) : std::nullopt;
}

// The last two steps of the copy rule, reached once foreign focus and a typed box are ruled out.
// The result can be a count rather than a flag: with three boxes selected and no answer from a
// focused box it is 3.
long copyRuleFromStep3(_patcherview *x, symbol *focusedMessage)
{
    if (auto answer = focusedBoxAnswer(x, focusedMessage))
        return *answer;
    return static_cast<long>(vorl::views::patcherview_selectioninfo(x).boxes);
}

long cut_enable(_patcherview *x, symbol *command)
{
    // Cut takes things away, so it is refused while messages are being traced, as clear is; plain
    // copying has no such test. The command is passed on unchanged because the copy rule compares
    // it with "cut" to pick the message "bcut".
    return msg_debug_intraceloop() ? 0 : patcherview_copy_enable(x, command);
}

long copyattributes_enable(_patcherview *x, symbol *command)
{
    // Relies on the copy rule returning a count: one selected box gives 1 and enables the item,
    // two give 2 and disable it. A 1 can also come from a typed or focused box, so copyattributes
    // checks the number of selected boxes again when it runs.
    return patcherview_copy_enable(x, command) == 1 ? 1 : 0;
}

long clear_enable(_patcherview *x, symbol *)
{
    static symbol *const bclear = gensym("bclear");
    if (msg_debug_intraceloop())
        return 0;
    if (editedBox(x))
        return 1;
    if (auto answer = focusedBoxAnswer(x, bclear))
        return *answer;
    const _pvselinfo &info = vorl::views::patcherview_selectioninfo(x);
    // Cords count here, unlike in the copy rule: no boxes and two cords selected give 1 for clear,
    // while copy would answer 0.
    return info.boxes || info.lines ? 1 : 0;
}

// A box being typed into enables duplicate without asking whether its text can be cut or copied.
// Otherwise the copy rule decides, and as "dup" is neither "copy" nor "cut", the focused box is
// asked with a null message.
long dup_enable(_patcherview *x, symbol *command) { return editedBox(x) ? 1 : patcherview_copy_enable(x, command); }

// Select All: the whole text of a box being typed into, what a box holding the focus selects itself, or,
// in an unlocked view, every box it shows (and the cords among them); with nothing to select, disabled.
long selectall_enable(_patcherview *x, symbol *)
{
    static symbol *const selectall = gensym("selectall");
    if (focusForbids(x))
        return 0;
    if (editedBox(x))
        return 1;
    if (auto answer = focusedBoxAnswer(x, selectall))
        return *answer;
    return !x->locked && !x->ismappingenabled && x->patcher && jpatcher_get_firstobject(x->patcher) ? 1 : 0;
}

long transform_enable(_patcherview *x, symbol *command)
{
    // One class is required because the transform table holds the items of a single class. The
    // enabler also changes the menu: it invalidates the command when transforms apply, and
    // otherwise clears its enumerated items so that those of an earlier selection do not linger.
    const _pvselinfo &info = vorl::views::patcherview_selectioninfo(x);
    const bool enabled = info.boxes > 0 && info.singleclass;
    if (enabled)
        jmenu_command_invalidate(command, nullptr, &x->ob);
    else
        jmenu_clearenums(nullptr, jcommand_lookup(command));
    return enabled ? 1 : 0;
}

// Runs a menu operation of the patcher component; nothing without one.
template <typename Op>
long onComponent(_patcherview *x, Op op)
{
    // The operation runs before this returns, which is why callers may pass lambdas that capture
    // their arguments by reference. The result is 0 whether or not it ran.
    if (x->patchercomponent)
        op(*x->patchercomponent);
    return 0;
}

long cut(_patcherview *x, symbol *, long, atom *, atom *)
{
    return onComponent(x, [](PatcherComponent &pc) { pc.menu_cut(); });
}

long copy(_patcherview *x, symbol *, long, atom *, atom *)
{
    return onComponent(x, [](PatcherComponent &pc) { pc.menu_copy(false); });
}

long copycompressed(_patcherview *x, symbol *, long, atom *, atom *)
{
    return onComponent(x, [](PatcherComponent &pc) { pc.menu_copy(true); });
}

long paste(_patcherview *x, symbol *command, long, atom *, atom *)
{
    static symbol *const contextualpaste = gensym("contextualpaste");
    // Both "paste" and "contextualpaste" are registered with this method, so the command's symbol
    // is what tells them apart. Symbols from gensym are unique by name, which makes comparing
    // pointers enough.
    return onComponent(x, [command](PatcherComponent &pc) { pc.menu_paste(command == contextualpaste); });
}

long clear(_patcherview *x, symbol *, long, atom *, atom *)
{
    return onComponent(x, [](PatcherComponent &pc) { pc.menu_clear(); });
}

long duplicate(_patcherview *x, symbol *, long, atom *, atom *)
{
    return onComponent(x, [](PatcherComponent &pc) { pc.menu_dup(); });
}

long selectall(_patcherview *x, symbol *, long, atom *, atom *)
{
    static symbol *const message = gensym("selectall");
    if (!x->patchercomponent || x->ismappingenabled)
        return 0;
    if (vorl::views::BoxComponent *edited = editedBox(x)) {
        edited->setTextHighlightedRegion(0, -1);
        return 0;
    }
    // A box that holds the keys takes the command, when it knows it.
    if (vorl::views::BoxComponent *focused = x->patchercomponent->getMenuFocusedBox()) {
        object *obj = jbox_get_object(focused->getBox());
        if (obj && zgetfn(obj, message))
            object_method(obj, message);
        return 0;
    }
    if (x->locked || !x->patcher)
        return 0;
    // Boxes and cords are gathered in full before the selection is touched, so neither walk
    // through the patcher's lists is under way when the component changes its selection.
    std::vector<atom> boxes, lines;
    for (object *b = jpatcher_get_firstobject(x->patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        atom_setobj(&boxes.emplace_back(), b);
    for (object *line = jpatcher_get_firstline(x->patcher); line; line = jpatchline_get_nextline(line))
        atom_setobj(&lines.emplace_back(), line);
    x->patchercomponent->setSelectedBoxes(static_cast<long>(boxes.size()), boxes.data());
    x->patchercomponent->setSelectedLines(static_cast<long>(lines.size()), lines.data());
    return 0;
}

// The object's attributes that hold values, with its class name, as a dictionary on the clipboard.
long copyattributes(_patcherview *x, symbol *, long, atom *, atom *)
{
    static symbol *const classname = gensym("classname");
    vorl::owned_atoms boxes;
    // Exactly one box is needed, since the dictionary has room for one "classname" and one set of
    // attributes. The count is tested here as well as in the enabler because the enabler may have
    // said 1 on behalf of a typed or focused box.
    if (x->ismappingenabled || !x->patchercomponent ||
        x->patchercomponent->getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) != 0 || boxes.ac != 1)
        return 0;
    object *obj = jbox_get_object(reinterpret_cast<t_jbox *>(boxes.object_at(0)));
    if (!obj)
        return 0;
    _linklist *names = nullptr;
    object_getattrlist(obj, class_is_ui(object_class(obj)) ? 0 : 1, &names);
    // The call may leave names null or give an empty list. An empty list still belongs to this
    // function and has to be freed before leaving.
    if (!names || linklist_getsize(names) == 0) {
        if (names)
            object_free(names);
        return 0;
    }
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, classname, object_classname(obj));
    for (long i = 0, n = linklist_getsize(names); i < n; ++i) {
        auto *name = static_cast<symbol *>(linklist_getindex(names, i));
        // Count and pointer start afresh for each attribute, so a value buffer already freed in
        // the previous pass is not offered again.
        long ac = 0;
        atom *av = nullptr;
        if (object_attr_getvalueof(obj, name, &ac, &av) == 0 && ac > 0) {
            // A single value is stored as a plain entry and several as an array: an attribute with
            // four values becomes one key holding four atoms. Attributes that fail to answer or
            // have no values leave no key at all.
            if (ac == 1)
                dictionary_appendatom(d, name, av);
            else
                dictionary_appendatoms(d, name, ac, av);
        }
        // Outside the test on purpose, so that a buffer is released even when its value was not
        // stored.
        sysmem_freeptr(av);
    }
    object_free(names);
    // The dictionary is still this function's after the send, so it is freed only once the
    // clipboard has been given it.
    vorl::patcher::ClipboardSession(x->patcher).send("fromdictionary", d);
    object_free(d);
    return 0;
}

// Applies the transform the first atom names to every selected box; several boxes change as one step
// and stay selected as the boxes that replaced them.
long transform_object(_patcherview *x, symbol *command, long ac, atom *av, atom *)
{
    symbol *selector = nullptr;
    // The first atom is the item's text, and the lookup turns it into the transform's selector. A
    // text that the last listing did not put in the table, or a call before any listing, ends here
    // with nothing changed.
    if (ac < 1 || !transformTable() || hashtab_lookupsym(transformTable(), atom_getsym(av), &selector) != 0 ||
        !selector || x->ismappingenabled || !x->patchercomponent)
        return 0;
    vorl::owned_atoms boxes;
    if (x->patchercomponent->getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) != 0 || boxes.ac == 0)
        return 0;
    object *controller = jpatcher_get_controller(x->patcher);
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    const bool several = boxes.ac > 1;
    // One box needs no transaction; with two or more, the transaction carries the command's name
    // and groups the changes. The same flag must guard the matching end below.
    if (several)
        jpatchercontroller_begintransaction(controller, command->name);
    std::vector<_dictionary *> monikers;
    for (long i = 0; i < boxes.ac; ++i) {
        const vorl::views::ControllerView scope(controller, &x->ob);
        // The moniker has to be taken before the transform. The transform replaces the box, so the
        // pointer in the atoms can no longer be relied on afterwards, while the moniker can still
        // be used to find what took its place.
        monikers.push_back(jpatcher_monikerforobject(p, boxes.object_at(i)));
        jpatchercontroller_transformobject(controller, reinterpret_cast<t_jbox *>(boxes.object_at(i)), selector);
    }
    if (several) {
        // The monikers are resolved only after the last box has changed and the transaction is
        // closed. One that finds nothing is skipped: of three boxes with one unresolved, two end
        // up selected.
        jpatchercontroller_endtransaction(controller);
        std::vector<atom> transformed;
        for (_dictionary *moniker : monikers)
            if (object *box = moniker ? jpatcher_objectformoniker(p, reinterpret_cast<object *>(moniker)) : nullptr)
                atom_setobj(&transformed.emplace_back(), box);
        x->patchercomponent->setSelectedBoxes(static_cast<long>(transformed.size()), transformed.data());
    }
    // The monikers belong to this function and are freed after the lookup above, and also for a
    // single box, where no lookup took place.
    for (_dictionary *moniker : monikers)
        if (moniker)
            object_free(moniker);
    return 0;
}

long reference(_patcherview *x, symbol *, long, atom *, atom *)
{
    return onComponent(x, [](PatcherComponent &pc) { pc.menu_reference(); });
}

long reference_enable(_patcherview *x, symbol *command)
{
    return patcherview_referenceitem_enable(&x->ob, command, str_tr("Reference"));
}

// The list messages of the editor: each runs only in an editor target.
void listprototypes(_patcherview *x, t_jmenu *menu, t_jcommand *command)
{
    if (editor_test_target())
        onComponent(x, [&](PatcherComponent &pc) { pc.menu_listprototypes(menu, command); });
}

void listtransforms(_patcherview *x, t_jmenu *menu, t_jcommand *command)
{
    if (editor_test_target())
        onComponent(x, [&](PatcherComponent &pc) { pc.menu_listtransforms(menu, command); });
}

void listgeneralhelp(_patcherview *x, t_jmenu *menu, t_jcommand *command)
{
    if (editor_test_target())
        onComponent(x, [&](PatcherComponent &pc) { pc.menu_listgeneralhelp(menu, command); });
}

void listboxcontextitems(_patcherview *x, t_jmenu *menu, t_jcommand *command)
{
    if (editor_test_target())
        onComponent(x, [&](PatcherComponent &pc) { pc.menu_listboxcontextitems(menu, command); });
}

void listboxprototype(_patcherview *, t_jbox *box, t_jmenu *menu, t_jcommand *command)
{
    // Prototypes are listed by the class name of the object in the box, so a missing box or a box
    // without an object adds nothing to the menu.
    object *obj = box ? jbox_get_object(box) : nullptr;
    if (editor_test_target() && obj)
        prototype_enumerate(object_classname(obj), reinterpret_cast<object *>(menu),
                            reinterpret_cast<object *>(command));
}

void applyboxprototype(_patcherview *x, t_jbox *box, symbol *name, long changesOnly)
{
    if (!editor_test_target() || !box || !name)
        return;
    object *controller = jpatcher_get_controller(x->patcher);
    // The scope is declared ahead of the branch so that it lasts through whichever of the two
    // controller calls is made.
    const vorl::views::ControllerView scope(controller, &x->ob);
    if (changesOnly)
        jpatchercontroller_applychangesfromboxprototype(controller, box, name);
    else
        jpatchercontroller_applyboxprototype(controller, box, name, 0);
}

void listboxtransform(_patcherview *, t_jbox *box, t_jmenu *menu, t_jcommand *command)
{
    // Passing the table's address makes this listing the one that transform_object resolves names
    // against, so an item has to be chosen from the box most recently listed.
    if (editor_test_target() && box)
        jbox_transform_enumerate(box, menu, command, &transformTable());
}

void listboxgeneralhelp(_patcherview *, t_jbox *box, t_jmenu *menu, t_jcommand *command)
{
    // Starting from zero and null means that a lookup that finds nothing adds no items. Of the two
    // arrays only the item names go into the menu.
    long count = 0;
    symbol **files = nullptr, **items = nullptr;
    nametab_generalhelpforbox(reinterpret_cast<object *>(box), &count, &files, &items);
    for (long i = 0; i < count; ++i)
        jmenu_addenum2(menu, command, items[i]->name, nullptr);
    // Only the arrays are released. The symbols they point to live in the shared symbol table and
    // must not be freed.
    sysmem_freeptr(files);
    sysmem_freeptr(items);
}

void boxcontextitems(_patcherview *x, t_jbox *box, t_jmenu *menu, t_jcommand *command)
{
    if (editor_test_target())
        patcherview_boxcontextitems(x, box, menu, command);
}

// "updatelookandfeel": the view's owner hears of a new theme.
void updatelookandfeel(_patcherview *x)
{
    static symbol *const message = gensym("updatelookandfeel");
    // An owner without a method for the message is passed over, so owners need not implement it.
    if (x->owner && zgetfn(x->owner, message))
        object_method(x->owner, message);
}

}  // namespace

long patcherview_copy_enable(_patcherview *x, symbol *command)
{
    static symbol *const copy = gensym("copy"), *const cut = gensym("cut"), *const bcopy = gensym("bcopy"),
                         *const bcut = gensym("bcut");
    if (focusForbids(x))
        return 0;
    if (vorl::views::BoxComponent *edited = editedBox(x))
        return edited->canCutOrCopyTextEditing() ? 1 : 0;
    // Only "copy" and "cut" have a message for the focused box. Any other command that shares this
    // rule, such as "copycompressed" or "copyattributes", passes null.
    return copyRuleFromStep3(x, command == copy ? bcopy : command == cut ? bcut : nullptr);
}

long patcherview_paste_enable(_patcherview *x, symbol *)
{
    static symbol *const bpaste = gensym("bpaste");
    if (focusForbids(x))
        return 0;
    const long types = vorl::patcher::ClipboardSession(x->patcher).send("datatypes");
    // A negative reply must be turned away before the bit tests below: -1 has all its bits set and
    // would pass as if each kind of content were present.
    if (types < 0)
        return 0;
    // The mask looks at two kinds and demands that text be the only one of them. Text alone gives
    // 1; text together with patcher content gives 0, as does patcher content alone.
    if (editedBox(x))
        return (types & (vorl::patcher::CLIPBOARD_TEXT | vorl::patcher::CLIPBOARD_PATCHER)) == vorl::patcher::CLIPBOARD_TEXT ? 1 : 0;
    if (auto answer = focusedBoxAnswer(x, bpaste))
        return *answer;
    return (types & (vorl::patcher::CLIPBOARD_OLDFORM | vorl::patcher::CLIPBOARD_PATCHER)) ? 1 : 0;
}

void patcherview_boxcontextitems(_patcherview *x, t_jbox *box, t_jmenu *menu, t_jcommand *command)
{
    static symbol *const contextmenu = gensym("contextmenu"), *const clientcontext = gensym("clientcontext");
    if (!x || !box)
        return;
    // Made for this call and as large as the room offered, so that nested menus each keep their own.
    std::vector<symbol *> names(vorl::views::kMaxContextItems);
    long count = 0;
    // The box itself is asked first, then the object it holds. The first one with a "contextmenu"
    // method settles the matter, even if it reports no items, because the loop ends after one
    // call.
    for (object *asked : {&box->b_ob, jbox_get_object(box)})
        if (method m = asked ? zgetfn(asked, contextmenu) : nullptr) {
            vorl::as_fn<long (*)(object *, long *, symbol **, long)>(m)(asked, &count, names.data(),
                                                                       vorl::views::kMaxContextItems);
            break;
        }
    // The count was written by the box's own method and is not bound by the room offered. Clamping
    // turns 300 into 256 and -1 into 0, which keeps later reads inside names and keeps the size of
    // ids from wrapping to a huge number.
    count = std::clamp(count, 0L, vorl::views::kMaxContextItems);
    jmenu_clearenums(menu, command);
    if (count > 0) {
        // The menu call takes an id for each name; they start at zero and are dropped when this
        // returns.
        std::vector<long> ids(static_cast<size_t>(count));
        jmenu_enumerate_symbolarray(menu, command, count, names.data(), ids.data());
        return;
    }
    object *obj = jbox_get_object(box);
    // The menu shows one item even when no context items are offered: the class name of the object
    // in the box, or that of the box itself when it holds none.
    jmenu_addenum2(menu, command, (obj ? object_classname(obj) : object_classname(&box->b_ob))->name, nullptr);
    jmenu_command_enable(clientcontext, 0);
}

namespace vorl::views {

void declare_patcherview_viewcommands(vorlclass *c)
{
    using vorl::as_method;
    // Each row gives a command's name, its method and its enabler. The names matter beyond lookup:
    // the copy rule compares the command with "copy" and "cut", and paste with "contextualpaste",
    // so renaming a row here without changing those comparisons alters what the command does.
    declare_view_commands(c, {
                                 {"cut", as_method(cut), as_method(cut_enable)},
                                 {"copy", as_method(copy), as_method(patcherview_copy_enable)},
                                 {"copycompressed", as_method(copycompressed), as_method(patcherview_copy_enable)},
                                 {"copyattributes", as_method(copyattributes), as_method(copyattributes_enable)},
                                 {"paste", as_method(paste), as_method(patcherview_paste_enable)},
                                 {"contextualpaste", as_method(paste), as_method(patcherview_paste_enable)},
                                 {"clr", as_method(clear), as_method(clear_enable)},
                                 {"dup", as_method(duplicate), as_method(dup_enable)},
                                 {"selectall", as_method(selectall), as_method(selectall_enable)},
                                 {"transform_object", as_method(transform_object), as_method(transform_enable)},
                                 {"reference", as_method(reference), as_method(reference_enable)},
                             });
    // These are plain messages without enablers. The methods have differing parameters that the
    // conversion hides from the compiler, so changing one's parameter list also means changing
    // whoever sends that message.
    declare_view_messages(c, {
                                 {"reference_enable", as_method(reference_enable)},
                                 {"listprototypes", as_method(listprototypes)},
                                 {"listboxprototype", as_method(listboxprototype)},
                                 {"applyboxprototype", as_method(applyboxprototype)},
                                 {"listtransforms", as_method(listtransforms)},
                                 {"listboxtransform", as_method(listboxtransform)},
                                 {"listgeneralhelp", as_method(listgeneralhelp)},
                                 {"listboxgeneralhelp", as_method(listboxgeneralhelp)},
                                 {"listboxcontextitems", as_method(listboxcontextitems)},
                                 {"boxcontextitems", as_method(boxcontextitems)},
                                 {"updatelookandfeel", as_method(updatelookandfeel)},
                             });
}

}  // namespace vorl::views
