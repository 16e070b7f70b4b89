// patcherview_keymenus.cpp: the patcher view's key commands, its insertion messages and its parent
// menus. A key command record names a view method; only the methods here and the insertions may be
// named, whether the key is typed or chosen from the key-command menu.
#include "views/patcherview/patcherview_keymenus.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/menus/key_commands.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "kernel/dictionary/dictionary_arguments.h"
#include "kernel/utils/strutil.h"
#include "patcher/jpatcher_messages.h"
#include "patcher/views/jpatcher_views.h"
#include "prefs/translation/translation.h"
#include "views/filebrowser/objectcollection.h"
#include "views/glue/interface_clue.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_zoomsteps.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Runs key commands on a view and offers its popup menus. A key symbol is looked up through the
// global object, which answers with a record; the method named there is checked against a fixed
// list and called with the record's atoms and a canvas point. Menus number their items from 1, are
// shown by a replaceable chooser that the whole file shares, and turn the chosen number back into
// an entry; a command picked there goes through the same check as a typed key. Methods that insert
// boxes hand the work to the functions of patcherview_insert.h.
_patcherview *asView(object *view) { return reinterpret_cast<_patcherview *>(view); }

int popupWithTheSystem(t_jpopupmenu *menu, t_pt screen) { return jpopupmenu_popup(menu, screen, 0); }

// The one chooser that every menu in this file calls. It is returned by reference so that
// set_keymenu_chooser can replace it.
vorl::views::PopupChooser &chooser()
{
    static vorl::views::PopupChooser current = popupWithTheSystem;
    return current;
}

// May be null, which callers test before sending anything.
object *globalObject() { return static_cast<object *>(_common_symbols->s_vorl->thing); }

t_rect visibleCanvas(_patcherview *x)
{
    t_rect r{};
    vorl::views::patcherview_getvisiblecanvasrect(x, &r);
    return r;
}

// Where a key menu opens: the point when it is in sight, else just inside the visible area's corner.
t_pt popupCanvasPoint(_patcherview *x, t_pt point)
{
    const t_rect r = visibleCanvas(x);
    // The right and bottom edges do not count as inside. With 400 by 300 visible at (100, 50), a
    // point at (120, 60) stays, while (500, 60) is replaced by (115, 65).
    const bool inside = point.x >= r.x && point.y >= r.y && point.x < r.x + r.width && point.y < r.y + r.height;
    return inside ? point : t_pt{r.x + 15, r.y + 15};
}

t_pt toScreen(_patcherview *x, t_pt canvas)
{
    long sx = 0, sy = 0;
    vorl::views::patcherview_canvastoscreen(x, canvas.x, canvas.y, &sx, &sy);
    return {static_cast<double>(sx), static_cast<double>(sy)};
}

// The view's methods that a key command record may name: the key commands and the insertions.
bool isKeyCommandMethod(symbol *name)
{
    // A new key-command method must be added here as well as to the class, or
    // patcherview_runkeycommand refuses it. Each method listed must have the signature
    // patcherview_keycommand_fn.
    static const char *const allowed[] = {"keycommandmenu", "recentobjectmenu", "recentmessagemenu", "zoomkey",
                                          "hilitekey", "connectionsunderneathboxeskey", "delegate", "insertobj",
                                          "insertobjdict", "inserttextobj", "insertincenter"};
    // Symbols are unique per name, so comparing pointers compares the names.
    return std::any_of(std::begin(allowed), std::end(allowed), [name](const char *a) { return gensym(a) == name; });
}

// A patcher's name in the parent menus: its name, else its window title, without brackets.
std::string parentText(object *patcher)
{
    symbol *name = jpatcher_get_name(patcher);
    if (!name || !name->name[0])
        name = jpatcher_get_title(patcher);
    std::string text = name ? name->name : "";
    // debracket edits the characters in place, so it gets a writable copy with its own terminating
    // zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    debracket(buffer.data());
    return buffer.data();
}

// The patchers around this one, the direct parent first.
std::vector<object *> parentsOf(object *patcher)
{
    std::vector<object *> chain;
    // For a patcher inside "mid" inside "top" the result is mid, top; for a top-level patcher it
    // is empty.
    for (object *p = jpatcher_get_parentpatcher(patcher); p; p = jpatcher_get_parentpatcher(p))
        chain.push_back(p);
    return chain;
}

