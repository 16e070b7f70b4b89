// class_load_test.cpp: loading a missing class from an external: what is looked for on the search
// path (this platform's external type, documents too when externals are not first), under which file
// name and for which class, and what a class registered while an external loads learns of its file.
#include <cstring>
#include <string>
#include <vector>

#include "kernel/class/class_support.h"
#include "kernel/registration/registration_internal.h"
#include "kernel/nametab/nametab.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/base/fourcc.h"
#include "support/kernel/core_double.h"
#include "support/kernel/kernel_setting.h"

namespace vorl::test {
namespace {

symbol *box_symbol() { return _common_symbols->s_box; }

// What the search was asked and what the loader was given.
struct Asked {
    std::string name;
    std::vector<uint32_t> types;
    std::vector<std::string> loaded;  // "file|folder|class"
};

class ClassLoad : public testing::Test {
protected:
    void SetUp() override
    {
        start_obex();
        core_double().clear();
        vorl::test::setKernelSetting(&vorl::kernel::Settings::externalpriority, 1);
    }
    void TearDown() override
    {
        core_double().clear();
        vorl::test::setKernelSetting(&vorl::kernel::Settings::externalpriority, 1);
    }

    // The search finds found_name in folder 7 with the type, unless type is 0; the loader answers result.
    void answer(uint32_t type, const char *found_name, short result)
    {
        core_double().set_locate([this, type, found_name](char *name, short *outpath, uint32_t *outtype,
                                                          const uint32_t *types, short count) -> short {
            asked_.name = name;
            asked_.types.assign(types, types + count);
            if (!type)
                return 1;
            std::strcpy(name, found_name);
            *outpath = 7;
            *outtype = type;
            return 0;
        });
        core_double().set_external_load([this, result](const char *name, short path, symbol *class_name) -> short {
            asked_.loaded.push_back(std::string(name) + "|" + std::to_string(path) + "|" + class_name->name);
            return result;
        });
    }

    Asked asked_;
};

constexpr uint32_t elfx = vorl::fourcc("ELFX");

TEST_F(ClassLoad, LooksForThisPlatformsExternalsAndLoadsTheOneFound)
{
    answer(elfx, "cl.found.qjl_x86_64", 0);
    EXPECT_EQ(class_load(gensym("cl.found")), 0);
    EXPECT_EQ(asked_.name, "cl.found");
    EXPECT_EQ(asked_.types, std::vector<uint32_t>{elfx});
    EXPECT_EQ(asked_.loaded, std::vector<std::string>{"cl.found.qjl_x86_64|7|cl.found"});
}

TEST_F(ClassLoad, TheNameTableNamesTheFileAndTheClassItDefines)
{
    nametab_add(gensym("cl.first"), gensym("clfile"), ps_, ps_);
    nametab_add(gensym("cl.second"), gensym("clfile"), ps_, ps_);
    answer(elfx, "clfile.qjl_x86_64", 0);
    EXPECT_EQ(class_load(gensym("cl.second")), 0);
    EXPECT_EQ(asked_.name, "clfile");
    EXPECT_EQ(asked_.loaded, std::vector<std::string>{"clfile.qjl_x86_64|7|cl.first"});
}

struct SearchCase {
    const char *name;
    bool externals_first;
    uint32_t found;  // 0: nothing found
    long result;
    bool loads;
};

void PrintTo(const SearchCase &c, std::ostream *out) { *out << c.name; }

class ClassLoadSearch : public ClassLoad, public testing::WithParamInterface<SearchCase> {};

TEST_P(ClassLoadSearch, LoadsOnlyAnExternalFound)
{
    const SearchCase &c = GetParam();
    vorl::test::setKernelSetting(&vorl::kernel::Settings::externalpriority, c.externals_first ? 1 : 0);
    answer(c.found, "cl.search.qjl_x86_64", 0);
    EXPECT_EQ(class_load(gensym("cl.search")), c.result);
    EXPECT_EQ(asked_.loaded.size(), c.loads ? 1u : 0u);
    ASSERT_FALSE(asked_.types.empty());
    EXPECT_EQ(asked_.types.front(), elfx);
    EXPECT_EQ(asked_.types.size(), c.externals_first ? 1u : 9u) << "documents follow when externals are not first";
}

INSTANTIATE_TEST_SUITE_P(Preference, ClassLoadSearch,
                         testing::Values(SearchCase{"NothingFound", true, 0, -1, false},
                                         SearchCase{"ExternalFound", true, elfx, 0, true},
                                         SearchCase{"NotFirstExternalFound", false, elfx, 0, true},
                                         SearchCase{"NotFirstDocumentFound", false, vorl::fourcc("JSON"), -1, false},
                                         SearchCase{"NotFirstNothingFound", false, 0, -1, false}));

TEST_F(ClassLoad, TheLoadersFailureIsTheAnswer)
{
    answer(elfx, "cl.broken.qjl_x86_64", -1);
    EXPECT_EQ(class_load(gensym("cl.broken")), -1);
    EXPECT_EQ(class_findbyname(box_symbol(), gensym("cl.broken")), nullptr);
}

// An external of the class interface: its entry point registers its box class while the installer
// record of the load is open; the class takes the file (without suffix) and folder of the load, and
// gains the other names the name table lists for its file.
TEST_F(ClassLoad, AClassRegisteredWhileAnExternalLoadsTakesItsFileAndFolder)
{
    nametab_add(gensym("cl.made"), gensym("cl.made"), ps_, ps_);
    nametab_add(gensym("cl.made.other"), gensym("cl.made"), ps_, ps_);
    answer(elfx, "cl.made.qjl_x86_64", 0);
    vorlclass *helper = nullptr;
    core_double().set_external_load([&helper](const char *name, short path, symbol *class_name) -> short {
        c_setup(nullptr, class_name, path, gensym(name));
        class_register(box_symbol(), class_new(class_name->name, nullptr, nullptr, sizeof(Thing), nullptr, 0));
        helper = class_new("cl.made.helper", nullptr, nullptr, sizeof(Thing), nullptr, 0);
        class_register(_common_symbols->s_nobox, helper);
        c_install(nullptr);
        return 0;
    });
    vorlclass *c = class_findbyname(box_symbol(), gensym("cl.made"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->file_name, gensym("cl.made"));
    EXPECT_EQ(class_getpath(c), 7);
    EXPECT_EQ(classname_isexternal(gensym("cl.made")), 1);
    EXPECT_EQ(class_getpath(helper), 7) << "every class registered during the load came from its folder";
    vorlclass *other = class_getifloaded(box_symbol(), gensym("cl.made.other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->method_list, c->method_list);
    EXPECT_EQ(installer_current(), nullptr);
}

TEST_F(ClassLoad, AClassRegisteredOutsideALoadComesFromNoFolder)
{
    vorlclass *c = class_new("cl.plain", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    ASSERT_EQ(class_register(box_symbol(), c), 0);
    EXPECT_EQ(class_getpath(c), 0);
    EXPECT_EQ(classname_isexternal(gensym("cl.plain")), 0);
}

}  // namespace
}  // namespace vorl::test
