// The box "string" and its wrapper "stringwrap" made directly: the state protocol hands out the box's
// own text and copies one in without a change notice, edits notify the box's clients, renames on one
// thread leave messages on another working on a text they hold, the wrapper writes and reads JSON and
// marks its methods for the script host; and every string object has its mutex, even one without
// string inlets or outlets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/string/stringobj.h"
#include "support/objects/box_probe.h"
#include "support/objects/value_fixtures.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::test::BoxProbe;

std::string text_of(object *x)
{
    const char *p = x ? string_getptr(reinterpret_cast<_string *>(x)) : nullptr;
    return p ? p : "<none>";
}

// The text registered under the box's name.
std::string box_text(object *box)
{
    object *value = stringobj_findregistered_retain(object_attr_getsym(box, gensym("name")));
    const std::string text = text_of(value);
    if (value)
        stringobj_release(value);
    return text;
}

// The "modified" notices that run() makes the box tell.
template <typename Run>
long notices(BoxProbe &box, Run run)
{
    return vorl::test::modified_notices(box.get(), run);
}

TEST(StringBoxNotices, EditsTellTheBoxClients)
{
    struct Case {
        const char *message;
        long notices;
    };
    const Case cases[] = {
        {"clear", 1}, {"append x", 1}, {"prepend x", 1}, {"append", 0}, {"list a b", 1},
        {"bang", 0},  {"atoms", 0},    {"name string_box_test_other", 1},
    };
    for (const Case &c : cases) {
        BoxProbe box("string abc");
        EXPECT_EQ(notices(box, [&] { box.send(c.message); }), c.notices) << c.message;
    }
}

TEST(StringBoxState, GetvalueofAnswersTheBoxsOwnText)
{
    BoxProbe box("string hello");
    long argc = 0;
    atom *argv = nullptr;
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(box.get(), gensym("getvalueof"), &argc, &argv)), 0);
    ASSERT_EQ(argc, 1);
    object *held = stringobj_findregistered_retain(object_attr_getsym(box.get(), gensym("name")));
    EXPECT_EQ(atom_getobj(argv), held) << "the registered text itself, not a copy";
    stringobj_release(held);
    sysmem_freeptr(argv);
}

TEST(StringBoxState, SetvalueofWithATextCopiesItAndOutputsWithoutANotice)
{
    BoxProbe box("string hello");
    box.heard();
    _string *source = string_new("copied");
    atom a;
    atom_setobj(&a, &source->ob);
    EXPECT_EQ(notices(box, [&] { object_method(box.get(), gensym("setvalueof"), reinterpret_cast<void *>(1L), &a); }), 0);
    object_free(&source->ob);
    EXPECT_EQ(box_text(box.get()), "copied");
    EXPECT_EQ(box.heard().size(), 1u) << "the name leaves outlet 0";
    atom words[2];
    atom_setsym(&words[0], gensym("two"));
    atom_setsym(&words[1], gensym("words"));
    object_method(box.get(), gensym("setvalueof"), reinterpret_cast<void *>(2L), words);
    EXPECT_EQ(box_text(box.get()), "two words") << "other atoms are set as a list";
}

// "string.tolist" sends every piece of a text of more pieces than one 16-bit count holds.
TEST(StringLongResults, TolistSendsEveryPiecePast32767)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "a,";
    BoxProbe box("string.tolist");
    symbol *name = nullptr;
    object *registered = stringobj_register(&string_new(text.c_str())->ob, &name);
    ASSERT_NE(registered, nullptr);
    box.send("\",\"", 1);
    box.send((std::string("string ") + name->name).c_str());
    const std::vector<std::string> heard = box.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(std::count(heard[0].begin(), heard[0].end(), 'a'), 40000) << heard[0].substr(0, 40);
    stringobj_release(registered);
}

TEST(StringBoxes, OneNameSharesOneTextAndAnArgumentReplacesIt)
{
    BoxProbe first("string kept @name string_box_test_shared");
    BoxProbe named_only("string @name string_box_test_shared");
    EXPECT_EQ(box_text(named_only.get()), "kept") << "a box with only the name keeps the text";
    BoxProbe replacing("string new @name string_box_test_shared");
    EXPECT_EQ(box_text(first.get()), "new");
}

