// syssem_test.cpp: named semaphores and named shared memory, opened twice by name as two processes would.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "vorl/syssem.h"

namespace {

// A name no other test process uses, removed again at the end of the test.
class UniqueName {
public:
    // Gives names such as "/vorltest-sem-1234-BadArguments". POSIX wants the leading slash and no
    // other. It must be constructed inside a running test, because current_test_info() is null
    // outside one.
    explicit UniqueName(const char *kind)
        : name_("/vorltest-" + std::string(kind) + "-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name())
    {
    }
    // Runs also when an assertion leaves the test early. Both kinds are tried without knowing
    // which was made; unlinking a name that does not exist merely fails. Handles that are still
    // open keep working after the name is gone.
    ~UniqueName()
    {
        sem_unlink(name_.c_str());
        shm_unlink(name_.c_str());
    }
    const char *c_str() const { return name_.c_str(); }

private:
    std::string name_;
};

TEST(Syssem, CountsAcrossTwoHandles)
{
    UniqueName name("sem");
    syssem made = nullptr;
    syssem opened = nullptr;
    ASSERT_EQ(syssem_create(&made, name.c_str(), 0, 1), 0);
    ASSERT_EQ(syssem_open(&opened, name.c_str(), 0), 0);
    // Takes the single count through one handle, so the other finds none left. The post through
    // the first then lets the wait through the second return at once; without it that wait would
    // block.
    EXPECT_EQ(syssem_trywait(opened), 0);
    EXPECT_EQ(syssem_trywait(made), -1);
    EXPECT_EQ(syssem_post(made), 0);
    EXPECT_EQ(syssem_wait(opened), 0);
    EXPECT_EQ(syssem_trywait(opened), -1);
    EXPECT_EQ(syssem_close(opened), 0);
    EXPECT_EQ(syssem_close(made), 0);
}

TEST(Syssem, CreateReplacesAnExistingSemaphore)
{
    UniqueName name("sem");
    syssem first = nullptr;
    syssem second = nullptr;
    ASSERT_EQ(syssem_create(&first, name.c_str(), 0, 0), 0);
    ASSERT_EQ(syssem_create(&second, name.c_str(), 0, 2), 0);
    // The first handle still refers to the old semaphore with its count of 0, while the name and
    // the second handle belong to the new one, which can be taken exactly twice.
    EXPECT_EQ(syssem_trywait(first), -1);
    EXPECT_EQ(syssem_trywait(second), 0);
    EXPECT_EQ(syssem_trywait(second), 0);
    EXPECT_EQ(syssem_trywait(second), -1);
    syssem_close(first);
    syssem_close(second);
}

TEST(Syssem, BadArguments)
{
    UniqueName name("sem");
    // Any value other than null will do: it shows that a failed open resets the handle. It is not
    // dereferenced.
    syssem sem = reinterpret_cast<syssem>(1);
    EXPECT_EQ(syssem_open(&sem, name.c_str(), 0), -1);  // does not exist
    EXPECT_EQ(sem, nullptr);
    EXPECT_EQ(syssem_create(nullptr, name.c_str(), 0, 0), -1);
    EXPECT_EQ(syssem_create(&sem, nullptr, 0, 0), -1);
    EXPECT_EQ(syssem_open(nullptr, name.c_str(), 0), -1);
    // Closing null succeeds for a semaphore, whereas sysshmem_close answers -1 for it.
    EXPECT_EQ(syssem_close(nullptr), 0);
    EXPECT_EQ(syssem_wait(nullptr), -1);
    EXPECT_EQ(syssem_trywait(nullptr), -1);
    EXPECT_EQ(syssem_post(nullptr), -1);
}

TEST(Sysshmem, BytesWrittenThroughOneHandleAreSeenThroughAnother)
{
    UniqueName name("shm");
    sysshmem writer = nullptr;
    sysshmem reader = nullptr;
    ASSERT_EQ(sysshmem_alloc(&writer, name.c_str(), 4096, 0), 0);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(sysshmem_getsize(writer), 4096);
    std::strcpy(static_cast<char *>(sysshmem_getptr(writer)), "shared text");
    ASSERT_EQ(sysshmem_open(&reader, name.c_str(), SYSSHMEM_FLAGS_READONLY), 0);
    // The reader was given no size, so it has to learn it from the object itself.
    EXPECT_EQ(sysshmem_getsize(reader), 4096);
    EXPECT_STREQ(static_cast<const char *>(sysshmem_getptr(reader)), "shared text");
    EXPECT_EQ(sysshmem_close(reader), 0);
    EXPECT_EQ(sysshmem_close(writer), 0);
}

TEST(Sysshmem, AllocReplacesAnExistingObject)
{
    UniqueName name("shm");
    sysshmem first = nullptr;
    sysshmem second = nullptr;
    ASSERT_EQ(sysshmem_alloc(&first, name.c_str(), 100, 0), 0);
    // Leaves a mark: if the second allocation reused the old object, its first byte would be 'o'
    // instead of 0.
    std::strcpy(static_cast<char *>(sysshmem_getptr(first)), "old");
    ASSERT_EQ(sysshmem_alloc(&second, name.c_str(), 200, 0), 0);
    // The size is the requested one, not the mapping's size rounded up to whole pages.
    EXPECT_EQ(sysshmem_getsize(second), 200);
    EXPECT_EQ(static_cast<const char *>(sysshmem_getptr(second))[0], 0);
    EXPECT_EQ(sysshmem_close(first), 0);
    EXPECT_EQ(sysshmem_close(second), 0);
}

TEST(Sysshmem, Failures)
{
    UniqueName name("shm");
    sysshmem handle = reinterpret_cast<sysshmem>(1);
    EXPECT_EQ(sysshmem_open(&handle, name.c_str(), 0), -1);  // does not exist
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(sysshmem_alloc(nullptr, name.c_str(), 10, 0), -1);
    EXPECT_EQ(sysshmem_alloc(&handle, nullptr, 10, 0), -1);
    // A negative size must be refused before it is turned into an unsigned one, where it would be
    // huge.
    EXPECT_EQ(sysshmem_alloc(&handle, name.c_str(), -10, 0), -1);
    EXPECT_EQ(sysshmem_alloc(&handle, name.c_str(), 10, SYSSHMEM_FLAGS_READONLY), -1);  // cannot size it
    EXPECT_EQ(sysshmem_close(nullptr), -1);
    EXPECT_EQ(sysshmem_getsize(nullptr), 0);
    EXPECT_EQ(sysshmem_getptr(nullptr), nullptr);
}

}  // namespace
