// The package table: the five built-in packages when no package folder exists, packages named by their
// description or their folder and merged whatever their case, packages that may not load on this
// system left out with a warning, the user's packages folder, folders reached twice through links, the
// folders packages put on the search path (an extending package only with the package it extends),
// the "snippets" folders that are mapped but never searched, the files of a sub-path list and the
// packages a list names that are missing, and the packages a translation ships, which stand in for the
// installed ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database/packages/packages.h"
#include "database/packages/packages_internal.h"
#include "database/support/database_fixture.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/packages.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Lays out package folders and description files under the fixture's root, has packages_path_build
// scan them, and checks what the scan leaves behind: the table of packages, the search path and
// the lists of sub-folders and their files. A test creates its folders first, scans, and then
// asks, because the answers come from the scan. The table and the search path are globals, so a
// test that scans more than once has to reckon with what the previous scan left there.
constexpr const char *builtins[] = {"Joxa", "Pallox", "Qzm", "Vorl", "Vorl for Zarn"};

// The helpers name folders relative to the fixture's root and read the scan's results through the
// package functions, apart from searched, which goes through the global list itself.
class Packages : public DatabaseTest {
protected:
    std::string support_packages() const { return "app/resources/packages/"; }
    std::string user_packages() const { return "documents/Vorl 9/Packages/"; }
    // The description lies directly in the package's folder, under the one file name the scan
    // reads.
    void info(const std::string &folder, const std::string &json) const
    {
        make_file(folder + "/package-info.json", json);
    }
    static long value(const char *package, const char *key)
    {
        // The default of -1 is the answer both for a package that is not in the table and for a
        // key it does not have, so a test that expects another number checks both at once.
        long v = -1;
        if (_dictionary *d = packages_getpackageinfo(gensym(package)))
            dictionary_getlong(d, gensym(key), &v);
        return v;
    }
    static bool searched(short folder)
    {
        // Compares folder identifiers one by one, so a sub-folder counts as searched just when it
        // has a link of its own.
        for (pathlink *link = g_path_pathlist_search; link; link = link->next)
            if (link->folder == folder)
                return true;
        return false;
    }
    static std::vector<std::string> package_names()
    {
        std::vector<std::string> names;
        // The sub-path "." stands for the package's own folder, so a package without a folder,
        // such as a built-in one here, gives no entry.
        for (const package_subpath &p : packages_createsubpathlist_ext(".", 0))
            names.emplace_back(p.package->name);
        return names;
    }
};

TEST_F(Packages, WithoutPackageFoldersTheTableHoldsTheFiveBuiltInPackages)
{
    // The application's own folder, not a package's: it turns up below when the second argument is
    // 1 and is left out when it is 0.
    make_folder("app/resources/interfaces");
    packages_path_build();
    EXPECT_EQ(dictionary_getentrycount(vorl::database::packages::s_package_infos), 5);
    for (const char *builtin : builtins) {
        EXPECT_EQ(value(builtin, "domain"), 1) << builtin;
        EXPECT_EQ(value(builtin, "q38install"), 1) << builtin;
        EXPECT_EQ(value(builtin, "extensible"), 1) << builtin;
        EXPECT_EQ(value(builtin, "enable"), 1) << builtin;
    }
    EXPECT_TRUE(package_names().empty()) << "no package has a folder";
    const std::vector<package_subpath> interfaces = packages_createsubpathlist_ext("interfaces", 1);
    ASSERT_EQ(interfaces.size(), 1u);
    EXPECT_EQ(interfaces[0].path, folder_id("app/resources/interfaces"));
    EXPECT_EQ(interfaces[0].package, gensym(""));
    EXPECT_TRUE(packages_createsubpathlist_ext("interfaces", 0).empty());
    EXPECT_TRUE(packages_createsubpathlist_ext("help", 1).empty()) << "the application has no help folder";
}

