// The older class and object calls: classes filled into the installer record and finished into a
// handle, objects made from handles and by class name, numbered inlets, typed outlets and the send
// that picks a message form from its atoms.
#include <gtest/gtest.h>

#include "kernel/inout/inout_fixture.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/oldstyle/qnew.h"

namespace vorl::test {
namespace {

struct OldThing {
    object ob;
    int64_t value;
    outlet *out;
};

messlist *g_oldthing_class = nullptr;

void *make_oldthing(int64_t value)
{
    auto *x = static_cast<OldThing *>(newobject(g_oldthing_class));
    x->value = value;
    x->out = intout(x);
    return x;
}

void *oldthing_int(OldThing *x, int64_t n)
{
    x->value = n;
    return nullptr;
}

void *oldthing_in3(OldThing *x, int64_t n)
{
    x->value = 300 + n;
    return nullptr;
}

void *ui_menu() { return nullptr; }

class OldStyleTest : public InoutTest {
protected:
    // The constructor object's entry for a class name, as the loader makes it before it installs.
    static messlist *constructor_entry(const char *name)
    {
        vorlclass *qnew = object_class(g_vorl_qnewobj.load());
        class_replacemethod(qnew, nullfn, name, 0);
        return class_mess(qnew, gensym(name));
    }
};

TEST_F(OldStyleTest, AnInstalledClassIsMadeByItsNameAndTakesItsMessages)
{
    c_setup(constructor_entry("oldthing"), gensym("oldthing"), 0, gensym("oldthing"));
    setup(&g_oldthing_class, as_method(make_oldthing), nullptr, sizeof(OldThing), nullptr, AT_LONG, 0);
    addint(as_method(oldthing_int));
    addinx(as_method(oldthing_in3), 3);
    c_install(&g_oldthing_class);
    ASSERT_NE(g_oldthing_class, nullptr);
    vorlclass *c = installed_class(g_oldthing_class);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, gensym("oldthing")), c);
    EXPECT_TRUE(c->flags & CLASS_FLAG_BOX);
    EXPECT_NE(class_mess(c, _common_symbols->s_sendbox), nullptr);
    EXPECT_EQ(installer_current(), nullptr);

    atom five = long_atom(5);
    auto *x = static_cast<OldThing *>(newinstance(gensym("oldthing"), 1, &five));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->value, 5);
    typedmess(x, ps_int, 1, &five);
    vorl::call_method(x, gensym("in3"), 2);
    EXPECT_EQ(x->value, 302);
    freeobject(&x->ob);
}

// As the loader of externals runs an old-style external: the record is opened with a name slot, the
// entry point's setup hands over the class's handle, and the install finishes it without one.
TEST_F(OldStyleTest, AnExternalFromAFolderIsFinishedThroughItsSetupHandleAndKnownByItsFileName)
{
    messlist name_slot{gensym("oldext"), nullptr, {}};
    messlist *handle = nullptr;
    c_setup(&name_slot, gensym("oldext"), 9, gensym("oldextfile.qjl_x86_64"));
    setup(&handle, as_method(make_oldthing), nullptr, sizeof(OldThing), nullptr, AT_LONG, 0);
    addint(as_method(oldthing_int));
    c_install(nullptr);
    ASSERT_NE(handle, nullptr);
    vorlclass *c = installed_class(handle);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, gensym("oldext")), c);
    EXPECT_TRUE(c->flags & CLASS_FLAG_BOX) << "a class from a folder is a box class";
    EXPECT_EQ(class_getpath(c), 9);
    vorlclass *by_file = class_getifloaded(_common_symbols->s_box, gensym("oldextfile"));
    ASSERT_NE(by_file, nullptr) << "known by its file name too";
    EXPECT_EQ(by_file->method_list, c->method_list);
    EXPECT_EQ(installer_current(), nullptr);
}

struct AliasCase {
    const char *name;
    const char *file;
    const char *class_name;
    const char *alias;  // null: none
};

void PrintTo(const AliasCase &c, std::ostream *out) { *out << c.name; }

class CheckAlias : public OldStyleTest, public testing::WithParamInterface<AliasCase> {};

TEST_P(CheckAlias, AFileNamedOtherwiseThanItsClassBecomesAnAlias)
{
    const AliasCase &c = GetParam();
    c_setup(nullptr, gensym(c.class_name), 0, nullptr);
    check_alias(c.file, gensym(c.class_name));
    installer_record *r = installer_current();
    ASSERT_NE(r, nullptr);
    if (c.alias) {
        ASSERT_NE(r->aliases, nullptr);
        EXPECT_EQ(r->aliases->name, gensym(c.alias));
    } else {
        EXPECT_EQ(r->aliases, nullptr);
    }
    c_install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, CheckAlias,
                         testing::Values(AliasCase{"SameName", "ca.same", "ca.same", nullptr},
                                         AliasCase{"SameStem", "ca.same.qjl_x86_64", "ca.same", nullptr},
                                         AliasCase{"BundleStem", "ca.same.qjo", "ca.same", nullptr},
                                         AliasCase{"OtherStem", "ca.file.qjl_x86_64", "ca.class", "ca.file"},
                                         AliasCase{"OtherName", "ca.file", "ca.class", "ca.file"}));

TEST_F(OldStyleTest, RefusedAndIncompleteInstallsLeaveNoClass)
{
    messlist *handle = nullptr;
    c_setup(constructor_entry("olduiclass"), gensym("olduiclass"), 0, nullptr);
    setup(&handle, as_method(make_oldthing), nullptr, sizeof(OldThing), as_method(ui_menu), 0);
    c_install(&handle);
    EXPECT_TRUE(was_posted("olduiclass: old user interface objects not supported"));
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, gensym("olduiclass")), nullptr);

    c_setup(nullptr, gensym("noconstructor"), 0, nullptr);
    setup(&handle, as_method(make_oldthing), nullptr, sizeof(OldThing), nullptr, 0);
    EXPECT_TRUE(was_posted("extern class install: no newmess defined"));
    c_install(&handle);
}

