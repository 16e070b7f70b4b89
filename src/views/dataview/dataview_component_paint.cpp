// dataview_component_paint.cpp: how the table view paints: the empty-row stripes below the last row,
// row backgrounds, cell text and client-painted cells, the section headers' colours, and the width a
// column auto-sizes to. Everything is asked of the dataview at paint time; nothing is cached.
#include <algorithm>
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/info_button.h"
#include "views/dataview/jdataview_record.h"
#include "views/zoom/zoom_controller.h"
#include "views/zoom/zoomable_component.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace vorl::views {

namespace {

// The room of an info button in a cell of that height.
double info_button_room(double height) { return 0.5 * height + 7; }

// The gradient runs from y = 0 to the given height in the coordinates of g, so a caller whose
// origin is the top of a row gets the full sweep over that row. The last argument makes it linear,
// not radial.
void set_gradient(juce::Graphics &g, juce::Colour top, juce::Colour bottom, float height)
{
    g.setGradientFill(juce::ColourGradient(top, 0.0f, 0.0f, bottom, 0.0f, height, false));
}

}  // namespace

// Turns a row of a section into its number in the whole list. The colours alternate by this
// number, so the stripes don't start again with each section. Without a list box the answer is 0.
int DataViewComponent::flatRow(void *section, int row)
{
    int flat = 0;
    if (listBox)
        listBox->sectionAndRowToRow(section, row, flat);
    return flat;
}

// Only the lowest bit of the number counts: row 4 asks for the even colour, row 5 for the odd one.
// A null row identifier asks for the plain stripe colour, of no row in particular.
juce::Colour DataViewComponent::rowColour(void *rowid, int flat)
{
    t_jrgba c{};
    jdataview_getrowcolor(dataview, rowid, flat & 1, &c);
    return juce_color_from_jrgba(&c);
}

void DataViewComponent::paint(juce::Graphics &g)
{
    if (dataview)
        paintBackground(g, 0, 0, getWidth(), getHeight());
}

void DataViewComponent::paintBackground(juce::Graphics &g, int, int, int width, int height)
{
    // The stripes start below the rows shown and the column header. The sum uses the unrounded
    // height: 3 rows of 17.5 make 52.5, rounded to 53, and a header of 20 puts the first stripe at
    // 73.
    const int n = listBox ? listBox->getNumRowsShown() : 0;
    const int step = static_cast<int>(std::lround(rowHeight));
    const int top = static_cast<int>(std::lround(n * rowHeight)) + static_cast<int>(dataview->columnheaderheight);
    juce::Graphics::ScopedSaveState saved(g);
    // The last stripe may reach past the bottom edge; the clip cuts it off, and the saved state
    // restores the old clip on return.
    g.reduceClipRegion(0, 0, width, height);
    if (dataview->usegradient)
        set_gradient(g, rowColour(nullptr, 0), rowColour(nullptr, 1), static_cast<float>(rowHeight));
    // A row height under 0.5 rounds to 0, and the loop below would then never reach the bottom.
    if (step <= 0)
        return;
    // Counting goes on from the number of rows shown, so the alternation continues below the last
    // row.
    int k = n;
    for (int y = top; y <= height; y += step, ++k) {
        if (!dataview->usegradient)
            g.setColour(rowColour(nullptr, k));
        g.fillRect(0, y, width, step);
    }
}