TEST_F(Packages, APackageIsNamedByItsDescriptionAndFoldersDifferingInCaseAreOne)
{
    // The folder is mypack and the description says MyPack, which is what the warning below is
    // about. The second folder, MYPACK, has no description and is merged into the same package, so
    // the list at the end holds MyPack once.
    info(support_packages() + "mypack", R"({ "name": "MyPack", "version": "1.0.0" })");
    make_folder("app/packages/MYPACK/patchers");
    make_folder(user_packages() + "Mine/help");
    // Has to exist before the scan, since the message is logged while the folders are read.
    LogCapture log;
    packages_path_build();
    EXPECT_TRUE(log.contains("packages: package name (MyPack) is different from folder name (mypack)"));
    // The table is looked up by exact case, so neither folder spelling finds the package.
    // packages_verifypackagename is the way from any spelling to the one in the table.
    EXPECT_EQ(packages_getpackageinfo(gensym("mypack")), nullptr);
    EXPECT_EQ(packages_getpackageinfo(gensym("MYPACK")), nullptr);
    ASSERT_NE(packages_getpackageinfo(gensym("MyPack")), nullptr);
    EXPECT_EQ(value("MyPack", "domains"), 32);
    EXPECT_EQ(value("MyPack", "q38install"), 1);
    EXPECT_EQ(packages_verifypackagename(gensym("mYpAcK")), gensym("MyPack"));
    EXPECT_EQ(packages_getpackagepath_caseinsensitive("mypack"), value("MyPack", "vol"));
    // The user's packages folder is domain 4, and its packages may be removed.
    EXPECT_EQ(value("Mine", "domain"), 4);
    EXPECT_EQ(value("Mine", "removable"), 1);
    EXPECT_EQ(value("Mine", "q38install"), -1);
    EXPECT_EQ(value("Mine", "vol"), folder_id(user_packages() + "Mine"));
    EXPECT_EQ(package_names(), (std::vector<std::string>{"Mine", "MyPack"})) << "sorted by name, case aside";
}

TEST_F(Packages, APackageThatMayNotLoadHereIsLeftOutWithAWarning)
{
    // The expectations are those of a Linux system on x64: a list with arm64 alone is refused, and
    // so is a description that names just macintosh. The version 999.0.0 lies above any running
    // kernel, 2.6.0 below, and "none" sets no bound. Leaving out the platform, or the whole "os"
    // part, sets no limit either.
    struct Case {
        const char *folder;
        const char *os;
        const char *warning;  // null: loads
    } cases[] = {
        {"armonly", R"({ "linux": { "platform": ["arm64"] } })",
         "Could not load package 'armonly', 64-bit architecture unsupported."},
        {"otheros", R"({ "macintosh": { "platform": ["x64"] } })",
         "Could not load package 'otheros', unsupported platform 'linux'."},
        {"future", R"({ "linux": { "min_version": "999.0.0" } })",
         "Could not load package 'future', OS version unsupported."},
        {"anyversion", R"({ "linux": { "min_version": "none", "platform": ["x64", "arm64"] } })", nullptr},
        {"noplatform", R"({ "linux": { "min_version": "2.6.0" } })", nullptr},
        {"noos", nullptr, nullptr},
    };
    for (const Case &c : cases)
        info(support_packages() + c.folder,
             std::string("{ \"version\": \"1.0.0\"") + (c.os ? std::string(", \"os\": ") + c.os : "") + " }");
    packages_path_build();
    for (const Case &c : cases) {
        // Checks both directions in one comparison: a package is in the table exactly when its row
        // has no warning.
        EXPECT_EQ(packages_getpackageinfo(gensym(c.folder)) != nullptr, c.warning == nullptr) << c.folder;
        if (c.warning) {
            EXPECT_TRUE(posted(c.warning)) << c.warning;
        }
    }
}

