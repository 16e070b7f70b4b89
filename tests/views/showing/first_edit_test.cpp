// A user's first editing of a patcher in its window, under a window manager, with the events the window
// system delivers to the window's peer: two boxes made by a double click and typing (the first one's
// typing undone and redone), each fitted to its text, a cord drawn from one to the other, undone and
// redone with the menu bar's keys, and saved with its key. After each step the history's names and
// serial number, the boxes and cords, the window's edited mark and the crash-recovery log are as a
// user's edit leaves them; the save equals the golden document and takes the log away; the canvas looks
// like its reference picture. Select All and Duplicate by their keys copy every box as one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/menus/menubar_model.h"
#include "files/filetypes/filetypes.h"
#include "graphics/fonts/jfont_boxmetrics.h"
#include "kernel/core/init.h"
#include "objects/outside/message_box.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/controller/undomanager_logfile.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/graphics/reference_picture.h"
#include "support/graphics/window_manager.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/patcher/saved_patcher.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "support/views/patcher_window.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/support/canvas_fixture.h"
#include "views/support/contained_view.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using views::VorlTopLevelWindow;

// The global object's stand-in: the windows tell it which one is active, and the menus send their
// commands to that window.
struct activewindow_holder {
    object ob;
    object *activewindow;
};

object *make_global_object()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("firsteditglobal", nullptr, nullptr, sizeof(activewindow_holder), nullptr, 0);
        const long offset = offsetof(activewindow_holder, activewindow);
        object *attribute = static_cast<object *>(
            attr_offset_new("activewindow", _common_symbols->s_object, 0, nullptr, nullptr, offset));
        class_addattr(made, attribute);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// What a step leaves: the history's command names (newest first) and serial number, the patcher's boxes
// and cords, the window's edited mark and whether the crash-recovery log is on disk.
struct State {
    std::vector<std::string> undo;
    long serial = 0;
    long boxes = 0, cords = 0;
    bool marked = false, logged = false;

    bool operator==(const State &) const = default;
};

void PrintTo(const State &s, std::ostream *out)
{
    *out << "{undo:";
    for (const std::string &name : s.undo)
        *out << " \"" << name << "\"";
    *out << "; serial " << s.serial << ", " << s.boxes << " boxes, " << s.cords << " cords"
         << (s.marked ? ", marked" : "") << (s.logged ? ", logged" : "") << "}";
}

