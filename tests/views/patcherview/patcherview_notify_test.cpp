// A patcher view follows its patcher's announcements and nothing else: announcements it has no work
// for change nothing, cords show as the view's mode and their "hidden" ask, and a run of box moves
// sizes the canvas once. The view hears its own notifications (console marks), composes its window's
// title, closes (taking its patcher along only when nothing else holds it), activates once per change,
// and never shows a patcher inside a view of that same patcher. A box's annotation shows and clears as
// announced, its text field follows "editonclick", a close enters the text being typed, and a view
// going inactive drops the cords it was connecting.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/views/jpatcher_views.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"

namespace {

using vorl::views::PatcherComponent;

// Two "+ 1" boxes joined by a hidden cord, and an "active" box whose changes are printed.
const std::string kPatcher = R"({"patcher": {"rect": [0, 0, 400, 300], "boxes": [
 {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
          "patching_rect": [10, 20, 40, 22], "varname": "first"}},
 {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
          "patching_rect": [10, 100, 40, 22], "varname": "second"}},
 {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "active", "numinlets": 1, "numoutlets": 1,
          "patching_rect": [100, 20, 40, 22]}},
 {"box": {"id": "obj-4", "vorlclass": "newobj", "text": "print act", "numinlets": 1, "numoutlets": 0,
          "patching_rect": [100, 100, 60, 22]}}],
 "lines": [
 {"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0], "hidden": 1}},
 {"patchline": {"source": ["obj-3", 0], "destination": ["obj-4", 0]}}]}})";

// A subpatcher in an ordinary box.
const std::string kWithSubpatcher = R"({"patcher": {"rect": [0, 0, 400, 300], "boxes": [
 {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "p sub", "numinlets": 0, "numoutlets": 0,
          "patching_rect": [10, 20, 60, 22], "varname": "sub",
          "patcher": {"rect": [0, 0, 200, 100], "boxes": []}}}]}})";

// A box that shows the patcher of the view it holds as "subview", keeps its patcher open and counts
// the closes cancelled.
struct shower {
    object ob;
    object *subview;
    long canceled;
};

long shower_forbidclose(shower *) { return 1; }

void shower_close_canceled(shower *x) { ++x->canceled; }

void *shower_new()
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("testshow"));
    return object_alloc(c);
}

// A client of a patcher that writes down that it went.
struct watcher {
    object ob;
};

std::vector<object *> &gone()
{
    static std::vector<object *> list;
    return list;
}

// The attributes of a view that its clients were told changed.
std::vector<std::string> &touched()
{
    static std::vector<std::string> list;
    return list;
}

vorl_err watcher_notify(watcher *, symbol *, symbol *message, void *sender, void *data)
{
    if (message == _common_symbols->s_free)
        gone().push_back(static_cast<object *>(sender));
    else if (message == _common_symbols->s_attr_modified)
        touched().push_back(attr_getname(static_cast<_attr *>(data))->name);
    return VORL_ERR_NONE;
}

// A window object that several views share, with the view its commands go to.
struct cmdholder {
    object ob;
    object *commandtarget;
};