TEST_F(Packages, OnlyADescriptionInARegularFileOfAtMostAMebibyteIsRead)
{
    // The padding alone is 1 << 20 = 1048576 bytes, a full mebibyte, so the text around it takes
    // the file over the limit. The description is then not read, and the package keeps its
    // folder's name, big, instead of Renamed.
    info(support_packages() + "big", R"({ "name": "Renamed", "pad": ")" + std::string(1 << 20, 'x') + "\" }");
    // A folder with the description's name, which cannot be read as a file.
    make_folder(support_packages() + "dir/package-info.json");
    make_folder(support_packages() + "fifo");
    // Opening a pipe for reading waits until somebody writes to it, so a scan that opened this one
    // without looking at its kind first would hang.
    ASSERT_EQ(mkfifo(native(support_packages() + "fifo/package-info.json").c_str(), 0600), 0);
    make_folder(support_packages() + "real/help");
    fs::create_directory_symlink(native(support_packages() + "real"), native(support_packages() + "zlink"));
    packages_path_build();
    for (const char *named_by_folder : {"big", "dir", "fifo"})
        EXPECT_NE(packages_getpackageinfo(gensym(named_by_folder)), nullptr) << named_by_folder;
    EXPECT_EQ(packages_getpackageinfo(gensym("Renamed")), nullptr);
    // "zlink" is "real" reached again: scanned once.
    const bool real = packages_getpackageinfo(gensym("real")) != nullptr;
    const bool link = packages_getpackageinfo(gensym("zlink")) != nullptr;
    // One of the two names must be in the table and the other not; which of them is reached first
    // is left open.
    EXPECT_NE(real, link);
}

TEST_F(Packages, PackagesPutTheirFoldersOnTheSearchPathButNeverTheirSnippets)
{
    // Vorl is a built-in package marked extensible, so ext counts as part of it and gets Vorl as
    // its logical name.
    info(support_packages() + "ext", R"({ "extends": "Vorl" })");
    make_folder(support_packages() + "ext/patchers/deep");
    // plain exists but is not marked as extensible, so the extension has no effect: stray keeps
    // its own name and is searched like an ordinary package.
    info(support_packages() + "stray", R"({ "extends": "plain" })");
    make_folder(support_packages() + "stray/help");
    make_folder(support_packages() + "plain/snippets/inner");
    make_folder(support_packages() + "plain/patchers");
    packages_path_build();
    EXPECT_TRUE(searched(folder_id(support_packages() + "ext/patchers")));
    EXPECT_TRUE(searched(folder_id(support_packages() + "ext/patchers/deep")));
    EXPECT_EQ(packages_getlogicalname(gensym("ext")), gensym("Vorl"));
    EXPECT_EQ(packages_getlogicalname(gensym("stray")), gensym("stray")) << "plain is not extensible";
    EXPECT_TRUE(searched(folder_id(support_packages() + "stray/help")));
    EXPECT_TRUE(searched(folder_id(support_packages() + "plain/patchers")));
    EXPECT_FALSE(searched(folder_id(support_packages() + "plain/snippets")));
    EXPECT_FALSE(searched(folder_id(support_packages() + "plain/snippets/inner")));
    // A folder that is not searched still leads back to its package.
    EXPECT_EQ(packages_folder_package(folder_id(support_packages() + "plain/snippets/inner")), gensym("plain"));
    // The answer is the package that holds the folder, ext, and not its logical name, Vorl.
    EXPECT_EQ(packages_folder_package(folder_id(support_packages() + "ext/patchers/deep")), gensym("ext"));
}

