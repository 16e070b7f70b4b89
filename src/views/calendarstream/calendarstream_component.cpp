// calendarstream_component.cpp: the stream's tree view, its section headers and its event rows.
#include "views/calendarstream/calendarstream_component.h"

#include <cstring>

#include "graphics/context/jgraphics_juce.h"
#include "views/calendarstream/calendarstream.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/filekindicon.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Shows a data model's categories and their items as a two-level tree and turns clicks and
// selections into messages to that model. regenerateTree hangs a header for each non-empty
// category, with its rows, under a root that has no category and is not drawn. A row keeps its
// category and position and asks the model for its text at each paint, so the tree must be
// regenerated when the model's categories or counts change.
juce::Font system_font(float size, bool bold)
{
    symbol *name = preferences_getsystemfontname();
    return juce::Font(juce::String::fromUTF8(name ? name->name : ""), size,
                      bold ? juce::Font::bold : juce::Font::plain);
}

void fill_header_background(juce::Graphics &g, int width, int height)
{
    g.setColour(theme_colour("inspector_header_background"));
    g.fillRect(0, 0, width, height);
    g.setColour(theme_colour("inspector_headerline"));
    g.fillRect(0, 0, width, 1);
}

}  // namespace

void CalendarStreamHeaderItem::paintItem(juce::Graphics &g, int width, int height)
{
    fill_header_background(g, width, height);
    if (!category)
        return;
    const char *name = nullptr;
    // The model writes the title through the last argument; if it leaves the pointer null, the
    // category symbol's own name is drawn instead.
    object_method(model, gensym("getcategoryheadername"), category, &name);
    g.setColour(theme_colour("vorlwindow_posttext"));
    g.setFont(system_font(15, true));
    g.drawText(juce::String::fromUTF8(name ? name : category->name), 29, 0, width - 29, height - 1,
               juce::Justification::centredLeft, true);
}

void CalendarStreamHeaderItem::paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area,
                                                    juce::Colour, bool)
{
    const int aw = static_cast<int>(area.getWidth()), ah = static_cast<int>(area.getHeight());
    fill_header_background(g, aw, ah);
    // The triangle is centred on the area's height: at 24, m is 12, so the open one points down
    // from y 8 to 16 and the closed one points right from x 10 to 17. Header text starts at 29,
    // clear of both.
    const float m = static_cast<float>(ah) / 2;
    juce::Path triangle;
    if (isOpen())
        triangle.addTriangle(9, m - 4, 13.5f, m + 4, 18, m - 4);
    else
        triangle.addTriangle(10, m - 4.5f, 17, m, 10, m + 4.5f);
    g.setColour(theme_colour("toolbar_enabled_off"));
    g.fillPath(triangle);
}

void CalendarStreamHeaderItem::itemClicked(const juce::MouseEvent &e)
{
    if (e.x <= 24)
        setOpen(!isOpen());
}

void CalendarStreamHeaderItem::itemSelectionChanged(bool nowSelected)
{
    // Deselecting a header sends nothing, whereas a deselected row sends a cleared selection.
    if (nowSelected)
        object_method(model, gensym("headeritemselected"), category);
}

int CalendarItem::getItemHeight() const { return calendarstream_itemheight(); }

void CalendarItem::fillBackground(juce::Graphics &g, int width, int height)
{
    // Selection wins over striping. Positions restart at 0 in each category, so its first row is
    // plain and rows 1, 3 and so on are striped.
    g.setColour(isSelected()       ? theme_colour("inspector_selectedrow")
                : (index % 2) != 0 ? theme_colour("refbar_stripe2")
                                   : theme_colour("inspector_background"));
    g.fillRect(0, 0, width, height);
}