// A standard popup with a separator between every two items.
struct Popup {
    t_jpopupmenu *menu = jpopupmenu_create();
    Popup() { jpopupmenu_setstandardstyle(menu, 1, 0, 0); }
    ~Popup() { jpopupmenu_destroy(menu); }
    Popup(const Popup &) = delete;
    Popup &operator=(const Popup &) = delete;
    void add(int id, const std::string &text, bool disabled)
    {
        // Ids start at 1, so the first item gets no separator above it. Callers read a choice of 0
        // or less as nothing chosen.
        if (id > 1)
            jpopupmenu_addseparator(menu);
        jpopupmenu_additem(menu, id, text.c_str(), nullptr, 0, disabled ? 1 : 0, nullptr);
    }
};

}  // namespace

namespace vorl::views {

PopupChooser set_keymenu_chooser(PopupChooser next)
{
    // Null brings back the system popup. The previous chooser is returned so that a caller can put
    // it back later.
    return std::exchange(chooser(), next ? next : popupWithTheSystem);
}

namespace {

// Asks the global object a key-command question about the key in the context "patcher": its answer, or
// the empty symbol when nobody answers.
atom askGlobalAboutKey(symbol *question, symbol *key)
{
    static symbol *const patcherContext = gensym("patcher");
    atom found;
    // Set first, so that each early return below already carries the "no answer" value.
    atom_setsym(&found, _common_symbols->s_empty);
    object *global = globalObject();
    if (!key || !global || !zgetfn(global, question))
        return found;
    atom contextAndKey[2];
    atom_setsym(contextAndKey, patcherContext);
    atom_setsym(contextAndKey + 1, key);
    object_method_typed(global, question, 2, contextAndKey, &found);
    return found;
}

}  // namespace

bool patcherview_keycommandsanswered()
{
    static symbol *const lookupcommand = gensym("lookupcommand");
    object *global = globalObject();
    return global && zgetfn(global, lookupcommand);
}

const atom *patcherview_lookupkeycommand(symbol *key)
{
    static symbol *const lookupcommand = gensym("lookupcommand");
    const atom found = askGlobalAboutKey(lookupcommand, key);
    // Without an answer the atom still holds the empty symbol and not an object, so this one test
    // covers that case too.
    if (atom_gettype(&found) != AT_OBJECT)
        return nullptr;
    // The object atom carries the address of an array of atoms: the argument count at 0, the
    // method name at 2 and the arguments from 3. The array is only read here and stays with
    // whoever answered.
    const auto *entry = static_cast<const atom *>(atom_getobj(&found));
    // An empty method name counts as no command for the key.
    return entry && atom_getsym(entry + 2) != _common_symbols->s_empty ? entry : nullptr;
}

void patcherview_showkeycommandinstructions(object *view, symbol *key)
{
    static symbol *const lookupcommandinstructions = gensym("lookupcommandinstructions");
    const atom found = askGlobalAboutKey(lookupcommandinstructions, key);
    // An answer that is not a symbol is treated like no answer, and the clue bar is left alone.
    symbol *text = atom_gettype(&found) == AT_SYMBOL ? atom_getsym(&found) : nullptr;
    if (!text || text == _common_symbols->s_empty)
        return;
    // Cleared at once: the clue bar keeps a cleared text a while, long enough to read.
    interface_clue_writetext(2, 0, text->name, "");
    interface_clue_clear(view, 0);
}

bool patcherview_runkeycommand(object *view, const atom *entry, t_pt point)
{
    static symbol *const nothing = gensym("nothing");
    symbol *const name = entry ? atom_getsym(entry + 2) : nullptr;
    // A record may name "nothing". The result is then false, the same as for a missing record.
    if (!name || name == nothing)
        return false;
    // This test must come before the call. The view has other methods with other parameters, and
    // calling one of those through the key-command signature would hand it the wrong arguments.
    if (!isKeyCommandMethod(name)) {
        object_error(view, "key command %s refused: not a key-command method", name->name);
        return false;
    }
    method m = zgetfn(view, name);
    if (!m)
        return false;
    // A record holding 1, a second cell, zoomkey, -1 calls zoomkey with a count of 1, the atom -1
    // and the point. The cast is there because the signature takes atoms that are not const.
    vorl::as_fn<patcherview_keycommand_fn>(m)(view, atom_getlong(entry), const_cast<atom *>(entry + 3), point);
    // True means that the method was called, not that it changed anything.
    return true;
}

}  // namespace vorl::views