// Picks the first case that fits: the selection colour, one gradient for all rows, or solid
// colours by cell or row. The fill leaves out the row's insets: with a height of 20 and insets of
// 2 and 3 it starts at 2 and is 15 high. Only the solid case draws the white inset lines, since
// the other two return before it.
void DataViewComponent::paintSectionRowBackground(juce::Graphics &g, void *section, int row, int width, int height,
                                                  bool rowSelected)
{
    long insetTop = 0, insetBottom = 0;
    jdataview_getrowinset(dataview, &insetTop, &insetBottom);
    const int top = static_cast<int>(insetTop), fillHeight = height - top - static_cast<int>(insetBottom);
    const int flat = flatRow(section, row);
    // With customselectcolor set, a selected row is painted like any other, and showing the
    // selection is left to the client's colours, as the grid in fcb.cpp does.
    if (rowSelected && !dataview->customselectcolor) {
        juce::Colour colour = juce_color_from_jrgba(&dataview->selectcolor);
        // Passing true counts focus in a child, such as the list box, as focus here. Without focus
        // the selection is drawn at half strength.
        if (!hasKeyboardFocus(true))
            colour = colour.withMultipliedAlpha(0.5f);
        if (dataview->usegradient)
            set_gradient(g, colour.brighter(0.5f), colour, static_cast<float>(height));
        else
            g.setColour(colour);
        g.fillRect(0, top, width, fillHeight);
        return;
    }
    if (dataview->usegradient && !jdataview_colorbycell(dataview)) {
        set_gradient(g, rowColour(nullptr, 0), rowColour(nullptr, 1), static_cast<float>(height));
        g.fillRect(0, top, width, fillHeight);
        return;
    }
    void *rowid = rowId(section, row);
    // Fills one horizontal span between the insets, then draws a white line at the row's outer
    // edge for each inset that isn't zero. The line is one pixel high however large the inset is.
    auto fillSpan = [&](int x, int w, juce::Colour colour) {
        g.setColour(colour);
        g.fillRect(x, top, w, fillHeight);
        g.setColour(juce::Colour(0xffffffff));
        if (insetTop != 0)
            g.fillRect(x, 0, w, 1);
        if (insetBottom != 0)
            g.fillRect(x, height - 1, w, 1);
    };
    int x = 0;
    // Both header calls count visible columns only, so i fits both. x ends at the right edge of
    // the last column.
    if (jdataview_colorbycell(dataview) && listBox) {
        juce::TableHeaderComponent &header = listBox->getHeader();
        for (int i = 0; i < header.getNumColumns(true); ++i) {
            const int id = header.getColumnIdOfIndex(i, true);
            const juce::Rectangle<int> span = header.getColumnPosition(i);
            t_jrgba c{};
            jdataview_getcellcolor(dataview, columnName(id), rowid, flat & 1, &c);
            fillSpan(span.getX(), span.getWidth(), juce_color_from_jrgba(&c));
            x = span.getRight();
        }
    }
    // Paints what the columns left over. With columns of 80 and 60 in a row 200 wide, that is from
    // 140 to 200; without cell colours x is still 0 and the whole row is one span.
    if (x < width)
        fillSpan(x, width - x, rowColour(rowid, flat));
}

void DataViewComponent::paintSectionCell(juce::Graphics &g, void *section, int row, int columnId, int width,
                                         int height, bool rowSelected)
{
    t_jcolumn *column = jdataview_id2column(dataview, columnId);
    // A column with a paint message leaves its cells to the client. A missing column takes the
    // text path, with left justification. The grid and separator lines follow either path, so they
    // lie on top of what the client painted.
    if (symbol *message = column ? jcolumn_getcustompaint(column) : nullptr) {
        customPaint(message, g, section, row, columnId, width, height, rowSelected);
    } else {
        symbol *name = columnName(columnId);
        void *rowid = rowId(section, row);
        char text[2048];
        // Only a result of 0 means there is text to draw; otherwise the buffer isn't read.
        if (jdataview_getcelltext(dataview, name, rowid, text, sizeof text) == 0) {
            t_jrgba c{};
            jdataview_getcelltextcolor(dataview, name, rowid, &c);
            long style = 0, second = 0;
            jdataview_getcelltextstyle(dataview, name, rowid, &style, &second);
            const int indent = static_cast<int>(jdataview_getcellindent(dataview, name, rowid));
            drawTextInCell(g, juce_color_from_jrgba(&c), juce::String::fromUTF8(text), indent, width - indent, height,
                           static_cast<int>(style), column ? static_cast<int>(jcolumn_getjustification(column)) : 0,
                           infoButton && infoButton->belongsTo(section, row, columnId));
        }
    }
    if (dataview->drawgrid) {
        g.setColour(juce::Colours::white.withAlpha(0.2f));
        g.fillRect(width - 1, 0, 1, height);
    }
    if (dataview->paintcellseparator) {
        g.setColour(juce::Colours::black.withAlpha(0.2f));
        g.fillRect(0, height - 1, width, 1);
    }
}

