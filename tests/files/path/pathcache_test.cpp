// pathcache_test.cpp: the path cache: names found by wanted types in their order and without regard
// to case, files of one name in several folders reported once, files gone from the disk dropped,
// filtered names, folder signatures, rescans when a watched folder changes, and the folders whose watch
// the system refused, which lookups then search on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/files/files_setting.h"
#include "locate_support.h"
#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using PathCache = LocateTest;

// A name is first compared whole and then, without its extension, against the wanted types in the
// order given. The files are laid out so that both "foo" and "bar" have two candidates, which
// makes the choice between them visible.
TEST_F(PathCache, BareNamesFindTheFirstWantedTypeAndAnExactNameWinsOverAll)
{
    make_file("lib/foo.txt", "text");
    make_file("lib/foo.vorlpat", "{\"patcher\":{}}");
    make_file("other/bar.txt", "text");
    make_file("other/bar", "plain text");
    search({"lib", "other"});
    path_buildcache();
    const short lib = folder_id("lib");
    const short other = folder_id("other");
    struct Case {
        const char *name;
        std::vector<const char *> types;
        Found expected;
    };
    // "foo" gives foo.vorlpat or foo.txt depending on which type is asked for first. "bar" gives
    // the file without an extension, since the exact name goes before bar.txt. "FOO.TXT" comes
    // back in the spelling on the disk. A miss answers 1, with the name as it was asked for and
    // zero for path and type.
    const Case cases[] = {
        {"foo", {"JSON", "TEXT"}, {0, "foo.vorlpat", lib, fourcc("JSON")}},
        {"foo", {"TEXT", "JSON"}, {0, "foo.txt", lib, fourcc("TEXT")}},
        {"foo", {"TEXT"}, {0, "foo.txt", lib, fourcc("TEXT")}},
        {"bar", {"JSON", "TEXT"}, {0, "bar", other, fourcc("TEXT")}},
        {"FOO.TXT", {}, {0, "foo.txt", lib, fourcc("TEXT")}},
        {"Foo.VorlPat", {"JSON"}, {0, "foo.vorlpat", lib, fourcc("JSON")}},
        {"foo", {"vrlb"}, {1, "foo", 0, 0}},
        {"missing", {"JSON", "TEXT"}, {1, "missing", 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(locate(c.name, c.types), c.expected) << c.name << " " << c.types.size();
}

TEST_F(PathCache, AFileInTwoFoldersIsReportedOnceAndTheFirstFolderWins)
{
    make_file("a/x.txt");
    make_file("b/x.txt");
    search({"a", "b"});
    path_buildcache();
    char b_file[VORL_PATH_CHARS];
    char a_file[VORL_PATH_CHARS];
    // The message shows files in the application's own path form, so the expected text is built
    // with path_topathname and not from the native name.
    ASSERT_EQ(path_topathname(folder_id("b"), "x.txt", b_file), 0);
    ASSERT_EQ(path_topathname(folder_id("a"), "x.txt", a_file), 0);
    EXPECT_EQ(locate("x.txt"), (Found{0, "x.txt", folder_id("a"), fourcc("TEXT")}));
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{
                                  "you have multiple files in your search path with the name x.txt",
                                  std::string("  using this file: ") + a_file,
                                  "here are the other files with this name:",
                                  std::string("  ") + b_file,
                              }));
    // With the first report cleared away, any further one would show. Neither the same lookup nor
    // one by base name and type posts again.
    core_double().clear();
    EXPECT_EQ(locate("x.txt").path, folder_id("a"));
    EXPECT_EQ(locate("x", {"TEXT"}).path, folder_id("a"));
    EXPECT_TRUE(posted_texts().empty());
}

// A rescan of the second folder used to take the name from the first folder's file, and once the
// second folder's file was gone the name was lost although the first folder still held it.
TEST_F(PathCache, RescanningEitherFolderKeepsTheNameWithTheFirstFolder)
{
    make_file("a/x.txt");
    make_file("b/x.txt");
    search({"a", "b"});
    path_buildcache();
    const short a = folder_id("a");
    const short b = folder_id("b");
    // Nothing on the disk has changed yet; scanning b again must not let its x.txt take the name
    // over from a.
    path_pathcache_notifyfolderchanged(nullptr, b);
    EXPECT_EQ(locate("x.txt").path, a);
    // Now b loses its file. The rescan may drop b's claim to the name but not the one that a still
    // has.
    std::filesystem::remove(native("b/x.txt"));
    path_pathcache_notifyfolderchanged(nullptr, b);
    EXPECT_EQ(locate("x.txt").path, a);
    make_file("b/x.txt");
    path_pathcache_notifyfolderchanged(nullptr, b);
    path_pathcache_notifyfolderchanged(nullptr, a);
    EXPECT_EQ(locate("x.txt").path, a);
    // With the first folder's file gone, the name has to pass to b, whose x.txt was made again
    // above.
    std::filesystem::remove(native("a/x.txt"));
    path_pathcache_notifyfolderchanged(nullptr, a);
    EXPECT_EQ(locate("x.txt").path, b);
}

TEST_F(PathCache, AFileGoneFromTheDiskIsDroppedByTheLookupThatMissesIt)
{
    make_file("lib/gone.txt");
    make_file("lib/kept.txt");
    make_file("lib/direct.txt");
    search({"lib"});
    path_buildcache();
    // Fetching the cache here makes it while the three files still exist. Made after the removals,
    // it would never have held the two names that the lookups are to drop.
    pathcache_fast *cache = path_getcache();
    const long names = pathcache_fast_namecount(cache);
    std::filesystem::remove(native("lib/gone.txt"));
    std::filesystem::remove(native("lib/direct.txt"));
    // One lookup goes by base name and type, the next by the full name. Each finds its file
    // missing and drops that entry, so the count falls by two while kept.txt stays.
    EXPECT_EQ(locate("gone", {"TEXT"}).answer, 1);
    EXPECT_EQ(locate("direct.txt").answer, 1);
    EXPECT_EQ(pathcache_fast_namecount(cache), names - 2);
    EXPECT_EQ(locate("kept", {"TEXT"}).name, "kept.txt");
}

TEST_F(PathCache, HiddenNamesAndNodeModulesAreNeverCached)
{
    make_file("lib/.hidden");
    make_file("lib/node_modules/inside.txt");
    make_file("lib/seen.txt");
    make_file("node_modules/x.txt");
    // A cache of the test's own, apart from the one of the search path; the test adds the folders
    // and frees it.
    pathcache_fast *cache = pathcache_fast_new(0);
    EXPECT_EQ(pathcache_fast_addfolder(cache, folder_id("lib")), 0);
    // A folder is taken once: adding it again answers -1, and so does adding a folder that is
    // itself called node_modules.
    EXPECT_EQ(pathcache_fast_addfolder(cache, folder_id("lib")), -1);
    EXPECT_EQ(pathcache_fast_addfolder(cache, folder_id("node_modules")), -1);
    // Of lib just seen.txt counts: .hidden is left out, and so is what lies inside
    // lib/node_modules.
    EXPECT_EQ(pathcache_fast_namecount(cache), 1);
    EXPECT_EQ(pathcache_fast_containsfolder(cache, folder_id("lib")), 1);
    EXPECT_EQ(pathcache_fast_containsfolder(cache, folder_id("node_modules")), 0);
    _linklist *paths = pathcache_fast_getpaths(cache);
    EXPECT_EQ(linklist_getsize(paths), 1);
    // The list carries folder identifiers in place of pointers. The cast through intptr_t keeps
    // their sign, which matters as identifiers are negative.
    EXPECT_EQ(reinterpret_cast<intptr_t>(linklist_getindex(paths, 0)), folder_id("lib"));
    object_free(paths);
    char name[VORL_PATH_CHARS] = ".hidden";
    EXPECT_EQ(pathcache_fast_locatefile(cache, name, nullptr, nullptr, nullptr, 0), -1);
    object_free(cache);
}

TEST_F(PathCache, SignaturesFollowNamesDatesAndSizes)
{
    make_folder("empty");
    for (const char *folder : {"one", "two", "three"}) {
        make_file(std::string(folder) + "/a.txt", "same");
        // Files written one after the other would differ in date. One fixed date, with the same
        // name and text, is what lets "one" and "two" have equal signatures.
        std::filesystem::last_write_time(native(std::string(folder) + "/a.txt"),
                                         std::filesystem::file_time_type(std::chrono::hours(400000)));
    }
    // A second file is the sole difference between "three" and the other two, and it has to change
    // the signature.
    make_file("three/b.txt");
    pathcache_fast *cache = pathcache_fast_new(0);
    std::vector<std::string> signatures;
    for (const char *folder : {"empty", "one", "two", "three"}) {
        ASSERT_EQ(pathcache_fast_addfolder(cache, folder_id(folder)), 0);
        char *signature = nullptr;
        const long answer = pathcache_fast_getfoldersignature(cache, folder_id(folder), &signature);
        signatures.push_back(answer == 0 ? signature : "<none>");
        sysmem_freeptr(signature);
    }
    EXPECT_EQ(signatures[0], "<none>");
    EXPECT_EQ(signatures[1].size(), 32u);
    EXPECT_EQ(signatures[1], signatures[2]);
    EXPECT_NE(signatures[1], signatures[3]);
    char *signature = nullptr;
    // The test's root folder was never added to this cache, and a folder the cache does not hold
    // has no signature.
    EXPECT_EQ(pathcache_fast_getfoldersignature(cache, folder_id(), &signature), -1);
    object_free(cache);
}

TEST_F(PathCache, AFileTheCacheHasNotSeenIsFoundOnlyWithSlowButCompleteSearching)
{
    make_folder("lib");
    search({"lib"});
    path_buildcache();
    ASSERT_NE(path_getcache(), nullptr);  // made now, before the file
    make_file("lib/new.txt");
    // The file is on the disk, but the cache still has its first scan and the lookup relies on it.
    // With the setting switched on, the same lookup reaches the new file.
    EXPECT_EQ(locate("new", {"TEXT"}).answer, 1);
    vorl::test::setFilesSetting(&vorl::files::Settings::slowbutcompletesearching, 1);
    EXPECT_EQ(locate("new", {"TEXT"}), (Found{0, "new.txt", folder_id("lib"), fourcc("TEXT")}));
}

// Asked for, the search path's cache reads and watches no folder until it is first used; it is then made
// from the search list as it is at that use, files and folders made meanwhile included.
TEST_F(PathCache, TheSearchCacheIsMadeAtItsFirstUse)
{
    make_file("early/first.txt");
    search({"early"});
    // Watches are counted for the whole process, so the checks compare with this starting value
    // and not with zero.
    const std::size_t watched = vorl::platform::folder_watch_count();
    path_buildcache();
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched) << "nothing watched before the first use";
    make_file("early/second.txt");
    make_file("late/third.txt");
    // The list changes after path_buildcache and before the first use. A cache made from the list
    // as it was when asked for would lack "late" and hold one folder instead of two.
    search({"early", "late"});
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched);
    // This lookup is the first use: it makes the cache, which adds one watch for each of the two
    // folders.
    EXPECT_EQ(locate("second", {"TEXT"}), (Found{0, "second.txt", folder_id("early"), fourcc("TEXT")}));
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched + 2);
    pathcache_fast *cache = path_getcache();
    EXPECT_EQ(pathcache_fast_foldercount(cache), 2);
    EXPECT_EQ(pathcache_fast_namecount(cache), 3);
    EXPECT_EQ(path_getcache(), cache) << "made once";
    EXPECT_EQ(path_insearchpath(folder_id("late")), 1);
    path_freecache();
    // Freeing also withdraws the request, so path_getcache answers null and does not make a new
    // cache. The two watches are given back as well.
    EXPECT_EQ(path_getcache(), nullptr) << "freed, it is no longer asked for";
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched);
}

