// datatree_component.cpp: the tree widget's toolkit views: the tree that a patcher view shows, and each
// item's painting, opening, clicks and selection told to the tree's owner.
#include "views/tree/datatree_component.h"

#include "graphics/fonts/jfont.h"
#include "patcher/interface/interface_preferences.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Clicks at most this far from the left toggle the item, where the disclosure triangle is.
constexpr int kDisclosureRight = 21;

// Calls the owner's method of that name when it has one.
template <typename... Args>
void *tell(object *owner, const char *message, Args... args)
{
    symbol *s = gensym(message);
    // Makes each message optional for the owner. A null result can also mean that there is no
    // owner or no such method, so callers read it as "no".
    if (!owner || !zgetfn(owner, s))
        return nullptr;
    return object_method(owner, s, args...);
}

juce::Colour theme(const char *name)
{
    // Black remains if the lookup does not set a colour.
    juce::Colour c(juce::Colours::black);
    jcolor_getjucecolor(gensym(name), c);
    return c;
}

// Numbers and flags travel as pointer-sized arguments, since the message call does not convert
// them to the types the method expects.
void *as_arg(long n) { return reinterpret_cast<void *>(n); }

}  // namespace

DataTreeComponent::DataTreeComponent(object *t, object *o) : juce::TreeView(juce::String()), tree(t), owner(o)
{
    // The view adds no indent of its own; paintItem and paintOpenCloseButton use fixed x positions
    // instead.
    setIndentSize(0);
    setDefaultOpenness(true);
    setRootItemVisible(false);
    setMultiSelectEnabled(false);
}

DataTreeComponent::~DataTreeComponent()
{
    if (juce::TreeViewItem *root = getRootItem()) {
        // A JUCE tree view does not own its root, so it is detached first and then deleted here,
        // with all the items below it. Nobody else may delete the root.
        setRootItem(nullptr);
        delete root;
    }
}

DataTreeItemComponent::DataTreeItemComponent(void *i, symbol *n, void *a) : item(i), name(n), assoc(a)
{
    static symbol *const showitemlines = gensym("showitemlines");
    const bool lines = item && zgetfn(item, showitemlines) && object_method(item, showitemlines);
    setLinesDrawnForSubItems(lines);
}

DataTreeItemComponent::~DataTreeItemComponent()
{
    // The sub-items go first, so that every item object hears its component go.
    clearSubItems();
    if (void *gone = item) {
        // Cleared before the call, so that nothing the callback sets off can reach the item object
        // through this component.
        item = nullptr;
        object_method(gone, gensym("free_cb"));
    }
}

object *DataTreeItemComponent::owner() const
{
    // Null while the item is in no tree; tell then does nothing.
    auto *tree = dynamic_cast<DataTreeComponent *>(getOwnerView());
    return tree ? tree->getOwner() : nullptr;
}

juce::String DataTreeItemComponent::getUniqueName() const
{
    // JUCE finds items by this name when it saves and restores openness, so siblings should have
    // different names.
    return name ? juce::String::fromUTF8(name->name) : juce::String();
}

void DataTreeItemComponent::paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area,
                                                 juce::Colour, bool)
{
    // Both triangles lie between x 10.5 and 16.5, within the part of the row where a click
    // toggles.
    const float m = area.getHeight() / 2;
    juce::Path triangle;
    if (isOpen())
        triangle.addTriangle(10.5f, m - 3, 13.5f, m + 3, 16.5f, m - 3);
    else
        triangle.addTriangle(11.0f, m - 3, 15.5f, m, 11.0f, m + 3);
    g.setColour(theme("patcherbrowser_results_textcolor"));
    if (tell(owner(), "getdisclosurestyle"))
        g.fillPath(triangle);
    else
        g.strokePath(triangle, juce::PathStrokeType(1.0f));
}

void DataTreeItemComponent::paintItem(juce::Graphics &g, int width, int height)
{
    const char *text = nullptr;
    // The owner writes the text's address into text; if it does not answer, an empty row is drawn.
    tell(owner(), "getitemtext", item, &text);
    g.setColour(theme(isSelected() ? "toolbar_active_unique" : "patcherbrowser_results_textcolor"));
    symbol *font = interface_preferences_getsystemfontname();
    g.setFont(juce::Font(vorl::graphics::font_name(font ? font->name : nullptr), 13.0f, juce::Font::plain));
    const juce::TreeView *view = getOwnerView();
    // The root is hidden, so its children are the top level and start at 22; all deeper levels
    // start at 30.
    const bool top = view && getParentItem() == view->getRootItem();
    g.drawText(juce::String::fromUTF8(text ? text : ""), top ? 22 : 30, 0, width - 22, height,
               juce::Justification::centredLeft, true);
}

void DataTreeItemComponent::itemOpennessChanged(bool isNowOpen) { tell(owner(), "onopenclose", item, as_arg(isNowOpen)); }

void DataTreeItemComponent::itemClicked(const juce::MouseEvent &e)
{
    object *o = owner();
    if (e.x <= kDisclosureRight)
        setOpen(!isOpen());
    tell(o, "onclick", item, as_arg(e.x), as_arg(e.y));
}

void DataTreeItemComponent::itemDoubleClicked(const juce::MouseEvent &e)
{
    tell(owner(), "ondblclick", item, as_arg(e.x), as_arg(e.y));
}

void DataTreeItemComponent::itemSelectionChanged(bool isNowSelected)
{
    // Sent for both changes: 0 from the item losing the selection, 1 from the one gaining it.
    tell(owner(), "onselect", item, as_arg(isNowSelected));
}

}  // namespace vorl::views
