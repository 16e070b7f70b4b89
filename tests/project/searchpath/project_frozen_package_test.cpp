// project_frozen_package_test.cpp: the packages of a device project frozen in a collective are found in
// the collective's temporary folder, where the collective unpacked them when it opened.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>

#include "files/collective/xpcoll.h"
#include "files/path/collective_lookup.h"
#include "kernel/base/fourcc.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/vorlzlib/vorlzlib.h"
#include "project/core/project.h"
#include "project/searchpath/project_searchpath.h"
#include "project/support/project_fixture.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Builds the zip in memory, so no archive has to lie on disk: a folder entry "tools/" with no
// content, then "tools/help.txt" holding the four bytes "help".
std::string zipped_package()
{
    juce::ZipFile::Builder builder;
    const std::string help = "help";
    // The builder takes ownership of each stream, hence the bare new; the true makes the stream
    // keep its own copy of the data.
    builder.addEntry(new juce::MemoryInputStream("", 0, true), 9, "tools/", juce::Time::getCurrentTime());
    builder.addEntry(new juce::MemoryInputStream(help.data(), help.size(), true), 9, "tools/help.txt",
                     juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    // The length is passed along because zip data contains zero bytes, at which a plain C string
    // would end.
    return std::string(static_cast<const char *>(out.getData()), out.getDataSize());
}

class ProjectFrozenPackage : public ProjectTest {};

TEST_F(ProjectFrozenPackage, TheCollectivesTemporaryFolderHoldsAFrozenDevicesPackages)
{
    qnew_init();
    vorlzlib_initclass();
    xpcoll_init();
    xpcoll *coll = nullptr;
    ASSERT_EQ(xpcoll_beginwrite("device.qjc", folder_id("frozen"), &coll), 0);
    const std::string package = zipped_package();
    // The handle is exactly as long as the zip, with no terminator added, so the stored bytes are
    // the archive and nothing else.
    char **h = sysmem_newhandle(static_cast<long>(package.size()));
    std::copy(package.begin(), package.end(), *h);
    ASSERT_NE(xpcoll_addhandle(coll, h, "tools/zipfolder", vorl::fourcc("pkg@"), 0, 0, 0, 0), nullptr);
    sysmem_freehandle(h);
    xpcoll_endwrite(coll);
    // Writing has ended by now; the collective is opened again by name and folder, so the test
    // works on what was read back.
    coll = xpcoll_open("device.qjc", folder_id("frozen"), vorl::fourcc("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    xpcoll_reference(coll);

    write("frozen/device.vorlpat", patcher_text());
    object *patcher = load_patcher("frozen/device.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object_obex_store(patcher, gensym("##devicename##"), reinterpret_cast<object *>(gensym("Synth")));
    object_obex_storeflags(patcher, gensym("##kvxd##"), nullptr, HASHTAB_FLAG_NOT_OWNED);
    auto *x = reinterpret_cast<t_project *>(project_newfromdevicepatcher(gensym("Synth"), patcher));
    ASSERT_NE(x, nullptr);
    x->ownerpath = xpcoll_getvol(coll);  // the device was read from the collective
    ASSERT_EQ(project_is_frozendevice(x, nullptr), 1);
    // project_getpackagepath takes only a name and finds the project through the current event, so
    // the call has to stand between begin and end.
    eventcontext_begin(0, 0, 0, x);
    const short found = project_getpackagepath("tools");
    eventcontext_end();
    // Both folder ids are turned into absolute paths to compare them as text: with a temporary
    // folder /t/c, the package must be at /t/c/packages/tools.
    char text[VORL_PATH_CHARS] = "";
    ASSERT_EQ(path_toabsolutesystempath(found, "", text), 0);
    char temp[VORL_PATH_CHARS] = "";
    ASSERT_EQ(path_toabsolutesystempath(xpcoll_gettemppath_forinstance(coll), "", temp), 0);
    EXPECT_EQ(std::string(text), std::string(temp) + "/packages/tools");
    object_free(x);
    object_free(patcher);
    xpcoll_dereference(coll);
}

}  // namespace
}  // namespace vorl::test