// A lookup on another thread may be the first use: threads that ask at once get the one cache, made once.
TEST_F(PathCache, ThreadsThatFirstUseTheSearchCacheAtOnceShareOneCache)
{
    make_file("shared/one.txt");
    make_file("shared/two.txt");
    search({"shared"});
    const std::size_t watched = vorl::platform::folder_watch_count();
    path_buildcache();
    std::vector<pathcache_fast *> seen(4, nullptr);
    std::vector<std::thread> threads;
    // Each thread gets a reference to its own element of seen, so the writes do not meet. The
    // vector is not resized while they run, which keeps the references valid.
    for (pathcache_fast *&cache : seen)
        threads.emplace_back([&cache] { cache = path_getcache(); });
    for (std::thread &thread : threads)
        thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (pathcache_fast *cache : seen)
        EXPECT_EQ(cache, seen[0]);
    EXPECT_EQ(path_getcache(), seen[0]);
    EXPECT_EQ(pathcache_fast_namecount(seen[0]), 2);
    // A second cache made in a race would have added its own watch for the folder, so the count
    // has to rise by exactly one.
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched + 1);
}

TEST_F(PathCache, AWatchedFolderIsRescannedAfterItChanges)
{
    make_file("lib/old.txt");
    search({"lib"});
    path_buildcache();
    ASSERT_NE(path_getcache(), nullptr);  // made and watching now, before the change
    make_file("lib/new.txt");
    std::filesystem::remove(native("lib/old.txt"));
    // One file came and another went, and the rescan has to take in both changes: the new name is
    // found and the count is still 1. The folder keeps its watcher for later changes.
    rescan_after_change("lib");
    EXPECT_EQ(locate("new.txt").answer, 0);
    EXPECT_EQ(pathcache_fast_namecount(path_getcache()), 1);
    EXPECT_NE(pathcache_fast_folderwatcher(path_getcache(), folder_id("lib")), nullptr);
}

