// clone_test.cpp: atom lists whose objects are replaced by their clones (those that give none stay
// shared and are logged), and string objects turned into the symbols of their texts.
#include <cstdio>

#include "dispatch_fixture.h"
#include "kernel/atoms/atom_internal.h"
#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Small probe classes stand on either side of the decisions that cloning and string reading make:
// one without a clone method, one whose clones differ from their source, and one that answers a
// text pointer. The tests put probes of these classes into atoms, run cloneatoms, string_toatom or
// the symbol getters, and compare pointers to see who owns what afterwards. The classes share the
// free counter g_frees, so a test that reads it sets it to 0 first. They are built on first use
// and kept for the rest of the program.
vorlclass *plain_class()
{
    static vorlclass *const c = class_new("clone_plain", nullptr, as_method(count_free), sizeof(Probe), nullptr, 0);
    return c;
}

// The copy's first word is one more than the source's, so 41 becomes 42 and a test can tell a real
// call of this method from a plain copy of the bytes. The caller owns the new probe.
void *clone_probe(Probe *x)
{
    Probe *copy = new_probe(object_class(x));
    copy->words[0] = x->words[0] + 1;
    return copy;
}

vorlclass *clonable_class()
{
    // The method is added inside the initializer, so it is added once and no caller sees the class
    // without it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("clone_able", nullptr, as_method(count_free), sizeof(Probe), nullptr, 0);
        class_addmethod(made, as_method(clone_probe), "object_clone", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

// The first word holds the address of the text; a word of 0 gives null, the case of a string
// without text.
const char *text_of(Probe *x) { return reinterpret_cast<const char *>(x->words[0]); }

vorlclass *string_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("string", nullptr, as_method(count_free), sizeof(Probe), nullptr, 0);
        class_addmethod(made, as_method(text_of), "getptr", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

class Clone : public DispatchTest {};

TEST_F(Clone, ObjectsAreClonedOrSharedAndLogged)
{
    Probe *able = new_probe(clonable_class());
    able->words[0] = 41;
    Probe *plain = new_probe(plain_class());
    atom in[4] = {};
    atom_setlong(&in[0], 7);
    atom_setobj(&in[1], able);
    atom_setobj(&in[2], plain);
    atom_setobj(&in[3], nullptr);

    LogCapture log;
    long outc = 0;
    // With a count of 0 and a null array, cloneatoms allocates the result itself, which is why
    // outv is released with sysmem_freeptr at the end.
    atom *outv = nullptr;
    ASSERT_EQ(cloneatoms(4, in, &outc, &outv), 0);
    ASSERT_EQ(outc, 4);
    EXPECT_EQ(outv[0].value.longval, 7);
    auto *copy = reinterpret_cast<Probe *>(outv[1].value.obj);
    ASSERT_NE(copy, able);
    EXPECT_EQ(copy->words[0], 42);
    EXPECT_EQ(outv[2].value.obj, &plain->ob);
    EXPECT_EQ(outv[3].value.obj, nullptr);
    // A single line for four atoms: the null object passes through without being logged.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"cloneatoms: non-clonable object; class is clone_plain"});

    // Into the caller's array: only what fits is copied and cloned.
    atom two[2] = {};
    atom *caller = two;
    long room = 2;
    ASSERT_EQ(cloneatoms(4, in, &room, &caller), 0);
    EXPECT_EQ(room, 2);
    auto *second = reinterpret_cast<Probe *>(two[1].value.obj);
    EXPECT_EQ(second->words[0], 42);

    // outv[2] is plain itself and not a copy, so freeing it through outv as well would free it
    // twice.
    object_free(copy);
    object_free(second);
    object_free(able);
    object_free(plain);
    sysmem_freeptr(outv);
}

TEST_F(Clone, BadObjectsAreNamedByTheEmptySymbol)
{
    Probe *x = new_probe(clonable_class());
    // A copy on the stack with its magic cleared fails the object check, while x stays intact and
    // can still be freed.
    Probe corrupt = *x;
    corrupt.ob.magic = 0;
    atom in{};
    atom_setobj(&in, &corrupt);
    LogCapture log;
    atom out{};
    atom *outv = &out;
    long outc = 1;
    ASSERT_EQ(cloneatoms(1, &in, &outc, &outv), 0);
    EXPECT_EQ(out.value.obj, &corrupt.ob);
    EXPECT_TRUE(log.contains("cloneatoms: non-clonable object; class is "));
    char report[64];
    std::snprintf(report, sizeof report, "object_class_internal: bad object %x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&corrupt)));
    EXPECT_EQ(posted_texts_of_kind(POST_KIND_ERROR), std::vector<std::string>{report});
    object_free(x);
}

TEST_F(Clone, RefusesWhatCopyatomsRefuses)
{
    atom in{};
    atom *outv = nullptr;
    long outc = 0;
    EXPECT_EQ(cloneatoms(1, &in, nullptr, &outv), -1);
    EXPECT_EQ(cloneatoms(1, &in, &outc, nullptr), -1);
    EXPECT_EQ(cloneatoms(0, &in, &outc, &outv), -1);
    EXPECT_EQ(outv, nullptr);
    EXPECT_EQ(outc, 0);
}

TEST_F(Clone, StringObjectsBecomeTheSymbolsOfTheirTexts)
{
    g_frees = 0;
    Probe *text = new_probe(string_class());
    text->words[0] = reinterpret_cast<intptr_t>("some words");
    atom a{};
    atom_setobj(&a, text);
    string_toatom(&a);
    EXPECT_EQ(a.type, AT_SYMBOL);
    EXPECT_EQ(a.value.sym, gensym("some words"));
    // string_toatom frees the object it replaces, so text must not be freed again here.
    EXPECT_EQ(g_frees, 1);

    Probe *other = new_probe(plain_class());
    atom kept[3] = {};
    atom_setobj(&kept[0], other);
    atom_setlong(&kept[1], 3);
    atom_setsym(&kept[2], gensym("x"));
    for (atom &k : kept) {
        const atom before = k;
        string_toatom(&k);
        EXPECT_EQ(k.type, before.type);
        EXPECT_EQ(k.value.longval, before.value.longval);
    }
    string_toatom(nullptr);
    EXPECT_EQ(g_frees, 1);
    object_free(other);
}

TEST_F(Clone, SymbolGettersReadTheTextOfStringObjects)
{
    Probe *text = new_probe(string_class());
    text->words[0] = reinterpret_cast<intptr_t>("read as a symbol");
    Probe *empty = new_probe(string_class());
    Probe *other = new_probe(plain_class());
    atom list[3] = {};
    atom_setobj(&list[0], text);
    atom_setobj(&list[1], empty);
    atom_setobj(&list[2], other);

    EXPECT_EQ(atom_getsym(&list[0]), gensym("read as a symbol"));
    symbol *s = nullptr;
    EXPECT_EQ(atom_arg_getsym(&s, 0, 3, list), 0);
    EXPECT_EQ(s, gensym("read as a symbol"));
    EXPECT_EQ(atom_getsym(&list[1]), ps_);  // a string without text
    EXPECT_EQ(atom_getsym(&list[2]), ps_);
    EXPECT_EQ(list[0].type, AT_OBJECT);  // the string stays as it is
    EXPECT_EQ(list[0].value.obj, &text->ob);

    g_frees = 0;
    for (Probe *p : {text, empty, other})
        object_free(p);
    EXPECT_EQ(g_frees, 3);
}

}  // namespace
}  // namespace vorl::test
