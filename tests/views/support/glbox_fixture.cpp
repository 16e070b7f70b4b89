// glbox_fixture.cpp: the GL box tests' fixture.
#include "views/support/glbox_fixture.h"

#include <algorithm>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/box/boxcomponent.h"
#include "views/glbox/jglbox.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/support/standin_boxes.h"
#include "views/support/component_view.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Loads a patcher with one box from text, makes a GL box that belongs to that box's object, and
// lets tests open views and question the GL box by message. The views list holds each view still
// to be freed: view adds to it, free_view takes out of it, and TearDown frees the rest before the
// GL box and the patcher.
void GLBoxTest::SetUp()
{
    BuiltinPatcherRun::SetUp();
    patcherview_initclass();
    vorl::views::jglbox_initclass();
    // The class must exist before the text below is loaded, since the text names it.
    standin_box_class("glowner");
    const std::string text = R"({"patcher": {"rect": [0, 0, 400, 300], "boxes": [
 {"box": {"id": "obj-1", "vorlclass": "glowner", "patching_rect": [20, 30, 120, 80]}}], "lines": []}})";
    patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    ASSERT_NE(patcher, nullptr);
    owner = jpatcher_get_firstobject(patcher);
    ASSERT_NE(owner, nullptr);
    glbox = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jglbox"), owner));
    ASSERT_NE(glbox, nullptr);
    // Drops whatever the set-up posted, so texts returns only lines from the test itself.
    clear_console();
}

// Runs even when an ASSERT ended SetUp early, hence the null checks. Views go first because they
// show the patcher.
void GLBoxTest::TearDown()
{
    for (object *v : views)
        object_free(v);
    if (glbox)
        object_free(glbox);
    if (patcher)
        object_free(patcher);
    BuiltinPatcherRun::TearDown();
}

object *GLBoxTest::view()
{
    object *v = component_view(patcher);
    views.push_back(v);
    return v;
}

void GLBoxTest::free_view(object *v)
{
    // Taken off the list first, or TearDown would free the view a second time.
    views.erase(std::remove(views.begin(), views.end(), v), views.end());
    object_free(v);
}

juce::Component *GLBoxTest::box_view(object *v) const
{
    return reinterpret_cast<_patcherview *>(v)->patchercomponent->boxComponentFromBox(owner);
}

void *GLBoxTest::native_window(void *untouched) const
{
    // Starts as the caller's marker: getting the marker back means the GL box wrote nothing, which
    // differs from an answer of null.
    void *out = untouched;
    object_method(glbox, gensym("nativewindow"), &out);
    return out;
}

void GLBoxTest::set_rect(t_rect r) const { object_method(glbox, gensym("setrect"), &r); }

std::vector<std::string> GLBoxTest::texts() const
{
    std::vector<std::string> out;
    for (const auto &line : console())
        out.push_back(line.text);
    return out;
}

}  // namespace vorl::test
