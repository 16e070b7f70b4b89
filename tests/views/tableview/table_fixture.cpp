// table_fixture.cpp: the client and the fixture of the table view's tests.
#include "table_fixture.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "support/graphics/peer_mouse.h"
#include "support/kernel/atoms_text.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// One set of tables serves the client's functions and the tests alike. SetUp() empties it, so what
// a test puts in must come after that.
TableTables s_tables;

// A row's pointer is just its number in disguise: it is cast back here and never followed.
long number(void *r) { return reinterpret_cast<long>(r); }
// The form the tests expect in the heard list: column "c" and row 1 give "c 1".
std::string key_text(symbol *column, void *r) { return std::string(column->name) + " " + std::to_string(number(r)); }

// A cell without an entry leaves the caller's buffer untouched. A text longer than the buffer is
// cut to size - 1 characters and still ends in a null.
void getcelltext(TableClient *, symbol *column, void *r, char *text, long size)
{
    if (auto found = s_tables.texts.find({column->name, number(r)}); found != s_tables.texts.end())
        std::snprintf(text, static_cast<size_t>(size), "%s", found->second.c_str());
}

// On entry the count is the room in the caller's array, on return the number of atoms written. A
// cell without an entry leaves both as they were.
void getcellvalue(TableClient *, symbol *column, void *r, long *count, atom *values)
{
    auto found = s_tables.values.find({column->name, number(r)});
    if (found == s_tables.values.end())
        return;
    long n = 0;
    atom *parsed = nullptr;
    // The parser allocates the array it returns, so the atoms are copied to the caller's array and
    // the parsed one is freed here.
    atom_setparse(&n, &parsed, found->second.c_str());
    *count = std::min(n, *count);
    for (long i = 0; i < *count; ++i)
        values[i] = parsed[i];
    sysmem_freeptr(parsed);
}

// Records the edit and also stores it as the cell's value and text, so that a view which asks
// again gets the new content. Choosing "two" in row 1 of column "c" is heard as "value c 1 two".
void setvalue(TableClient *, symbol *column, void *r, long count, atom *values)
{
    const std::string text = atoms_text(count, values);
    s_tables.heard.push_back("value " + key_text(column, r) + " " + text);
    s_tables.values[{column->name, number(r)}] = text;
    s_tables.texts[{column->name, number(r)}] = text;
}

void begin(TableClient *, symbol *column, void *r) { s_tables.heard.push_back("begin " + key_text(column, r)); }
void end(TableClient *, symbol *column, void *r) { s_tables.heard.push_back("end " + key_text(column, r)); }

// A cell without an entry keeps the kind and options the caller passed in.
void component(TableClient *, symbol *column, void *r, long *kind, long *options, symbol **)
{
    if (auto found = s_tables.kinds.find({column->name, number(r)}); found != s_tables.kinds.end()) {
        *kind = found->second.first;
        *options = found->second.second;
    }
}

// One atom more than needed is allocated, so an empty list still gives a block. No pointer to it
// is kept here, so the block passes to whoever receives it.
atom *atoms_of(const std::vector<std::string> &texts)
{
    auto *out = static_cast<atom *>(sysmem_newptr(static_cast<long>(sizeof(atom) * (texts.size() + 1))));
    for (size_t i = 0; i < texts.size(); ++i)
        atom_setsym(out + i, gensym(texts[i].c_str()));
    return out;
}

void getcellunitsyms(TableClient *, symbol *, void *, long *count, atom **units)
{
    *count = static_cast<long>(s_tables.units.size());
    *units = atoms_of(s_tables.units);
}

void getcellmenu(TableClient *, symbol *, void *, long *count, atom **items, char **, long *current)
{
    // The array is static because the caller gets a pointer into it. The next call overwrites it,
    // and it must not be freed, unlike the units above.
    static atom held[16];
    *count = static_cast<long>(s_tables.menu.size());
    for (size_t i = 0; i < s_tables.menu.size() && i < 16; ++i)
        atom_setsym(held + i, gensym(s_tables.menu[i].c_str()));
    *items = held;
    *current = s_tables.menuCurrent;
}

// The pointer leads into the table's own string, so it holds only until a test changes the filter
// or SetUp() empties the tables.
void *getcellfilterval(TableClient *, symbol *, void *) { return const_cast<char *>(s_tables.filter.c_str()); }

void columnmenu(TableClient *, symbol *, void *, long *count, atom **items, char **enabled)
{
    static atom held[16];
    static char on[16];
    *count = static_cast<long>(s_tables.menu.size());
    for (size_t i = 0; i < s_tables.menu.size() && i < 16; ++i) {
        atom_setsym(held + i, gensym(s_tables.menu[i].c_str()));
        // The flags run parallel to the items, and each item filled in here is enabled.
        on[i] = 1;
    }
    *items = held;
    *enabled = on;
}