TEST_F(PathCache, FoldersWhoseWatchIsRefusedAreSearchedOnDiskAndTheRefusalIsLoggedOnce)
{
    for (const char *folder : {"a", "b", "c", "d"})
        make_folder(folder);
    make_file("a/old.txt");
    search({"a", "b", "c", "d"});
    // Room for one more watch than are in use now. The first folder, a, gets it, and b, c and d
    // are refused. The limit must be set before the cache is made, as that is when the watches are
    // requested.
    vorl::platform::folder_watch_set_limit(vorl::platform::folder_watch_count() + 1);
    LogCapture log;
    path_buildcache();
    pathcache_fast *cache = path_getcache();
    EXPECT_EQ(pathcache_fast_folderunwatched(cache, folder_id("a")), 0);
    for (const char *folder : {"b", "c", "d"})
        EXPECT_EQ(pathcache_fast_folderunwatched(cache, folder_id(folder)), 1) << folder;
    const std::vector<std::string> lines = log.texts();
    const auto refusal = [](const std::string &line) { return line.find("no watch for a cached folder") != line.npos; };
    // Three folders are refused but one line is logged, and nothing is posted to the user.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), refusal), 1);
    EXPECT_TRUE(posted_texts().empty());
    // Files the cache never saw in unwatched folders are found all the same, and one gone is not.
    make_file("c/late.txt");
    make_file("d/later.vorlpat", "{}");
    // Neither file was there when the cache was made. One is found by its full name and the other
    // by base name and type, so both kinds of lookup go to the disk for unwatched folders.
    EXPECT_EQ(locate("late.txt"), (Found{0, "late.txt", folder_id("c"), fourcc("TEXT")}));
    EXPECT_EQ(locate("later", {"JSON"}), (Found{0, "later.vorlpat", folder_id("d"), fourcc("JSON")}));
    EXPECT_EQ(locate("old", {"TEXT"}).path, folder_id("a"));
    // Freeing the cache gives the refused folders back.
    path_freecache();
    EXPECT_EQ(pathcache_fast_hasunwatched(path_getcache()), 0);
}