TEST_F(Packages, AnExtendingPackageIsSearchedOnlyWhileItAndThePackageItExtendsAreEnabled)
{
    info(support_packages() + "ext", R"({ "extends": "Vorl" })");
    make_folder(support_packages() + "ext/patchers");
    make_folder(support_packages() + "other/patchers");
    // Switching off Vorl takes ext off the search path with it, and switching off ext has the same
    // effect on ext. other extends nothing, so its state and that of the other two do not touch
    // each other.
    struct Case {
        const char *preferences;
        bool ext_searched;
        bool other_searched;
    } cases[] = {
        {nullptr, true, true},
        {R"({ "Vorl": { "enable": 0 } })", false, true},
        {R"({ "ext": { "enable": 0 } })", false, true},
        {R"({ "other": { "enable": 0, "domain": 32 } })", true, false},
    };
    for (const Case &c : cases) {
        // Removing a file that does not exist is no error, so the first round passes here too.
        fs::remove(native("config/Vorl/vorlpackages.json"));
        if (c.preferences)
            make_file("config/Vorl/vorlpackages.json", c.preferences);
        // The list is global and would still hold the folders of the round before, which would
        // make a package look searched although it is switched off. The head is set to null
        // because it would otherwise point at freed links.
        path_freelist(g_path_pathlist_search);
        g_path_pathlist_search = nullptr;
        packages_path_build();
        const char *label = c.preferences ? c.preferences : "no preferences";
        EXPECT_EQ(searched(folder_id(support_packages() + "ext/patchers")), c.ext_searched) << label;
        EXPECT_EQ(searched(folder_id(support_packages() + "other/patchers")), c.other_searched) << label;
        EXPECT_NE(packages_getpackageinfo(gensym("other")), nullptr) << "a disabled package stays in the table";
        EXPECT_EQ(value("other", "enable"), c.other_searched ? 1 : 0) << label;
    }
}

TEST_F(Packages, TheFilesOfASubPathListKeepTheFirstOfEachName)
{
    // x.json lies in both packages to make the clash. Of the files that follow, zed.txt fails on
    // its suffix and inner/deep.json on lying a level deeper, so Bee and x are what remains.
    for (const char *package : {"a1", "a2"})
        make_file(support_packages() + package + "/interfaces/x.json", "{}");
    make_file(support_packages() + "a1/interfaces/Bee.json", "{}");
    make_file(support_packages() + "a2/interfaces/zed.txt", "");
    make_file(support_packages() + "a2/interfaces/inner/deep.json", "{}");
    packages_path_build();
    std::vector<package_subpath> folders;
    std::vector<t_package_subpath_file> entries;
    packages_subpath_files("interfaces", ".json", 0, &folders, &entries);
    ASSERT_EQ(folders.size(), 2u);
    ASSERT_EQ(entries.size(), 2u);
    // The name has lost its suffix, while filename keeps it.
    EXPECT_EQ(entries[0].name, gensym("Bee"));
    EXPECT_EQ(entries[1].name, gensym("x"));
    EXPECT_EQ(entries[1].filename, gensym("x.json"));
    // a1 comes before a2 in the list of folders, so its copy of x is the one kept.
    EXPECT_EQ(entries[1].path, folder_id(support_packages() + "a1/interfaces"));
    long warnings = 0;
    // Adds 1 for each matching line. Counting here, ahead of the second collection below, covers
    // the first one alone.
    for (const PostedLine &line : core_double().lines())
        warnings += line.text == "multiple interfaces files named 'x', only the first one will be used";
    EXPECT_EQ(warnings, 1);

    // The exported face: a list of the folders, a dictionary of blocks by name.
    _linklist *paths = nullptr;
    _dictionary *files = nullptr;
    EXPECT_EQ(packages_getsubpathcontents("interfaces", ".json", 0, &paths, &files), 0);
    ASSERT_EQ(linklist_getsize(paths), 2);
    // The list holds folder numbers in place of pointers, so an element is turned back into a
    // number and not followed.
    EXPECT_EQ(reinterpret_cast<intptr_t>(linklist_getindex(paths, 1)), folder_id(support_packages() + "a2/interfaces"));
    EXPECT_EQ(dictionary_getentrycount(files), 2);
    atom a;
    ASSERT_EQ(dictionary_getatom(files, gensym("x"), &a), 0);
    // The entry's atom holds the block as an object pointer, and the block has the same fields as
    // the entries above.
    EXPECT_EQ(static_cast<t_package_subpath_file *>(atom_getobj(&a))->path, entries[1].path);
    // The list and the dictionary were made for the caller, who frees them.
    object_free(paths);
    object_free(files);
    _linklist *help = packages_createsubpathlist("help", 0);
    EXPECT_EQ(linklist_getsize(help), 0);
    object_free(help);
}

