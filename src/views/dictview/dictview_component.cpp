// dictview_component.cpp: the tree of a "dict.view" box in one patcher view: its items made from a copy
// of the dictionary (recursion stops at a fixed depth, so that hostile nesting cannot exhaust the
// stack), their painting in striped rows with the box's colours, and opening branches by level or path.
#include "views/dictview/dictview_component.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "vorl/atomarray.h"
#include "vorl/atomprint.h"
#include "vorl/dictobj.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

constexpr int row_height = 20;
constexpr int level_indent = 24;
constexpr float font_size = 13.0f;
// Counts nested dictionaries and arrays within arrays. An array directly under a dictionary key
// stays at that dictionary's depth, so the tree can be deeper than this number.
constexpr int max_depth = 256;
constexpr size_t max_value_text = 511;

juce::Colour colour(const t_jrgba &c) { return juce_color_from_jrgba(&c); }

// The depth of the item, the first visible level being 1 (the root is hidden).
int depth_of(const juce::TreeViewItem *item)
{
    // Counts the ancestors: the root has none and gives 0, a top-level key gives 1, a key inside a
    // top-level dictionary 2.
    int depth = 0;
    for (const juce::TreeViewItem *p = item->getParentItem(); p; p = p->getParentItem())
        ++depth;
    return depth;
}

// A row of either kind: the striped background over the whole row, indentation included.
class Row : public juce::TreeViewItem {
public:
    Row(t_dictview *box, juce::String label) : box_(box), label_(std::move(label)) { setDrawsInLeftMargin(true); }
    const juce::String &label() const { return label_; }
    int getItemHeight() const override { return row_height; }
    // To the tree view, -1 means as wide as the view, so the stripes reach the right edge.
    int getItemWidth() const override { return -1; }

protected:
    // The left edge of the row in item coordinates: the tree draws the item from its indent, which is 0.
    void paintBackground(juce::Graphics &g, int width, int height) const
    {
        // Rows are numbered from 0 as they are shown, so the first takes stripecolor. Opening a
        // branch renumbers the rows below it, which keeps the stripes alternating.
        const bool odd = getRowNumberInTree() % 2 == 1;
        g.setColour(colour(odd ? box_->bgcolor : box_->stripecolor));
        g.fillRect(0, 0, width, height);
    }
    juce::Font font(bool bold) const { return juce::Font(systemfontname(), font_size, bold ? juce::Font::bold : juce::Font::plain); }
    // The tree's own indent is 0, so each row shifts its content itself: 0 at depth 1, 24 at depth
    // 2, 48 at depth 3.
    int x0() const { return (depth_of(this) - 1) * level_indent; }

    t_dictview *box_;
    juce::String label_;
};

class BranchItem : public Row {
public:
    // A count other than 0 becomes part of the label, as in "entries (3)", and so of what label_of
    // returns. Dictionaries and the root pass 0 and show the bare label.
    BranchItem(t_dictview *box, const juce::String &label, long count)
        : Row(box, count ? label + " (" + juce::String(count) + ")" : label)
    {
        setLinesDrawnForSubItems(false);
    }
    // True for an empty dictionary as well. The functions that open and close branches use this to
    // tell branches from leaves.
    bool mightContainSubItems() override { return true; }
    void paintItem(juce::Graphics &g, int width, int height) override
    {
        paintBackground(g, width, height);
        g.setColour(colour(box_->textcolor));
        g.setFont(font(false));
        // The 30 pixels leave room for the triangle, which ends 18 pixels after x0. At depth 2 the
        // text starts at 54.
        g.drawText(label_, x0() + 30, 0, width - x0() - 30, height, juce::Justification::centredLeft);
        paintTriangle(g, static_cast<float>(height) / 2.0f);
    }
    // The toolkit leaves no room for its own button with an indent of 0: the row draws its triangle.
    void paintOpenCloseButton(juce::Graphics &, const juce::Rectangle<float> &, juce::Colour, bool) override {}
    void itemClicked(const juce::MouseEvent &e) override
    {
        const int x = e.getPosition().x;
        // Only the strip around the triangle reacts: at depth 2, where x0 is 24, that is x from 25
        // to 43. A click on the label changes nothing.
        if (x > x0() && x < x0() + 20)
            setOpen(!isOpen());
    }

private:
    void paintTriangle(juce::Graphics &g, float h) const
    {
        const auto x = static_cast<float>(x0());
        juce::Path p;
        // h is the middle of the row, 10 for a height of 20. Open, the tip points down at y 14;
        // closed, it points right at x0 + 17. Both shapes lie inside the strip that itemClicked
        // tests.
        if (isOpen())
            p.addTriangle(x + 9.0f, h - 4.0f, x + 13.5f, h + 4.0f, x + 18.0f, h - 4.0f);
        else
            p.addTriangle(x + 10.0f, h - 4.5f, x + 17.0f, h, x + 10.0f, h + 4.5f);
        g.setColour(colour(box_->textcolor));
        g.fillPath(p);
    }
};