void make_test_classes()
{
    static const bool made = [] {
        vorlclass *h = class_new("testcmdholder", nullptr, nullptr, sizeof(cmdholder), nullptr, 0);
        class_addattr(h, static_cast<object *>(attr_offset_new("commandtarget", _common_symbols->s_object, 0,
                                                               nullptr, nullptr, offsetof(cmdholder, commandtarget))));
        class_register(_common_symbols->s_nobox, h);
        vorlclass *s = class_new("testshow", vorl::as_method(shower_new), nullptr, sizeof(shower), nullptr, 0);
        class_addattr(s, static_cast<object *>(attr_offset_new("subview", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(shower, subview))));
        class_addmethod(s, vorl::as_method(shower_forbidclose), "forbidclose", AT_DIRECT, 0);
        class_addmethod(s, vorl::as_method(shower_close_canceled), "close_canceled", 0);
        class_register(_common_symbols->s_box, s);
        vorlclass *w = class_new("testwatcher", nullptr, nullptr, sizeof(watcher), nullptr, 0);
        class_addmethod(w, vorl::as_method(watcher_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, w);
        return true;
    }();
    (void)made;
}

// Counts the resizes of a component.
struct ResizeCounter final : juce::ComponentListener {
    void componentMovedOrResized(juce::Component &, bool, bool resized) override { count += resized; }
    int count = 0;
};

class ViewNotify : public vorl::test::BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        // Boxes with text get their text fields, as in the application.
        vorl::test::patcher_views_up();
        make_test_classes();
        gone().clear();
        touched().clear();
    }
    void TearDown() override
    {
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            object_free(*it);
        for (object *p : patchers)
            object_free(p);
        if (watching)
            object_free(watching);
        BuiltinPatcherRun::TearDown();
    }
    object *open(const std::string &json)
    {
        object *p = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        EXPECT_NE(p, nullptr);
        patchers.push_back(p);
        return p;
    }
    // A view inside a component (no window), or with the atoms given after the patcher; freed at the end.
    object *view_of(object *patcher, bool window = false)
    {
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        auto *v = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), window ? 1 : 2, args);
        EXPECT_NE(v, nullptr);
        views.push_back(v);
        return v;
    }
    // Frees it here instead of at the end.
    void forget_view(object *v) { std::erase(views, v); }
    void forget_patcher(object *p) { std::erase(patchers, p); }
    void watch(object *patcher)
    {
        if (!watching)
            watching = static_cast<object *>(object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("testwatcher"))));
        object_attach_byptr_register(watching, patcher, _common_symbols->s_nobox);
    }
    static PatcherComponent &pc(object *view) { return *reinterpret_cast<_patcherview *>(view)->patchercomponent; }
    static object *box(object *patcher, const char *varname)
    {
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (object_attr_getsym(b, gensym("varname")) == gensym(varname))
                return b;
        return nullptr;
    }
    static object *first_line(object *patcher) { return jpatcher_get_firstline(patcher); }
    // Sends the view the announcement with the symbol and, when given, the object.
    static void announce(object *view, const char *method, const char *notice, object *about, long count = 2)
    {
        atom av[2];
        atom_setsym(av, gensym(notice));
        atom_setobj(av + 1, about);
        object_method_typed(view, gensym(method), count, av, nullptr);
    }
    // Whether the view asked for a refresh of its commands since the last call.
    static bool command_refresh_asked(object *view)
    {
        return sysqelem_unset(reinterpret_cast<sysqelem *>(reinterpret_cast<_patcherview *>(view)->commandupdater)) != 0;
    }

    std::vector<object *> patchers;
    std::vector<object *> views;
    object *watching = nullptr;
};

// What a box view shows of its box, to see that an announcement changed nothing.
struct BoxLook {
    juce::Rectangle<int> bounds;
    bool visible;
    juce::Component *parent;
    bool operator==(const BoxLook &) const = default;
};

BoxLook look(vorl::views::BoxComponent *v) { return {v->getBounds(), v->isVisible(), v->getParentComponent()}; }

TEST_F(ViewNotify, AnnouncementsWithoutWorkForTheViewChangeNothing)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *b = box(p, "first");
    const BoxLook before = look(pc(v).boxComponentFromBox(b));
    const int boxViews = pc(v).getBoxComponents().size();
    command_refresh_asked(v);
    for (const char *notice : {"varname_set", "varname_unset", "showcaption", "hidecaption", "nosuchnotice"}) {
        announce(v, "boxnotify", notice, b);
        EXPECT_EQ(look(pc(v).boxComponentFromBox(b)), before) << notice;
        EXPECT_EQ(pc(v).getBoxComponents().size(), boxViews) << notice;
        EXPECT_FALSE(command_refresh_asked(v)) << notice;
    }
    // Malformed: no object, or no symbol first.
    announce(v, "boxnotify", "free", nullptr);
    atom numbers[2];
    atom_setlong(numbers, 1);
    atom_setobj(numbers + 1, b);
    object_method_typed(v, gensym("boxnotify"), 2, numbers, nullptr);
    EXPECT_EQ(pc(v).getBoxComponents().size(), boxViews);
}

TEST_F(ViewNotify, ACordAnnouncementOfOneAtomDoesNothing)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *line = first_line(p);
    announce(v, "linenotify", "free", line, 1);
    EXPECT_NE(pc(v).patchlineComponentFromLine(line), nullptr);
    announce(v, "linenotify", "free", line);
    EXPECT_EQ(pc(v).patchlineComponentFromLine(line), nullptr);
    // The patcher announcing the cord anew gives it a view again.
    announce(v, "linenotify", "newobject", line);
    EXPECT_NE(pc(v).patchlineComponentFromLine(line), nullptr);
}

