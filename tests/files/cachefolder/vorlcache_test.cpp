// The cache folder: made with its index on the first use, entries valid while their source file keeps
// its date, the index written at once and once more from the main thread after the next poll.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/cachefolder/vorlcache.h"
#include "files/path/path_support.h"
#include "kernel/sched/sched_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace vorl::test {
namespace {

// Runs the cache against a fresh settings folder and checks it from two sides: through the answers
// of vorlcache_checkfile and by reading the index file back from disk. vorlcache_usefile records
// an entry with its source's path and date, and later checks compare a given source with that
// record. The cache keeps its state between calls, so the tests use vorlcache_shutdown both to
// clean up and to imitate a new run. Deferred writes run only when a test takes a poll and then
// drains the main queue.
class VorlCacheTest : public PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        obex_init();
        sched_set_triggerscheddequeuemethod(count_wakeup);
        // Work queued before this test is run off here, so that it can't write an index into the
        // new folder later.
        drain_main_queue();
        source_ = folder_id();
        make_file("clip.mov", "frames");
    }
    void TearDown() override
    {
        // The cache is shut down while its folder still exists, and what that may leave queued is
        // drained before the wake-up method and the folder go away.
        vorlcache_shutdown();
        drain_main_queue();
        sched_set_triggerscheddequeuemethod(nullptr);
        PathTest::TearDown();
    }
    std::filesystem::path index_file() const
    {
        return std::filesystem::path(native("settings")) / "Vorl" / "Cache" / "cacheinfo.json";
    }
    // The index as written, read back.
    static _dictionary *written(const std::filesystem::path &file)
    {
        // Stays null when the file can't be split into folder and name or can't be read, which the
        // tests assert on; otherwise the caller frees the dictionary.
        _dictionary *d = nullptr;
        short folder = 0;
        char name[VORL_PATH_CHARS];
        if (path_frompathname(file.c_str(), &folder, name) != VORL_ERR_NONE)
            return nullptr;
        dictionary_read(name, folder, &d);
        return d;
    }

    short source_ = 0;
};

TEST_F(VorlCacheTest, FirstUseMakesTheFolderAndAnIndexEntryWithTheSourcesPathAndDate)
{
    ASSERT_FALSE(std::filesystem::exists(index_file()));
    // Taken before the use, while the upper bound is read after it, so a second that ticks over in
    // between does not fail the test.
    const int64_t before = systime_seconds_local();
    vorlcache_usefile("clip.jpg", source_, "clip.mov");
    ASSERT_TRUE(std::filesystem::exists(index_file()));

    _dictionary *index = written(index_file());
    ASSERT_NE(index, nullptr);
    object *entry = nullptr;
    ASSERT_EQ(dictionary_getdictionary(index, gensym("clip.jpg"), &entry), VORL_ERR_NONE);
    auto *e = reinterpret_cast<_dictionary *>(entry);
    long last = 0, modified = 0;
    const char *path = nullptr;
    EXPECT_EQ(dictionary_getlong(e, gensym("last_accessed"), &last), VORL_ERR_NONE);
    EXPECT_GE(last, before);
    EXPECT_LE(last, systime_seconds_local());
    uint64_t date = 0;
    ASSERT_EQ(path_getfilemoddate("clip.mov", source_, &date), VORL_ERR_NONE);
    EXPECT_EQ(dictionary_getlong(e, gensym("modified"), &modified), VORL_ERR_NONE);
    EXPECT_EQ(static_cast<uint64_t>(modified), date);
    char expected[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(source_, "clip.mov", expected), VORL_ERR_NONE);
    ASSERT_EQ(dictionary_getstring(e, gensym("path"), &path), VORL_ERR_NONE);
    EXPECT_STREQ(path, expected);
    // The entry was reached through the index and is not freed on its own, so the index goes only
    // after the last look at the entry.
    object_free(index);

    short cache = vorlcache_getpath();
    EXPECT_NE(cache, 0);
    char folder[VORL_PATH_CHARS];
    // The two folders are compared by full path, not by their numbers.
    ASSERT_EQ(path_topathname(cache, "", folder), VORL_ERR_NONE);
    char expected_folder[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_id("settings/Vorl/Cache"), "", expected_folder), VORL_ERR_NONE);
    EXPECT_STREQ(folder, expected_folder);
}

