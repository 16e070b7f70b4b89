// querylist_component.cpp: the QueryList model over the shared catalogue, and the component holding its
// list box.
#include "views/querylist/querylist_component.h"

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/glue/interface_help.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/commonsyms.h"
#include "vorl/filekindicon.h"
#include "vorl/jgraphics.h"
#include "vorl/notify.h"
#include "vorl/obex.h"

namespace vorl::views {
namespace {

// A section is a category pointer from the shared catalogue passed as void *, valid until the
// catalogue is freed.
querylist_category *as_category(void *section) { return static_cast<querylist_category *>(section); }

// The icon of an item's kind; the patcher kinds of poly and pfft abstractions show the patcher's.
juce::Image kind_icon(symbol *kind)
{
    if (kind == gensym("pfft_patcher") || kind == gensym("poly_patcher"))
        kind = gensym("patcher");
    // A null or empty kind falls back to the "file" icon.
    t_jsurface *surface = filekind_nametoicon(kind && kind->name[0] ? kind : gensym("file"));
    if (!surface)
        return {};
    // The copy gives the image pixels of its own, as the surface is destroyed on the next line.
    juce::Image copy = jgraphics_image_from_surface(surface).createCopy();
    jgraphics_surface_destroy(surface);
    return copy;
}

// A new drag of the item (the first marked row's when none is given).
t_jdrag *drag_of(t_objectinfo *item)
{
    // Without an item there is no drag; falling back to row 0 is left to
    // getSectionDragSourceDescription.
    if (!item)
        return nullptr;
    t_jdrag *drag = jdrag_new();
    if (drag)
        jdrag_addsource(drag, &item->ob, nullptr);
    return drag;
}

}  // namespace

int QueryList::getNumSections() { return static_cast<int>(querylist_catalogue().size()); }

void *QueryList::getSectionAtIndex(int index)
{
    auto &catalogue = querylist_catalogue();
    return index >= 0 && index < static_cast<int>(catalogue.size()) ? catalogue[static_cast<size_t>(index)] : nullptr;
}

// The open and show-all states live in the shared category, so they are common to all query list
// boxes.
bool QueryList::isSectionOpen(void *section) { return section && as_category(section)->open; }
void QueryList::sectionSetOpen(void *section, bool open)
{
    if (section)
        as_category(section)->open = open;
}
bool QueryList::sectionShowsAll(void *section) { return section && as_category(section)->showsall; }
void QueryList::sectionSetShowsAll(void *section, bool all)
{
    if (section)
        as_category(section)->showsall = all;
}
// A category in which the filter marks nothing loses its header too.
bool QueryList::isSectionHeaderVisible(void *section) { return section && as_category(section)->marked != 0; }
int QueryList::getNumRowsForSection(void *section)
{
    return section ? static_cast<int>(as_category(section)->marked) : 0;
}
juce::String QueryList::getSectionHeaderName(void *section)
{
    return section ? juce::String::fromUTF8(as_category(section)->name->name) : juce::String();
}

juce::String QueryList::headerTitle(void *section)
{
    // With 4 marked items, "midi" gives "midi (4)".
    return getSectionHeaderName(section) + " (" + juce::String(getNumRowsForSection(section)) + ")";
}

void QueryList::getSectionItem(void *section, int row, juce::Image &icon, juce::Image *, juce::String &name,
                               juce::String &detail)
{
    t_objectinfo *item = querylist_itemforrow(as_category(section), row);
    // For a row without an item the output arguments stay as the caller set them.
    if (!item)
        return;
    name = juce::String::fromUTF8(item->name->name);
    // The null description is the sign to look the text up; once a digest is found it is kept in
    // the item and the lookup is not repeated.
    if (!item->description) {
        // Borrowed from the reference's cache: the item keeps it retained.
        if (_dictionary *info =
                interface_help_object_refpage_get_class_info_fromclassname_ex(_common_symbols->s_box, item->name)) {
            symbol *digest = nullptr;
            if (dictionary_getsym(info, gensym("digest"), &digest) == 0 && digest)
                item->description = digest;
            // The new dictionary is retained before the old one is released, because both can be
            // the same one when an earlier lookup found no digest; releasing first could free it.
            object_retain(reinterpret_cast<object *>(info));
            if (item->classinfo)
                object_release(reinterpret_cast<object *>(item->classinfo));
            item->classinfo = info;
        }
    }
    if (item->description)
        detail = juce::String::fromUTF8(item->description->name);
    icon = kind_icon(item->kind);
}

void QueryList::sectionItemClicked(void *section, int row, const juce::MouseEvent &)
{
    selectedRowsChangedInSection(section, row);
}

void QueryList::sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &)
{
    // The drag goes out as the data of a "fakedrag" notification from the box; a row without an
    // item sends nothing.
    if (t_jdrag *drag = drag_of(querylist_itemforrow(as_category(section), row)))
        object_notify(&box->box.b_ob, gensym("fakedrag"), drag);
}

void QueryList::selectedRowsChangedInSection(void *section, int row)
{
    // A row without an item leaves the previous selectedname in place.
    if (t_objectinfo *item = querylist_itemforrow(as_category(section), row))
        box->selectedname = item->name;
}

bool QueryList::paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height, bool selected)
{
    juce::Image icon;
    juce::String name, detail;
    getSectionItem(section, row, icon, nullptr, name, detail);
    auto *look = dynamic_cast<VorlLookAndFeel *>(&juce::LookAndFeel::getDefaultLookAndFeel());
    // Painting depends on a VorlLookAndFeel being the default look; with another one, false tells
    // the caller that nothing was painted.
    if (!look)
        return false;
    // The value of row & 1 is 1 for rows 1, 3 and 5, which lets the painter tell odd rows from
    // even ones.
    look->paintRowItem(g, width, height, selected, (row & 1) != 0, getSectionItemFont(section, row), icon, nullptr,
                       name, detail, true);
    return true;
}

bool QueryList::paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool highlighted)
{
    auto *look = dynamic_cast<VorlLookAndFeel *>(&juce::LookAndFeel::getDefaultLookAndFeel());
    if (!look)
        return false;
    const juce::String more = sectionShowsMoreOrLess(section) ? getSectionHeaderShowMoreText(section) : juce::String();
    look->paintSectionHeader(g, width, height, highlighted, headerTitle(section), true, isSectionOpen(section),
                             getSectionHeaderFont(section), more, true);
    return true;
}

juce::String QueryList::getSectionDragSourceDescription(void *section, const juce::SparseSet<int> &rows)
{
    // One row is dragged even if several are selected: the first in the set, or row 0 when the set
    // is empty.
    const int row = rows.isEmpty() ? 0 : rows[0];
    t_jdrag *drag = drag_of(querylist_itemforrow(as_category(section), row));
    return drag ? juce::String::fromUTF8(jdrag_tostring(drag)) : juce::String();
}

// The list box is given a raw pointer to listModel, so the model has to be made first and outlive
// it.
QueryListComponent::QueryListComponent(t_querylist *b)
    : box(b), listModel(std::make_unique<QueryList>(b)), listBox(std::make_unique<HierarchicalListBox>("", listModel.get()))
{
    listBox->setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible(*listBox);
}

void QueryListComponent::resized() { listBox->setBounds(getLocalBounds()); }

void QueryListComponent::updateContent() { listBox->updateContent(); }

// The category pointer is itself the section handle that getSectionAtIndex returns, so it needs no
// conversion.
void QueryListComponent::scrollToCategory(querylist_category *category) { listBox->scrollToSectionHeader(category); }

}  // namespace vorl::views
