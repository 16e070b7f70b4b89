// The mapping overlay of a patcher view shown in a component: a patcher of "param" boxes ("cutoff"
// mapped from a controller, "reso" from a key, "quiet" hidden on lock) and an "ovcandidate" box (an
// object that could become a parameter), in mapping mode; what the overlay would paint and what its
// presses do.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/controller_edits_table.h"
#include "support/parameters/param_patcher_run.h"
#include "views/box/boxcomponent.h"
#include "views/bpatcher/jbpatcher.h"
#include "views/patchercomponent/parameter_mapping_overlay.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/support/component_view.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Drives the mapping overlay without a real pointer: tests read the layout it would paint, hand it
// presses directly, or render it into an image. The fixture loads a patcher from generated JSON,
// adds two mappings, shows it in a locked component view and keeps the view's overlay. Tests then
// turn on mapping mode for a source type and let queued work run before they look, because the
// overlay follows the patcher's state through that queue. The toolkit pointer and the registered
// classes outlive the single test, while patcher and view are made anew for each.
juce::ScopedJuceInitialiser_GUI *g_overlay_toolkit = nullptr;

// An object that answers values, so that it can be switched to parameter mode.
struct OvCandidate {
    // The header comes first so that a pointer to the whole struct also serves as an object
    // pointer.
    object ob;
    void *obex;
    double value;
};

long ovcandidate_getvalueof(OvCandidate *x, long *ac, atom **av)
{
    char alloc = 0;
    // With no room for the atom the getter returns -4 before it touches the output; otherwise it
    // reports exactly one float.
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, x->value);
    *ac = 1;
    return 0;
}

long ovcandidate_setvalueof(OvCandidate *x, long ac, atom *av)
{
    // An empty list leaves the value as it was and still counts as success; atoms after the first
    // are ignored.
    if (ac > 0)
        x->value = atom_getfloat(av);
    return 0;
}

void *ovcandidate_new(symbol *, long, atom *)
{
    // Looked up once, on the first construction, so the class must be registered before a patcher
    // holding this box is loaded. SetUp sees to that.
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("ovcandidate"));
    auto *x = static_cast<OvCandidate *>(object_alloc(c));
    if (x)
        x->value = 0;
    return x;
}

void ovcandidate_class()
{
    // SetUp calls this before each test but the registration lasts for the whole run, so later
    // calls stop here instead of registering the name twice.
    if (class_findbyname(_common_symbols->s_box, gensym("ovcandidate")))
        return;
    vorlclass *c = class_new("ovcandidate", vorl::as_method(ovcandidate_new), nullptr, sizeof(OvCandidate), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(ovcandidate_getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(ovcandidate_setvalueof), "setvalueof", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    // Its own range applies: it can become a parameter.
    parameter_mappable_info info{};
    // This marks the class as able to become a parameter. Without it the box would be no
    // candidate, and both the outline check and the Command-click check would have nothing to work
    // on.
    class_parameter_mappable(class_findbyname(_common_symbols->s_box, gensym("ovcandidate")), &info);
}

class MappingOverlay : public ParamPatcherRun {
protected:
    void SetUp() override
    {
        ParamPatcherRun::SetUp();
        // Made once and kept for the whole run. Destroying the last such initialiser shuts down
        // JUCE's message manager, which later tests still need.
        if (!g_overlay_toolkit)
            g_overlay_toolkit = new juce::ScopedJuceInitialiser_GUI();
        patcher_views_up();
        // The previous interface is kept so that TearDown can put it back; the undo counts in
        // these tests depend on the table installed here.
        previous_ = set_jpatchercontroller_interface(controller_edits_table());
        parameter_map_init();
        views::jbpatcher_initclass();
        ovcandidate_class();
    }
    void TearDown() override
    {
        // The view goes before the patcher it shows. The settling that follows runs whatever the
        // two frees queued while the test's controller table is still installed, and only then is
        // the old table restored.
        if (view)
            object_free(view);
        if (patcher)
            object_free(patcher);
        settle();
        set_jpatchercontroller_interface(previous_);
        ParamPatcherRun::TearDown();
    }
    static std::string box(int n, const std::string &text, int x, const std::string &more = "")
    {
        // The text is pasted in unescaped, so it must hold no quotes or backslashes, and extra
        // members must bring their own leading comma. For example box(3, "param quiet", 260,
        // ",\"hidden\":1") gives id obj-3, a rectangle of [260,20,100,22] and the hidden flag
        // after it.
        return R"({"box":{"id":"obj-)" + std::to_string(n) + R"(","vorlclass":"newobj","text":")" + text +
               R"(","patching_rect":[)" + std::to_string(x) + ",20,100,22]" + more + "}}";
    }
    void open(const std::string &extra = "")
    {
        // Further boxes are appended straight after the fourth, so a non-empty argument has to
        // begin with a comma.
        const std::string text = R"({"patcher":{"rect":[100,100,600,300],"boxes":[)" +
                                 box(1, "param cutoff @min 0 @zaz 10", 20) + "," +
                                 box(2, "param reso @min 0 @zaz 10", 140) + "," +
                                 box(3, "param quiet @min 0 @zaz 10", 260, R"(,"hidden":1)") + "," +
                                 box(4, "ovcandidate", 380) + extra + "]}}";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        ASSERT_NE(patcher, nullptr);
        map("midi", "7.ctrl.0.chan.midi", "cutoff", 2);
        map("key", "0.modifiers.0.code.key", "reso", 1);
        view = component_view(patcher);
        ASSERT_NE(view, nullptr);
        pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
        ASSERT_NE(pc, nullptr);
        // Locking makes the "hidden" flag of the third box count, which the layout test relies on.
        object_attr_setlong(view, gensym("locked"), 1);
        pc->setSize(600, 300);
        settle();
        overlay = pc->getViewport()->getMappingOverlay();
        ASSERT_NE(overlay, nullptr);
    }
    void map(const char *type, const char *src, const char *dst, long flags)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("srctype"), gensym(type));
        dictionary_appendsym(d, gensym("srcname"), gensym(src));
        dictionary_appendsym(d, gensym("dstname"), gensym(dst));
        dictionary_appendlong(d, gensym("flags"), flags);
        ASSERT_EQ(parameter_map_docreate_direct(patcher, d), 0);
        // The dictionary stays the caller's after the mapping is made, so it is freed here.
        object_free(d);
    }
    static void settle(int ms = 30)
    {
        // Scheduler work can post messages and messages can queue scheduler work, so the queue is
        // drained on both sides of the dispatch loop. The loop runs for the given number of
        // milliseconds, so each call costs about that much time.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }
    object *box_of(int n) const
    {
        return reinterpret_cast<object *>(
            jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym(("obj-" + std::to_string(n)).c_str())));
    }
    // The box's rectangle in the overlay, its margin taken off.
    juce::Rectangle<int> inset_of(int n) const
    {
        views::BoxComponent *b = pc->boxComponentFromBox(box_of(n));
        if (!b)
            return {};
        // The area is converted into the overlay's coordinates first, then the margin, cut to
        // whole pixels, comes off each of the four sides. A box without a component gives an empty
        // rectangle.
        return overlay->getLocalArea(b, b->getLocalBounds()).reduced(static_cast<int>(b->getMargin()));
    }
    juce::Point<float> centre_of(int n) const { return inset_of(n).getCentre().toFloat(); }
    object *focus() const { return static_cast<object *>(object_method(view, gensym("getlearningfocusbox"))); }
    long undo_steps() const
    {
        auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
        // Without a controller the count is -1. Callers compare two readings, so steps already on
        // the stack do not matter.
        return c ? linklist_getsize(c->undomanager->undostack) : -1;
    }

    object *patcher = nullptr;
    object *view = nullptr;
    views::PatcherComponent *pc = nullptr;
    views::ParameterMappingOverlay *overlay = nullptr;
    interface_jpatchercontroller *previous_ = nullptr;
};

