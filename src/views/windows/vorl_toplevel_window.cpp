// vorl_toplevel_window.cpp: placing, showing and closing the document windows of window objects. New
// windows whose owner gives no place are cascaded over six slots on the main display; a slot is given
// back as soon as its window moves, hides or goes, so the next window takes the first free place.
#include "views/windows/vorl_toplevel_window.h"

#include <algorithm>
#include <array>

#include "desktop/menus/menubar_model.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

std::array<int, 6> g_cascade_counts{};

// The component the owner shows in its window; null when it gives none.
juce::Component *owner_component(object *owner)
{
    static symbol *const getcomponent = gensym("getcomponent");
    juce::Component *component = nullptr;
    if (owner && zgetfn(owner, getcomponent))
        object_method(owner, getcomponent, &component);
    return component;
}

// On this platform an application without windows has nothing left to show: closing the last one quits.
void quit_when_none_left()
{
    if (VorlTopLevelWindow::visibleCount() > 0)
        return;
    if (auto *vorl = static_cast<object *>(gensym("vorl")->thing))
        object_method(vorl, gensym("quit"));
}

}  // namespace

VorlTopLevelWindow::VorlTopLevelWindow(_jwind *w, object *o)
    : juce::DocumentWindow({}, juce::Colours::wheat, juce::DocumentWindow::allButtons, false), window(w), owner(o)
{
    setWantsKeyboardFocus(false);
    setUsingNativeTitleBar(false);
    setDropShadowEnabled(false);
    setResizable(true, false);
    constrainer.setSizeLimits(50, 50, 32768, 32768);
    setConstrainer(&constrainer);
    place();
    addToDesktop(getDesktopWindowStyleFlags());
    updateTitle();
}

VorlTopLevelWindow::~VorlTopLevelWindow()
{
    releaseCascadeSlot();
    clearContentComponent();
}

// The owner's window rectangle is the content's; at (0, 0) the window takes the cascade slot with the
// fewest windows, the lowest first.
void VorlTopLevelWindow::place()
{
    static symbol *const windowrect = gensym("windowrect");
    double r[4] = {};
    object_attr_getdouble_array(owner, windowrect, 4, r);
    juce::Rectangle<int> content = juce::Rectangle<double>(r[0], r[1], r[2], r[3]).toNearestInt();
    int slot = -1;
    if (r[0] == 0 && r[1] == 0) {
        slot = static_cast<int>(std::min_element(g_cascade_counts.begin(), g_cascade_counts.end()) -
                                g_cascade_counts.begin());
        juce::Rectangle<int> area;
        if (const juce::Displays::Display *main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            area = main->userArea;
        content.setPosition(area.getX() + 25 + 25 * slot, area.getY() + 47 + 25 * slot);
    }
    setBounds(getBoundsForContentComponentBounds(content));
    if (slot >= 0) {
        ++g_cascade_counts[static_cast<size_t>(slot)];
        cascadeSlot = slot;
    }
}

void VorlTopLevelWindow::releaseCascadeSlot()
{
    if (cascadeSlot < 0)
        return;
    --g_cascade_counts[static_cast<size_t>(cascadeSlot)];
    cascadeSlot = -1;
}

juce::Rectangle<int> VorlTopLevelWindow::getBoundsForContentComponentBounds(juce::Rectangle<int> content) const
{
    const juce::BorderSize<int> border = const_cast<VorlTopLevelWindow *>(this)->getContentComponentBorder();
    return border.addedTo(content);
}

juce::Rectangle<int> VorlTopLevelWindow::getContentBoundsForWindowBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> border = const_cast<VorlTopLevelWindow *>(this)->getContentComponentBorder();
    return border.subtractedFrom(bounds);
}

void VorlTopLevelWindow::makeVisible()
{
    juce::Component *content = owner_component(owner);
    if (content && content != getContentComponent())
        setContentNonOwned(content, false);
    setVisible(true);
    toFront(true);
}

void VorlTopLevelWindow::makeInvisible()
{
    setVisible(false);
    clearContentComponent();
    releaseCascadeSlot();
}

void VorlTopLevelWindow::updateTitle()
{
    symbol *title = object_attr_getsym(owner, _common_symbols->s_title);
    setName(juce::String::fromUTF8((title ? title : _common_symbols->s_empty)->name));
}

void VorlTopLevelWindow::closeButtonPressed()
{
    juce::MessageManager::callAsync([self = juce::Component::SafePointer<VorlTopLevelWindow>(this)] {
        if (!self)
            return;
        if (object_method(&self->window->ob, _common_symbols->s_close) == nullptr)
            quit_when_none_left();
    });
}

void VorlTopLevelWindow::moved()
{
    juce::DocumentWindow::moved();
    releaseCascadeSlot();
}

bool VorlTopLevelWindow::keyPressed(const juce::KeyPress &key)
{
    if (auto *bar = vorl::desktop::menus::main_bar())
        if (const long id = bar->command_for(key)) {
            bar->menuItemSelected(static_cast<int>(id), 0);
            return true;
        }
    return juce::DocumentWindow::keyPressed(key);
}

int VorlTopLevelWindow::visibleCount()
{
    int count = 0;
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto *w = dynamic_cast<VorlTopLevelWindow *>(juce::TopLevelWindow::getTopLevelWindow(i)))
            count += w->isVisible() ? 1 : 0;
    return count;
}

}  // namespace vorl::views