// Renames on this thread while another thread (as the scheduler's would) sets, edits, reads and sends
// the box's text: every message works on a text it holds, since a rename holds the new text before it
// lets the old one go, which the renaming frees, as no other box holds its name.
TEST(StringBoxThreads, MessagesOnAnotherThreadSurviveRenames)
{
    BoxProbe keeper("string kept @name string_box_test_thread_kept");
    BoxProbe box("string @name string_box_test_thread_kept");
    std::atomic<bool> done{false};
    std::thread other([&] {
        const char *const messages[] = {"append 4 5", "prepend x", "atoms", "bang", "clear", "list 7 8", "int 3"};
        while (!done.load(std::memory_order_acquire))
            for (const char *m : messages)
                box.send(m);
    });
    for (long i = 0; i < 2000; ++i) {
        object_attr_setsym(box.get(), gensym("name"),
                           gensym(i % 2 ? "string_box_test_thread_kept" : "string_box_test_thread_own"));
        object_attr_getlong(box.get(), gensym("length"));
    }
    done.store(true, std::memory_order_release);
    other.join();
    object_attr_setsym(box.get(), gensym("name"), gensym("string_box_test_thread_own"));
    box.heard();
    box.send("list 1 2");
    EXPECT_EQ(box_text(box.get()), "1 2");
    EXPECT_EQ(box.heard().size(), 1u);
}

class StringWrap : public vorl::test::WrapperTest {
protected:
    StringWrap() : WrapperTest("stringwrap") {}

    // Sets the text from atoms parsed out of the words.
    void set(const char *words)
    {
        long argc = 0;
        atom *argv = nullptr;
        atom_setparse(&argc, &argv, words);
        atom rv{};
        EXPECT_EQ(call("set", argc, argv, &rv), 0);
        sysmem_freeptr(argv);
    }
    // The text the method answers in a new string, freed here.
    std::string answered(const char *selector)
    {
        atom rv{};
        EXPECT_EQ(call(selector, 0, nullptr, &rv), 0) << selector;
        auto *made = static_cast<object *>(atom_getobj(&rv));
        const std::string text = text_of(made);
        if (made)
            object_free(made);
        return text;
    }
};

TEST_F(StringWrap, StringifyEscapesAQuotationMarkWithoutEnclosingOnes)
{
    set("\"say \\\"hi\\\"\"");
    EXPECT_EQ(answered("get"), "say \"hi\"");
    EXPECT_EQ(answered("stringify"), "say \\\"hi\\\"");
}

TEST_F(StringWrap, ParseTakesValuesAndKeepsOtherJsonAsText)
{
    struct Case {
        const char *json;
        const char *text;
    };
    const Case cases[] = {
        {"12", "12"}, {"\"quoted\"", "quoted"}, {"{\"a\": 1}", "{\"a\": 1}"}, {"[1, 2]", "[1, 2]"}, {"not json {", "not json {"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parse(c.json), 0) << c.json;
        EXPECT_EQ(answered("get"), c.text) << c.json;
    }
}

TEST_F(StringWrap, TheScriptHostsMethodsAreMarked)
{
    vorlclass *c = object_class(wrap_);
    for (const char *selector : {"get", "set", "prepend", "append", "parse"})
        EXPECT_EQ(object_attr_getlong(class_getmethod_object(c, gensym(selector)), gensym("atomex")), 1) << selector;
    for (const char *selector : {"clear", "stringify"})
        EXPECT_EQ(object_attr_getlong(class_getmethod_object(c, gensym(selector)), gensym("atomex")), 0) << selector;
}

TEST_F(StringWrap, SetWithoutAtomsAnswersMinusOne)
{
    atom rv{};
    EXPECT_EQ(call("set", 0, nullptr, &rv), -1);
}

// An object of a class set up with no string inlets or outlets still gets its mutex.
TEST(StringSupport, AnObjectWithoutStringPortsHasItsLock)
{
    vorl::test::builtin_classes_up();
    static vorlclass *const c = [] {
        vorlclass *made = class_new("string_test_portless", nullptr, nullptr, sizeof(object), nullptr, 0);
        stringobj_setupclass(made, 0, 0, stringobj_flags_texts_only);
        return made;
    }();
    object *x = static_cast<object *>(object_alloc(c));
    stringobj_setupobject(x);
    object *lock = nullptr;
    EXPECT_EQ(object_obex_lookup(x, gensym("lock"), &lock), VORL_ERR_NONE);
    EXPECT_NE(lock, nullptr);
    object_free(x);
}

}  // namespace