// A hidden cord shows only in an unlocked view; in presentation no cord shows.
TEST_F(ViewNotify, CordsShowAsTheViewsModeAndTheirHiddenAsk)
{
    struct Case {
        bool locked, presentation, hidden, shown;
    };
    const Case cases[] = {{true, false, true, false},  {false, false, true, true},  {true, false, false, true},
                          {false, true, false, false}, {true, true, false, false}, {false, false, false, true}};
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *line = first_line(p);
    for (const Case &c : cases) {
        object_attr_setchar(v, gensym("locked"), c.locked);
        object_attr_setchar(v, gensym("presentation"), c.presentation);
        jpatchline_set_hidden(line, c.hidden);
        announce(v, "linenotify", "hidden", line);
        const std::string where = "locked " + std::to_string(c.locked) + " presentation " +
                                  std::to_string(c.presentation) + " hidden " + std::to_string(c.hidden);
        EXPECT_EQ(pc(v).patchlineComponentFromLine(line)->isVisible(), c.shown) << where;
    }
}

// A hidden box shows only in an unlocked view, a box outside presentation only outside it; a box view
// that stops showing leaves the selection.
TEST_F(ViewNotify, BoxesShowAsTheViewsModeAndTheirHiddenAsk)
{
    struct Case {
        bool locked, presentation, hidden, inPresentation, shown;
    };
    const Case cases[] = {{true, false, true, false, false}, {false, false, true, false, true},
                          {true, true, false, true, true},   {true, true, false, false, false},
                          {false, false, false, false, true}};
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *b = box(p, "first");
    for (const Case &c : cases) {
        object_attr_setchar(v, gensym("locked"), c.locked);
        object_attr_setchar(v, gensym("presentation"), c.presentation);
        jbox_set_hidden(reinterpret_cast<t_jbox *>(b), c.hidden);
        object_attr_setchar(b, gensym("presentation"), c.inPresentation);
        vorl::views::BoxComponent *view = pc(v).boxComponentFromBox(b);
        pc(v).getSelectedBoxes().addToSelection(view);
        announce(v, "boxnotify", "hidden", b);
        announce(v, "boxnotify", "presentation", b);
        const std::string where = "locked " + std::to_string(c.locked) + " presentation " +
                                  std::to_string(c.presentation) + " hidden " + std::to_string(c.hidden);
        EXPECT_EQ(view->isVisible(), c.shown) << where;
        EXPECT_EQ(view->isSelected(), c.shown) << where;
        pc(v).deselectAll(vorl::views::PatcherComponentSelectionBoxes);
    }
}

// Every move places the box's view at once; the canvas is sized once, on the main thread's next pass.
TEST_F(ViewNotify, AThousandMovesOfABoxSizeTheCanvasOnce)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *b = box(p, "first");
    // The box lies beyond the visible area from the start, so the scroll bar that brings stays.
    t_rect r{500, 20, 40, 22};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(b), &r);
    pc(v).setSize(400, 300);
    pc(v).doUpdateBounds(true, true);
    sysqelem_dequeue();
    ResizeCounter resizes;
    pc(v).getContentComponent()->addComponentListener(&resizes);
    for (int i = 0; i < 1000; ++i) {
        r.x = 500 + i;
        jbox_set_patching_rect(reinterpret_cast<t_jbox *>(b), &r);
        announce(v, "boxnotify", "patching_rect", b);
    }
    EXPECT_EQ(pc(v).boxComponentFromBox(b)->getX(), 1499 - 7);
    EXPECT_EQ(resizes.count, 0);
    sysqelem_dequeue();
    EXPECT_EQ(resizes.count, 1);
    EXPECT_GE(pc(v).getContentComponent()->getWidth(), 1499 + 40);
    sysqelem_dequeue();
    EXPECT_EQ(resizes.count, 1);
    pc(v).getContentComponent()->removeComponentListener(&resizes);
}

