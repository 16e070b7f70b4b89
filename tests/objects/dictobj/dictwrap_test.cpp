// "dictwrap", the dictionary a script holds: it shares a box's dictionary by name and notifies it, and
// hands values out as the script needs them: several atoms as a new atom array, one element of an
// array by index, nested dictionaries as new independent wrappers, strings as atoms or wrapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictobj_fixture.h"
#include "kernel/base/method_cast.h"
#include "objects/dictobj/dictobj_box.h"
#include "support/objects/box_probe.h"
#include "vorl/atomarray.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/notify.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::BoxProbe;

// Gives each test wrappers made from typed text, messages sent to them as text, and one list of
// objects to free. Dictionaries made by json() go on the base fixture's list instead, so each
// thing must be registered once, through own() or through json() and keep(), and not freed by the
// test as well.
class Dictwrap : public vorl::test::DictobjTest {
protected:
    // Frees the wrappers and watchers first and the base's dictionaries after them. The override
    // replaces the base's TearDown, so without the explicit call the dictionaries made by json()
    // would stay behind.
    void TearDown() override
    {
        for (object *x : made_)
            object_free(x);
        DictobjTest::TearDown();
    }
    object *wrap(const char *args = "")
    {
        long argc = 0;
        atom *argv = nullptr;
        atom_setparse(&argc, &argv, args);
        object *x = object_new_typed(_common_symbols->s_nobox, gensym("dictwrap"), argc, argv);
        sysmem_freeptr(argv);
        return own(x);
    }
    // Puts an object on the list freed at teardown and hands it back, so that the call can wrap
    // the expression that makes it. Null passes through and is not listed.
    object *own(object *x)
    {
        if (x)
            made_.push_back(x);
        return x;
    }
    // Calls a script method written as text ("get a[1]"): its answer, the returned atom in rv.
    static long call(object *x, const char *text, atom &rv)
    {
        long argc = 0;
        atom *argv = nullptr;
        EXPECT_EQ(atom_setparse(&argc, &argv, text), 0);
        // An unlikely value put in first: a method that leaves the returned atom alone then fails
        // the check on its value, even where 0 is expected.
        atom_setlong(&rv, -12345);
        // The first atom is the selector and the rest are its arguments: "set a 1 2 3" parses to
        // five atoms, so "set" is called with four. The arguments point into the parsed block,
        // which is why it is freed only after the call.
        const long answer = object_method_typed(x, atom_getsym(argv), argc - 1, argv + 1, &rv);
        sysmem_freeptr(argv);
        return answer;
    }
    // Reads the dictionary straight from the wrapper's struct, so the object must have the layout
    // of DictBox. The tests do not pass the result to keep(), which would free it at teardown.
    static _dictionary *contents(object *x) { return reinterpret_cast<vorl::dictobj::DictBox *>(x)->dictionary; }
    // The atoms of the atom array the returned atom holds (none when it holds none).
    static std::vector<atom> elements(const atom &rv)
    {
        if (!atomisatomarray(&rv))
            return {};
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(rv.value.obj), &count, &atoms);
        // Copies the atoms out, so the vector can still be read once the array itself is freed.
        return std::vector<atom>(atoms, atoms + count);
    }

private:
    // Apart from the base's private list of the same name: this one holds objects, that one
    // dictionaries.
    std::vector<object *> made_;
};

TEST_F(Dictwrap, SharesABoxsDictionaryAndItsSetNotifiesTheBox)
{
    BoxProbe box("dict wrapped-box");
    box.send("set a 1");
    // Attached after the box's own "set", so the single notice expected below can only come from
    // the wrapper's "set b 2".
    vorl::test::Watcher *heard = vorl::test::watch(box.get());
    own(&heard->ob);
    object *w = wrap("wrapped-box");
    atom rv;
    EXPECT_EQ(call(w, "get a", rv), 0);
    EXPECT_EQ(atom_getlong(&rv), 1);
    EXPECT_EQ(call(w, "set b 2", rv), 0);
    EXPECT_EQ(heard->modified, 1);
    box.send("get b");
    EXPECT_EQ(box.heard(), (std::vector<std::string>{"1: b 2"}));
    // The box goes out of scope at the end of this body, but the watcher lives until TearDown, so
    // it is detached while both still exist.
    object_detach_byptr(&heard->ob, box.get());
}

