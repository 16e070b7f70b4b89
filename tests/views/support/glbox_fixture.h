// glbox_fixture.h: the GL box tests' fixture: a patcher holding one box whose object (a stand-in) owns a
// GL box, and views of that patcher made and freed by the tests.
#pragma once

#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/objects/builtin_patcher_run.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

namespace vorl::test {

class GLBoxTest : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view of the patcher inside a component (no window); freed at the end unless the test frees it.
    object *view();
    void free_view(object *v);
    // The box view of the owner's box in the view.
    juce::Component *box_view(object *v) const;
    void *native_window(void *untouched) const;
    void set_rect(t_rect r) const;
    std::vector<std::string> texts() const;

    object *patcher = nullptr;
    object *owner = nullptr;
    object *glbox = nullptr;
    std::vector<object *> views;
};

}  // namespace vorl::test
