// projectview_component.cpp: the project view's component: the tree rebuilt from the project's answers
// (categories in order, each item row with its implicit items in view mode 0, a filter on the names
// without blanks or letter case, rows in the project's order or sorted by name), a selection kept across
// the rebuild, the "+" over an empty tree and the delete keys.
#include "views/project/projectview_component.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "views/project/project_tree.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::project {

namespace {

// A name without its blank characters, in lower case.
std::string reduced(const char *text)
{
    std::string out;
    // Null text is read as "". The casts to unsigned char are needed because isspace and tolower
    // are undefined for negative values, which a plain char may hold for bytes above 127.
    for (const char *c = text ? text : ""; *c; ++c)
        if (!std::isspace(static_cast<unsigned char>(*c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return out;
}

// The pattern must already be reduced, since this reduces the name alone: the filter "My P"
// becomes "myp" and is found in "mypatch", the reduced form of "My Patch".
bool matches(const std::string &pattern, symbol *name) { return reduced(name->name).find(pattern) != std::string::npos; }

bool name_below(symbol *a, symbol *b) { return juce::String(a->name).compareIgnoreCase(b->name) < 0; }

// An implicit item entry's block: the category it belongs to and its name.
struct ImplicitEntry {
    const void *category;
    symbol *name;
};

// The implicit items beneath the row, gathered in name order and added each time the entry's category
// changes and at the end; the entry blocks are freed.
void add_implicit_rows(ProjectViewComponent *owner, ProjectItem *row, const std::string &pattern)
{
    static symbol *const message = gensym("getimplicititemsforcategoryitem");
    long count = 0;
    atom *entries = nullptr;
    object_method(owner->getProject(), message, const_cast<void *>(row->getCategory()), row->getName(), &count,
                  &entries);
    std::vector<ProjectItem *> gathered;
    const void *gathering = nullptr;
    // Sorts one category's run and hands its items to the row, which owns them from then on;
    // clearing the vector drops the pointers, not the items.
    auto flush = [&] {
        std::stable_sort(gathered.begin(), gathered.end(),
                         [](ProjectItem *a, ProjectItem *b) { return name_below(a->getName(), b->getName()); });
        for (ProjectItem *child : gathered)
            row->addSubItem(child);
        gathered.clear();
    };
    for (long i = 0; entries && i < count; ++i) {
        auto *entry = static_cast<ImplicitEntry *>(atom_getobj(entries + i));
        if (!entry)
            continue;
        // Runs are found by comparing with the entry before, so categories arriving as A, A, B, A
        // give three separately sorted runs, not two. At the first entry nothing is gathered yet
        // and the flush does nothing.
        if (entry->category != gathering) {
            flush();
            gathering = entry->category;
        }
        if (pattern.empty() || matches(pattern, entry->name))
            gathered.push_back(new ProjectItem(owner, entry->category, entry->name));
        sysmem_freeptr(entry);
    }
    flush();
    sysmem_freeptr(entries);
}

}  // namespace

ProjectViewComponent::ProjectViewComponent(t_projectview *box_, object *patcherview_, object *project_)
    : box(box_), patcherview(patcherview_), project(project_)
{
    root = std::make_unique<ProjectCategoryHeaderItem>(this, nullptr, true);
    root->setLinesDrawnForSubItems(false);
    tree = std::make_unique<ProjectViewTreeView>(patcherview);
    tree->setRootItem(root.get());
    addAndMakeVisible(*tree);
    resized();
    setVisible(true);
    regenerateTree();
}

ProjectViewComponent::~ProjectViewComponent()
{
    // The tree does not own its root, so it lets go of it here, before the members are destroyed.
    tree->setRootItem(nullptr);
    // A later view's component may have taken the box over; box->root is then that component's
    // root and must stay.
    if (box && box->component && box->component->getComponent() == this)
        box->root = nullptr;
}

void ProjectViewComponent::regenerateTree()
{
    static symbol *const cache = gensym("regenerate_cacheselection"), *const restore = gensym("regenerate_restoreselection"),
                         *const numcategories = gensym("getnumcategories"),
                         *const reference = gensym("getcategoryreference"), *const all = gensym("getitemsforcategory"),
                         *const explicit_only = gensym("getexplicititemsforcategory");
    object *model = getProject();
    const void *selected_category = nullptr;
    symbol *selected_name = nullptr;
    // The rebuild deletes the selected row, so the selection is read first and carried as category
    // and name, which the new rows can be compared with.
    const bool remembered = model && getSelection(&selected_category, &selected_name);
    if (remembered)
        object_method(model, cache, const_cast<void *>(selected_category), selected_name);
    root->clearSubItems();
    const std::string pattern = reduced(box && box->filtertext ? box->filtertext->name : "");
    // Mode 1 asks for all items as flat rows; the other modes ask for the explicit ones, and mode
    // 0 nests the implicit items beneath them.
    const long viewmode = project_viewmode(model);
    const long categories = model ? answer_of(object_method(model, numcategories)) : 0;
    for (long index = 0; index < categories; ++index) {
        const long sortmode = object_attr_getlong(model, gensym("sortmode"));
        void *category = object_method(model, reference, reinterpret_cast<void *>(static_cast<intptr_t>(index)));
        long count = 0;
        atom *names = nullptr;
        const long err = answer_of(object_method(model, viewmode == 1 ? all : explicit_only, category, &count, &names));
        // A category that fails or has no items gets no header. The array is freed here because
        // continue skips the free at the end of the loop.
        if (err != 0 || count <= 0 || !names) {
            sysmem_freeptr(names);
            continue;
        }
        auto header = std::make_unique<ProjectCategoryHeaderItem>(this, category, false);
        std::vector<ProjectItem *> rows;
        for (long i = 0; i < count; ++i) {
            symbol *name = atom_getsym(names + i);
            auto row = std::make_unique<ProjectItem>(this, category, name);
            // The implicit rows have to be added before the filter test, because a matching child
            // keeps its parent: with the filter "osc", "main" stays when "osc helper" is beneath
            // it. A row that fails the test is deleted by its unique_ptr.
            if (viewmode == 0)
                add_implicit_rows(this, row.get(), pattern);
            if (pattern.empty() || row->getNumSubItems() > 0 || matches(pattern, name))
                rows.push_back(row.release());
        }
        // Mode 0 keeps the project's order. Mode 2 swaps the arguments instead of negating the
        // result, which keeps the ordering strict: "b", "A", "a" becomes "A", "a", "b" in mode 1
        // and "b", "A", "a" in mode 2.
        if (sortmode != 0)
            std::stable_sort(rows.begin(), rows.end(), [sortmode](ProjectItem *a, ProjectItem *b) {
                return sortmode == 2 ? name_below(b->getName(), a->getName()) : name_below(a->getName(), b->getName());
            });
        for (ProjectItem *row : rows)
            header->addSubItem(row);
        // Release passes the header to the root; one left empty by the filter is deleted at the
        // end of the pass.
        if (header->getNumSubItems() > 0)
            root->addSubItem(header.release());
        sysmem_freeptr(names);
    }
    // Restoring has to wait until the new rows are in the tree.
    if (remembered)
        object_method(model, restore);
    root->treeHasChanged();
    repaint();
}

void ProjectViewComponent::restoreSelection(const void *category, symbol *name)
{
    for (int h = 0; h < root->getNumSubItems(); ++h) {
        auto *header = dynamic_cast<ProjectCategoryHeaderItem *>(root->getSubItem(h));
        if (!header || header->getCategory() != category)
            continue;
        for (int r = 0; r < header->getNumSubItems(); ++r)
            if (auto *row = dynamic_cast<ProjectItem *>(header->getSubItem(r)); row && row->getName() == name) {
                row->setSelected(true, true, juce::sendNotification);
                return;
            }
    }
}

bool ProjectViewComponent::getSelection(const void **category, symbol **name) const
{
    // A selected header fails the cast and counts as no selection, so the delete keys leave whole
    // categories alone; the outputs are then untouched.
    auto *row = tree->getNumSelectedItems() > 0 ? dynamic_cast<ProjectItem *>(tree->getSelectedItem(0)) : nullptr;
    if (!row)
        return false;
    *category = row->getCategory();
    *name = row->getName();
    return true;
}

void ProjectViewComponent::deselect()
{
    if (juce::TreeViewItem *selected = tree->getNumSelectedItems() > 0 ? tree->getSelectedItem(0) : nullptr)
        selected->setSelected(false, false, juce::sendNotification);
}

void ProjectViewComponent::paint(juce::Graphics &g)
{
    // The "+" also appears when a filter hides all items, since headers without rows are not added
    // to the root.
    if (root->getNumSubItems() > 0 || getHeight() < 21)
        return;
    juce::Colour colour = juce::Colours::grey;
    jcolor_getjucecolor(gensym("toolbar_enabled_off"), colour);
    g.setColour(colour);
    g.setFont(juce::Font(systemfontname(), 96.0f, juce::Font::bold));
    g.drawText("+", juce::Rectangle<int>(4, 0, std::max(0, getWidth() - 4), getHeight()), juce::Justification::centred,
               false);
}

bool ProjectViewComponent::keyPressed(const juce::KeyPress &key)
{
    static symbol *const deleteitem = gensym("deleteitem");
    const int code = key.getKeyCode();
    const bool deletes = code == 0xF728 || code == 127 || key == juce::KeyPress::deleteKey ||
                         key == juce::KeyPress::backspaceKey;
    const void *category = nullptr;
    symbol *name = nullptr;
    if (deletes && getSelection(&category, &name)) {
        // Category and name are already copied out, so the selection can go first; a rebuild set
        // off by the deletion then has nothing selected to restore.
        deselect();
        object_method(getProject(), deleteitem, const_cast<void *>(category), name);
    }
    return false;
}

void ProjectViewComponent::resized() { tree->setBounds(getLocalBounds()); }

}  // namespace vorl::views::project