TEST_F(Dictwrap, GetGivesSeveralAtomsAsANewArrayAndOneElementByIndex)
{
    object *w = wrap("wrap-get");
    atom rv;
    call(w, "set a 1 2 3", rv);
    ASSERT_EQ(call(w, "get a", rv), 0);
    EXPECT_EQ(elements(rv).size(), 3u);
    // Indexes count from zero: of 1 2 3, a[1] is 2 and a[2] is the last. a[3] is one past the end
    // and answers -1, as a missing key does.
    EXPECT_EQ(call(w, "get a[1]", rv), 0);
    EXPECT_EQ(atom_getlong(&rv), 2);
    EXPECT_EQ(call(w, "get a[3]", rv), -1);
    EXPECT_EQ(call(w, "get missing", rv), -1);
}

TEST_F(Dictwrap, ANestedDictionaryComesBackAsANewIndependentWrapper)
{
    object *w = wrap("wrap-nested");
    atom rv;
    call(w, "replace n::c 3", rv);
    ASSERT_EQ(call(w, "get n", rv), 0);
    ASSERT_EQ(rv.type, AT_OBJECT);
    // The returned wrapper is a new object that nobody else frees, so the test takes it over.
    object *copy = own(rv.value.obj);
    EXPECT_EQ(object_classname(copy), gensym("dictwrap"));
    EXPECT_TRUE(same(contents(copy), json(R"({ "c" : 3 })")));
    // Were the dictionary shared, this would turn the 3 inside w into 4. The comparison below
    // shows that w keeps its 3.
    call(copy, "set c 4", rv);
    EXPECT_TRUE(same(contents(w), json(R"({ "n" : { "c" : 3 } })")));
}

TEST_F(Dictwrap, AStringIsTheAtomForGetAndAStringwrapForGetpedantic)
{
    object *w = wrap("wrap-string");
    // Appended directly so that it is one string value; sent as the message "set s some text" it
    // would arrive as two atoms.
    dictionary_appendstring(contents(w), gensym("s"), "some text");
    atom rv;
    ASSERT_EQ(call(w, "get s", rv), 0);
    ASSERT_TRUE(atomisstring(&rv));
    EXPECT_STREQ(string_getptr(reinterpret_cast<_string *>(rv.value.obj)), "some text");
    ASSERT_EQ(call(w, "getpedantic s", rv), 0);
    ASSERT_EQ(rv.type, AT_OBJECT);
    object *wrapped = own(rv.value.obj);
    EXPECT_EQ(object_classname(wrapped), gensym("stringwrap"));
}

TEST_F(Dictwrap, StringifyReturnsOneTextObjectThatEveryCallChanges)
{
    object *w = wrap("wrap-text");
    atom first;
    atom second;
    call(w, "set a 1", first);
    ASSERT_EQ(call(w, "stringify", first), 0);
    call(w, "set a 2", second);
    ASSERT_EQ(call(w, "stringify", second), 0);
    ASSERT_EQ(first.type, AT_OBJECT);
    EXPECT_EQ(first.value.obj, second.value.obj);
    // Reads the text through the first answer, after the second call: it now holds the 2. A caller
    // who needs the earlier text must copy it before asking again.
    const std::string text = string_getptr(reinterpret_cast<_string *>(first.value.obj));
    EXPECT_NE(text.find('2'), std::string::npos) << text;
}

