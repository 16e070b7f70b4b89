// The "dict.view" box: the tree it shows of a named dictionary (nested dictionaries as branches, arrays
// that hold dictionaries as counted branches with numbered rows), following every change made through
// a "dict" box in all its views, opening by level, striped rows in its colours, and an unknown name
// refused without losing what it shows.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/dictview/dictview.h"
#include "views/dictview/dictview_component.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Rows = std::vector<std::string>;

class DictView : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        dictionaryview_initclass();
        patcher = load("views/dictview.vorlpat");
        ASSERT_NE(patcher, nullptr);
        viewer = reinterpret_cast<t_dictview *>(named(patcher, "viewer"));
        ASSERT_NE(viewer, nullptr);
    }
    static void send(object *x, const char *text)
    {
        long argc = 0;
        atom *argv = nullptr;
        ASSERT_EQ(atom_setparse(&argc, &argv, text), 0);
        object_method_typed(x, atom_getsym(argv), argc - 1, argv + 1, nullptr);
        sysmem_freeptr(argv);
    }
    // Gives the dictionary of the name the contents of the JSON text.
    static void fill(const char *name, const char *json)
    {
        _dictionary *parsed = nullptr;
        ASSERT_EQ(dictobj_dictionaryfromstring(&parsed, json, 1, nullptr), 0) << json;
        _dictionary *shown = dictobj_findregistered_retain(gensym(name));
        ASSERT_NE(shown, nullptr);
        dictionary_clone_to_existing(parsed, shown);
        object_free(&parsed->ob);
        dictobj_release(shown);
    }
    // The main queue, then the toolkit's messages, which lay the tree's rows out.
    static void run_queue()
    {
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    // The component the view shows, sized as the box.
    vorl::views::DictionaryViewComponent *component(t_dictview *x, object *view)
    {
        auto *made = vorl::views::dictview_component(x, view);
        made->setSize(300, 400);
        run_queue();
        return made;
    }
    static Rows rows(vorl::views::DictionaryViewComponent *c)
    {
        Rows out;
        for (int i = 0; i < c->tree().getNumRowsInTree(); ++i)
            out.push_back(vorl::views::dictview_row_text(c->tree().getItemOnRow(i)).toStdString());
        return out;
    }
    // A "dict" box of the name holding the JSON text, shown by the viewer: the viewer's component.
    vorl::views::DictionaryViewComponent *show(const char *name, const char *json)
    {
        dict = std::make_unique<BoxProbe>((std::string("dict ") + name).c_str());
        fill(name, json);
        send(&viewer->box.b_ob, (std::string("dictionary ") + name).c_str());
        run_queue();
        return component(viewer, patcher);
    }
    object *patcher = nullptr;
    t_dictview *viewer = nullptr;
    std::unique_ptr<BoxProbe> dict;
};

TEST_F(DictView, ShowsNestedDictionariesAndCountedArraysOfDictionaries)
{
    auto *c = show("view-shown", R"({ "a" : 1, "n" : { "b" : "x" }, "list" : [ 1, 2 ], "arr" : [ { "c" : 3 }, 5 ] })");
    EXPECT_EQ(rows(c), (Rows{"a: 1", "n", "b: x", "list: 1 2", "arr (2)", "1", "c: 3", "2: 5"}));
}

TEST_F(DictView, AnUnknownNameIsRefusedAndTheTreeKept)
{
    auto *c = show("view-kept", R"({ "a" : 1 })");
    clear_console();
    send(&viewer->box.b_ob, "dictionary nosuch");
    run_queue();
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "no dictionary named nosuch");
    EXPECT_EQ(rows(c), (Rows{"a: 1"}));
    EXPECT_EQ(vorl::views::dictview_name(viewer), gensym("view-kept"));
}

TEST_F(DictView, ASetThroughTheDictRebuildsEveryViewAllOpen)
{
    auto *one = show("view-followed", R"({ "n" : { "b" : 1 } })");
    auto *two = component(viewer, dict->get());  // any object stands for a second patcher view
    send(&viewer->box.b_ob, "expand 0");
    run_queue();
    EXPECT_EQ(rows(one), (Rows{"n"}));
    send(dict->get(), "set n::b 2");
    run_queue();
    EXPECT_EQ(rows(one), (Rows{"n", "b: 2"}));
    EXPECT_EQ(rows(two), (Rows{"n", "b: 2"}));
}