void columnmenuresult(TableClient *, symbol *column, void *r, long result)
{
    s_tables.heard.push_back("menu " + key_text(column, r) + " " + std::to_string(result));
}

// heard_but_focus() leaves these two out by their exact text, so a change of wording here must be
// made there too.
void focusgained(TableClient *, object *) { s_tables.heard.push_back("focusgained"); }
void focuslost(TableClient *, object *) { s_tables.heard.push_back("focuslost"); }

void selected(TableClient *, symbol *column, void *r) { s_tables.heard.push_back("selected " + key_text(column, r)); }

void setcontainedcomponent(object *, object *, void *) {}

// Makes and registers a class with the given methods. It has no constructor or destructor, and its
// instances are made with object_alloc().
vorlclass *nobox_class(const char *name, long size, std::initializer_list<std::pair<method, const char *>> methods)
{
    vorlclass *made = class_new(name, nullptr, nullptr, size, nullptr, 0);
    for (const auto &[fn, selector] : methods)
        class_addmethod(made, fn, selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, made);
    return made;
}

vorlclass *client_class()
{
    // SetUp() runs for each test, but the class is made and registered once in the process. The
    // tests therefore share it, including any method that answer() has replaced.
    static vorlclass *const c = nobox_class(
        "tableview.client", sizeof(TableClient),
        {{as_method(getcelltext), "getcelltext"}, {as_method(getcellvalue), "getcellvalue"},
         {as_method(setvalue), "setvalue"}, {as_method(begin), "begin"}, {as_method(end), "end"},
         {as_method(component), "component"}, {as_method(getcellunitsyms), "getcellunitsyms"},
         {as_method(getcellmenu), "getcellmenu"}, {as_method(getcellfilterval), "getcellfilterval"},
         {as_method(selected), "selected"}, {as_method(columnmenu), "columnmenu"},
         {as_method(columnmenuresult), "columnmenuresult"}, {as_method(focusgained), "focusgained"},
         {as_method(focuslost), "focuslost"}});
    return c;
}

vorlclass *patcher_view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("tableview.patcherview", nullptr, nullptr, sizeof(TablePatcherView), nullptr, 0);
        class_addmethod(made, as_method(setcontainedcomponent), "setcontainedcomponent", AT_DIRECT, 0);
        // The attribute reads the patcher straight from the struct at the field's offset, so the
        // type given here must agree with the field's. It is added before the class is registered.
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(TablePatcherView, patcher))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

TableTables &tables() { return s_tables; }

// Runs an action that opens a menu, goes down the given number of steps and presses Return; tells
// whether a menu came up. Two steps among "one", "two" and "three" choose "two".
bool choose_from_menu(int stepsDown, const std::function<void()> &action)
{
    bool opened = false;
    // The key presses are queued before the action runs, because the action may stay in the menu's
    // own loop until a choice is made.
    juce::MessageManager::callAsync([&] {
        opened = run_with_menu(300, [stepsDown](juce::Component &menu) {
            for (int i = 0; i < stepsDown; ++i)
                menu.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
            menu.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        });
    });
    action();
    // If the action returned at once, this lets the queued call run before the local variables it
    // refers to are gone.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(400);
    return opened;
}

namespace {

juce::Point<int> parked_place()
{
    // A rectangle's bottom right corner lies just outside it, so one pixel is taken off each way:
    // an area of 1920 by 1080 gives 1919, 1079.
    return juce::Desktop::getInstance().getDisplays().getTotalBounds(true).getBottomRight() - juce::Point<int>(1, 1);
}

}  // namespace

void park_pointer() { juce::Desktop::setMousePosition(parked_place()); }

// A single click without drag or modifiers, at a point in the component's own coordinates. The
// press position equals the present one, and the component is both the event's target and its
// origin. The event is meant for calling a mouse method directly, without a window.
juce::MouseEvent event_at(juce::Component &on, float x, float y)
{
    const juce::Point<float> at{x, y};
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &on, &on, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
}

// Focus messages come and go with the window's activation, so tests of edits compare this list;
// the full one stays in tables().heard.
std::vector<std::string> heard_but_focus()
{
    std::vector<std::string> out;
    for (const std::string &line : s_tables.heard)
        if (line != "focusgained" && line != "focuslost")
            out.push_back(line);
    return out;
}

// Waits for a modal component, hands the first one found to the step, and tells whether one came.
// It takes the full time even when the step is done early, as the loop watches only the clock.
bool run_with_menu(int ms, const std::function<void(juce::Component &)> &step)
{
    bool seen = false;
    const juce::uint32 end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    struct Watch : juce::Timer {
        std::function<void()> fn;
        void timerCallback() override { fn(); }
    } watch;
    watch.fn = [&] {
        if (juce::Component *window = juce::Component::getCurrentlyModalComponent(); window && !seen) {
            // The mark is set before the step runs: if the step dispatches messages, the timer can
            // fire again inside it, and the step must not run twice.
            seen = true;
            step(*window);
        }
    };
    watch.startTimer(20);
    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    // A menu the step left open would hold the test in the menu's modal loop for good (the watch goes
    // with this call): it is closed, and the test fails on what it expected instead.
    juce::PopupMenu::dismissAllActiveMenus();
    return seen;
}


