// The parameters window's toolbar as the application ships it: the window's frame shows the toolbar its
// patcher names, typing in its search field filters the rows at each keystroke, and its autosave switch
// shows and sets the patcher's "autosavesnapshot".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_windows_fixture.h"
#include "support/views/shipped_interface.h"
#include "views/controls/toolbar_autosave_snapshot.h"
#include "views/controls/toolbar_searchbar.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview.h"
#include "support/views/patcher_window.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/frame/message_bar.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class ParamWindowToolbar : public ParamWindows {
protected:
    void SetUp() override
    {
        ParamWindows::SetUp();
        ASSERT_TRUE(read_shipped_interface());
        toolbarsearchbar_initclass();
        toolbarautosavesnapshot_initclass();
    }

    // The component of the first item of the window's top toolbar whose control component is a T.
    template <class T>
    static T *control_of(t_param_hub_window *w)
    {
        _patcherview *view = first_view(w->patcher);
        auto *frame = view ? view->framecomponent : nullptr;
        if (!frame)
            return nullptr;
        views::PatcherToolbarComponent &top = frame->getToolbar(views::PatcherToolbarComponent::top);
        for (int i = 0; i < top.getNumItems(); ++i)
            if (auto *item = dynamic_cast<views::PatcherToolbarItemComponent *>(top.getItemComponent(i)))
                if (auto *found = dynamic_cast<T *>(item->getControlComponent()))
                    return found;
        return nullptr;
    }
};

TEST_F(ParamWindowToolbar, TypingInTheSearchFieldFiltersTheRowsAtEachKeystroke)
{
    object *p = patcher_of({param_box(1, "alpha", "lo"), param_box(2, "beta", "hi"), param_box(3, "gamma", "mid")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    settle();
    auto *search = control_of<views::ToolbarSearchBarComponent>(w);
    ASSERT_NE(search, nullptr) << "the window's top toolbar holds the search field";
    juce::TextEditor &field = *search->getField().getEditor();
    const std::pair<const char *, std::vector<std::string>> typed[] = {
        {"h", {"alpha", "beta"}}, {"hi", {"beta"}}, {"hix", {}}, {"", {"alpha", "beta", "gamma"}}};
    for (const auto &[text, expected] : typed) {
        // The field tells its listeners of a change through the message loop.
        field.setText(text, juce::sendNotification);
        settle();
        EXPECT_EQ(rows(w), expected) << "\"" << text << "\"";
    }
}

TEST_F(ParamWindowToolbar, TheAutosaveSwitchShowsAndSetsThePatchersAutosave)
{
    object *p = patcher_of({param_box(1, "alpha")});
    // No class of the application declares the setting yet (a patcher without it reads 0 and ignores a
    // setting): this patcher carries it as an attribute of its own.
    auto *setting = static_cast<object *>(attribute_new_long("autosavesnapshot", _common_symbols->s_long, 0, 0));
    ASSERT_EQ(object_addattr(p, setting), 0);
    object_attr_setlong(p, gensym("autosavesnapshot"), 1);
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    settle();
    auto *autosave = control_of<views::ToolbarAutosavesnapshotComponent>(w);
    ASSERT_NE(autosave, nullptr) << "the window's top toolbar holds the autosave switch";
    EXPECT_TRUE(autosave->getCheckBox().getToggleState()) << "it starts from the patcher's setting";
    object_attr_setlong(p, gensym("autosavesnapshot"), 0);
    EXPECT_FALSE(autosave->getCheckBox().getToggleState()) << "it follows the patcher";
    autosave->getCheckBox().triggerClick();
    settle();
    EXPECT_EQ(object_attr_getlong(p, gensym("autosavesnapshot")), 1) << "a click sets the patcher";
}

}  // namespace
}  // namespace vorl::test