// Draws the text on one line, with an ellipsis where it doesn't fit. The answer is the text's full
// width in the font used, not the width it was cut to.
int DataViewComponent::drawTextInCell(juce::Graphics &g, juce::Colour colour, const juce::String &text, int x, int w,
                                      int h, int style, int justification, bool hasInfoButton)
{
    juce::Font f = font;
    if (style != 0)
        f.setStyleFlags(style);
    g.setColour(colour);
    g.setFont(f);
    const double room = info_button_room(h);
    if (justification == JGRAPHICS_TEXT_JUSTIFICATION_RIGHT) {
        const int width = w, inner = static_cast<int>(std::lround(w - room));
        g.drawText(text, width - inner, 0, inner, h, juce::Justification::centredRight, true);
    } else {
        // At a height of 20 an info button takes 17, so text 100 wide is cut to 83. The 4 pixels
        // of left margin come off the width as well, which leaves 79 and keeps the right edge in
        // place.
        const int inner = static_cast<int>(std::lround(w - (hasInfoButton ? room : 0.0)));
        g.drawText(text, x + 4, 0, inner - 4, h, juce::Justification::centredLeft, true);
    }
    return static_cast<int>(f.getStringWidthFloat(text));
}

// Applies the cell's style to the view's font just as drawTextInCell does, so the width measured
// is the width drawn. getSectionCellInfoButtonRect relies on this to put the button after the
// text.
float DataViewComponent::getSectionCellTextWidth(void *section, int row, int columnId)
{
    symbol *name = columnName(columnId);
    void *rowid = rowId(section, row);
    char text[1024];
    jdataview_getcelltext(dataview, name, rowid, text, sizeof text);
    long style = 0, second = 0;
    jdataview_getcelltextstyle(dataview, name, rowid, &style, &second);
    juce::Font f = font;
    if (style != 0)
        f.setStyleFlags(static_cast<int>(style));
    return f.getStringWidthFloat(juce::String::fromUTF8(text));
}

juce::Rectangle<int> DataViewComponent::getSectionCellInfoButtonRect(void *section, int row, int columnId,
                                                                     int cellWidth, int cellHeight)
{
    const int side = static_cast<int>(0.5 * cellHeight), y = static_cast<int>(0.2 * cellHeight);
    t_jcolumn *column = jdataview_id2column(dataview, columnId);
    int x = static_cast<int>(cellWidth - info_button_room(cellHeight));
    if (!column || jcolumn_getjustification(column) != JGRAPHICS_TEXT_JUSTIFICATION_RIGHT) {
        const int indent = static_cast<int>(jdataview_getcellindent(dataview, columnName(columnId), rowId(section, row)));
        // The button follows the text at a gap of 7 but stays 4 pixels inside the right edge. In a
        // cell 100 by 20 its side is 10: text 50 wide puts it at 57, while text 95 wide would give
        // 102 and is held at 86.
        x = std::min(indent + static_cast<int>(getSectionCellTextWidth(section, row, columnId)) + 7,
                     static_cast<int>(cellWidth - (0.5 * cellHeight + 4)));
    }
    return {x, y, side, side};
}

// Asks the patcher view for its component, but only if it has that method. If it has none, or the
// component can't zoom, the cast gives null and the result is the identity.
juce::AffineTransform DataViewComponent::zoomTransform()
{
    static symbol *const getcomponent = gensym("getcomponent");
    juce::Component *c = nullptr;
    if (patcherViewObject && zgetfn(patcherViewObject, getcomponent))
        object_method(patcherViewObject, getcomponent, &c);
    auto *zoomable = dynamic_cast<ZoomableComponent *>(c);
    return zoomable && zoomable->getZoomController() ? zoomable->getZoomController()->getTransform()
                                                     : juce::AffineTransform();
}

// Falls back to 1.0 when the patcher component is absent, can't zoom or has no controller, so
// callers can multiply without a check.
double DataViewComponent::zoomFactor()
{
    auto *zoomable = dynamic_cast<ZoomableComponent *>(patcherComponent.getComponent());
    return zoomable && zoomable->getZoomController() ? zoomable->getZoomController()->getZoomFactor() : 1.0;
}

// The client draws through the patcher view, so the drawing context is lent to that view for the
// length of the call. It must be taken back before it is destroyed, or the view would keep a
// dangling pointer.
void DataViewComponent::customPaint(symbol *message, juce::Graphics &g, void *section, int row, int columnId,
                                    int width, int height, bool selected)
{
    t_jgraphics *drawing = jgraphics_create_internal(g, zoomTransform(), width, height);
    patcherview_set_jgraphics(patcherViewObject, drawing);
    jdataview_clientpaintcell(dataview, message, patcherViewObject, columnName(columnId), rowId(section, row), width,
                              height, selected ? 1 : 0, row);
    patcherview_set_jgraphics(patcherViewObject, nullptr);
    jgraphics_destroy(drawing);
}