TEST_F(VorlCacheTest, CheckAnswersFromTheEntryAndItsSource)
{
    // A name never used is invalid with or without a source. A recorded name is valid by itself
    // when no source folder is given (0), and with one only if path and date match the record.
    struct Case {
        const char *name;
        bool with_source;
        long valid;
    } cases[] = {{"never.jpg", false, 0}, {"never.jpg", true, 0}, {"clip.jpg", false, 1}, {"clip.jpg", true, 1}};
    vorlcache_usefile("clip.jpg", source_, "clip.mov");
    for (const Case &c : cases)
        EXPECT_EQ(vorlcache_checkfile(c.name, c.with_source ? source_ : 0, "clip.mov"), c.valid)
            << c.name << " " << c.with_source;
    // Another file than the one recorded, or one that is gone, is not the entry's source.
    make_file("other.mov");
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "other.mov"), 0);
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "gone.mov"), 0);
}

TEST_F(VorlCacheTest, AChangedSourceIsInvalidUntilTheNextUse)
{
    vorlcache_usefile("clip.jpg", source_, "clip.mov");
    uint64_t date = 0;
    ASSERT_EQ(path_getfilemoddate("clip.mov", source_, &date), VORL_ERR_NONE);
    // Moving the date by 60 makes it differ from the recorded one without waiting for the clock.
    ASSERT_EQ(path_setfilemoddate("clip.mov", source_, date + 60), VORL_ERR_NONE);
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "clip.mov"), 0);
    // Asked twice because a failed check must not record the new date; only the next use does.
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "clip.mov"), 0);
    vorlcache_usefile("clip.jpg", source_, "clip.mov");
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "clip.mov"), 1);
}

TEST_F(VorlCacheTest, AUseWithoutSourceKeepsTheRecordedSource)
{
    vorlcache_usefile("clip.jpg", source_, "clip.mov");
    // Were the recorded path and date cleared by this use, the check with clip.mov below would
    // give 0, as it does for snap.png.
    vorlcache_usefile("clip.jpg", 0, nullptr);
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "clip.mov"), 1);
    vorlcache_usefile("snap.png", 0, nullptr);
    EXPECT_EQ(vorlcache_checkfile("snap.png", 0, nullptr), 1);
    EXPECT_EQ(vorlcache_checkfile("snap.png", source_, "clip.mov"), 0);  // nothing recorded to compare
}

TEST_F(VorlCacheTest, TheIndexIsReadBackAndWrittenAgainAfterThePoll)
{
    vorlcache_usefile("clip.jpg", source_, "clip.mov");
    vorlcache_shutdown();  // a later run reads what this one wrote
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", source_, "clip.mov"), 1);

    vorlcache_usefile("snap.png", 0, nullptr);
    // The use above has already written the index, so only a second, deferred write can bring the
    // file back.
    std::filesystem::remove(index_file());
    // The order matters: the poll comes first, with a time ahead of now, and the drain then runs
    // what it put on the main queue.
    sched_takepoll(1, time_ahead(1));
    drain_main_queue();
    ASSERT_TRUE(std::filesystem::exists(index_file()));
    _dictionary *index = written(index_file());
    ASSERT_NE(index, nullptr);
    // This entry came from the earlier run's file, so the rewrite must keep what was read and not
    // only what was added since.
    EXPECT_TRUE(dictionary_hasentry(index, gensym("clip.jpg")));
    EXPECT_TRUE(dictionary_hasentry(index, gensym("snap.png")));
    object_free(index);
}

TEST_F(VorlCacheTest, AnUnreadableIndexStartsEmptyAndAMissingPreferencesFolderLeavesItUninitialised)
{
    // Put in place before the first cache call, since that call is what reads the index.
    make_file("settings/Vorl/Cache/cacheinfo.json", "{ not json");
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", 0, nullptr), 0);
    vorlcache_usefile("clip.jpg", 0, nullptr);
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", 0, nullptr), 1);
    // Makes the next call look for the settings folder again instead of keeping the one already
    // found.
    vorlcache_shutdown();

    // A plain file can't have folders beneath it, so blocker/settings can't be made.
    make_file("blocker", "a file where the settings folder should be");
    setenv("XDG_CONFIG_HOME", native("blocker/settings").c_str(), 1);
    EXPECT_EQ(vorlcache_getpath(), 0);
    vorlcache_usefile("clip.jpg", 0, nullptr);  // nothing to record into
    EXPECT_EQ(vorlcache_checkfile("clip.jpg", 0, nullptr), 0);
    // No shutdown comes between the failure and this retry: a failed start must not be remembered.
    setenv("XDG_CONFIG_HOME", native("settings").c_str(), 1);
    EXPECT_NE(vorlcache_getpath(), 0);  // tried again, now found
}

}  // namespace
}  // namespace vorl::test
