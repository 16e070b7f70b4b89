// installer_alias_test.cpp: aliases of classes installed through the old installer: names the class
// gives itself, and the other object names the name table records for the class's file, each
// registered as a copy of the class.
#include <gtest/gtest.h>

#include "kernel/nametab/nametab.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"

namespace {

symbol *S(const char *text) { return gensym(text); }

void *make_nothing() { return nullptr; }

class NametabAlias : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }

    // Installs a box class of the name, defined by the file, calling during_install while its record
    // is open.
    static vorlclass *install(const char *name, const char *file, void (*during_install)() = [] {})
    {
        vorlclass *qnew = object_class(g_vorl_qnewobj.load());
        class_replacemethod(qnew, nullfn, name, 0);
        messlist *handle = nullptr;
        c_setup(class_mess(qnew, S(name)), S(name), 0, S(file));
        setup(&handle, vorl::as_method(make_nothing), nullptr, sizeof(object), nullptr, 0);
        class_setname(name, file);
        during_install();
        c_install(&handle);
        return handle ? installed_class(handle) : nullptr;
    }
};

TEST_F(NametabAlias, OtherObjectsOfTheFileBecomeAliases)
{
    nametab_add(S("multi.main"), S("multifile"), ps_, ps_);
    nametab_add(S("multi.other"), S("multifile"), ps_, ps_);
    nametab_add(S("Multi.Taken"), S("multifile"), ps_, ps_);
    vorlclass *taken = install("multi.taken", "elsewhere");
    ASSERT_NE(taken, nullptr);

    vorlclass *c = install("multi.main", "multifile");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, S("multi.main")), c);
    vorlclass *other = class_getifloaded(_common_symbols->s_box, S("multi.other"));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, c);
    EXPECT_EQ(other->method_list, c->method_list) << "an alias shares the class's methods";
    EXPECT_TRUE(other->flags & CLASS_FLAG_ALIAS);
    // A name a loaded class answers to, ignoring case, is left to that class.
    EXPECT_EQ(class_getifloaded_casefree(_common_symbols->s_box, S("Multi.Taken")), taken);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, S("Multi.Taken")), nullptr);
}

TEST_F(NametabAlias, AliasNamesTheClassBeingInstalled)
{
    EXPECT_EQ(alias("nothing.installing"), nullptr);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, S("nothing.installing")), nullptr);

    vorlclass *c = install("given.main", "givenfile", [] {
        EXPECT_EQ(alias("given.first"), nullptr);
        auto *previous = static_cast<installer_alias *>(alias("given.second"));
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(previous->name, S("given.first"));
        EXPECT_EQ(installer_current()->aliases->name, S("given.second"));
    });
    ASSERT_NE(c, nullptr);
    for (const char *name : {"given.first", "given.second"}) {
        vorlclass *copy = class_getifloaded(_common_symbols->s_box, S(name));
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->method_list, c->method_list);
    }
    EXPECT_EQ(installer_current(), nullptr);
}

TEST_F(NametabAlias, MakealiasSkipsNullAndLoadedNames)
{
    static nametab_objectentry loaded{S("skip.loaded"), S("skipfile"), S("skipfile"), ps_};
    static nametab_objectentry fresh{S("skip.fresh"), S("skipfile"), S("skipfile"), ps_};
    ASSERT_NE(install("skip.loaded", "elsewhere"), nullptr);
    vorlclass *c = install("skip.main", "nofile", [] {
        nametab_makealias(nullptr);
        nametab_makealias(&loaded);
        nametab_makealias(&fresh);
        installer_alias *head = installer_current()->aliases;
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->name, S("skip.fresh"));
        EXPECT_EQ(head->next, nullptr);
    });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_box, S("skip.fresh"))->method_list, c->method_list);
}

TEST_F(NametabAlias, ANoboxClassKeepsItsOwnNameAndGainsTheOthers)
{
    nametab_add(S("self.main"), S("selffile"), ps_, ps_);
    nametab_add(S("self.other"), S("selffile"), ps_, ps_);
    messlist *handle = nullptr;
    c_setup(nullptr, nullptr, 0, nullptr);
    c_new(S("self.main"), nullptr, sizeof(object), 0, 0);
    class_setname("self.main", "selffile");
    c_install(&handle);
    ASSERT_NE(handle, nullptr);
    vorlclass *c = installed_class(handle);
    EXPECT_EQ(class_getifloaded(_common_symbols->s_nobox, S("self.main")), c) << "not replaced by a copy of itself";
    vorlclass *other = class_getifloaded(_common_symbols->s_nobox, S("self.other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->method_list, c->method_list);
}

}  // namespace