TEST_F(DictView, ExpandOpensByLevel)
{
    auto *c = show("view-levels", R"({ "a" : { "b" : { "c" : 1 } }, "d" : 2 })");
    send(&viewer->box.b_ob, "expand 0");
    run_queue();
    EXPECT_EQ(rows(c), (Rows{"a", "d: 2"}));
    send(&viewer->box.b_ob, "expand 1");
    run_queue();
    EXPECT_EQ(rows(c), (Rows{"a", "b", "d: 2"}));
    send(&viewer->box.b_ob, "expandall");
    run_queue();
    EXPECT_EQ(rows(c), (Rows{"a", "b", "c: 1", "d: 2"}));
    send(&viewer->box.b_ob, "expand a::b 0");
    run_queue();
    EXPECT_EQ(rows(c), (Rows{"a", "d: 2"})) << "the branch at the path closes with its ancestors";
    send(&viewer->box.b_ob, "expand b");
    run_queue();
    EXPECT_EQ(rows(c), (Rows{"a", "b", "c: 1", "d: 2"})) << "a key opens the branch and its ancestors";
}

TEST_F(DictView, OddRowsTakeTheBackgroundColourAndEvenRowsTheStripe)
{
    send(&viewer->box.b_ob, "bgcolor 1. 0. 0. 1.");
    send(&viewer->box.b_ob, "stripecolor 0. 0. 1. 1.");
    auto *c = show("view-striped", R"({ "a" : 1, "b" : 2, "c" : 3 })");
    const juce::Image shot = c->createComponentSnapshot(c->getLocalBounds());
    const int right = shot.getWidth() - 20;
    EXPECT_EQ(shot.getPixelAt(right, 10), juce::Colour(0, 0, 255)) << "row 0";
    EXPECT_EQ(shot.getPixelAt(right, 30), juce::Colour(255, 0, 0)) << "row 1";
    EXPECT_EQ(shot.getPixelAt(right, 50), juce::Colour(0, 0, 255)) << "row 2";
    EXPECT_EQ(shot.getPixelAt(right, 100), juce::Colour(255, 0, 0)) << "below the rows, the background";
}

// What the inspector and the box prototypes read of the class: the colours' previews and version, and
// the rectangle a new box gets.
TEST_F(DictView, ItsAttributesDescribeTheirPreviewsVersionsAndDefaultRectangle)
{
    const struct {
        const char *attribute, *property, *value;
    } cases[] = {
        {"bgcolor", "preview", "rect_fill"},   {"stripecolor", "preview", "rect_fill"},
        {"textcolor", "preview", "text_letter"}, {"bgcolor", "introduced", "7.0.0"},
        {"stripecolor", "introduced", "7.0.0"}, {"textcolor", "introduced", "7.0.0"},
        {"patching_rect", "default", "0. 0. 100. 100."},
    };
    vorlclass *c = class_findbyname(_common_symbols->s_box, gensym("dict.view"));
    ASSERT_NE(c, nullptr);
    for (const auto &k : cases) {
        long count = 0;
        atom *atoms = nullptr;
        ASSERT_EQ(class_attr_attr_getvalueof(c, gensym(k.attribute), gensym(k.property), &count, &atoms), 0) << k.attribute;
        char *text = nullptr;
        long size = 0;
        atom_gettext(count, atoms, &size, &text, 0);
        EXPECT_STREQ(text, k.value) << k.attribute << " " << k.property;
        sysmem_freeptr(text);
        sysmem_freeptr(atoms);
    }
}

TEST_F(DictView, DeepNestingStopsAtAFixedDepthWithAnError)
{
#if defined(__SANITIZE_THREAD__)
    // Walking the nested dictionaries holds the lock of every level it is inside, and the thread
    // sanitizer's lock-order checker stops the process past 64 locks held by one thread.
    GTEST_SKIP() << "more nested locks than the thread sanitizer tracks";
#endif
    BoxProbe deep("dict view-deep");
    _dictionary *shown = dictobj_findregistered_retain(gensym("view-deep"));
    ASSERT_NE(shown, nullptr);
    _dictionary *inner = shown;
    for (int depth = 0; depth < 300; ++depth) {
        _dictionary *next = dictionary_new();
        dictionary_appenddictionary(inner, gensym("d"), &next->ob);
        inner = next;
    }
    dictobj_release(shown);
    send(&viewer->box.b_ob, "dictionary view-deep");
    run_queue();
    clear_console();
    auto *c = component(viewer, patcher);
    EXPECT_EQ(c->tree().getNumRowsInTree(), 256);
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "dictionary nested too deeply to show");
}

}  // namespace
}  // namespace vorl::test