TEST_F(Packages, OnlyTheNamesOfAbsentPackagesAreMissing)
{
    packages_path_build();
    // The vector is filtered in place and keeps its order: the empty name and the null drop out,
    // Vorl is in the table, and vorl stays because the lookup goes by exact case.
    std::vector<symbol *> names{gensym("absent"), gensym(""), nullptr, gensym("Vorl"), gensym("vorl")};
    packages_getmissingpackages(names);
    EXPECT_EQ(names, (std::vector<symbol *>{gensym("absent"), gensym("vorl")}));
}

TEST_F(Packages, ATranslationsPackagesStandInForTheInstalledOnesAndKeepTheirFolderToFallBackOn)
{
    // The installed Foo has help and patchers, the translated one just help, so one sub-folder is
    // there twice and the other must come from the installed copy.
    make_folder(support_packages() + "Foo/help");
    make_folder(support_packages() + "Foo/patchers");
    info(support_packages() + "Foo", R"({ "version": "1.0" })");
    info("translations/fr/packages/Foo", R"({ "name": "Foo", "version": "1.0-fr" })");
    make_folder("translations/fr/packages/Foo/help");
    make_folder("translations/fr/packages/Lone/help");
    // A plain file among the package folders, which must not become a package.
    make_file("translations/fr/packages/stray.txt", "");
    // Comes before the scan, which then merges the translation's packages with the installed ones.
    packages_settranslation("fr", folder_id("translations/fr"));
    // Once per run: a second translation is not read.
    make_folder("translations/de/packages/Other");
    packages_settranslation("de", folder_id("translations/de"));
    packages_path_build();

    _dictionary *foo = packages_getpackageinfo(gensym("Foo"));
    ASSERT_NE(foo, nullptr);
    const char *text = nullptr;
    ASSERT_EQ(dictionary_getstring(foo, gensym("version"), &text), 0);
    EXPECT_STREQ(text, "1.0-fr");
    // "vol" is the translated folder and "basevol" the installed one, to which sub-folders missing
    // from the translation fall back.
    EXPECT_EQ(value("Foo", "vol"), folder_id("translations/fr/packages/Foo"));
    EXPECT_EQ(value("Foo", "basevol"), folder_id(support_packages() + "Foo"));
    EXPECT_EQ(value("Foo", "domain"), 32) << "the installed copy's folder decides the domain";
    // "help" from the translation's copy, "patchers", which it lacks, from the installed one.
    const std::vector<package_subpath> help = packages_createsubpathlist_ext("help", 0);
    const std::vector<package_subpath> patchers = packages_createsubpathlist_ext("patchers", 0);
    auto folders = [](const std::vector<package_subpath> &list) {
        std::vector<short> out;
        for (const package_subpath &p : list)
            out.push_back(p.path);
        return out;
    };
    // Foo appears once, with the translated folder; the installed Foo/help is not added beside it.
    EXPECT_EQ(folders(help), (std::vector<short>{folder_id("translations/fr/packages/Foo/help"),
                                                 folder_id("translations/fr/packages/Lone/help")}));
    EXPECT_EQ(folders(patchers), std::vector<short>{folder_id(support_packages() + "Foo/patchers")});

    EXPECT_EQ(value("Lone", "domain"), 2) << "no installed counterpart";
    EXPECT_EQ(value("Lone", "vol"), folder_id("translations/fr/packages/Lone"));
    EXPECT_EQ(packages_getpackageinfo(gensym("stray.txt")), nullptr);
    EXPECT_EQ(packages_getpackageinfo(gensym("Other")), nullptr);

    // A second scan starts again from the translation's entries, not from the last scan's copies.
    packages_path_build();
    EXPECT_EQ(value("Foo", "basevol"), folder_id(support_packages() + "Foo"));
    // Five built-in packages plus Foo and Lone make 7, so the second scan has neither doubled nor
    // lost an entry.
    EXPECT_EQ(dictionary_getentrycount(vorl::database::packages::s_package_infos), 7);
}

}  // namespace
}  // namespace vorl::test
