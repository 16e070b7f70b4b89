// project_dependencies_test.cpp: the dependencies of a project's patcher: the project keeps them, so the
// patcher's saved dictionary names none, and a dictionary's dependencies restored into it become the
// project's items rather than the patcher's entries.
#include <gtest/gtest.h>

#include "database/dependencies/jpatcher_dependencies.h"
#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/support/project_fixture.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Runs one patcher through two saves and a restore, with the link to a project set in between. The
// same patcher keeps its one dependency through the steps, so the first save gives the case the
// second is compared with. The steps depend on their order, and the patcher is unlinked from the
// project before it is freed.
class ProjectPatcherDependencies : public ProjectTest {};

TEST_F(ProjectPatcherDependencies, APatcherInAProjectSavesNoneAndHandsWhatItRestoresToTheProject)
{
    write("work/top.vorlpat", patcher_text());
    const std::string notes = write("elsewhere/notes.txt", "some notes\n");
    object *patcher = load_patcher("work/top.vorlpat");
    ASSERT_NE(patcher, nullptr);
    // Added while the patcher has no project, so this entry is the patcher's own and is the 1
    // counted at the end.
    ASSERT_EQ(jpatcher_adddependency(patcher, gensym("notes.txt"), static_cast<long>(vorl::fourcc("TEXT"))), 0);
    _dictionary *outside = dictionary_new();
    jpatcher_savedependencies(patcher, outside);
    EXPECT_TRUE(dictionary_hasentry(outside, gensym("dependencies"))) << "outside a project it is saved";
    object_free(outside);

    t_project *project = make("deps", "work/deps");
    ASSERT_NE(project, nullptr);
    object_attr_setobj(patcher, gensym("project"), &project->ob);
    _dictionary *inside = dictionary_new();
    jpatcher_savedependencies(patcher, inside);
    EXPECT_FALSE(dictionary_hasentry(inside, gensym("dependencies"))) << "the project keeps them";
    object_free(inside);

    _dictionary *restored = dictionary_new();
    _dictionary *entry = dictionary_new();
    // The restored name is a full path, yet the project's item is looked up below by the bare file
    // name.
    dictionary_appendsym(entry, gensym("name"), gensym(notes.c_str()));
    dictionary_appendsym(entry, gensym("type"), gensym("TEXT"));
    atom a;
    atom_setobj(&a, entry);
    _atomarray *array = atomarray_new(1, &a);
    // The flag makes the array free the entry dictionary with itself, so the entry is not freed by
    // hand.
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(restored, gensym("dependencies"), reinterpret_cast<object *>(array));
    jpatcher_restoredependencies(patcher, restored);
    object_free(restored);
    EXPECT_NE(project_item_find(project, gensym("notes.txt")), nullptr) << "the project took the file";
    // A restored entry kept by the patcher as well would make this 2.
    EXPECT_EQ(jpatcher_getnumdependencies(patcher), 1) << "the patcher's own entries stay as they were";

    object_attr_setobj(patcher, gensym("project"), nullptr);
    object_free(patcher);
}

}  // namespace
}  // namespace vorl::test