void DataViewComponent::paintOverChildren(juce::Graphics &g)
{
    if (!dataview || !jdataview_getpaintoverchildren(dataview))
        return;
    t_jgraphics *drawing = jgraphics_create_internal(g, juce::AffineTransform(), getWidth(), getHeight());
    patcherview_set_jgraphics(patcherViewObject, drawing);
    jdataview_paintoverchildren(dataview, patcherViewObject);
    patcherview_set_jgraphics(patcherViewObject, nullptr);
    jgraphics_destroy(drawing);
}

// Section headers.

bool DataViewComponent::sectionHeaderDrawsGradient(void *) { return !dataview->headersolidcolor; }

void DataViewComponent::getSectionHeaderOutline(bool &top, bool &bottom)
{
    top = dataview->drawheadertopline != 0;
    bottom = dataview->drawheaderbottomline != 0;
}

juce::Colour DataViewComponent::getSectionHeaderBackgroundColour(void *, bool)
{
    return juce_color_from_jrgba(&dataview->headerbgcolor);
}

juce::Colour DataViewComponent::getSectionHeaderTextColour(void *, bool)
{
    return juce_color_from_jrgba(&dataview->headertextcolor);
}

juce::Colour DataViewComponent::getSectionHeaderOutlineColour(void *, bool)
{
    return juce_color_from_jrgba(&dataview->headerlinecolor);
}

juce::Font DataViewComponent::getSectionHeaderFont(void *)
{
    return juce::Font(systemfontname(), 15.0f, juce::Font::plain);
}

// Passes no row identifier, so this gives the stripe colour for the row's place and not a colour
// the row itself may have.
juce::Colour DataViewComponent::getSectionItemBackgroundColour(void *section, int row, bool)
{
    return rowColour(nullptr, flatRow(section, row));
}

// A new look and feel may bring another system font. A dataview with a font of its own keeps it;
// the size stays the same in both cases.
void DataViewComponent::lookAndFeelChanged()
{
    if (!dataview || !jdataview_getusesystemfont(dataview))
        return;
    fontName = gensym(systemfontname());
    rebuildFont();
}

// Auto-size.

int DataViewComponent::getColumnAutoSizeWidthForSection(void *section, int columnId)
{
    t_jcolumn *column = jdataview_id2column(dataview, columnId);
    if (!column)
        return 0;
    int result = 0;
    // The width is that of the widest text in the section, at least 32 and at least the label,
    // plus 8. A label of 40, a text of 55 and a menu cell with a text of 50 give 50 + 20 = 70, so
    // 78. Every row is asked for its text, so the cost grows with the section.
    if (jcolumn_getautosize(column)) {
        symbol *label = jcolumn_getlabel(column);
        float widest = std::max(32.0f, font.getStringWidthFloat(label ? label->name : ""));
        symbol *name = columnName(columnId), *message = jcolumn_getrowcomponentmsg(column);
        const long rows = jdataview_section_getnumrows(dataview, static_cast<t_jdv_section *>(section));
        for (int r = 0; r < rows; ++r) {
            void *rowid = rowId(section, r);
            char text[2048];
            jdataview_getcelltext(dataview, name, rowid, text, sizeof text);
            bool menu = false;
            // The kind of cell is asked for only in columns that have a row component message;
            // elsewhere no cell gets the extra room of a menu.
            if (message) {
                long options = 0;
                symbol *optionsSym = nullptr;
                menu = jdataview_getcellcomponent(dataview, name, rowid, &options, &optionsSym) == cellkind_menu;
            }
            if (text[0])
                widest = std::max(widest, font.getStringWidthFloat(juce::String::fromUTF8(text)) + (menu ? 20.0f : 0.0f));
        }
        result = static_cast<int>(widest) + 8;
    } else {
        // A column width of 0 counts as not set and gives 100.
        result = jcolumn_getwidth(column) ? jcolumn_getwidth(column) : 100;
    }
    // Everything above is unzoomed. At a zoom of 1.5 a width of 78 becomes 117.
    const double zoom = zoomFactor();
    return zoom == 1.0 ? result : static_cast<int>(std::lround(result * zoom));
}

}  // namespace vorl::views
