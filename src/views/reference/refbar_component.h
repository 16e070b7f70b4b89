// refbar_component.h: the view component of a "refbar" box: a hierarchical list box over the box's
// model filling the component, on a transparent background.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/lists/hierarchical_listbox.h"
#include "views/reference/refbar_model.h"

namespace vorl::views::reference {

class RefbarComponent : public juce::Component {
public:
    explicit RefbarComponent(t_refbar *box);

    void resized() override;
    // Shows the sections and rows anew after a filter or new sections.
    void refresh();
    // Drops the selection before the sections it points into go.
    void forgetSections();
    void scrollToSection(RefbarSection *section);
    HierarchicalListBox &getList() { return list; }

private:
    RefbarModel model;
    HierarchicalListBox list;
};

}  // namespace vorl::views::reference