// The view takes the patcher's tool-bar and scroll settings when the patcher announces them.
TEST_F(ViewNotify, PatcherSettingsReachTheViewWhenAnnounced)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    for (const char *name : {"toolbarvisible", "enablehscroll", "enablevscroll"}) {
        const long before = object_attr_getlong(v, gensym(name));
        object_attr_setlong(p, gensym(name), !before);
        announce(v, "patchernotify", name, p);
        EXPECT_EQ(object_attr_getlong(v, gensym(name)), !before) << name;
    }
    // Held bounds updates wait for the animation's end.
    announce(v, "patchernotify", "jpatcheranimator_begin", p);
    pc(v).doUpdateBounds(false, true);
    EXPECT_TRUE(pc(v).getBoundsUpdatePending());
    announce(v, "patchernotify", "jpatcheranimator_end", p);
    sysqelem_dequeue();
    EXPECT_FALSE(pc(v).getBoundsUpdatePending());
}

// The console's marks: only a changed mark asks for a refresh.
// The patcher tells its views when its dirty state changes; each view announces its "dirty" attribute
// to its clients, its window among them, which shows the edited mark (in the editor).
TEST_F(ViewNotify, APatchersDirtyStateReachesItsViewsClients)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *client = vorl::test::make_notice_recorder();
    object_attach_byptr(client, v);
    const long flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    vorl::test::notices().clear();
    jpatcher_updatedirty(reinterpret_cast<_jpatcher *>(p));
    EXPECT_EQ(vorl::test::attributes_modified(), std::vector<std::string>{"dirty"});
    vorl_target_flags_exchange(flags);
    object_detach_byptr(client, v);
    object_free(client);
}

TEST_F(ViewNotify, ConsoleMarksAskForARefreshOnlyWhenOneChanges)
{
    struct Step {
        long data;
        bool refresh;
    };
    const std::vector<std::vector<Step>> runs = {
        {{-1, true}, {1, false}},  // the first mark was set already; the second goes quietly
        {{-2, true}, {-2, true}},  // a choice between the second and third always counts
        {{0, false}, {5, true}, {7, false}},
        {{-1, true}, {0, true}},  // 0 clears the set marks
    };
    object *p = open(kPatcher);
    for (const auto &run : runs) {
        object *v = view_of(p);
        command_refresh_asked(v);
        for (const Step &s : run) {
            object_notify(v, gensym("vorlwindow_updated"), reinterpret_cast<void *>(s.data));
            EXPECT_EQ(command_refresh_asked(v), s.refresh) << "data " << s.data;
        }
    }
}

class ViewTitle : public ViewNotify {
protected:
    void SetUp() override
    {
        ViewNotify::SetUp();
        saved_flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(saved_flags);
        ViewNotify::TearDown();
    }
    static std::string title(object *v) { return object_attr_getsym(v, gensym("title"))->name; }
    int saved_flags = 0;
};

TEST_F(ViewTitle, TheEditorsTitleSaysTheViewsMode)
{
    struct Case {
        bool locked, presentation;
        const char *title;
    };
    const Case cases[] = {{false, false, "T (unlocked)"},
                          {true, true, "T (presentation)"},
                          {false, true, "T (unlocked presentation)"},
                          {true, false, "T"}};
    object *p = open(kPatcher);
    jpatcher_setname(reinterpret_cast<_jpatcher *>(p), gensym("T"));
    object *v = view_of(p);
    for (const Case &c : cases) {
        object_attr_setchar(v, gensym("locked"), c.locked);
        object_attr_setchar(v, gensym("presentation"), c.presentation);
        EXPECT_EQ(title(v), c.title);
    }
    // Outside the editor the mode is not told.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    object_attr_setchar(v, gensym("locked"), 0);
    EXPECT_EQ(title(v), "T");
    // A title of the view's own stands as it is.
    object_attr_setsym(v, gensym("title"), gensym("Mine"));
    EXPECT_EQ(title(v), "Mine");
}

// The window hears of a new title always, of a changed "dirty" only in the editor.
TEST_F(ViewTitle, TheViewsClientsHearOfTheTitleAndInTheEditorOfDirty)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    watch(v);
    announce(v, "patchernotify", "title", p);
    announce(v, "patchernotify", "dirty", p);
    EXPECT_EQ(touched(), (std::vector<std::string>{"title", "dirty"}));
    touched().clear();
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    announce(v, "patchernotify", "title", p);
    announce(v, "patchernotify", "dirty", p);
    EXPECT_EQ(touched(), std::vector<std::string>{"title"});
}