class LeafItem : public Row {
public:
    LeafItem(t_dictview *box, const juce::String &label, juce::String value) : Row(box, label), value_(std::move(value)) {}
    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override { return label_ + label_; }
    void itemClicked(const juce::MouseEvent &) override {}
    void paintItem(juce::Graphics &g, int width, int height) override
    {
        paintBackground(g, width, height);
        g.setColour(colour(box_->textcolor));
        const juce::String key = label_ + ": ";
        const int x = x0() + 5;
        g.setFont(font(false));
        g.drawText(key, x, 0, width - x, height, juce::Justification::centredLeft);
        // The key is measured in the plain font it was drawn with, so the bold value starts right
        // behind it.
        const int after = x + font(false).getStringWidth(key);
        g.setFont(font(true));
        g.drawText(value_, after, 0, width - after, height, juce::Justification::centredLeft);
    }
    const juce::String &value() const { return value_; }

private:
    juce::String value_;
};

// The atoms' texts joined by single spaces, at most max_value_text characters.
juce::String atoms_text(long count, const atom *atoms)
{
    long size = 0;
    char *text = nullptr;
    juce::String out;
    // atom_gettext allocates the text, which is freed below; the String holds its own copy by
    // then. On failure the result is an empty string.
    if (atom_gettext(count, atoms, &size, &text, 0) == VORL_ERR_NONE && text)
        out = juce::String::fromUTF8(text).substring(0, static_cast<int>(max_value_text));
    sysmem_freeptr(text);
    return out;
}

// Declared ahead because dictionaries and arrays can contain each other and the two functions call
// one another.
void add_atomarray(t_dictview *box, _atomarray *array, const juce::String &label, juce::TreeViewItem *parent, int depth);

// The text of one plain atom; longs and symbols without the general formatter, which rebuilding large
// dictionaries would feel.
juce::String atom_text(const atom &a)
{
    // The cast selects the String constructor for 64-bit integers.
    if (a.type == AT_LONG)
        return juce::String(static_cast<juce::int64>(a.value.longval));
    if (a.type == AT_SYMBOL)
        return juce::String::fromUTF8(a.value.sym->name).substring(0, static_cast<int>(max_value_text));
    return atoms_text(1, &a);
}

void add_dictionary(t_dictview *box, _dictionary *d, juce::TreeViewItem *parent, int depth)
{
    // The shown dictionary has depth 0, so those at depths 0 to 255 are filled. One at 256 keeps
    // the branch its caller has already added, but without rows, and an error is posted.
    if (depth >= max_depth) {
        object_error(&box->box.b_ob, "dictionary nested too deeply to show");
        return;
    }
    vorl::dictionary::for_each_entry(d, [&](_dictionary_entry *e) {
        // Entries carrying this flag get no row.
        if (e->flags & DICTIONARY_ENTRY_MEMORY)
            return;
        const juce::String label = juce::String::fromUTF8(e->key->name);
        const atom &a = e->value;
        if (a.type == AT_LONG || a.type == AT_FLOAT || a.type == AT_SYMBOL) {
            parent->addSubItem(new LeafItem(box, label, atom_text(a)));
        } else if (atomisstring(&a)) {
            const char *text = string_getptr(reinterpret_cast<_string *>(a.value.obj));
            parent->addSubItem(new LeafItem(box, label, juce::String::fromUTF8(text ? text : "")));
        } else if (atomisdictionary(&a)) {
            auto *branch = new BranchItem(box, label, 0);
            // The parent owns the branch from here on, as it does each item added with addSubItem;
            // clearSubItems later deletes them.
            parent->addSubItem(branch);
            add_dictionary(box, reinterpret_cast<_dictionary *>(a.value.obj), branch, depth + 1);
        } else if (atomisatomarray(&a)) {
            add_atomarray(box, reinterpret_cast<_atomarray *>(a.value.obj), label, parent, depth);
        } else if (a.type == AT_OBJECT && a.value.obj) {
            // An object of another class gets a warning and no row, and a null object is passed
            // over silently.
            object_warn(&box->box.b_ob, "unknown dictionary element type %s", object_classname(a.value.obj)->name);
        }
    });
}