TEST_F(MappingOverlay, ClearsMappableBoxesAndBadgesThoseMappedFromTheCurrentSource)
{
    open();
    struct Case {
        const char *type;
        int badged;  // the box whose badge shows
    };
    for (const Case &c : {Case{"midi", 1}, Case{"key", 2}}) {
        // The second pass goes from midi to key without switching midi off. Turning off key alone
        // then hides the overlay, so a patcher maps one source type at a time.
        parameter_map_mappingenabled(patcher, gensym(c.type), 1);
        settle();
        ASSERT_TRUE(overlay->isVisible()) << c.type;
        EXPECT_EQ(overlay->getSourceType(), gensym(c.type));
        const views::ParameterMappingOverlay::Layout layout = overlay->collect();
        EXPECT_TRUE(layout.clear.containsRectangle(inset_of(1))) << c.type;
        EXPECT_TRUE(layout.clear.containsRectangle(inset_of(2))) << c.type;
        EXPECT_FALSE(layout.clear.intersects(inset_of(3))) << "hidden on lock: neither cleared nor framed";
        ASSERT_EQ(layout.candidates.size(), 1u) << "the box that could become a parameter";
        EXPECT_EQ(layout.candidates.front(), inset_of(4));
        const juce::Rectangle<int> r = inset_of(c.badged);
        // The badge is a 5 by 5 square in the top right corner, one pixel in from both edges. If
        // the inset ends at x = 120, it covers x 114 to 118 and leaves 119 free. Comparing the
        // whole list also proves that no other box has a badge.
        EXPECT_EQ(layout.badges, (std::vector<juce::Rectangle<int>>{{r.getRight() - 6, r.getY() + 1, 5, 5}}))
            << "only the box mapped from " << c.type;
    }
    parameter_map_mappingenabled(patcher, gensym("key"), 0);
    settle();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getSourceType(), _common_symbols->s_empty);
}

