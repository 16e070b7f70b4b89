// How a typed name finds a box class: a loaded class ignoring case, else one loaded from an external
// for it (the search and the loader stand in through the interface table), never for the patcher's
// own names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "support/files/loader_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

struct Plain {
    object ob;
};

// The tests' box classes, each made by its own constructor.
vorlclass *g_classes[4] = {};

template <int I>
void *make_plain()
{
    return object_alloc(g_classes[I]);
}

template <int I>
vorlclass *register_box_class(const char *name)
{
    g_classes[I] = class_new(name, vorl::as_method(make_plain<I>), nullptr, sizeof(Plain), nullptr, 0);
    class_register(_common_symbols->s_box, g_classes[I]);
    return g_classes[I];
}

class Auxtable : public Loader {
protected:
    void SetUp() override
    {
        Loader::SetUp();
        static vorlclass *const loaded = register_box_class<0>("Aux.Loaded");
        loaded_ = loaded;
    }

    // The search finds every name asked for; the loader registers the class it is asked for.
    void load_on_demand()
    {
        core_double().set_locate([this](char *name, short *outpath, uint32_t *outtype, const uint32_t *, short) {
            searched_.push_back(name);
            std::strcat(name, ".qjl_x86_64");
            *outpath = 3;
            *outtype = 0x454C4658;  // 'ELFX'
            return short{0};
        });
        core_double().set_external_load([](const char *, short, symbol *class_name) {
            if (!class_getifloaded(_common_symbols->s_box, class_name))
                register_box_class<1>(class_name->name);
            return short{0};
        });
    }

    vorlclass *loaded_ = nullptr;
    std::vector<std::string> searched_;
};

TEST_F(Auxtable, SearchFindsALoadedBoxClassIgnoringCaseAndMakesAnInstance)
{
    long found = -1;
    object *x = auxtable_search(&found, gensym("aux.LOADED"), 0, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(object_class(x), loaded_);
    object_free(x);

    found = -1;
    EXPECT_EQ(auxtable_search(&found, gensym("aux.nowhere"), 0, nullptr), nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(auxtable_search(&found, nullptr, 0, nullptr), nullptr);
}

TEST_F(Auxtable, CheckNameLoadsAMissingClassFromItsExternal)
{
    load_on_demand();
    object *x = auxtable_checkname("aux.fresh", 0, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(object_classname(x), gensym("aux.fresh"));
    object_free(x);
    EXPECT_EQ(searched_, std::vector<std::string>{"aux.fresh"});
    EXPECT_EQ(auxtable_checksym(gensym("AUX.FRESH")), gensym("aux.fresh")) << "loaded now: no second search";
    EXPECT_EQ(searched_.size(), 1u);
}

TEST_F(Auxtable, ThePatchersOwnNamesAreNeverLookedForOnDisk)
{
    load_on_demand();
    EXPECT_EQ(auxtable_checksym(gensym("p")), nullptr);
    EXPECT_EQ(auxtable_checkname("patcher", 0, nullptr), nullptr);
    EXPECT_TRUE(searched_.empty());
}

TEST_F(Auxtable, WithNothingToSearchAMissingNameGivesNothing)
{
    EXPECT_EQ(auxtable_checksym(gensym("aux.absent")), nullptr);
    EXPECT_EQ(auxtable_checkname("aux.absent", 0, nullptr), nullptr);
    EXPECT_EQ(auxtable_checksym(gensym("AUX.LOADED")), gensym("Aux.Loaded"));
}

TEST_F(Auxtable, ForceInstallIsNoLongerSupported)
{
    EXPECT_EQ(force_install(), 0);
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].text, "force_install: no longer supported");
    EXPECT_EQ(core_double().lines()[0].kind, POST_KIND_BUG);
}

}  // namespace
}  // namespace vorl::test