void add_atomarray(t_dictview *box, _atomarray *array, const juce::String &label, juce::TreeViewItem *parent, int depth)
{
    // If the array yields no atoms, count stays 0 and the empty list counts as plain, giving a
    // leaf and not a branch.
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(array, &count, &atoms);
    const std::vector<atom> elements(atoms, atoms + count);
    // One object is enough to make the array a branch. [ 1, 2, 3 ] becomes a single leaf, while an
    // array "entries" of a dictionary and the number 2 becomes "entries (2)" with a branch "1" and
    // a leaf "2: 2".
    const bool plain = std::none_of(elements.begin(), elements.end(), [](const atom &a) { return a.type == AT_OBJECT; });
    if (plain) {
        parent->addSubItem(new LeafItem(box, label, atoms_text(count, atoms)));
        return;
    }
    // Reached only by arrays inside arrays, which come in with depth + 1; add_dictionary has
    // tested the depth before it calls. Plain arrays are shown before this test, since they do not
    // recurse.
    if (depth >= max_depth) {
        object_error(&box->box.b_ob, "dictionary nested too deeply to show");
        return;
    }
    auto *branch = new BranchItem(box, label, count);
    parent->addSubItem(branch);
    for (long i = 0; i < count; ++i) {
        // Elements are labelled from 1, and these positions also serve as keys for expandPath.
        const juce::String position(i + 1);
        const atom &a = elements[static_cast<size_t>(i)];
        if (atomisdictionary(&a)) {
            auto *nested = new BranchItem(box, position, 0);
            branch->addSubItem(nested);
            add_dictionary(box, reinterpret_cast<_dictionary *>(a.value.obj), nested, depth + 1);
        } else if (atomisatomarray(&a)) {
            add_atomarray(box, reinterpret_cast<_atomarray *>(a.value.obj), position, branch, depth + 1);
        } else if (atomisstring(&a)) {
            const char *text = string_getptr(reinterpret_cast<_string *>(a.value.obj));
            // Inside an array a string is cut to 255 characters; directly under a key it is shown
            // whole.
            branch->addSubItem(new LeafItem(box, position, juce::String::fromUTF8(text ? text : "").substring(0, 255)));
        } else if (a.type == AT_OBJECT) {
            // Unlike in a dictionary, an unknown object still gets a row here, so the positions
            // run on without gaps.
            branch->addSubItem(new LeafItem(box, position,
                                            a.value.obj ? juce::String("<") + object_classname(a.value.obj)->name + ">"
                                                        : juce::String("<empty>")));
        } else {
            branch->addSubItem(new LeafItem(box, position, atom_text(a)));
        }
    }
}

// Opens or closes every branch below the item: the first level by whether the level is above 0,
// deeper ones by whether their parent's depth is below the level.
void set_levels(juce::TreeViewItem *item, long level)
{
    for (int i = 0; i < item->getNumSubItems(); ++i) {
        juce::TreeViewItem *sub = item->getSubItem(i);
        if (!sub->mightContainSubItems())
            continue;
        const int parent_depth = depth_of(sub) - 1;
        // Level n leaves n levels of branches open. With 2, branches at depths 1 and 2 open, their
        // parents being at 0 and 1, and those at depth 3 close; 0 or less closes them all.
        sub->setOpen(parent_depth == 0 ? level > 0 : parent_depth < level);
        // Goes into closed branches too, so that what lies inside has the right state once they
        // are opened.
        set_levels(sub, level);
    }
}

// The cast is unchecked: the item must come from this tree, where root, branches and leaves all
// derive from Row.
const juce::String &label_of(juce::TreeViewItem *item) { return static_cast<Row *>(item)->label(); }

// Sets the item and its ancestors below the root.
void set_with_ancestors(juce::TreeViewItem *item, bool open)
{
    // Stops before the root, which has no parent: closing the hidden root would hide the whole
    // tree. Closing a nested branch also closes the branches around it.
    for (juce::TreeViewItem *p = item; p && p->getParentItem(); p = p->getParentItem())
        p->setOpen(open);
}