void patcherview_keycommandmenu(object *view, long, atom *, t_pt point)
{
    static symbol *const patcherContext = gensym("patcher"), *const x_key = gensym("x");
    _patcherview *x = asView(view);
    if (!editor_test_target() || !x || !x->patcher)
        return;
    long count = 0;
    symbol **keys = nullptr, **names = nullptr;
    interface_getkeycommands(object_attr_getsym(x->patcher, gensym("classnamespace")), patcherContext, &count, &keys,
                             &names);
    if (count > 0) {
        // The popup lives in this block, so its menu is destroyed before the key and name arrays
        // are freed.
        Popup popup;
        // Item i + 1 stands for entry i, so choosing item 3 runs keys[2]. The entry for the key
        // "x" is shown but disabled.
        for (long i = 0; i < count; ++i)
            popup.add(static_cast<int>(i + 1), std::string(keys[i]->name) + " - " + names[i]->name, keys[i] == x_key);
        const t_pt at = popupCanvasPoint(x, point);
        const int chosen = chooser()(popup.menu, toScreen(x, at));
        if (chosen > 0 && chosen <= count)
            vorl::views::patcherview_runkeycommand(view, vorl::views::patcherview_lookupkeycommand(keys[chosen - 1]),
                                                   at);
    }
    // Both arrays are freed on this common path, also when there were no commands and no menu was
    // shown.
    sysmem_freeptr(keys);
    sysmem_freeptr(names);
}

namespace {

// The recent texts of one kind of box in the patcher's namespace as a popup at the point; the one
// chosen is inserted there by the function.
void recentMenu(object *view, symbol *objectKind, t_pt point, void (*insert)(object *, symbol *, t_pt))
{
    static symbol *const recent = gensym("recent");
    _patcherview *x = asView(view);
    if (!editor_test_target() || !x || !x->patcher)
        return;
    long count = 0;
    symbol **items = nullptr;
    objectcollection_itemsforkind(reinterpret_cast<_jpatcher *>(x->patcher)->classnamespace, objectKind, recent,
                                  &count, &items);
    if (count > 0) {
        Popup popup;
        for (long i = 0; i < count; ++i)
            popup.add(static_cast<int>(i + 1), items[i]->name, false);
        const t_pt at = popupCanvasPoint(x, point);
        const int chosen = chooser()(popup.menu, toScreen(x, at));
        // The insertion uses the menu's point, so a box chosen while the original point was out of
        // sight still lands in the visible area.
        if (chosen > 0 && chosen <= count)
            insert(view, items[chosen - 1], at);
    }
    sysmem_freeptr(items);
}

// The text read back into atoms, so that "metro 100" is the object metro with its argument rather than
// one symbol naming no class.
void insertObject(object *view, symbol *text, t_pt point)
{
    long ac = 0;
    atom *av = nullptr;
    // Text that cannot be parsed, or that gives no atoms, inserts nothing. The atoms are freed
    // below in either case.
    if (atom_setparse(&ac, &av, text->name) == VORL_ERR_NONE && ac > 0)
        patcherview_insertobjectat(view, ac, av, point);
    sysmem_freeptr(av);
}

void insertMessage(object *view, symbol *text, t_pt point)
{
    atom message;
    atom_setsym(&message, text);
    // The whole text goes as one symbol. patcherview_insertmessageat splits it at blanks itself
    // and does not use the count.
    patcherview_insertmessageat(view, 0, &message, point);
}

}  // namespace

void patcherview_recentobjectmenu(object *view, long, atom *, t_pt point)
{
    recentMenu(view, _common_symbols->s_newobj, point, insertObject);
}

void patcherview_recentmessagemenu(object *view, long, atom *, t_pt point)
{
    recentMenu(view, gensym("message"), point, insertMessage);
}

void patcherview_zoomkey(object *view, long count, atom *atoms, t_pt point)
{
    if (!editor_test_target() || !view)
        return;
    // Only 1 (in) and -1 (out) zoom. Any other value, or no atom at all, just refreshes the
    // command state.
    const long step = count > 0 ? atom_getlong(atoms) : 0;
    if (step == 1 || step == -1) {
        double at[2] = {point.x, point.y};
        patcherview_zoom_aroundpoint(view, step == 1, at, 0);
    }
    vorl::views::patcherview_commandupdate(asView(view));
}

void patcherview_hilitekey(object *view, long count, atom *atoms, t_pt point)
{
    _patcherview *x = asView(view);
    if (!x || !x->patchercomponent)
        return;
    t_hittest_result part = HitTestNone;
    t_jbox *box = nullptr;
    uint64_t index = 0;
    jpatcher_hittest(x->patcher, view, &part, &box, &index, point);
    if (part != HitTestNone && box) {
        // The index tells which part of that kind was hit, so only that part of the box is
        // highlighted.
        x->patchercomponent->structuredTinge(part, &box->b_ob, static_cast<long>(index));
        return;
    }
    // With nothing under the point, a square around it is highlighted instead. At (300, 200) and
    // without an argument that is 100 by 100 from (250, 150); a first atom other than 0 makes the
    // side 200.
    const double side = count > 0 && atom_getlong(atoms) != 0 ? 200 : 100;
    x->patchercomponent->tinge({point.x - side / 2, point.y - side / 2, side, side}, true, true, true, false);
}