TEST_F(PathCache, RemovingFilesAndFolders)
{
    make_file("a/x.txt");
    make_file("b/x.txt");
    make_file("b/y.txt");
    make_file("b/loose.txt");
    search({"a", "b"});
    path_buildcache();
    pathcache_fast *cache = path_getcache();
    const short a = folder_id("a");
    const short b = folder_id("b");
    // With b's entry gone one x.txt remains in the cache, so the lookup finds a without posting
    // the message about files of the same name.
    EXPECT_EQ(pathcache_fast_removefileinfolder(cache, "x.txt", b), 0);
    EXPECT_EQ(locate("x.txt").path, a);
    EXPECT_TRUE(posted_texts().empty());
    // Taking out a's entry brings the name back from b, although b's entry was removed above: the
    // file itself is still on the disk there.
    EXPECT_EQ(pathcache_fast_removefileinfolder(cache, "x.txt", a), 0);
    EXPECT_EQ(locate("x.txt").path, b);
    // With 0 for the folder, the file is removed by its name alone.
    EXPECT_EQ(pathcache_fast_removefileinfolder(cache, "y.txt", 0), 0);
    EXPECT_EQ(pathcache_fast_removefileinfolder(cache, "nothing.txt", a), -1);
    // Removing the folder takes its files out of the cache too. Nothing is left in a either, so
    // the count is 0 even though the files still exist.
    path_removepath(b);
    EXPECT_EQ(pathcache_fast_containsfolder(cache, b), 0);
    EXPECT_EQ(pathcache_fast_namecount(cache), 0);
    EXPECT_EQ(locate("loose.txt").answer, 1);
    // A single file can be entered although its folder is no longer in the cache, and it is then
    // found like any other.
    EXPECT_EQ(pathcache_fast_addfile(cache, "loose.txt", b, 0), 0);
    EXPECT_EQ(locate("loose.txt").path, b);
}

TEST_F(PathCache, TheDumpWritesEveryFolderAndFileToTheLog)
{
    make_file("lib/a.txt", "12345");
    search({"lib"});
    path_buildcache();
    // Capturing starts just before the dump so that its heading is the first line. No lookup came
    // before, so the dump itself has to bring about the first scan.
    LogCapture log;
    path_dumppathcache();
    const std::vector<std::string> lines = log.texts();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[0].find("pathcache_fast_dump: 1 folders, 1 files, and 1 basenames"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("folder: ", 0), 0u);
    // The 5 is the size of "12345" in bytes, set to the right of its column, with the file's type
    // after it.
    EXPECT_NE(lines[2].find("         5    'TEXT'    "), std::string::npos);
    EXPECT_NE(lines[2].find("a.txt"), std::string::npos);
    EXPECT_NE(lines[3].find(std::string(76, '-')), std::string::npos);
}

}  // namespace
}  // namespace vorl::test
