// patcher_tabs.h: the tabs of a patcher window whose patcher has a tab list: a row of tab buttons 26
// pixels high over the canvas of the selected tab's patcher view. Each tab that shows another patcher
// has a view of its own, made and freed with its record; selecting a tab activates its view and gives
// the keyboard focus back to the component in it that had it last. A tab named "?" is no tab to select:
// it opens the menu of related help files.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "vorl/globalsymbol.h"
#include "vorl/object.h"

namespace vorl::views {

class PatcherTabbedComponent;

// One shown entry of the patcher's tab list and the view that shows its patcher.
struct TabData {
    // The tab's view: the frame's view itself when the tab shows its own patcher, else a new view.
    TabData(object *view, object *tab);
    // Frees the view it made, when that still exists.
    ~TabData();
    TabData(const TabData &) = delete;
    TabData &operator=(const TabData &) = delete;
    object *getTabView() const;

    object *view;                           // the frame's patcher view; not owned
    object *tab;                            // the entry of the tab list; not owned
    weakptr *tabview = nullptr;             // the view shown in this tab
    bool ownsTabView = false;
    juce::Component *content = nullptr;     // the tab view's canvas; not owned
    juce::WeakReference<juce::Component> lastFocus;
    bool stale = false;
};

// A tab button; the "see also" one opens its menu on mouse down instead of selecting its tab.
class PatcherTabBarButton : public juce::TabBarButton {
public:
    PatcherTabBarButton(const juce::String &name, juce::TabbedButtonBar &bar, PatcherTabbedComponent &owner,
                        bool seeAlso);
    bool isSeeAlso() const { return seeAlso; }
    void clicked(const juce::ModifierKeys &modifiers) override;

private:
    PatcherTabbedComponent &owner;
    bool seeAlso;
};

// Offers "Show Root Patcher on Tab" at a context click on the tab row.
class TabbedButtonBarMouseListener : public juce::MouseListener {
public:
    TabbedButtonBarMouseListener(PatcherTabbedComponent &owner, juce::TabbedButtonBar &bar);
    ~TabbedButtonBarMouseListener() override;
    void mouseDown(const juce::MouseEvent &event) override;

private:
    PatcherTabbedComponent &owner;
    juce::TabbedButtonBar &bar;
};

class PatcherTabbedComponent : public juce::TabbedComponent, public juce::FocusChangeListener {
public:
    static constexpr int kTabRowDepth = 26;

    explicit PatcherTabbedComponent(object *view);
    ~PatcherTabbedComponent() override;

    // Rebuilds the tabs from the patcher's tab list, keeping the records of entries still there and the
    // selected view.
    void updateTabs();
    // The tab of one entry: its record reused (or made) and its button appended.
    void addPatchertabIfNeededElseUpdateName(object *tab);
    // The current tab's view becomes the active one and takes its last focused component back.
    void activateCurrentTabPatcherview();
    // The view of the current tab, or null when it has none (or it is gone).
    object *getCurrentTabView() const;
    // The index of the first tab showing the view, or -1.
    int indexOfTabView(const object *tabView) const;
    object *getView() const { return view; }
    const std::vector<std::unique_ptr<TabData>> &getTabData() const { return tabData; }
    // The help-file menu of the "?" tab, under its button.
    void showSeeAlsoMenu(juce::Button &button, const juce::String &name);

    void paint(juce::Graphics &g) override;
    void currentTabChanged(int index, const juce::String &name) override;
    juce::TabBarButton *createTabButton(const juce::String &name, int index) override;
    void globalFocusChanged(juce::Component *focused) override;

private:
    TabData *recordOfContent(const juce::Component *content) const;
    TabData *currentRecord() const;

    object *holder;
    object *view;
    std::vector<std::unique_ptr<TabData>> tabData;
    std::unique_ptr<TabbedButtonBarMouseListener> tabRowListener;
    bool rebuilding = false;
};

}  // namespace vorl::views