void patcherview_connectionsunderneathboxeskey(object *view, long, atom *, t_pt)
{
    _patcherview *x = asView(view);
    if (!x || !x->patchercomponent)
        return;
    vorl::views::PatcherComponent &pc = *x->patchercomponent;
    // The setting is flipped before the content is refreshed, so that the refresh already works
    // with the new value.
    pc.setPatchlinesBehindBoxesUnlocked(!pc.getPatchlinesBehindBoxesUnlocked());
    pc.updateVisibilityOfContent(true, false);
    vorl::views::patcherview_commandupdate(x);
}

void patcherview_delegate(object *view, long count, atom *atoms, t_pt point)
{
    static symbol *const delegate = gensym("delegate"), *const keymessage = gensym("keymessage");
    if (count <= 0 || !atoms) {
        object_error(nullptr, "badly defined delegate key message -- must have a message name");
        return;
    }
    _patcherview *x = asView(view);
    // Three leading cells, the atoms, then x and y. With two atoms that is 7 cells: 0 to 2 lead, 3
    // and 4 are the atoms, 5 and 6 the point.
    std::vector<atom> record(static_cast<size_t>(count) + 5);
    // The notification carries no length, so a receiver works out from this count where the atoms
    // end and the point begins.
    atom_setlong(&record[0], count);
    atom_setobj(&record[1], x ? x->patcher : nullptr);
    atom_setsym(&record[2], delegate);
    std::copy(atoms, atoms + count, record.begin() + 3);
    atom_setfloat(&record[static_cast<size_t>(count) + 3], point.x);
    atom_setfloat(&record[static_cast<size_t>(count) + 4], point.y);
    if (object *global = globalObject())
        object_notify(global, keymessage, record.data());
}

void patcherview_insertobjdict(object *view, long count, atom *atoms, t_pt point)
{
    // Two atoms are needed: the box's class name and the text of its dictionary.
    if (count < 2 || !editor_test_target())
        return;
    char *text = nullptr;
    long length = 0;
    // A symbol already holds its text and is used directly below. Only other kinds of atom are
    // printed into a buffer, which is then freed.
    if (atom_gettype(atoms + 1) != AT_SYMBOL)
        atom_gettext(1, atoms + 1, &length, &text, 0);
    _dictionary *extra = dictionary_fromtext(text ? text : atom_getsym(atoms + 1)->name);
    sysmem_freeptr(text);
    // Only the first atom becomes box text. The extra dictionary is merged in and stays owned
    // here, so it is freed afterwards.
    patcherview_insertobj_withdictionary(view, 1, atoms, point, extra);
    object_free(extra);
}

void patcherview_inserttextobj(object *view, long count, atom *atoms, t_pt point)
{
    if (editor_test_target())
        patcherview_inserttextobj_autocomplete(view, count, atoms, point, 1);
}

void patcherview_insertincenter(object *view, long count, atom *atoms, t_pt)
{
    _patcherview *x = asView(view);
    if (!editor_test_target() || !x || !x->patcher)
        return;
    const t_rect r = visibleCanvas(x);
    t_pt at{r.x + r.width / 2, r.y + r.height / 2};
    // Past every box whose corner lies exactly there, so that repeated insertions do not pile up.
    for (bool moved = true; moved;) {
        moved = false;
        for (object *b = jpatcher_get_firstobject(x->patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b))) {
            t_rect box{};
            if (jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(b), view, &box) == 0 && box.x == at.x &&
                box.y == at.y) {
                at.x += 20;
                at.y += 20;
                moved = true;
                break;
            }
        }
    }
    patcherview_insertobjectat(view, count, atoms, at);
}

void patcherview_dragincenter(object *view, object *drag)
{
    static symbol *const acceptsdrag = gensym("acceptsdrag"), *const dropaction = gensym("dropaction");
    _patcherview *x = asView(view);
    // The patcher must have "acceptsdrag" and answer it with something other than 0 for this drag,
    // or nothing is dropped.
    if (!editor_test_target() || !x || !x->patcher || !drag || !zgetfn(x->patcher, acceptsdrag) ||
        !object_method(x->patcher, acceptsdrag, drag, view))
        return;
    const t_rect r = visibleCanvas(x);
    // The drop goes to the exact centre of the visible canvas, without the stepping past boxes
    // that patcherview_insertincenter does.
    jdrag_process_drop(reinterpret_cast<t_jdrag *>(drag), x->patcher, view, dropaction, x->patchercomponent,
                       r.x + r.width / 2, r.y + r.height / 2);
}

