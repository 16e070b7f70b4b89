// view_controls_fixture.cpp: the view controls' classes brought up and one control made per frame.
#include "view_controls_fixture.h"

#include "views/controls/toolbar_calendar.h"
#include "views/controls/toolbar_debug_menu.h"
#include "views/controls/toolbar_searchbar.h"
#include "views/controls/toolbar_title.h"
#include "views/controls/toolbar_viewmode_menu.h"
#include "views/controls/toolbar_zoom_menu.h"
#include "views/support/contained_view.h"

namespace vorl::test {

void ViewControlsTest::SetUp()
{
    ControlTest::SetUp();
    for (void (*initclass)() : {toolbarpatcherviewmode_initclass, viewzoommenu_initclass, toolbartitle_initclass,
                                toolbarcalendar_initclass, toolbarsearchbar_initclass, toolbardebug_initclass})
        initclass();
}

juce::Component *ViewControlsTest::makeControl(const char *classname, const char *extra, long length)
{
    const std::string id = unique(classname), bar = unique("bar");
    control(id, classname, length, length, classname, extra);
    definition(bar, {id.c_str()});
    frame.reset();
    if (view)
        object_free(view);
    makeFrame(bar);
    view->layouts = &layouts;
    view->heard = &heard;
    views::PatcherToolbarItemComponent *hosting = item(views::PatcherToolbarComponent::bottom, 0);
    if (!hosting)
        return nullptr;
    // A frame in no window counts as inactive, which disables its items.
    hosting->setEnabled(true);
    return hosting->getControlComponent();
}

object *ViewControlsTest::controlObject() const
{
    views::PatcherToolbarItemComponent *hosting = item(views::PatcherToolbarComponent::bottom, 0);
    return hosting ? hosting->getControlObject() : nullptr;
}

void ViewControlsTest::showFrame()
{
    // High on the display, so that a menu below the bottom toolbar has room.
    frame->setTopLeftPosition(200, 20);
    frame->addToDesktop(0);
    frame->setVisible(true);
    run_toolkit(50);
}

}  // namespace vorl::test