void CalendarItem::paintItem(juce::Graphics &g, int width, int height)
{
    const char *text = nullptr;
    symbol *kind = nullptr;
    object_method(model, gensym("getitemincategory"), category, index, &text, &kind);
    // Without text the row is left wholly unpainted, its background included.
    if (!text)
        return;
    char copied[2048];
    // strncpy writes no terminator when the text fills the buffer, so the last byte is set by
    // hand; at most 2047 bytes are kept.
    std::strncpy(copied, text, sizeof copied - 1);
    copied[sizeof copied - 1] = 0;
    fillBackground(g, width, height);
    // A row without a kind gets the "file" icon. If no surface comes back, the text still starts
    // at 32, so rows stay aligned.
    if (t_jsurface *icon = filekind_nametoicon(kind ? kind : gensym("file"))) {
        g.drawImageAt(jgraphics_image_from_surface(icon), 12, 4);
        jgraphics_surface_destroy(icon);
    }
    g.setColour(theme_colour("vorlwindow_posttext"));
    g.setFont(system_font(13, false));
    g.drawText(juce::String::fromUTF8(copied), 32, 0, width - 32, height, juce::Justification::centredLeft, true);
}

void CalendarItem::itemClicked(const juce::MouseEvent &)
{
    object_method(model, gensym("categoryitemclicked"), category, index);
}

void CalendarItem::itemDoubleClicked(const juce::MouseEvent &)
{
    object_method(model, gensym("categoryitemdoubleclicked"), category, index);
}

void CalendarItem::itemSelectionChanged(bool nowSelected)
{
    // Deselection sends a null category with position 0. The category marks the difference, since
    // 0 is also the position of a category's first item.
    if (nowSelected)
        object_method(model, gensym("categoryitemselected"), category, index);
    else
        object_method(model, gensym("categoryitemselected"), nullptr, 0L);
}

juce::String CalendarItem::getTooltip()
{
    const char *text = nullptr;
    object_method(model, gensym("getitempathname"), category, index, &text);
    return juce::String::fromUTF8(text ? text : "");
}

// Events are not dragged: the calendar's data model describes no drag for them.
juce::var CalendarItem::getDragSourceDescription() { return {}; }

CalendarStreamComponent::CalendarStreamComponent(object *streamBox, object *patcherView, object *dataModel)
    : box(streamBox), view(patcherView), model(dataModel),
      root(std::make_unique<CalendarStreamHeaderItem>(dataModel, nullptr))
{
    root->setDrawsInLeftMargin(false);
    root->setLinesDrawnForSubItems(false);
    makeTreeView();
    // Children of a closed item are not shown, and a root that is not drawn offers nothing to
    // click, so it is opened here.
    root->setOpen(true);
    regenerateTree();
}

CalendarStreamComponent::~CalendarStreamComponent()
{
    // TreeView does not own its root item; detaching it first ends the tree's use of an item that
    // this component deletes.
    if (tree)
        tree->setRootItem(nullptr);
}

void CalendarStreamComponent::makeTreeView()
{
    if (tree) {
        tree->setVisible(true);
        return;
    }
    tree = std::make_unique<juce::TreeView>(juce::String());
    addAndMakeVisible(*tree);
    // Rows lie one level below headers; without indent both start at the same left edge, which the
    // fixed x offsets in the paint methods rely on.
    tree->setIndentSize(0);
    tree->setDefaultOpenness(true);
    tree->setRootItem(root.get());
    tree->setRootItemVisible(false);
    tree->setMultiSelectEnabled(false);
    resized();
}

void CalendarStreamComponent::resized()
{
    // The tree does not exist until makeTreeView has run, which calls this once itself to give the
    // new tree its bounds.
    if (tree)
        tree->setBounds(getLocalBounds());
}

void CalendarStreamComponent::regenerateTree()
{
    // This deletes the old headers and rows, so no pointer to them may be kept across a call.
    root->clearSubItems();
    // The count travels in the pointer-sized return value; a null result means 0 and leaves the
    // tree empty.
    const long categories = reinterpret_cast<long>(object_method(model, gensym("getnumcategories")));
    for (long c = 0; c < categories; ++c) {
        auto *category = static_cast<symbol *>(object_method(model, gensym("getcategoryreference"), c));
        const long count = reinterpret_cast<long>(object_method(model, gensym("getnumitemsforcategory"), category));
        // Counts of 3, 0 and 2 give two headers and five rows.
        if (count <= 0)
            continue;
        auto *header = new CalendarStreamHeaderItem(model, category);
        header->setLinesDrawnForSubItems(false);
        // addSubItem takes ownership of the raw pointer, for headers and rows alike.
        root->addSubItem(header);
        for (long i = 0; i < count; ++i)
            header->addSubItem(new CalendarItem(model, category, i));
    }
    root->treeHasChanged();
}

}  // namespace vorl::views