void patcherview_insertboxtext(object *view, object *box, const char *text)
{
    _patcherview *x = asView(view);
    if (x && x->patchercomponent && box)
        x->patchercomponent->beginEditBox(box, text);
}

void patcherview_listparents(object *view, t_jmenu *menu, t_jcommand *command)
{
    _patcherview *x = asView(view);
    if (!x || !x->patcher)
        return;
    std::vector<object *> parents = parentsOf(x->patcher);
    if (parents.empty()) {
        // A top-level patcher gets a single "Parent" item with a last argument of 0, so the menu
        // is not left empty.
        jmenu_addenum3(menu, command, str_tr("Parent"), nullptr, 0);
        return;
    }
    // The menu runs from the outermost patcher down to the direct parent, while each item's value
    // is its index in nearest-first order. Three parents are listed with the values 2, 1, 0, and a
    // reader of the value has to count from the direct parent, which is 0.
    for (size_t i = parents.size(); i-- > 0;) {
        t_jmenuitem *item = nullptr;
        jmenu_addenum3(menu, command, parentText(parents[i]).c_str(), &item,
                       jpatcher_canbevisible(reinterpret_cast<_jpatcher *>(parents[i])));
        if (item)
            jmenuitem_setvalue(item, static_cast<long>(i));
    }
}

void patcherview_atbclick(object *view, long clickX, long)
{
    static symbol *const vis = gensym("vis");
    _patcherview *x = asView(view);
    if (!editor_test_target() || !x || !x->patcher || !x->patchercomponent)
        return;
    std::vector<object *> chain = parentsOf(x->patcher);
    // A patcher without parents shows no menu.
    if (chain.empty())
        return;
    std::reverse(chain.begin(), chain.end());
    // The list now runs from the outermost patcher to this one. Inside "mid" inside "top", the
    // items are 1 for top, 2 for mid and 3 for this patcher.
    chain.push_back(x->patcher);
    Popup popup;
    for (size_t i = 0; i < chain.size(); ++i)
        popup.add(static_cast<int>(i + 1), parentText(chain[i]), false);
    const juce::Rectangle<int> area = x->patchercomponent->getScreenBounds();
    // The menu opens at the top edge of the canvas component, 15 to the left of the click. The
    // vertical click position is not used.
    const int chosen = chooser()(popup.menu, {static_cast<double>(area.getX() + clickX - 15),
                                              static_cast<double>(area.getY())});
    if (chosen <= 0 || chosen > static_cast<int>(chain.size()))
        return;
    // The last item is the patcher already shown, which opens its original. The others are parents
    // and are sent "vis".
    if (chosen == static_cast<int>(chain.size()))
        jpatcher_openoriginal(reinterpret_cast<_jpatcher *>(x->patcher));
    else
        object_method(chain[static_cast<size_t>(chosen - 1)], vis);
}

namespace vorl::views {

void declare_patcherview_keymenus(vorlclass *c)
{
    using vorl::as_method;
    // "insertobj" may be named by key records too, but it is added by
    // declare_patcherview_insert_messages. The last four methods here take other parameters than a
    // key command, so they must stay out of the list in isKeyCommandMethod.
    declare_view_messages(c, {
                                 {"keycommandmenu", as_method(patcherview_keycommandmenu)},
                                 {"recentobjectmenu", as_method(patcherview_recentobjectmenu)},
                                 {"recentmessagemenu", as_method(patcherview_recentmessagemenu)},
                                 {"zoomkey", as_method(patcherview_zoomkey)},
                                 {"hilitekey", as_method(patcherview_hilitekey)},
                                 {"connectionsunderneathboxeskey", as_method(patcherview_connectionsunderneathboxeskey)},
                                 {"delegate", as_method(patcherview_delegate)},
                                 {"insertobjdict", as_method(patcherview_insertobjdict)},
                                 {"inserttextobj", as_method(patcherview_inserttextobj)},
                                 {"insertincenter", as_method(patcherview_insertincenter)},
                                 {"dragincenter", as_method(patcherview_dragincenter)},
                                 {"insertboxtext", as_method(patcherview_insertboxtext)},
                                 {"listparents", as_method(patcherview_listparents)},
                                 {"atbclick", as_method(patcherview_atbclick)},
                             });
}

}  // namespace vorl::views