// One key: every branch labelled so is set, depth first; the search ends at the first match below the
// first level. True when it ended.
bool set_key(juce::TreeViewItem *item, const juce::String &key, bool open)
{
    for (int i = 0; i < item->getNumSubItems(); ++i) {
        juce::TreeViewItem *sub = item->getSubItem(i);
        if (!sub->mightContainSubItems())
            continue;
        if (label_of(sub) == key) {
            set_with_ancestors(sub, open);
            // A match at depth 1 does not end the search, which goes on inside it. With a
            // dictionary "a" inside a top-level "a", the key "a" sets both and stops at the inner
            // one.
            if (depth_of(sub) > 1)
                return true;
        }
        if (set_key(sub, key, open))
            return true;
    }
    return false;
}

// A path: only branches labelled with each depth's segment are entered; the last one is set.
bool set_path(juce::TreeViewItem *item, const juce::StringArray &segments, int depth, bool open)
{
    for (int i = 0; i < item->getNumSubItems(); ++i) {
        juce::TreeViewItem *sub = item->getSubItem(i);
        // The index stays in range because the recursion below runs only while segments remain. A
        // path that ends at a leaf or at an unknown key changes nothing.
        if (!sub->mightContainSubItems() || label_of(sub) != segments[depth])
            continue;
        if (depth + 1 == segments.size()) {
            set_with_ancestors(sub, open);
            return true;
        }
        // If the rest of the path is not found in this branch, the loop goes on to the next
        // sibling with the same label.
        if (set_path(sub, segments, depth + 1, open))
            return true;
    }
    return false;
}

}  // namespace

DictionaryViewComponent::DictionaryViewComponent(t_dictview *box) : box_(box), root_(std::make_unique<BranchItem>(box, "root", 0))
{
    tree_.setIndentSize(0);
    // Makes newly built branches start open, since none of them is given a state of its own.
    tree_.setDefaultOpenness(true);
    tree_.setRootItem(root_.get());
    tree_.setRootItemVisible(false);
    tree_.setMultiSelectEnabled(false);
    addAndMakeVisible(tree_);
    // The root is never drawn, but its children show only while it is open.
    root_->setOpen(true);
    regenerateTree();
}

// The tree view does not own its root item, so it lets go of it here, before the members are
// destroyed.
DictionaryViewComponent::~DictionaryViewComponent() { tree_.setRootItem(nullptr); }

void DictionaryViewComponent::paint(juce::Graphics &g) { g.fillAll(colour(box_->bgcolor)); }

void DictionaryViewComponent::resized() { tree_.setBounds(getLocalBounds()); }

void DictionaryViewComponent::regenerateTree()
{
    // Deletes the old items, so pointers to them and the open or closed state of the branches do
    // not outlast a rebuild.
    root_->clearSubItems();
    // The clone belongs to this function, and the rows copy the texts they need, so it can be
    // freed right after building. When no dictionary has the name, the tree stays empty.
    if (_dictionary *shown = dictobj_findregistered_clone(dictview_name(box_))) {
        add_dictionary(box_, shown, root_.get(), 0);
        object_free(&shown->ob);
    }
    root_->treeHasChanged();
    if (auto *viewport = tree_.getViewport())
        viewport->setViewPosition(0, 0);
}

void DictionaryViewComponent::expandToLevel(long level) { set_levels(root_.get(), level); }

void DictionaryViewComponent::expandPath(const char *path, bool open)
{
    const juce::String text = juce::String::fromUTF8(path);
    // Without a separator the key is looked for at any depth; with one, the path has to start at
    // the first level.
    if (!text.contains("::")) {
        set_key(root_.get(), text, open);
        return;
    }
    juce::StringArray segments;
    for (juce::String rest = text;;) {
        // "a::b" is cut at 1 into "a" and, from position 3 on, "b"; the last piece has no
        // separator and ends the loop. A separator at either end yields an empty segment, which is
        // kept.
        const int at = rest.indexOf("::");
        segments.add(at < 0 ? rest : rest.substring(0, at));
        if (at < 0)
            break;
        rest = rest.substring(at + 2);
    }
    if (!segments.isEmpty())
        set_path(root_.get(), segments, 0, open);
}

juce::String dictview_row_text(juce::TreeViewItem *item)
{
    // The cast gives null for a branch and for a null item, which then yields an empty string. A
    // branch's text includes its count.
    if (auto *leaf = dynamic_cast<LeafItem *>(item))
        return leaf->label() + ": " + leaf->value();
    return item ? label_of(item) : juce::String();
}

}  // namespace vorl::views