// The three text forms of the same contents: indented, on one line, and the indented text compressed
// into the one-line form that decompresses back to it; "getvaluetext" gives the one-line text.
TEST_F(Dictwrap, StringifyFormsAreIndentedOneLineAndCompressed)
{
    object *w = wrap("wrap-forms");
    atom rv;
    call(w, "set a 1", rv);
    call(w, "set b x y", rv);
    // Copies each text at once, because a later call may rewrite the object that holds it.
    auto text_of = [&](const char *selector) {
        atom result;
        EXPECT_EQ(call(w, selector, result), 0) << selector;
        return result.type == AT_OBJECT ? std::string(string_getptr(reinterpret_cast<_string *>(result.value.obj))) : std::string();
    };
    const std::string indented = text_of("stringify");
    const std::string one_line = text_of("stringify_unformatted");
    const std::string compressed = text_of("stringify_compressed");
    EXPECT_NE(indented.find("\n\t\"a\""), std::string::npos) << indented;
    EXPECT_EQ(one_line.find('\n'), std::string::npos) << one_line;
    EXPECT_NE(one_line.find("\"b\" : [ \"x\", \"y\" ]"), std::string::npos) << one_line;
    ASSERT_FALSE(compressed.empty());
    // Looks for any one of a newline, an opening brace or a quote; finding none shows that the
    // text is not plain JSON.
    EXPECT_EQ(compressed.find_first_of("\n{\""), std::string::npos) << compressed;
    char **unpacked = sysmem_newhandle(0);
    ASSERT_EQ(compression_decompressjson_headless(compressed.c_str(), static_cast<long>(compressed.size()), unpacked), 0);
    EXPECT_EQ(std::string(*unpacked), indented);
    sysmem_freehandle(unpacked);

    long length = 0;
    char *value = nullptr;
    // Called untyped, with two out-pointers: a null answer means success, and the buffer is then
    // the caller's to free. The text is built from the length, which must therefore count the
    // characters alone to equal the one-line form.
    ASSERT_EQ(object_method(w, gensym("getvaluetext"), &length, &value), nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value, static_cast<size_t>(length)), one_line);
    sysmem_freeptr(value);
}

TEST_F(Dictwrap, GetkeysOfAnEmptyDictionaryAnswersMinusOne)
{
    object *w = wrap("wrap-keys");
    atom rv;
    EXPECT_EQ(call(w, "getkeys", rv), -1);
    call(w, "set b 1", rv);
    call(w, "set a 1", rv);
    // With the argument 1, "a" comes first although "b" was set before it, so the keys do not come
    // in the order of their making.
    ASSERT_EQ(call(w, "getkeys 1", rv), 0);
    const std::vector<atom> keys = elements(rv);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(atom_getsym(&keys[0]), gensym("a"));
    object_free(rv.value.obj);
}

TEST_F(Dictwrap, SizeTypeAndContainsAnswerAsTheBoxDoes)
{
    object *w = wrap("wrap-query");
    atom rv;
    call(w, "set a 1 2 3", rv);
    call(w, "set f 0.5", rv);
    ASSERT_EQ(call(w, "getsize a", rv), 0);
    EXPECT_EQ(atom_getlong(&rv), 3);
    ASSERT_EQ(call(w, "gettype f", rv), 0);
    EXPECT_EQ(atom_getsym(&rv), gensym("float"));
    // A missing key is no error here: the call answers 0 and returns the long 0 where a type
    // symbol would be. The atom's type has to be checked before it is read as a symbol.
    ASSERT_EQ(call(w, "gettype missing", rv), 0);
    EXPECT_EQ(rv.type, AT_LONG);
    EXPECT_EQ(atom_getlong(&rv), 0);
    call(w, "contains a", rv);
    EXPECT_EQ(atom_getlong(&rv), 1);
    // The path goes through a dictionary that does not exist, and the returned atom is still a
    // plain 0.
    call(w, "contains nothing::here", rv);
    EXPECT_EQ(atom_getlong(&rv), 0);
}

TEST_F(Dictwrap, ItsNameAttributeMovesItToAnotherDictionary)
{
    BoxProbe box("dict wrap-other");
    box.send("set k 7");
    object *w = wrap("wrap-first");
    // The key k was set only in the box's dictionary, so the 7 read below shows that the wrapper
    // has left "wrap-first".
    object_attr_setsym(w, gensym("name"), gensym("wrap-other"));
    atom rv;
    ASSERT_EQ(call(w, "get k", rv), 0);
    EXPECT_EQ(atom_getlong(&rv), 7);
}

}  // namespace
