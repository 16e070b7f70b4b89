// path_objects_test.cpp: path objects and the path table: registration, comparison by identity with
// stale caches refreshed, the table's limit, and names kept in the composed normal form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "path_support.h"
#include "support/kernel/core_double.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using PathObjects = PathTest;

// The object comes back without an identifier of its own, since registration is left to the test.
// A failed conversion is reported but does not stop the test, and x is returned all the same.
pathobject object_of(const std::string &native)
{
    pathobject x;
    EXPECT_EQ(pathobject_fromstring(&x, native.c_str()), 0) << native;
    return x;
}

// Three routes to one folder have to give one identifier: its plain name, the same name with a
// slash at the end, and the conformed absolute text given to path_frompathname. Identifiers of
// registered folders are below zero.
TEST_F(PathObjects, OneFolderIsRegisteredOnce)
{
    make_folder("a");
    pathobject first = object_of(native("a"));
    pathobject second = object_of(native("a") + "/");
    const short id = pathobject_genpath_dir(&first);
    EXPECT_LT(id, 0);
    EXPECT_EQ(pathobject_genpath_dir(&second), id);
    short via_name = 0;
    char file[VORL_PATH_CHARS];
    EXPECT_EQ(path_frompathname(conform(native("a"), 0, PATH_TYPE_ABSOLUTE).c_str(), &via_name, file), 0);
    EXPECT_EQ(via_name, id);
    // The way back: resolving the identifier fills an object that carries that identifier and
    // compares equal to the one first registered.
    pathobject copy;
    ASSERT_EQ(path_resolve(id, &copy), 0);
    EXPECT_EQ(copy.id, id);
    EXPECT_EQ(pathobject_equal(&copy, &first), 1);
}

TEST_F(PathObjects, ComparisonFollowsIdentityAndRefreshesStaleCaches)
{
    make_folder("moving");
    pathobject registered = object_of(native("moving"));
    pathobject_genpath_dir(&registered);
    // Made from the same text but never registered here, so equality cannot rest on both objects
    // having an identifier.
    pathobject unregistered = object_of(native("moving"));
    EXPECT_EQ(pathobject_equal(&registered, &unregistered), 1);
    EXPECT_EQ(registered.key, pathobject_revlowerhash(native("moving").c_str()));

    // The rename has to come first. With the old folder still in place, make_folder would find it
    // there and create nothing, and both objects would name the same folder.
    std::filesystem::rename(native("moving"), native("moved"));
    make_folder("moving");
    pathobject replacement = object_of(native("moving"));
    EXPECT_EQ(replacement.key, registered.key);  // the same text ...
    // The comparison also rewrites the cached name and key of both objects, so the check of equal
    // keys has to stand before it; afterwards registered.key is null.
    EXPECT_EQ(pathobject_equal(&registered, &replacement), 0);  // ... names another folder now
    // Both caches were filled again from the references: the old reference no longer has a path here.
    EXPECT_STREQ(replacement.name, native("moving").c_str());
    EXPECT_STREQ(registered.name, "");
    EXPECT_EQ(registered.key, nullptr);
    EXPECT_NE(pathobject_genpath_dir(&replacement), registered.id);
}

TEST_F(PathObjects, ThreadsRegisteringTheSameFoldersAgreeOnTheirIdentifiers)
{
    constexpr int folder_count = 40;
    for (int i = 0; i < folder_count; ++i)
        make_folder("f" + std::to_string(i));
    // One row for each thread and one column for each folder. A thread writes to its own row alone
    // and the rows are read after the joins, so no lock is needed.
    std::vector<std::vector<short>> seen(4, std::vector<short>(folder_count));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < folder_count; ++i) {
                // 7 and 40 share no factor, so each thread visits all 40 folders once, in an order
                // shifted by 13 per thread: thread 0 starts 0, 7, 14 and thread 1 starts 13, 20,
                // 27. Different threads thus come first to different folders.
                const int which = (i * 7 + static_cast<int>(t) * 13) % folder_count;
                short path = 0;
                char file[VORL_PATH_CHARS];
                path_frompathname(native("f" + std::to_string(which)).c_str(), &path, file);
                seen[t][static_cast<size_t>(which)] = path;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < folder_count; ++i) {
        EXPECT_LT(seen[0][static_cast<size_t>(i)], 0);
        for (size_t t = 1; t < seen.size(); ++t)
            EXPECT_EQ(seen[t][static_cast<size_t>(i)], seen[0][static_cast<size_t>(i)]) << i;
    }
}

TEST_F(PathObjects, KeysAreReversedAndLowered)
{
    // "/Ab/C" read backwards is "C/bA/", which lowered gives "c/ba/".
    EXPECT_STREQ(pathobject_revlowerhash("/Ab/C")->name, "c/ba/");
    EXPECT_STREQ(pathobject_revlowerhash("")->name, "");
}

TEST_F(PathObjects, NamesAreComposed)
{
    const std::string decomposed = "cafe\xCC\x81";  // e and a combining acute accent
    const std::string composed = "caf\xC3\xA9";
    make_folder(decomposed);
    make_file(decomposed + "/x");
    short folder = 0;
    char file[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname((native(decomposed) + "/x").c_str(), &folder, file), 0);
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_getname(folder, name, nullptr), 0);
    EXPECT_EQ(std::string(name), composed);
    // The root was given just this one folder, so the first entry read is the one to compare.
    // Listing has to compose names as path_getname does.
    folderstate *state = path_openfolder(folder_id());
    char listed[VORL_PATH_CHARS];
    ASSERT_EQ(path_foldernextfile(state, nullptr, listed, 0), 1);
    path_closefolder(state);
    EXPECT_EQ(std::string(listed), composed);
}

// Positive numbers and zero are no folder identifiers; -900 and -32767 have the right form, but
// their slots have not been filled.
TEST_F(PathObjects, ResolvingRefusesWhatNamesNoFolder)
{
    pathobject out;
    const struct {
        short path;
    } cases[] = {{10}, {1}, {0}, {-32767}, {-900}};
    for (const auto &c : cases)
        EXPECT_EQ(path_resolve(c.path, &out), -1) << c.path;
}

TEST_F(PathObjects, TheTableHoldsAtMost32767Folders)
{
    make_folder("many");
    pathobject folder = object_of(native("many"));
    // The body runs in a child process, so the filled table does not reach the tests that follow.
    // The exit codes 2 to 5 tell which step failed: 2 a wrong identifier, 3 an overflow accepted,
    // 4 no message, 5 a second overflow that posts again.
    EXPECT_EXIT(
        {
            core_double().clear();
            // Registration does not look for an equal object: each call takes a new slot.
            for (long slot = path_table_maxindex() + 1; slot <= 32767; ++slot) {
                // Registration writes the identifier into the object it is given, so a fresh copy
                // is used each time. Slot n answers -n, which makes -32767 the last identifier
                // handed out.
                pathobject copy = folder;
                if (path_newfrompathobject(&copy) != -slot)
                    std::exit(2);
            }
            pathobject copy = folder;
            if (path_newfrompathobject(&copy) != 0 || copy.id != 0)
                std::exit(3);
            if (!was_posted("attempt to add too many items (32768) to the search path"))
                std::exit(4);
            core_double().clear();
            if (path_newfrompathobject(&copy) != 0 || !posted_texts().empty())
                std::exit(5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vorl::test
