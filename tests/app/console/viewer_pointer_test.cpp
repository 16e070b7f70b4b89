// viewer_pointer_test.cpp: the pointer over the console viewer: only a right click on a row asks its
// box for the context menu, and the object behind the row under the pointer is highlighted in the
// console window's current tab, once, the previous highlight fading when another object's comes.
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "console_fixture.h"

#include "app/console/eventviewer_component.h"
#include "app/console/object_poststring.h"
#include "app/console/vorlviewerbox.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A box as the model sees it: a font, plain colours, and a record of the context menus asked for.
struct FakeBox {
    // Comes first so that a pointer to the object and a pointer to the FakeBox are the same
    // address, which the casts rely on.
    object ob;
    symbol *fontname;
    double fontsize;
    // A pointer, because object_alloc runs no constructors; fake_box() creates the vector and the
    // test deletes it.
    std::vector<Postrow *> *menus;
};

// Serves both "background" and "textcolor" and ignores the row, as colours do not matter to these
// tests.
void fake_colour(FakeBox *, long, t_jrgba *out) { *out = {1, 1, 1, 1}; }
// Opens no menu; it only notes the row it was asked about.
void fake_contextmenu(FakeBox *x, Postrow *row, long, long) { x->menus->push_back(row); }

FakeBox *fake_box()
{
    // A function-local static registers the class once, on the first call, and later boxes reuse
    // it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("viewer_fake_box", nullptr, nullptr, sizeof(FakeBox), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("fontname", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(FakeBox, fontname))));
        class_addattr(made, static_cast<object *>(attr_offset_new("fontsize", _common_symbols->s_float64, 0, nullptr,
                                                                  nullptr, offsetof(FakeBox, fontsize))));
        class_addmethod(made, as_method(fake_colour), "background", AT_DIRECT, 0);
        class_addmethod(made, as_method(fake_colour), "textcolor", AT_DIRECT, 0);
        class_addmethod(made, as_method(fake_contextmenu), "contextmenu", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<FakeBox *>(object_alloc(c));
    // The font fields are filled in by hand, since the class is given no constructor that could do
    // so.
    x->fontname = gensym("DejaVu Sans");
    x->fontsize = 12;
    x->menus = new std::vector<Postrow *>;
    return x;
}

class ViewerPointer : public ConsoleTest {
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F(ViewerPointer, OnlyARightClickOnARowAsksForTheContextMenu)
{
    FakeBox *box = fake_box();
    object_poststring(nullptr, 0, 7, "one");
    object_poststring(nullptr, 0, 7, "two");
    pump();
    console::VorlWindowEventViewerModel model(console, &box->ob);
    console::EventViewerComponent viewer(model);
    // The list makes components for visible rows only, so the viewer needs a size before a row can
    // be fetched from it.
    viewer.setBounds(0, 0, 300, 200);
    // Child 1 is the second row, "two"; the check against model.rowAt(1) further down relies on
    // this index.
    juce::Component *row = viewer.list().getViewport()->getViewedComponent()->getChildComponent(1);
    ASSERT_NE(row, nullptr);
    // A left click with Ctrl held must not count as a right click, so it expects no menu either.
    const struct {
        juce::ModifierKeys mods;
        size_t menus;
    } clicks[] = {{juce::ModifierKeys::leftButtonModifier, 0},
                  {juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier, 0},
                  {juce::ModifierKeys::rightButtonModifier, 1}};
    juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    for (const auto &c : clicks) {
        // The record starts empty for each click, so a count belongs to that click alone.
        box->menus->clear();
        // The event is built by hand and given to the row directly, so no real window or mouse is
        // needed.
        const juce::MouseEvent press(source, {5, 5}, c.mods, 0, 0, 0, 0, 0, row, row, juce::Time::getCurrentTime(),
                                     {5, 5}, juce::Time::getCurrentTime(), 1, false);
        row->mouseDown(press);
        // The press is followed by its release at the same spot, and the count is taken after
        // both; a menu asked for twice in one click would fail too.
        row->mouseUp(press.withNewPosition(juce::Point<float>(5, 5)));
        ASSERT_EQ(box->menus->size(), c.menus) << c.mods.getRawFlags();
        if (c.menus) {
            EXPECT_EQ(box->menus->front(), model.rowAt(1));
        }
    }
    // The class has no free method, so the vector is deleted here, while the box that points to it
    // still exists.
    delete box->menus;
    object_free(box);
}

// The console window's side as "tinge" reaches it: a controller naming the root view, whose current tab
// is a view of a patcher that records highlights and fades.
struct FakeView {
    // One struct plays three parts in the test: the controller uses rootpatcherview, the view uses
    // patcher, tab and tinges, and the tab's patcher uses none of them.
    object ob;
    object *patcher;
    object *rootpatcherview;
    object *tab;
    std::vector<std::pair<object *, long>> *tinges;  // the object, or null for a fade with its handle
    // The last handle given out. Counting from 1 keeps a real handle distinct from the null that
    // means none.
    long handles;
};

object *fake_currenttab(FakeView *x) { return x->tab; }
// Records the first object together with a new handle, and returns the handle only if the caller
// asks to keep the highlight. The handle is a plain number in a pointer's clothing and must not be
// followed.
void *fake_tinge(FakeView *x, long count, atom *objects, void *, void *, void *, long keep)
{
    x->tinges->push_back({count ? static_cast<object *>(atom_getobj(objects)) : nullptr, ++x->handles});
    return keep ? reinterpret_cast<void *>(x->handles) : nullptr;
}
// A fade is recorded with a null object and the handle it was given, so the test can tell which
// highlight was ended. It uses up no new handle.
void fake_fadetinge(FakeView *x, void *handle, long) { x->tinges->push_back({nullptr, reinterpret_cast<long>(handle)}); }

TEST_F(ViewerPointer, TheObjectUnderThePointerIsHighlightedOnceAndTheLastFades)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("viewer_fake_view", nullptr, nullptr, sizeof(FakeView), nullptr, 0);
        // Both attributes hold objects and differ only in name and offset, so one loop adds them.
        for (const auto &[name, offset] : {std::pair{"patcher", offsetof(FakeView, patcher)},
                                           std::pair{"rootpatcherview", offsetof(FakeView, rootpatcherview)}})
            class_addattr(made, static_cast<object *>(attr_offset_new(name, _common_symbols->s_object, 0, nullptr,
                                                                      nullptr, static_cast<long>(offset))));
        class_addmethod(made, as_method(fake_currenttab), "currenttabpatcherview", AT_DIRECT, 0);
        class_addmethod(made, as_method(fake_tinge), "tinge", AT_DIRECT, 0);
        class_addmethod(made, as_method(fake_fadetinge), "fadetinge", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *patcher = static_cast<FakeView *>(object_alloc(c));  // stands for the tab's patcher
    auto *view = static_cast<FakeView *>(object_alloc(c));
    auto *controller = static_cast<FakeView *>(object_alloc(c));
    // Owned by the test; the view only points to it, so it must live as long as highlights can be
    // recorded.
    std::vector<std::pair<object *, long>> tinges;
    view->tinges = &tinges;
    view->patcher = &patcher->ob;
    // The view is its own current tab, so the way from the controller through the root view to the
    // tab ends where the tinges are recorded.
    view->tab = &view->ob;
    controller->rootpatcherview = &view->ob;
    Speaker *a = speaker_new("a");
    Speaker *b = speaker_new("b");
    // Both speakers belong to the patcher shown in the tab, so that their boxes can be highlighted
    // in that view.
    for (Speaker *s : {a, b})
        object_obex_store(&s->ob, gensym("#P"), &patcher->ob);

    // Set to zero as a whole, so the box begins with no object tinged, and then given just the
    // controller that tinging needs.
    t_vorlviewerbox box{};
    box.controller = &controller->ob;
    vorlviewerbox_tinge(&box, &a->ob);
    // A pointer moving within one row reports the same object again and again; without the check
    // for a repeat, each report would start another highlight.
    vorlviewerbox_tinge(&box, &a->ob);
    EXPECT_EQ(tinges, (std::vector<std::pair<object *, long>>{{&a->ob, 1}})) << "a second tinge of one object does nothing";
    vorlviewerbox_tinge(&box, &b->ob);
    // The order counts: a gets handle 1, then the fade names handle 1, and only then b gets handle
    // 2.
    EXPECT_EQ(tinges, (std::vector<std::pair<object *, long>>{{&a->ob, 1}, {nullptr, 1}, {&b->ob, 2}}))
        << "another object fades the first highlight";
    // Null stands for a pointer that is over no row's object. It fades handle 2 and starts nothing
    // new.
    vorlviewerbox_tinge(&box, nullptr);
    EXPECT_EQ(tinges.back(), (std::pair<object *, long>{nullptr, 2})) << "leaving the rows fades the last";
    EXPECT_EQ(box.tinged, nullptr);
    // Freed last, when no highlight is left to fade in the view.
    for (object *x : {&a->ob, &b->ob, &patcher->ob, &view->ob, &controller->ob})
        object_free(x);
}

}  // namespace
}  // namespace vorl::test