TEST_F(MappingOverlay, PressesFocusMakeParametersAndClear)
{
    open();
    parameter_map_mappingenabled(patcher, gensym("midi"), 1);
    settle();
    const juce::Point<int> screen;
    overlay->press(centre_of(1), screen, {});
    EXPECT_EQ(focus(), box_of(1)) << "a click on a parameter focuses it";
    EXPECT_FALSE(overlay->collect().focus.isEmpty());
    // Read after the first press, so that only what the Command-click adds is counted.
    const long before = undo_steps();
    // JUCE's commandModifier is the Command key on macOS and Ctrl on other systems.
    overlay->press(centre_of(4), screen, juce::ModifierKeys(juce::ModifierKeys::commandModifier));
    EXPECT_EQ(object_attr_getlong(jbox_get_object(reinterpret_cast<t_jbox *>(box_of(4))),
                                  _common_symbols->s_parameter_enable),
              1)
        << "Command-click makes it a parameter";
    EXPECT_EQ(undo_steps() - before, 1) << "as one undoable step";
    EXPECT_EQ(focus(), box_of(4)) << "and focuses it";
    // The overlay is 600 by 300, so this point lies just inside its lower right corner, far from
    // the row of boxes, which ends at about x = 480, y = 42.
    overlay->press({595, 295}, screen, {});
    EXPECT_EQ(focus(), nullptr) << "a click on empty space clears the focus";
    parameter_map_mappingenabled(patcher, gensym("midi"), 0);
}

TEST_F(MappingOverlay, ABoxInsideAnotherBoxsViewIsFoundThroughItsOverlay)
{
    // The embedding box sits at (20,80), below the row of the other boxes, so none of them covers
    // it. The box inside reuses the id obj-1, but in its own patcher, so it is fetched from there
    // and not through box_of, which asks the outer patcher.
    open(R"(,{"box":{"id":"obj-5","vorlclass":"bpatcher","embed":1,"patching_rect":[20,80,300,150],)"
         R"("patcher":{"rect":[0,0,300,150],"boxes":[)" +
         box(1, "param inner @min 0 @zaz 10", 40) + "]}}}");
    parameter_map_mappingenabled(patcher, gensym("midi"), 1);
    settle();
    // The box's object is the patcher it shows.
    object *inner_patcher = jbox_get_object(reinterpret_cast<t_jbox *>(box_of(5)));
    ASSERT_NE(inner_patcher, nullptr);
    ASSERT_NE(inner_patcher, box_of(5));
    object *inner_view = jpatcher_get_firstview(inner_patcher);
    ASSERT_NE(inner_view, nullptr) << "the box shows its patcher";
    views::PatcherComponent *inner_pc = reinterpret_cast<_patcherview *>(inner_view)->patchercomponent;
    object *inner_box = jpatcher_get_firstobject(inner_patcher);
    views::BoxComponent *shown = inner_pc->boxComponentFromBox(inner_box);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(inner_pc->getViewport()->getMappingOverlay()->isVisible()) << "the nested overlay shows";
    // The conversion crosses from the nested canvas to the outer overlay. With neither canvas
    // scrolled, the centre is near x = 20 + 40 + 50 = 110 and y = 80 + 20 + 11 = 111.
    const juce::Point<float> at = overlay->getLocalArea(shown, shown->getLocalBounds()).getCentre().toFloat();
    object *found_view = nullptr;
    EXPECT_EQ(overlay->findBoxAt(at, &found_view), shown);
    EXPECT_EQ(found_view, inner_view);
    overlay->press(at, {}, {});
    // The focus is read from the outer patcher's map although the box belongs to the inner one: a
    // press on the outer overlay sets the focus there, even for a nested box.
    EXPECT_EQ(parameter_map_getlearning(parameter_map_get(patcher)), inner_box) << "the inner box has the focus";
    parameter_map_mappingenabled(patcher, gensym("midi"), 0);
}

// The plug-in device object that would host the patcher.
vorlclass *plugdevice_class()
{
    // The static initialiser registers the class once however often the function is called. It has
    // no constructor and no fields beyond the header, because the test allocates the object
    // directly and only its presence matters.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("vorltilde_plugdevice", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

TEST_F(MappingOverlay, PaintsNothingInsideThePluginDevice)
{
    open();
    parameter_map_mappingenabled(patcher, gensym("midi"), 1);
    settle();
    const auto painted = [&] {
        // The image starts fully transparent, so a single pixel with some alpha proves that the
        // overlay painted something.
        juce::Image image(juce::Image::ARGB, overlay->getWidth(), overlay->getHeight(), true);
        juce::Graphics g(image);
        overlay->paint(g);
        juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (pixels.getPixelColour(x, y).getAlpha() != 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(overlay->isMappingEnabled());
    EXPECT_TRUE(painted()) << "the veil";
    object *device = static_cast<object *>(object_alloc(plugdevice_class()));
    // Mapping stays enabled on the patcher throughout. The stored device is the only thing that
    // changes between the two pairs of checks, so it alone must turn the overlay off.
    object_obex_store(patcher, gensym("##plugdevice##"), device);
    EXPECT_FALSE(overlay->isMappingEnabled());
    EXPECT_FALSE(painted());
    // Replaced, the device is freed by the store that held it.
    object_obex_store(patcher, gensym("##plugdevice##"), nullptr);
    parameter_map_mappingenabled(patcher, gensym("midi"), 0);
}

}  // namespace
}  // namespace vorl::test