class FirstEdit : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        // Boxes are fitted to their text by the fonts' own measures, as in the application.
        graphics::install_box_text_metrics();
        folder.emplace("views");
        state.emplace((folder->path() / "state").string());
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        readMenus();
        global = make_global_object();
        gensym("vorl")->thing = global;
        flags_before = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        // The other windows of the program show no menu bar.
        jm_setmainmacmenu(nullptr);
        gensym("vorl")->thing = nullptr;
        if (global)
            object_free(global);
        vorl_target_flags_exchange(flags_before);
        graphics::uninstall_box_text_metrics();
        openbox.reset();
        state.reset();
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    // The application's own interface description, whose menu bar maps the keys to the commands.
    static void readMenus()
    {
        static const bool read = [] {
            const fs::path sources = fs::path(VORL_TEST_DATA_DIR).parent_path().parent_path();
            const fs::path description = sources / "resources" / "interfaces" / "vorlinterface.json";
            short folder_id = 0;
            char name[VORL_PATH_CHARS];
            if (path_frompathname(description.string().c_str(), &folder_id, name) != 0)
                return false;
            jmenu_init();
            fileformat_add(gensym(".json"), gensym("JSON"), 0, gensym("JSON"), nullptr);
            jmenu_interface_fromfile(name, folder_id);
            return jmenu_interface_getdictionary() != nullptr;
        }();
        ASSERT_TRUE(read);
        jmenu_startup();
    }
    // A copy of the empty unlocked patcher, opened from its file and shown in its window.
    void open()
    {
        file = folder->path() / "x.vorlpat";
        fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", file);
        short folder_id = 0;
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname(file.string().c_str(), &folder_id, name), 0);
        patcher = static_cast<object *>(fileload(name, folder_id));
        ASSERT_NE(patcher, nullptr);
        object_method(patcher, gensym("vis"));
        view = first_view(patcher);
        ASSERT_NE(view, nullptr);
        window = window_of(view);
        ASSERT_NE(window, nullptr);
        // The window manager gives the new window the focus, which makes it the active one; on a machine
        // busy building, the window manager can take seconds to answer.
        bring_to_front_until(*window, [&] {
            sched_dequeue();
            return object_attr_getobj(global, gensym("activewindow")) == view->holder;
        });
        ASSERT_EQ(object_attr_getobj(global, gensym("activewindow")), view->holder) << "the window is active";
    }
    static void settle()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        sched_dequeue();
    }

    // The window's point over the canvas point (x, y).
    juce::Point<float> at(double x, double y) const
    {
        views::PatcherComponent &pc = *view->patchercomponent;
        return window->getLocalPoint(pc.getContentComponent(), pc.getZoomController()->canvasToReference(x, y));
    }
    void mouse(juce::Point<float> p, bool down)
    {
        const juce::ModifierKeys mods = down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)
                                             : juce::ModifierKeys();
        send_mouse_through_peer(*window->getPeer(), p, mods, time += 20);
    }
    void click(juce::Point<float> p)
    {
        mouse(p, true);
        mouse(p, false);
    }
    void key(int code, juce::ModifierKeys mods = {}, juce::juce_wchar character = 0)
    {
        window->getPeer()->handleKeyPress(juce::KeyPress(code, mods, character));
        settle();
    }
    // A double click on the canvas, the text typed and Return.
    void typeBox(double x, double y, const std::string &text)
    {
        mouse(at(x, y), false);
        click(at(x, y));
        click(at(x, y));
        settle();
        for (const char c : text)
            window->getPeer()->handleKeyPress(juce::KeyPress(c, {}, static_cast<juce::juce_wchar>(c)));
        key(juce::KeyPress::returnKey);
    }
    void drag(std::vector<juce::Point<double>> path)
    {
        mouse(at(path.front().x, path.front().y), false);
        mouse(at(path.front().x, path.front().y), true);
        for (const auto &p : path)
            mouse(at(p.x, p.y), true);
        mouse(at(path.back().x, path.back().y), false);
        settle();
    }

    State now() const
    {
        State s;
        auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
        _linklist *stack = c->undomanager->undostack;
        for (long i = 0; i < linklist_getsize(stack); ++i)
            s.undo.emplace_back(static_cast<_undoable_command *>(linklist_getindex(stack, i))->name);
        s.serial = static_cast<long>(jpatchercontroller_topserialnumber(&c->ob));
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            ++s.boxes;
        for (object *l = jpatcher_get_firstline(patcher); l; l = jpatchline_get_nextline(l))
            ++s.cords;
        s.marked = window->hasEditedMark();
        s.logged = c->logfile_name[0] && fs::exists(logfile_path(c->logfile_name));
        return s;
    }
    std::optional<ScratchFolder> folder;
    std::optional<StateHome> state;
    std::optional<WindowManager> openbox;
    object *global = nullptr;
    int flags_before = 0;
    fs::path file;
    object *patcher = nullptr;
    _patcherview *view = nullptr;
    VorlTopLevelWindow *window = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(FirstEdit, EachStepIsInTheHistoryTheWindowAndTheLogAndTheSaveIsTheGoldenDocument)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(now(), (State{{}, 0, 0, 0, false, false}));
    const juce::ModifierKeys ctrl = juce::ModifierKeys::commandModifier;
    const juce::ModifierKeys ctrlShift = ctrl.withFlags(juce::ModifierKeys::shiftModifier);
    const std::vector<std::string> two_boxes{"Typing", "Insert Object", "Typing", "Insert Object"};
    std::vector<std::string> with_cord{"Connect"};
    with_cord.insert(with_cord.end(), two_boxes.begin(), two_boxes.end());
    const struct {
        const char *what;
        std::function<void()> step;
        State after;
    } steps[] = {
        {"\"+ 1\" typed", [&] { typeBox(40, 40, "+ 1"); }, {{"Typing", "Insert Object"}, 2, 1, 0, true, true}},
        {"Ctrl+Z: the typing undone, the new box stays", [&] { key('z', ctrl); },
         {{"Insert Object"}, 1, 1, 0, true, true}},
        {"Ctrl+Shift+Z: the typing again", [&] { key('z', ctrlShift); },
         {{"Typing", "Insert Object"}, 2, 1, 0, true, true}},
        {"\"print out\" typed", [&] { typeBox(40, 140, "print out"); }, {two_boxes, 4, 2, 0, true, true}},
        {"a cord drawn", [&] { drag({{45, 62}, {45, 66}, {45, 70}, {45, 100}, {45, 130}, {45, 141}}); },
         {with_cord, 5, 2, 1, true, true}},
        {"Ctrl+Z", [&] { key('z', ctrl); }, {two_boxes, 4, 2, 0, true, true}},
        {"Ctrl+Shift+Z", [&] { key('z', ctrlShift); }, {with_cord, 5, 2, 1, true, true}},
        {"Ctrl+S", [&] { key('s', ctrl); }, {with_cord, 5, 2, 1, false, false}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        settle();
        EXPECT_EQ(now(), s.after);
    }
    expect_same_patcher(read_saved(file), read_saved(fs::path(VORL_TEST_DATA_DIR) / "golden" / "e6_first_edit.json"));

    // Pictured with nothing selected, the pointer away and the cord's settling over.
    click(at(190, 170));
    mouse(at(195, 175), false);
    for (int i = 0; i < 12; ++i)
        settle();
    views::PatcherComponent &pc = *view->patchercomponent;
    const juce::Image canvas = pc.createComponentSnapshot(pc.getLocalBounds().withSize(200, 180));
    if (!wrote_reference(canvas, "views/first_edit_canvas.png"))
        expect_like_reference(canvas, "views/first_edit_canvas.png", 8, "first_edit_canvas.png");
}

