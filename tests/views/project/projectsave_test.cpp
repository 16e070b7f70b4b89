// The project duplication's owner of the save-by-name strip: the proposed name free in the default
// folder (" Copy", then " Copy 1" ...), the strip's texts, a second strip refused within a second of the
// last one's disappearance, and Return cloning a real project into the default folder, the clone's
// object freed at once and its copy left on disk.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "project/object/project_class.h"
#include "support/kernel/main_queue.h"
#include "support/platform/scratch_folder.h"
#include "views/project/projectsave.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Stands for a project whose default folder is the test's own: its name, that folder, and "clone"
// passed on to a real project; the objects the clone answered are heard of when they are freed.
struct t_duplicated {
    object ob;
    // Read by the strip's owner as the "name" attribute, which is bound to this field by its
    // offset.
    symbol *name;
    short folder;
    // Borrowed: the fixture creates the real project and frees it after this object.
    object *real;
};

std::vector<std::string> g_duplicate_heard;

// The short folder id is widened to pointer size, because the message's result is a pointer.
void *duplicated_getdefaultpath(t_duplicated *x) { return reinterpret_cast<void *>(static_cast<intptr_t>(x->folder)); }

struct t_freewatch {
    object ob;
};

// Called for any notification of a watched object; only the one sent on freeing is recorded.
void freewatch_notify(t_freewatch *, symbol *, symbol *message, void *, void *)
{
    if (message == _common_symbols->s_free)
        g_duplicate_heard.emplace_back("clone freed");
}

object *freewatch()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("projectsavefreewatch", nullptr, nullptr, sizeof(t_freewatch), nullptr, 0);
        class_addmethod(made, vorl::as_method(freewatch_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    // A single watcher serves the whole run and is not freed here, so it can still be told of a
    // clone that goes away late.
    static object *const watch = static_cast<object *>(object_alloc(c));
    return watch;
}

void *duplicated_clone(t_duplicated *x, const char *name, long folder)
{
    // Logged before the call is passed on, so the line is there even if cloning fails, and it
    // precedes the line for the clone's release.
    g_duplicate_heard.push_back(std::string("clone ") + name + (folder == x->folder ? " into the default" : ""));
    auto *copy = static_cast<object *>(object_method(x->real, gensym("clone"), const_cast<char *>(name),
                                                     reinterpret_cast<void *>(static_cast<intptr_t>(folder))));
    // The watch has to start before the clone is returned, since the caller may free it at once. A
    // failed clone is null and is not registered.
    if (copy)
        object_attach_byptr_register(freewatch(), copy, _common_symbols->s_nobox);
    return copy;
}

t_duplicated *make_duplicated(short folder, object *real)
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("projectsaveduplicated", nullptr, nullptr, sizeof(t_duplicated), nullptr, 0);
        class_addmethod(made, as_method(duplicated_getdefaultpath), "getdefaultpath", AT_DIRECT, 0);
        class_addmethod(made, as_method(duplicated_clone), "clone", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(t_duplicated, name))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<t_duplicated *>(object_alloc(c));
    // The fields are filled in here because the class has no constructor of its own.
    x->name = gensym("Song");
    x->folder = folder;
    x->real = real;
    return x;
}

class ProjectSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        project_init();
        projectsave_initclass();
        g_duplicate_heard.clear();
        scratch.make_folder("defaults");
        scratch.write("song/Song.vorlproj", R"({"name": "Song"})");
        scratch.write("song/patch.vorlpat", R"({"patcher": {"rect": [0, 0, 100, 100], "boxes": []}})");
        // Made from the files written just above, so the clone has a project file and a patcher to
        // copy.
        real = reinterpret_cast<object *>(project_new(gensym("Song"), folder("song"), 3));
        ASSERT_NE(real, nullptr);
        duplicated = make_duplicated(folder("defaults"), real);
    }
    void TearDown() override
    {
        object_free(duplicated);
        object_free(real);
        drain_main_queue();
    }
    // Turns a path below the scratch folder into a folder id. The folder must exist already; a
    // failed lookup is reported and the test goes on.
    short folder(const std::string &relative) const
    {
        short id = 0;
        char name[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname((scratch.path() / relative).string().c_str(), &id, name), 0);
        return id;
    }
    // An owner; when a strip of another test disappeared within the last second, once that second is over.
    object *owner()
    {
        object *x = projectsave_new(nullptr, nullptr, gensym("dupeproject"), &duplicated->ob);
        // Null means refused because a strip disappeared less than a second ago. Waiting 1100 ms
        // outlasts that second, so one retry is enough.
        if (!x) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            x = projectsave_new(nullptr, nullptr, gensym("dupeproject"), &duplicated->ob);
        }
        return x;
    }
    static std::string proposed(object *owner)
    {
        const char *text = nullptr;
        object_method(owner, gensym("gettext"), &text);
        return text ? text : "";
    }

    ScratchFolder scratch{"projectsave"};
    object *real = nullptr;
    t_duplicated *duplicated = nullptr;
};