TEST_F(ViewTitle, ASubpatcherInABoxIsBracketed)
{
    object *p = open(kWithSubpatcher);
    object *sub = jbox_get_object(reinterpret_cast<t_jbox *>(box(p, "sub")));
    jpatcher_setname(reinterpret_cast<_jpatcher *>(sub), gensym("sub"));
    object *v = view_of(sub);
    object_attr_setchar(v, gensym("locked"), 1);
    EXPECT_EQ(title(v), "[sub]");
    object_attr_setchar(v, gensym("locked"), 0);
    EXPECT_EQ(title(v), "[sub] (unlocked)");
}

// A title longer than a symbol's text may be is cut before the character the bound falls in.
TEST_F(ViewTitle, ALongTitleIsCutBetweenCharacters)
{
    for (const char *character : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8e\xb5"}) {
        std::string name = "a";
        while (name.size() < 700)
            name += character;
        object *p = open(kPatcher);
        jpatcher_setname(reinterpret_cast<_jpatcher *>(p), gensym(name.c_str()));
        object *v = view_of(p);
        object_attr_setchar(v, gensym("locked"), 0);
        const std::string t = title(v);
        EXPECT_LE(t.size(), 511u) << character;
        EXPECT_GE(t.size(), 511u - 3) << character;
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(t.c_str(), static_cast<int>(t.size()))) << character;
        EXPECT_EQ(t.rfind(character), t.size() - std::char_traits<char>::length(character)) << character;
    }
}

TEST_F(ViewNotify, ClosingTheOnlyViewOfAPatcherThatStandsAloneFreesThePatcher)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    watch(p);
    forget_view(v);
    forget_patcher(p);
    object_method(v, gensym("close"));
    EXPECT_EQ(gone(), std::vector<object *>{p});
}

// A subpatcher belongs to its box: closing its view leaves it there.
TEST_F(ViewNotify, ClosingTheViewOfASubpatcherOrOneOfTwoViewsFreesOnlyTheView)
{
    object *p = open(kWithSubpatcher);
    object *sub = jbox_get_object(reinterpret_cast<t_jbox *>(box(p, "sub")));
    object *sv = view_of(sub);
    watch(sub);
    const long views_before = vorl::views::patcherview_instances();
    forget_view(sv);
    object_method(sv, gensym("close"));
    EXPECT_TRUE(gone().empty());
    EXPECT_EQ(vorl::views::patcherview_instances(), views_before - 1);
    EXPECT_EQ(jbox_get_object(reinterpret_cast<t_jbox *>(box(p, "sub"))), sub);

    object *first = view_of(p);
    object *second = view_of(p);
    watch(p);
    forget_view(second);
    object_method(second, gensym("close"));
    EXPECT_TRUE(gone().empty());
    EXPECT_EQ(object_attr_getlong(p, gensym("numviews")), 1);
    (void)first;
}

// Hiding the window of a patcher's only view keeps the view; with a second view the first goes.
TEST_F(ViewNotify, HidingTheWindowHidesTheOnlyViewAndFreesOneOfTwo)
{
    object *p = open(kPatcher);
    object *only = view_of(p);
    object_attr_setchar(only, gensym("visible"), 1);
    object_method(only, gensym("hidewindow"));
    EXPECT_EQ(object_attr_getlong(only, gensym("visible")), 0);
    EXPECT_EQ(object_attr_getlong(p, gensym("numviews")), 1);
    object_method(only, gensym("hidewindow"));  // not visible: nothing
    EXPECT_EQ(object_attr_getlong(p, gensym("numviews")), 1);

    object *second = view_of(p);
    object_attr_setchar(second, gensym("visible"), 1);
    forget_view(second);
    object_method(second, gensym("hidewindow"));
    EXPECT_EQ(object_attr_getlong(p, gensym("numviews")), 1);
}

