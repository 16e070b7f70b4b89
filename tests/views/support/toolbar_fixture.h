// toolbar_fixture.h: the toolbar tests' fixture: a patcher and a stand-in patcher view (its toolbar set,
// the entries it hides, its owner and caption owner; what the view controls read and write of it) shown
// by a frame, toolbar definitions, commands and
// controls made for each test, icon files in a folder on the search path, and a control class that
// answers the toolbar control protocol and records what it was asked.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/menus/toolbar.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/frame/patcherframecomponent.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/object.h"

namespace vorl::test {

struct toolbarview {
    object ob;
    juce::Component *canvas;
    symbol *toolbarid;
    long toolbarvisible;
    object *patcher;
    object *owner;
    object *captionowner;
    juce::Component *frame;  // the window's content, once shown in one
    long windowrectcount;  // always 4
    double windowrect[4];
    // What the view-mode, zoom, title and debugging controls read, write and send.
    char presentation;
    double zoomfactor;
    symbol *layoutname;
    symbol *title;
    long focused;                      // "hasfocus" answers non-null
    std::vector<symbol *> *layouts;    // what "getlayoutlist" answers; null for none
    object *window;                    // what "getwind" answers: it answers "getassoc" with the view
    std::vector<std::string> *heard;   // "traceenable" and "illustration" as they come, when set
};

// What the test control was told, and what it answers.
struct ControlLog {
    int made = 0;
    long chosen = -1;
    const char *captionInfo = nullptr;
};
ControlLog &control_log();

class ToolbarTest : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A command of that name (unique per test) and label, with flags, icons and captions.
    static t_jcommand *command(const std::string &name, const char *label, long flags = 0, const char *icon = nullptr,
                               const char *downicon = nullptr, const char *caption = nullptr);
    // A toolbar definition of those entries.
    static void definition(const std::string &id, std::initializer_list<const char *> entries);
    // A control of that class (the test class by default) with that length.
    static void control(const std::string &id, const char *label, long length, long minlength,
                        const char *classname = "toolbartestcontrol", const char *extra = nullptr);
    // Writes an SVG icon of one opaque black, one opaque white and one red square side by side.
    void icon(const std::string &name);

    // A frame around a view of the patcher with that toolbar set; entries in hidden are not shown.
    views::PatcherFrameComponent &makeFrame(const std::string &toolbarid, long toolbarvisible = 0);
    views::PatcherToolbarComponent &toolbar(int position) const { return frame->getToolbar(position); }
    views::PatcherToolbarItemComponent *item(int position, int index) const;

    static std::string unique(const char *stem);

    object *patcher = nullptr;
    toolbarview *view = nullptr;
    juce::Component canvas;
    std::unique_ptr<views::PatcherFrameComponent> frame;
    std::optional<ScratchFolder> folder;
    short previousDefault = 0;

public:
    // The entries the stand-in view does not show.
    static std::set<symbol *> hidden;
};

}  // namespace vorl::test