TEST_F(ProjectSave, TheProposedNameIsTheFirstFreeCopyName)
{
    object *x = owner();
    ASSERT_NE(x, nullptr);
    // The cases build on one another, because the folders made stay in place: in the last one both
    // "Song Copy" and "Song Copy 1" are taken, so 2 is the first free number.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {nullptr, "Song Copy"},
        {"defaults/Song Copy", "Song Copy 1"},
        {"defaults/Song Copy 1", "Song Copy 2"},
    };
    for (const auto &[taken, expected] : cases) {
        if (taken)
            scratch.make_folder(taken);
        // The same owner is asked each time, so the name must be worked out afresh at each request
        // and not kept from the first.
        EXPECT_EQ(proposed(x), expected) << (taken ? taken : "nothing taken");
    }
    symbol *command = nullptr;
    object_method(x, gensym("getcmd"), &command);
    EXPECT_EQ(command, gensym("dupeproject"));
    int64_t count = 0;
    object_method(x, gensym("getcount"), &count);
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(static_cast<const char *>(object_method(x, gensym("savebynamesuccessstring"))), "Project Duplicated!");
    EXPECT_STREQ(static_cast<const char *>(object_method(x, gensym("savebynamedescriptionstring"))),
                 "Duplicate Project");
    object_method(x, gensym("cleanup"));
}

TEST_F(ProjectSave, ASecondStripWithinASecondOfTheLastDisappearanceIsRefused)
{
    object *x = owner();
    ASSERT_NE(x, nullptr);
    // Reports a disappearance the given number of milliseconds in the past, which tests the
    // one-second limit without waiting for it.
    auto disappeared = [x](int64_t ago) {
        object_method(x, gensym("disappeartime"),
                      reinterpret_cast<void *>(static_cast<intptr_t>(juce::Time::currentTimeMillis() - ago)));
    };
    disappeared(0);
    EXPECT_EQ(projectsave_new(nullptr, nullptr, gensym("dupeproject"), &duplicated->ob), nullptr);
    // 900 ms is still inside the second and is refused; the 1100 ms below are outside it and
    // accepted. The time is reported to x but decides about new owners, so it is shared between
    // them.
    disappeared(900);
    EXPECT_EQ(projectsave_new(nullptr, nullptr, gensym("dupeproject"), &duplicated->ob), nullptr);
    disappeared(1100);
    object *later = projectsave_new(nullptr, nullptr, gensym("dupeproject"), &duplicated->ob);
    EXPECT_NE(later, nullptr);
    if (later)
        object_method(later, gensym("cleanup"));
    // Sets the time to zero, long past, so that this test does not hold up an owner made by a
    // later one.
    object_method(x, gensym("disappeartime"), nullptr);
    object_method(x, gensym("cleanup"));
}

TEST_F(ProjectSave, ReturnClonesTheProjectFreesTheCloneAndKeepsTheCopy)
{
    object *x = owner();
    ASSERT_NE(x, nullptr);
    object_method(x, gensym("savebynamereturnkey"), const_cast<char *>("Song Copy"));
    // Both lines are there as soon as the message returns, which shows that the clone was freed
    // within it and not at some later time.
    EXPECT_EQ(g_duplicate_heard, (std::vector<std::string>{"clone Song Copy into the default", "clone freed"}));
    // Freeing the clone's object must leave its files alone. The project file takes the new name,
    // while the patcher keeps its own.
    EXPECT_TRUE(fs::exists(scratch.path() / "defaults" / "Song Copy" / "patch.vorlpat"));
    EXPECT_TRUE(fs::exists(scratch.path() / "defaults" / "Song Copy" / "Song Copy.vorlproj"));
    object_method(x, gensym("cleanup"));
}

}  // namespace
}  // namespace vorl::test