TEST_F(ViewNotify, OkCloseAnswersThreeWhileTheWindowHasASecondView)
{
    object *p = open(kPatcher);
    object *one = view_of(p, true);
    short result = -1;
    object_method(one, gensym("okclose"), nullptr, &result);
    EXPECT_EQ(result, 0);
    object *two = view_of(p, true);
    EXPECT_EQ(reinterpret_cast<long>(object_method(one, gensym("okclose"), nullptr, &result)), 3);
    EXPECT_EQ(result, 3);
    (void)two;
}

// The patcher's "active" objects hear each change once; a view that goes tells them nothing.
TEST_F(ViewNotify, ActivationReachesActiveObjectsOncePerChange)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    clear_console();
    for (long state : {1L, 1L, 0L, 0L, 1L})
        object_method(v, gensym("activate"), state);
    std::vector<std::string> texts;
    for (const auto &line : console())
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(object_attr_getlong(v, gensym("active")), 1);
}

// The patcher's only view asks the patcher whether it may close; one of two views may always close.
TEST_F(ViewNotify, OnlyThePatchersOnlyViewAsksItsBoxesBeforeClosing)
{
    object *p = open(R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "testshow",
        "numinlets": 0, "numoutlets": 0, "patching_rect": [10, 10, 50, 22], "varname": "s"}}]}})");
    object *v = view_of(p);
    EXPECT_NE(object_method(v, gensym("forbidclose")), nullptr);
    object_method(v, gensym("close_canceled"));
    EXPECT_EQ(reinterpret_cast<shower *>(jbox_get_object(reinterpret_cast<t_jbox *>(box(p, "s"))))->canceled, 1);
    view_of(p);
    EXPECT_EQ(object_method(v, gensym("forbidclose")), nullptr);
}

// A view that becomes active takes its window's commands from the view before, which becomes inactive;
// asking the active view again changes nothing.
TEST_F(ViewNotify, AViewBecomingActiveDeactivatesTheWindowsCommandTargetOnce)
{
    object *p = open(kPatcher);
    object *holder = static_cast<object *>(object_alloc(class_findbyname(_common_symbols->s_nobox,
                                                                         gensym("testcmdholder"))));
    auto in_holder = [&] {
        atom args[3];
        atom_setobj(args, p);
        atom_setsym(args + 1, gensym("jwind"));
        atom_setobj(args + 2, holder);
        object *v = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 3, args);
        views.push_back(v);
        return v;
    };
    object *first = in_holder();
    object *second = in_holder();
    object_method(first, gensym("activate"), 1L);
    clear_console();
    object_method(second, gensym("activate"), 1L);
    EXPECT_EQ(object_attr_getobj(holder, gensym("commandtarget")), second);
    EXPECT_EQ(object_attr_getlong(first, gensym("active")), 0);
    object_method(second, gensym("activate"), 1L);
    std::vector<std::string> texts;
    for (const auto &line : console())
        texts.push_back(line.text);
    // The first view's deactivation and the second's activation, each once.
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1"}));
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        object_free(*it);
    views.clear();
    object_free(holder);
}

// A view nested in a view of a patcher never shows that patcher again, however many patchers lie
// between; a top-level view shows its own patcher once.
TEST_F(ViewNotify, ABoxNeverShowsAPatcherOfAViewAroundIt)
{
    const std::string one_shower = R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj",
        "text": "testshow", "numinlets": 0, "numoutlets": 0, "patching_rect": [10, 10, 50, 22], "varname": "s"}}]}})";
    object *a = open(one_shower);
    object *b = open(one_shower);
    auto shows = [&](object *patcher, object *view) {
        reinterpret_cast<shower *>(jbox_get_object(reinterpret_cast<t_jbox *>(box(patcher, "s"))))->subview = view;
    };
    object *top_a = view_of(a);
    object *shown_b = view_of(b);
    object *shown_a = view_of(a);
    shows(a, shown_b);  // A shows B
    shows(b, shown_a);  // B shows A
    auto remade = [&](object *view, object *patcher) {
        object *s = box(patcher, "s");
        pc(view).boxnotify_free(s);
        pc(view).boxnotify_newobject(s);
        return pc(view).boxComponentFromBox(s) != nullptr;
    };
    EXPECT_TRUE(remade(top_a, a));
    pc(top_a).addAndMakeVisible(pc(shown_b));
    EXPECT_FALSE(remade(shown_b, b)) << "A in B in A";
    shows(a, top_a);
    EXPECT_TRUE(remade(top_a, a)) << "A in itself at the top";
    pc(top_a).removeChildComponent(&pc(shown_b));
    pc(top_a).addAndMakeVisible(pc(shown_a));
    EXPECT_FALSE(remade(shown_a, a)) << "A in A in A";
    pc(top_a).removeChildComponent(&pc(shown_a));

    // Sixteen nested views of patchers that show an unrelated one: the sixteenth shows it no more.
    object *other = open(one_shower);
    object *other_view = view_of(other);
    std::vector<object *> chain;
    for (int depth = 1; depth <= PatcherComponent::kMaxNestedViews; ++depth) {
        object *patcher = open(one_shower);
        shows(patcher, other_view);
        object *view = view_of(patcher);
        if (!chain.empty())
            pc(chain.back()).addAndMakeVisible(pc(view));
        chain.push_back(view);
        EXPECT_EQ(remade(view, patcher), depth < PatcherComponent::kMaxNestedViews) << "depth " << depth;
    }
    for (size_t i = chain.size() - 1; i > 0; --i)
        pc(chain[i - 1]).removeChildComponent(&pc(chain[i]));
}

