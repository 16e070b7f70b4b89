// "dict" boxes in loaded patchers, sent messages by their scripting names: two boxes of one name share
// their dictionary and both hear of every change, errors reach the console, a loaded box keeps the
// legacy output unless it saved the attribute, and embedded contents come back after save and reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "dictobj_fixture.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/patcher/save_fixture.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using DictPatcher = vorl::test::BuiltinPatcherRun;
using vorl::test::watch;
using vorl::test::Watcher;

// Sends a message written as text ("set a 1") to an object.
void send(object *x, const char *text)
{
    // atom_setparse allocates the atoms, and the first of them is the selector: "set a 1" is sent
    // as "set" with the two atoms a and 1. The array belongs to this function and is freed after
    // the call.
    long argc = 0;
    atom *argv = nullptr;
    ASSERT_EQ(atom_setparse(&argc, &argv, text), 0);
    object_method_typed(x, atom_getsym(argv), argc - 1, argv + 1, nullptr);
    sysmem_freeptr(argv);
}

ConsoleLine error_line(const std::string &text) { return {"dict", text, 1}; }

TEST_F(DictPatcher, TwoBoxesOfOneNameShareAndBothHearOfChanges)
{
    object *p = load("objects/dict/shared.vorlpat");
    ASSERT_NE(p, nullptr);
    object *one = named(p, "one");
    object *two = named(p, "two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Both watchers are attached before the first change, so their counts cover everything the
    // messages below do.
    Watcher *heard_one = watch(one);
    Watcher *heard_two = watch(two);
    send(one, "set a 1");
    send(two, "get a");
    EXPECT_EQ(heard_one->modified, 1);
    EXPECT_EQ(heard_two->modified, 1);
    // One call names a box and the other a watcher, which is no dict box. Together they raise each
    // count by one, from 1 to 2.
    dictobj_modify(two, nullptr);
    dictobj_modify(&heard_one->ob, nullptr);
    EXPECT_EQ(heard_one->modified, 2) << "a plug-in's change notice reaches every box of the name";
    EXPECT_EQ(heard_two->modified, 2);
    // Indices start at 0: "list[1]" turns 1 2 3 into 1 9 3, and "list[3]" is already past the end.
    // Two values for one place are refused as well, and neither error changes the list.
    send(one, "set list 1 2 3");
    send(one, "set list[1] 9");
    send(two, "get list");
    send(one, "set list[3] 9");
    send(one, "set list[1] 9 9");
    send(one, "append a 4");
    send(two, "get a");
    // "print" shows a list without its selector.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("got", "a 1"), posted("got", "1 9 3"),
                                                   error_line("index out of range for key list"),
                                                   error_line("wrong number of values for setting array member list[1]"),
                                                   posted("got", "a 1 4")}));
    clear_console();
    send(one, "replace n::x 1");
    send(two, "get n");
    const std::vector<ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 1u);
    // A nested dictionary without a name is sent out under a generated one, which can differ from
    // run to run. The test therefore checks the leading "u" and the length, nine characters more,
    // and not the name itself.
    const std::string prefix = "n dictionary u";
    EXPECT_EQ(lines[0].text.substr(0, prefix.size()), prefix) << lines[0].text;
    EXPECT_EQ(lines[0].text.size(), prefix.size() + 9);
    // The test frees its watchers itself, while the boxes they listen to still exist.
    object_free(&heard_one->ob);
    object_free(&heard_two->ob);
}

TEST_F(DictPatcher, ALoadedBoxKeepsTheLegacyOutputUnlessItSavedTheAttribute)
{
    object *p = load("objects/dict/legacy.vorlpat");
    ASSERT_NE(p, nullptr);
    // The box that saved nothing reads 1, while the other two keep what they saved, 0 and 1.
    EXPECT_EQ(object_attr_getlong(named(p, "unsaved"), gensym("legacy")), 1);
    EXPECT_EQ(object_attr_getlong(named(p, "saved"), gensym("legacy")), 0);
    EXPECT_EQ(object_attr_getlong(named(p, "savedon"), gensym("legacy")), 1);
}

// Saving needs the saving fixture, with the built-in classes up.
class DictSaving : public vorl::test::SaveFixture {
protected:
    void SetUp() override
    {
        // The classes come first, so that they exist by the time the saving fixture sets itself
        // up.
        vorl::test::builtin_classes_up();
        SaveFixture::SetUp();
    }

    // The long under the key of the dictionary registered under the name, or -1.
    static long stored(const char *name, const char *key)
    {
        // The lookup takes a reference, which is given back before returning; a reference kept
        // here would hold the dictionary past its last box and spoil the checks made after a
        // close.
        _dictionary *d = dictobj_findregistered_retain(gensym(name));
        long value = -1;
        if (d)
            dictionary_getlong(d, gensym(key), &value);
        dictobj_release(d);
        return value;
    }
};

TEST_F(DictSaving, EmbeddedContentsComeBackAfterSaveAndReload)
{
    object *p = load("objects/dict/embed.vorlpat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(stored("embedded", "a"), 1) << "read from the file";
    // This key is not in the patcher file, so finding it after the reload shows that it came
    // through the saved text.
    send(named(p, "store"), "set b 2");
    const std::string text = saved(p);
    // The first patcher has to go before the reload, or its dictionary, still registered under the
    // name, would answer in place of the loaded one.
    close(p);
    EXPECT_EQ(stored("embedded", "b"), -1) << "the dictionary went with its last box";
    object *again = from_text(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(stored("embedded", "a"), 1);
    EXPECT_EQ(stored("embedded", "b"), 2);
}

TEST_F(DictSaving, ContentsAreNotSavedWithoutEmbed)
{
    object *p = load("objects/dict/embed.vorlpat");
    ASSERT_NE(p, nullptr);
    // The box is loaded with its contents embedded and the attribute is turned off afterwards, so
    // what counts is its value at the time of saving.
    object_attr_setlong(named(p, "store"), gensym("embed"), 0);
    const std::string text = saved(p);
    close(p);
    object *again = from_text(text);
    ASSERT_NE(again, nullptr);
    // The first patcher is closed by now, so -1 means the reloaded box brought no a with it.
    EXPECT_EQ(stored("embedded", "a"), -1);
}

}  // namespace

TEST_F(DictPatcher, AFileNamedInTheBoxTextIsReadAsTheBoxIsMade)
{
    object *p = load("objects/dict/read_at_load.vorlpat");
    ASSERT_NE(p, nullptr);
    object *cfg = named(p, "cfg");
    ASSERT_NE(cfg, nullptr);
    // No read message is sent, so the 42 found under b inside a must come from the file named in
    // the box's text.
    send(cfg, "get a::b");
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("got", "a::b 42")}));
}
