// refbar.h: the reference sidebar box "refbar": the sections of what is known of an object class
// (inlets, outlets, arguments, messages, attributes, examples, related documents, tags, constructors)
// or a namespace's operator list by category, each a list of object-info records that the user filters
// by typing; its view component is a hierarchical list box over the box's own model. Main thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "views/reference/objectinfo.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views::reference {

class RefbarComponent;

// One section: its name (the key it was built from), translated label, entries and the ones that pass
// the current filter.
struct RefbarSection {
    symbol *name = nullptr;
    symbol *label = nullptr;
    std::vector<_objectinfo *> entries;  // owned
    std::vector<int> marked;             // indices of the entries that pass the filter, in order
    bool open = true;
    bool showsall = false;

    RefbarSection() = default;
    RefbarSection(const RefbarSection &) = delete;
    RefbarSection &operator=(const RefbarSection &) = delete;
    ~RefbarSection();
    _objectinfo *markedEntry(int row) const;
};

struct RefbarState {
    std::vector<std::unique_ptr<RefbarSection>> sections;
    std::unordered_map<symbol *, RefbarSection *> table;  // a later section of a name replaces an earlier
    juce::Component::SafePointer<RefbarComponent> component;
};

}  // namespace vorl::views::reference

struct t_refbar {
    t_jbox box;
    vorl::views::reference::RefbarState *state;
    char contains[64];    // the last "perform_filter_contains" text
    char startswith[64];  // the last "perform_filter_startswith" text
    symbol *selectedname;
    symbol *fontname;
    double scrollpos;
    symbol *objectname;
    symbol *classnamespace;
    long selecteditemcount;
    atom selecteditem[2];  // section name and entry name of the selection
};

// Registers the box class "refbar" in "box"; once.
void refbar_initclass();

namespace vorl::views::reference {

// Replaces every section by one per key of the dictionary (operator categories), labelled by the
// translated key; every entry is of kind "object".
void refbar_dictionary_categories(t_refbar *x, _dictionary *d);
// Marks the entries whose name contains the text, or whose digest does (every entry for an empty
// text); or whose name begins with it. The counts follow and the list shows them.
void refbar_filter_contains(t_refbar *x, const char *text);
void refbar_filter_startswith(t_refbar *x, const char *text);

}  // namespace vorl::views::reference
