// dictview_component.h: what shows a "dict.view" box in one patcher view: a tree view whose items the
// component makes from a copy of the dictionary, branches for nested dictionaries and for arrays that
// hold objects, leaves for plain values, painted in the box's colours.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/dictview/dictview.h"

namespace vorl::views {

class DictionaryViewComponent : public juce::Component {
public:
    explicit DictionaryViewComponent(t_dictview *box);
    ~DictionaryViewComponent() override;

    void paint(juce::Graphics &g) override;
    void resized() override;

    // Builds the items again from the dictionary registered under the box's name; every branch starts
    // open and the tree shows its top-left corner.
    void regenerateTree();
    // Opens the first level when the level is above 0 and closes it otherwise; below it, a branch
    // whose parent lies at depth d opens when d is below the level.
    void expandToLevel(long level);
    // Sets the branches that the key (one label, searched depth first) or the path ("a::b", followed
    // level by level) names, with their ancestors, open or closed.
    void expandPath(const char *path, bool open);

    juce::TreeView &tree() { return tree_; }

private:
    t_dictview *box_;
    std::unique_ptr<juce::TreeViewItem> root_;
    juce::TreeView tree_;
};

// The text of a row: "label" for a branch, "label: value" for a leaf.
juce::String dictview_row_text(juce::TreeViewItem *item);

}  // namespace vorl::views