TEST_F(OldStyleTest, NumberedMethodsOutOfRangeBecomeTheFirst)
{
    messlist *handle = nullptr;
    c_setup(nullptr, nullptr, 0, nullptr);
    c_new(gensym("numbered"), nullptr, sizeof(OldThing), 0, 0);
    addinx(as_method(oldthing_int), 12);
    EXPECT_TRUE(was_posted("inlet method out of range"));
    addftx(as_method(oldthing_int), 0);
    for (int i = 0; i < 25; ++i)  // past the record's first room, which grows
        addmess(as_method(oldthing_int), ("m" + std::to_string(i)).c_str(), AT_LONG, 0);
    c_install(&handle);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle[1].sym, gensym("in1"));
    EXPECT_EQ(handle[2].sym, gensym("ft1"));
    EXPECT_EQ(handle[27].sym, gensym("m24"));
    EXPECT_EQ(handle[28].sym, nullptr);
    EXPECT_EQ(installed_class(handle)->method_count, 29);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_nobox, gensym("numbered")), installed_class(handle));

    class_noinlet(&handle);
    EXPECT_EQ(installed_class(handle)->no_inlet, 1);
}

void fill_boxed(void *)
{
    c_new(gensym("boxed"), nullptr, sizeof(OldThing), 0, 0);
    addint(as_method(oldthing_int));
}

TEST_F(OldStyleTest, ObjectsComeFromHandlesInstallingTheClassOnce)
{
    messlist *handle = nullptr;
    auto *a = static_cast<OldThing *>(box_obj_new(&handle, as_method(fill_boxed)));
    messlist *installed = handle;
    auto *b = static_cast<OldThing *>(box_obj_new(&handle, as_method(fill_boxed)));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(handle, installed);
    EXPECT_EQ(object_class(a), object_class(b));
    EXPECT_TRUE(object_class(a)->flags & CLASS_FLAG_BOX);
    freeobject(&a->ob);
    freeobject(&b->ob);
}

TEST_F(OldStyleTest, NumberedInletsOutOfRangeAreRefused)
{
    vorlclass *c = receiver_class("numberedowner", M_ALL);
    class_addmethod(c, as_method(rec_in1), "in9", AT_LONG, 0);
    Receiver *owner = new_receiver(c, "owner");
    for (short n : {0, 10}) {
        core_double().clear();
        EXPECT_EQ(intin(owner, n), nullptr);
        EXPECT_EQ(posted_texts(), (std::vector<std::string>{"- external object error:",
                                                            "inlet " + std::to_string(n) + " out of range"}));
    }
    EXPECT_EQ(floatin(owner, 10), nullptr);
    inlet *in = intin(owner, 9);
    ASSERT_NE(in, nullptr);
    inlet_int(in, 4);
    EXPECT_EQ(call_log(), std::vector<std::string>{"owner in1 4"});
    freeobject(&owner->ob);
}

struct AtomsCase {
    const char *name;
    std::vector<AtomValue> atoms;
    std::vector<std::string> reached;
};

class OutletAtomsTest : public OldStyleTest, public ::testing::WithParamInterface<AtomsCase> {};

TEST_P(OutletAtomsTest, PicksTheMessageForm)
{
    vorlclass *c = receiver_class("atomsreceiver", M_ALL);
    Receiver *sender = new_receiver(c, "sender");
    Receiver *t = new_receiver(c, "T");
    outlet *o = outlet_new(sender, nullptr);
    ASSERT_EQ(outlet_add(o, t), 0);
    std::vector<atom> av;
    for (const AtomValue &value : GetParam().atoms)
        av.push_back(value.make());
    outlet_atoms(o, static_cast<short>(av.size()), av.data());
    EXPECT_EQ(call_log(), GetParam().reached);
    freeobject(&sender->ob);
    freeobject(&t->ob);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutletAtomsTest,
                         ::testing::Values(AtomsCase{"None", {}, {}},
                                           AtomsCase{"OneSymbol", {S("foo")}, {"T foo"}},
                                           AtomsCase{"OneLong", {L(3)}, {"T int 3"}},
                                           AtomsCase{"OneFloat", {F(0.5)}, {"T float 0.5"}},
                                           AtomsCase{"Numbers", {L(1), L(2)}, {"T list 1 2"}},
                                           AtomsCase{"FloatFirst", {F(1.5), S("x")}, {"T list 1.5 x"}},
                                           AtomsCase{"Message", {S("foo"), L(1), L(2)}, {"T foo 1 2"}}),
                         CaseName());

TEST_F(OldStyleTest, TypedOutletsGoAtTheHeadOfTheChain)
{
    vorlclass *c = receiver_class("outletowner", 0);
    Receiver *owner = new_receiver(c, "owner");
    outlet *l = listout(owner);
    outlet *f = floatout(owner);
    outlet *b = bangout(owner);
    EXPECT_EQ(outlet_nth(owner, 0), b);
    EXPECT_EQ(outlet_nth(owner, 1), f);
    EXPECT_EQ(outlet_nth(owner, 2), l);
    EXPECT_EQ(b->type, ps_bang);
    EXPECT_EQ(f->type, ps_float);
    EXPECT_EQ(l->type, ps_list);
    freeobject(&owner->ob);
}

}  // namespace
}  // namespace vorl::test
