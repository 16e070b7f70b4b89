// package_folders.cpp: the packages fixture of the template and prototype tests.
#include "package_folders.h"

#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

// The packages double is installed over the core interface once the base fixture is up. Tests then
// add folders and patchers, and teardown frees the patchers before the double is replaced.
void PackageFolders::SetUp()
{
    PatcherRun::SetUp();
    vorlcore_set_interface(&packages_);
}

void PackageFolders::TearDown()
{
    for (object *p : made_)
        object_free(p);
    made_.clear();
    // The shared core double goes back in because packages_ is a member and dies with the fixture.
    core_double().install();
    PatcherRun::TearDown();
}

void PackageFolders::add_package(const std::string &name) { packages_.roots.push_back(scratch_.make_folder(name)); }

std::string PackageFolders::write(const std::string &relative, const std::string &text) const
{
    return scratch_.write(relative, text);
}

short PackageFolders::folder(const std::string &relative) const
{
    short path = 0;
    char file[VORL_PATH_CHARS];
    // make_folder is called first, so asking for a folder also creates it when it is missing.
    EXPECT_EQ(path_frompathname(scratch_.make_folder(relative).c_str(), &path, file), VORL_ERR_NONE) << relative;
    return path;
}

_jpatcher *PackageFolders::patcher(const std::string &text)
{
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    // Text that fails to load gives null, which is passed on for the test to assert and is not
    // recorded for freeing.
    if (p)
        made_.push_back(p);
    return reinterpret_cast<_jpatcher *>(p);
}

}  // namespace vorl::test