void TableViewTest::SetUp()
{
    // The kernel and the data view's class come first, since the objects below are made from them.
    // The tables are emptied before the client exists, so it cannot answer from an earlier test.
    // Some tests call TearDown() and SetUp() in their middle, so the pair must work repeatedly.
    obex_init();
    jdataview_initclass();
    s_tables = TableTables{};
    client = static_cast<object *>(object_alloc(client_class()));
    dv = jdataview_new();
    jdataview_setclient(dv, client);
    for (object *&each : patcherviews)
        each = static_cast<object *>(object_alloc(patcher_view_class()));
    park_pointer();
}

// Tells the toolkit, through a view's window, that the pointer has gone to the parked place;
// park_pointer() moves the window system's pointer instead. One view is enough, since the
// toolkit's mouse is shared by its windows. With no view in a window it does nothing.
void TableViewTest::parkToolkitPointer()
{
    for (size_t n = 0; n < std::size(shown); ++n)
        if (shown[n] && shown[n]->getPeer()) {
            peerMouse(shown[n]->getLocalPoint(nullptr, parked_place().toFloat()), {}, false, n);
            return;
        }
}

void TableViewTest::TearDown()
{
    // This needs a view with a window, so it comes before the views are deleted. The views then go
    // before the data view they show, and the client goes after the data view that refers to it.
    parkToolkitPointer();
    for (auto &view : shown)
        view.reset();
    if (dv)
        object_free(dv);
    object_free(client);
    for (object *each : patcherviews)
        object_free(each);
}

void TableViewTest::answer(method fn, const char *selector)
{
    // The method is replaced in the class and not in this one client, so the new answer also holds
    // for later tests in the same process.
    class_replacemethod(object_class(client), fn, selector, AT_DIRECT, 0);
}

// The name also serves as the label. The selectors for value, begin, end and component must match
// those registered in client_class(), or the client will not hear of edits or give the cell's
// kind.
t_jcolumn *TableViewTest::column(const char *name, long width)
{
    t_jcolumn *c = jdataview_addcolumn(dv, gensym(name), nullptr);
    jcolumn_setlabel(c, gensym(name));
    jcolumn_setwidth(c, width);
    jcolumn_setvaluemsg(c, gensym("setvalue"), gensym("begin"), gensym("end"));
    jcolumn_setrowcomponentmsg(c, gensym("component"));
    return c;
}

views::DataViewComponent &TableViewTest::show(size_t n, bool window, int width, int height)
{
    jdataview_patchervis(dv, patcherviews[n], nullptr);
    // The call above adds a view for this patcher view at the end of the list, so the last one is
    // the new one. From here the fixture owns it.
    auto *view = dynamic_cast<views::DataViewComponent *>(dv->parts->views.back());
    EXPECT_NE(view, nullptr);
    shown[n].reset(view);
    // Each further view lies 250 px lower: view 0 is at y 100, view 1 at y 350.
    view->setBounds(100, 100 + static_cast<int>(n) * 250, width, height);
    // Without a window of its own the view has no peer until a test puts it inside another window,
    // and peerMouse() needs one.
    if (window) {
        view->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        view->setVisible(true);
    }
    view->getListBox()->updateContent();
    return *view;
}

void TableViewTest::peerMouse(juce::Point<float> at, juce::ModifierKeys mods, bool warp, size_t n)
{
    views::DataViewComponent &view = *shown[n];
    // The window system's pointer is moved before the event is sent, so that code asking for its
    // place during the event finds it there.
    if (warp)
        juce::Desktop::setMousePosition(view.localPointToGlobal(at).roundToInt());
    juce::ComponentPeer *peer = view.getPeer();
    // The peer may belong to a window around the view, so the point is converted to that window's
    // coordinates. The time goes up with each event, so that no two carry the same one.
    send_mouse_through_peer(*peer, peer->getComponent().getLocalPoint(&view, at), mods, ++time);
}

// The row is given by its position from 0, not by its id. The list is brought up to date first, so
// that rows added since the last update have their cells.
juce::Component *TableViewTest::cell(long rowIndex, t_jcolumn *c, size_t n)
{
    views::DataViewComponent &view = *shown[n];
    view.getListBox()->updateContent();
    return view.getListBox()->getSectionCellComponent(first(), static_cast<int>(jcolumn_getid(c)),
                                                      static_cast<int>(rowIndex));
}

}  // namespace vorl::test
