// calendarstream_component.h: the stream box's component: a tree view of section headers, each with the
// events of its section, that asks the data model for every text ("getnumcategories",
// "getcategoryreference", "getnumitemsforcategory", "getitemincategory", "getcategoryheadername").
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/object.h"

namespace vorl::views {

// A section header (or, without a category, the hidden root). A click left of x 25 folds it.
class CalendarStreamHeaderItem final : public juce::TreeViewItem {
public:
    CalendarStreamHeaderItem(object *dataModel, symbol *section) : model(dataModel), category(section) {}
    bool mightContainSubItems() override { return true; }
    void itemOpennessChanged(bool) override {}
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return 24; }
    void paintItem(juce::Graphics &g, int width, int height) override;
    void paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area, juce::Colour background,
                              bool isMouseOver) override;
    void itemClicked(const juce::MouseEvent &e) override;
    void itemSelectionChanged(bool nowSelected) override;
    symbol *getCategory() const { return category; }

private:
    object *model;
    symbol *category;
};

// One event of a section.
class CalendarItem final : public juce::TreeViewItem {
public:
    CalendarItem(object *dataModel, symbol *section, long position)
        : model(dataModel), category(section), index(position)
    {
    }
    bool mightContainSubItems() override { return false; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override;
    void paintItem(juce::Graphics &g, int width, int height) override;
    void itemClicked(const juce::MouseEvent &e) override;
    void itemDoubleClicked(const juce::MouseEvent &e) override;
    void itemSelectionChanged(bool nowSelected) override;
    juce::String getTooltip() override;
    juce::var getDragSourceDescription() override;
    void fillBackground(juce::Graphics &g, int width, int height);

private:
    object *model;
    symbol *category;
    long index;
};

class CalendarStreamComponent final : public juce::Component {
public:
    CalendarStreamComponent(object *box, object *view, object *model);
    ~CalendarStreamComponent() override;
    void paint(juce::Graphics &) override {}
    void resized() override;
    // Builds the sections and their events anew from the data model.
    void regenerateTree();
    juce::TreeView &getTreeView() { return *tree; }
    CalendarStreamHeaderItem &getRoot() { return *root; }

private:
    void makeTreeView();

    object *box;
    object *view;
    object *model;
    std::unique_ptr<CalendarStreamHeaderItem> root;
    std::unique_ptr<juce::TreeView> tree;
};

}  // namespace vorl::views