// The id of the item of the command in the menu of that id.
long item_id(const char *menu, const char *command)
{
    t_jmenu *found = jmenu_lookup(gensym(menu));
    t_jcommand *wanted = jcommand_lookup(gensym(command));
    for (long i = 0; found && wanted && i < jmenu_itemcount(found); ++i)
        if (t_jmenuitem *item = jmenu_getitem(found, i); jmenuitem_getcommand(item) == wanted)
            return jmenuitem_getid(item);
    return 0;
}

// Edit > Select All and Duplicate by the menu bar's keys in an unlocked patcher of three boxes: all three
// are selected, their copies make six boxes as one step of the history, which Ctrl+Z takes back whole.
// Select All is offered while the patcher has boxes and is unlocked, Duplicate while boxes are selected;
// Clear's key is the one that deletes to the left.
TEST_F(FirstEdit, SelectAllThenDuplicateMakeSixBoxesInOneStepOfTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const juce::ModifierKeys ctrl = juce::ModifierKeys::commandModifier;
    symbol *const selectall = gensym("selectall"), *const dup = gensym("dup");
    EXPECT_EQ(object_commandenabled(&view->ob, selectall), 0) << "nothing to select";
    typeBox(40, 40, "+ 1");
    typeBox(40, 100, "+ 2");
    typeBox(40, 160, "+ 3");
    click(at(190, 170));
    settle();
    const State three = now();
    ASSERT_EQ(three.boxes, 3);
    EXPECT_EQ(object_commandenabled(&view->ob, selectall), 1);
    EXPECT_EQ(object_commandenabled(&view->ob, dup), 0) << "nothing selected";
    key('a', ctrl);
    EXPECT_EQ(view->patchercomponent->getSelectedBoxes().getNumSelected(), 3);
    EXPECT_NE(object_commandenabled(&view->ob, dup), 0);
    key('d', ctrl);
    const State six = now();
    EXPECT_EQ(six.boxes, 6);
    ASSERT_EQ(six.undo.size(), three.undo.size() + 1) << "one step";
    EXPECT_EQ(six.undo.front(), "Duplicate");
    key('z', ctrl);
    EXPECT_EQ(now().boxes, 3);
    EXPECT_EQ(now().undo, three.undo);

    object_attr_setlong(view, gensym("locked"), 1);
    settle();
    EXPECT_EQ(object_commandenabled(&view->ob, selectall), 0) << "locked";

    const long clear = item_id("editmenu", "clr");
    ASSERT_NE(clear, 0) << "Edit has Clear";
    const juce::KeyPress *shortcut = desktop::menus::main_bar()->key_press(clear);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->getKeyCode(), juce::KeyPress::backspaceKey) << shortcut->getTextDescription();
}

// The view's insertion of a message (as its recent-messages menu inserts the one chosen) makes a message
// box and sets it to the atoms of the text, shown as its text; unlocked, the new box opens for typing.
TEST_F(FirstEdit, AMessageInsertedByTheViewIsAMessageBoxSetToItsText)
{
    objects::message_box_initclass();
    ASSERT_NO_FATAL_FAILURE(open());
    double y = 40;
    for (const char *text : {"set 1 2", "bang", "1 2.5 three"}) {
        SCOPED_TRACE(text);
        atom a;
        atom_setsym(&a, gensym(text));
        patcherview_insertmessageat(&view->ob, 0, &a, t_pt{40, y});
        settle();
        auto *made = reinterpret_cast<t_jbox *>(jpatcher_get_lastobject(patcher));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(object_classname(made), gensym("message"));
        EXPECT_EQ(view->patchercomponent->getCurrentEditBox(), view->patchercomponent->boxComponentFromBox(&made->b_ob))
            << "open for typing";
        patcherview_endeditbox(&view->ob);
        settle();
        EXPECT_STREQ(interface_textfield_gettext(jbox_get_textfield(made)), text);
        y += 40;
    }
}

}  // namespace
}  // namespace vorl::test