// A box's announcements of its annotation show it in the clue bar and clear it; taking the focus shows
// it too.
TEST_F(ViewNotify, ABoxsAnnotationShowsAndClearsAsAnnounced)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *b = box(p, "first");
    vorl::views::BoxComponent *view = pc(v).boxComponentFromBox(b);
    const std::pair<const char *, bool> steps[] = {
        {"showannotation", true}, {"clearannotation", false}, {"grabfocus", true}, {"clearannotation", false}};
    for (const auto &[notice, showing] : steps) {
        announce(v, "boxnotify", notice, b);
        EXPECT_EQ(view->getAnnotationShowing(), showing) << notice;
    }
}

// A text field that edits on a click takes clicks in a locked view once "editonclick" is announced.
TEST_F(ViewNotify, EditOnClickLetsTheTextFieldTakeClicksOnceAnnounced)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object *b = box(p, "first");
    object_attr_setchar(v, gensym("locked"), 1);
    vorl::views::TextfieldComponent *field = pc(v).boxComponentFromBox(b)->getTextfield();
    ASSERT_NE(field, nullptr);
    auto takes_clicks = [field] {
        bool self = false, children = false;
        field->getInterceptsMouseClicks(self, children);
        return self && children;
    };
    EXPECT_FALSE(takes_clicks());
    textfield_set_editonclick(jbox_get_textfield(reinterpret_cast<t_jbox *>(b)), 1);
    announce(v, "boxnotify", "editonclick", b);
    EXPECT_TRUE(takes_clicks());
    textfield_set_editonclick(jbox_get_textfield(reinterpret_cast<t_jbox *>(b)), 0);
    announce(v, "boxnotify", "editonclick", b);
    EXPECT_FALSE(takes_clicks());
}

// Asking whether the window may close enters the text of a box being typed into, lest it be lost.
TEST_F(ViewNotify, AskingToCloseEntersTheTextOfTheBoxBeingEdited)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    pc(v).beginEditBox(box(p, "first"), "+ 5");
    ASSERT_NE(pc(v).getCurrentEditBox(), nullptr);
    object_method(v, gensym("forbidclose"));
    EXPECT_EQ(pc(v).getCurrentEditBox(), nullptr);
    object *entered = box(p, "first");
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(entered))), std::string("+ 5"));
}

// A view that stops being active drops the cords it was connecting at once; becoming active keeps them.
TEST_F(ViewNotify, GoingInactiveDropsTheCordsBeingConnected)
{
    object *p = open(kPatcher);
    object *v = view_of(p);
    object_method(v, gensym("activate"), 1L);
    ASSERT_NE(pc(v).startConnecting(box(p, "first"), 0, true), nullptr);
    object_method(v, gensym("activate"), 1L);
    EXPECT_EQ(pc(v).getPendingLines().size(), 1u) << "no change of activation";
    object_method(v, gensym("activate"), 0L);
    EXPECT_TRUE(pc(v).getPendingLines().empty());
    // Only the two cords of the file are left.
    long count = 0;
    for (object *line = first_line(p); line; line = jpatchline_get_nextline(line))
        ++count;
    EXPECT_EQ(count, 2);
}

}  // namespace
