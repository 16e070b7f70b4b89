// results_component.cpp: the list component of a "results" box, its model, its rows with their play
// circles and the type-to-search list box.
#include "views/results/results_component.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/playcircle/play_circle_paint.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Used when the controller gives no "getrowheight" answer or one of 0 or less, so the list never
// gets a row height it cannot lay out.
constexpr int kDefaultRowHeight = 22;
// Milliseconds. A gap of exactly 1000 still continues the typed text; 1001 starts a new one.
constexpr juce::uint32 kTypingPause = 1000;

// Integers travel to the controller as pointer-sized values, the same width as the pointers passed
// beside them.
void *as_arg(long value) { return reinterpret_cast<void *>(value); }

}  // namespace

// ---- the list box

NavigableListBox::NavigableListBox(const juce::String &name, juce::ListBoxModel *model) : juce::ListBox(name, model)
{
}

// The base list goes first, so arrows and the other keys it handles keep their meaning; using one
// also ends the typed text, and the next letter starts a new search.
bool NavigableListBox::keyPressed(const juce::KeyPress &key)
{
    if (juce::ListBox::keyPressed(key)) {
        typed.clear();
        return true;
    }
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    // Both values are unsigned, so the difference stays right when the millisecond counter wraps
    // round to 0.
    if (now - lastTyped > kTypingPause)
        typed.clear();
    const juce::juce_wchar c = key.getTextCharacter();
    // Keys without a character and white space are left for the parent components; they neither
    // extend the text nor renew its time.
    if (c == 0 || juce::CharacterFunctions::isWhitespace(c))
        return false;
    typed += juce::String::charToString(c);
    lastTyped = now;
    searchTyped();
    return true;
}

// Each row's score sums the distances between character codes, each position weighing a hundredth
// of the one before. For "BE", "BASS" scores 0 + 4 * 0.01 = 0.04 and "CELLO" 1 + 0 = 1, so "BASS"
// wins. The names come from the controller, one "getitem" per row at each typed key.
void NavigableListBox::searchTyped()
{
    juce::ListBoxModel *model = getModel();
    if (!model || typed.isEmpty())
        return;
    const juce::String wanted = typed.toUpperCase();
    int best = -1;
    double bestScore = 10000000.0;
    for (int row = 0; row < model->getNumRows(); ++row) {
        const juce::String name = model->getNameForRow(row).toUpperCase();
        double score = 0, weight = 1;
        for (int j = 0; j < wanted.length() && j < name.length(); ++j, weight *= 0.01)
            score += std::abs(static_cast<double>(wanted[j]) - static_cast<double>(name[j])) * weight;
        // The strict comparison keeps the first of several rows with equal scores.
        if (score < bestScore) {
            bestScore = score;
            best = row;
        }
    }
    if (best >= 0) {
        // Selecting goes through selectedRowsChanged(), so the controller hears of a row found by
        // typing as it does of a clicked one.
        selectRow(best);
        scrollToEnsureRowIsOnscreen(best);
    }
}

// ---- the model

Results::Results(t_results *b, ResultsComponent &c) : box(b), component(c) {}

// The symbol is kept under the bare word for the model's life, so the box's prefix must be set
// before a word's first request. The component's constructor already makes one, for the row
// height.
symbol *Results::makeSelector(const char *word)
{
    if (const auto found = selectors.find(word); found != selectors.end())
        return found->second;
    char name[256];
    std::snprintf(name, sizeof name, "%s_%s", box->prefix ? box->prefix->name : "", word);
    return selectors[word] = gensym(name);
}

bool Results::canPreview()
{
    // The controller answers by writing through the pointer. The 0 set here is the answer when
    // there is no controller or it leaves the value alone; the variable's type must match what the
    // controller writes.
    char can = 0;
    ask("canpreview", box, &can);
    return can != 0;
}

bool Results::isAutoPreviewing()
{
    char autopreview = 0;
    ask("isautopreviewing", box, &autopreview);
    return autopreview != 0;
}

long Results::submenuCount(int row)
{
    int64_t count = 0;
    ask("itemsubmenucount", as_arg(row), &count);
    return static_cast<long>(count);
}

int Results::rowHeight()
{
    int32_t height = kDefaultRowHeight;
    ask("getrowheight", &height);
    return height > 0 ? height : kDefaultRowHeight;
}

int Results::getNumRows()
{
    int64_t count = 0;
    ask("count", &count);
    return static_cast<int>(std::max<int64_t>(0, count));
}

// Asks for the row's text as unselected (the 0 after the row). No text gives an empty name.
juce::String Results::getNameForRow(int row)
{
    char *text = nullptr;
    char owned = 0;
    ask("getitem", as_arg(row), as_arg(0), &text, nullptr, nullptr, &owned);
    // fromUTF8 copies the text, so the controller's buffer can go right after; it is freed only if
    // the controller set the owned flag.
    const juce::String name = text ? juce::String::fromUTF8(text) : juce::String();
    if (owned)
        sysmem_freeptr(text);
    return name;
}

// Called from the row component's paint(), since paintListBoxItem() is empty. The colours set
// beforehand, black text on nothing, stand when the controller does not answer. xOffset moves the
// label only, to leave room for the play circle.
void Results::paintListBoxItemInternal(juce::Graphics &g, int row, int xOffset, int width, int height, bool selected)
{
    lastPaintedWidth = width;
    t_jrgba background{0, 0, 0, 0}, border{0, 0, 0, 0}, text{0, 0, 0, 1};
    ask("itemcolors", as_arg(row), as_arg(selected ? 1 : 0), &background, &border, &text);
    g.fillAll(juce_color_from_jrgba(&background));
    // Below one step of an 8-bit alpha the border would not show, so it is not drawn.
    if (border.alpha >= 1.0 / 255.0) {
        g.setColour(juce_color_from_jrgba(&border));
        g.drawRect(0, 0, width, height, 2);
    }
    char *label = nullptr;
    char owned = 0;
    ask("getitem", as_arg(row), as_arg(selected ? 1 : 0), &label, nullptr, nullptr, &owned);
    const juce::Colour textColour = juce_color_from_jrgba(&text);
    int start = static_cast<int>(box->indent);
    // A row with a submenu gets two small triangles, one pointing up and one down. In a row of 22
    // pixels m is 11: the upper has its tip at y 5 and its base at y 9, the lower its base at y 13
    // and its tip at y 17, both from x 7 to 13.
    if (submenuCount(row) != 0) {
        const float m = static_cast<float>(height) / 2.0f;
        juce::Path marker;
        marker.addTriangle(10, m - 6, 7, m - 2, 13, m - 2);
        marker.addTriangle(10, m + 6, 7, m + 2, 13, m + 2);
        g.setColour(textColour);
        g.fillPath(marker);
        // This replaces the box's indent, so labels beside a marker start at 20 whatever the
        // indent is.
        start = 20;
    }
    start += xOffset;
    if (label && start < width) {
        symbol *fontname = jbox_get_fontname(&box->box);
        const double size = jbox_get_fontsize(&box->box);
        g.setColour(textColour);
        g.setFont(juce::Font(fontname ? fontname->name : "Arial", 12.0f, juce::Font::plain)
                      .withPointHeight(static_cast<float>(size > 0 ? size : 12.0)));
        g.drawText(juce::String::fromUTF8(label), start, 0, width - start, height, juce::Justification::centredLeft,
                   true);
    }
    // The label is drawn from the controller's buffer, so this must stay after drawText().
    if (owned)
        sysmem_freeptr(label);
}

// The list hands over ownership of the existing component: it must be returned or deleted here.
// Components are reused for other rows as the list scrolls, hence the update with a new row
// number.
juce::Component *Results::refreshComponentForRow(int row, bool selected, juce::Component *existing)
{
    auto *rowComponent = dynamic_cast<ResultsRowComponent *>(existing);
    if (!rowComponent) {
        delete existing;
        rowComponent = new ResultsRowComponent(*this, row, selected);
    } else {
        rowComponent->update(row, selected);
    }
    return rowComponent;
}

void Results::selectedRowsChanged(int lastRowSelected)
{
    // The list passes -1 when nothing is selected any more, so deselecting is not reported. The
    // flag silences the selection made along with a submenu.
    if (lastRowSelected != -1 && !suppressSelectionReports)
        ask("itemselected", as_arg(lastRowSelected));
}

// Rows for which the controller gives no source are left out. The record is made at the first
// source, so a selection without one gives a void value, which mouseDrag() takes as no drag.
juce::var Results::getDragSourceDescription(const juce::SparseSet<int> &rows)
{
    t_jdrag *drag = nullptr;
    for (int i = 0; i < rows.size(); ++i) {
        object *source = nullptr;
        ask("getdrag", as_arg(rows[i]), &source);
        if (!source)
            continue;
        if (!drag)
            drag = jdrag_new();
        jdrag_addsource(drag, source, nullptr);
    }
    return drag ? juce::var(juce::String(jdrag_tostring(drag))) : juce::var();
}

// ---- a row

ResultsRowComponent::ResultsRowComponent(Results &m, int r, bool s) : model(m), row(r), selected(s) {}

void ResultsRowComponent::update(int r, bool s)
{
    // A change of the row's content alone does not repaint here; that takes repaintRow() or
    // refresh().
    if (r == row && s == selected)
        return;
    row = r;
    selected = s;
    repaint();
}

void ResultsRowComponent::paint(juce::Graphics &g)
{
    const bool preview = model.canPreview();
    // With previews the label moves right by the row's height, which leaves a square for the
    // circle at the left edge. The circle is painted afterwards because the row's background fills
    // the whole width.
    model.paintListBoxItemInternal(g, row, preview ? getHeight() : 0, getWidth(), getHeight(), selected);
    const bool active = row == model.component.getActivePreviewRow();
    if (hover || active || (selected && model.isAutoPreviewing()))
        paintPlayCircle(g, active);
}

void ResultsRowComponent::paintPlayCircle(juce::Graphics &g, bool active)
{
    // Only the active row shows its progress; the others a full ring.
    const ResultsComponent &c = model.component;
    const auto side = static_cast<float>(getHeight());
    paint_play_circle(g, side, side, active ? c.getPreviewProgress() : 0.0, active && c.getPreviewState() == 1);
}

// The tests run in order and the first that fits ends the press: play circle, double click,
// context menu, submenu marker, then plain selection. Two quick clicks on the circle thus toggle
// the preview twice and send no "itemdblclick".
void ResultsRowComponent::mouseDown(const juce::MouseEvent &e)
{
    dragStarted = false;
    NavigableListBox &list = model.component.getListBox();
    // The circle's square is as wide as the row is high: x 0 to 21 in a row of 22 pixels.
    if (e.x < getHeight() && model.canPreview()) {
        model.component.togglePreview(row);
        repaint();
        return;
    }
    if (e.getNumberOfClicks() >= 2) {
        model.ask("itemdblclick", as_arg(row));
        return;
    }
    if (e.mods.isCtrlDown() || e.mods.isPopupMenu()) {
        long count = 0;
        symbol **entries = nullptr;
        model.ask("getcontextmenu", as_arg(row), &count, &entries);
        if (count > 0 && entries) {
            DarkStylePopupMenu menu(0, nullptr);
            // Item numbers start at 1 because the menu returns 0 when it is dismissed. The
            // controller gets the same number, so choosing the third entry sends 3.
            for (long i = 0; i < count; ++i)
                menu.addItem(static_cast<int>(i + 1), juce::String::fromUTF8(entries[i] ? entries[i]->name : ""));
            const int chosen = menu.showMenu(juce::PopupMenu::Options().withMousePosition());
            if (chosen > 0)
                model.ask("contextmenu", as_arg(row), as_arg(chosen));
        }
        // The array is released here, whether or not a menu was shown; its entries are symbols and
        // are not freed.
        sysmem_freeptr(entries);
        return;
    }
    // The zone covers the marker, whose right edge is at x 13.
    if (e.x <= 14 && model.submenuCount(row) != 0) {
        model.component.popup(model.makeSelector("itemsubmenupopup"), row);
        // The controller has already had the popup message for this row, so the selection that
        // follows must not send "itemselected" as well.
        model.suppressSelectionReports = true;
        list.selectRowsBasedOnModifierKeys(row, e.mods, false);
        model.suppressSelectionReports = false;
        return;
    }
    if (row < 0)
        list.deselectAllRows();
    else
        list.selectRowsBasedOnModifierKeys(row, e.mods, false);
}

void ResultsRowComponent::mouseDrag(const juce::MouseEvent &e)
{
    if (dragStarted || e.getDistanceFromDragStart() == 0)
        return;
    // Set before the tests below, so each press makes one attempt at a drag even if there turns
    // out to be nothing to drag.
    dragStarted = true;
    NavigableListBox &list = model.component.getListBox();
    const juce::SparseSet<int> rows = list.getSelectedRows();
    if (rows.isEmpty())
        return;
    const juce::var description = model.getDragSourceDescription(rows);
    // The event came to the row, while the list starts the drag, so its position is converted to
    // the list's coordinates.
    if (!description.isVoid())
        list.startDragAndDrop(e.getEventRelativeTo(&list), rows, description, true);
}

void ResultsRowComponent::mouseUp(const juce::MouseEvent &) { dragStarted = false; }

void ResultsRowComponent::mouseEnter(const juce::MouseEvent &)
{
    model.ask("displayinfo", as_arg(row));
    if (model.canPreview()) {
        hover = true;
        repaint();
    }
}

void ResultsRowComponent::mouseExit(const juce::MouseEvent &)
{
    if (model.canPreview()) {
        hover = false;
        repaint();
    }
}

// ---- the component

ResultsComponent::ResultsComponent(t_results *b) : box(b), model(b, *this), list({}, &model)
{
    addAndMakeVisible(list);
    // The list stays transparent so that the background painted by paint() shows through.
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setMultipleSelectionEnabled(box->multiselect != 0);
    // The row height and the multiple selection are read here once; refresh() does not read them
    // again.
    list.setRowHeight(model.rowHeight());
}

// Detaches the list from the model before the members are destroyed, so its teardown asks the
// model nothing.
ResultsComponent::~ResultsComponent() { list.setModel(nullptr); }

void ResultsComponent::paint(juce::Graphics &g)
{
    if (box->bgcolorcount >= 4 && box->bgcolor[3] > 0.0) {
        const t_jrgba c{box->bgcolor[0], box->bgcolor[1], box->bgcolor[2], box->bgcolor[3]};
        g.fillAll(juce_color_from_jrgba(&c));
    }
}

void ResultsComponent::resized() { list.setBounds(getLocalBounds()); }

void ResultsComponent::refresh()
{
    // Deselecting comes first: updateContent() cuts a selection down to the new row count and
    // could then report a remaining old row as newly selected.
    list.deselectAllRows();
    list.updateContent();
    list.setVerticalPosition(0);
    repaint();
    object_notify(box, gensym("results_refreshed"), nullptr);
}

void ResultsComponent::repaintRow(int row) { list.repaintRow(row); }

void ResultsComponent::popup(symbol *message, int row)
{
    int32_t rect[4] = {0, 0, 0, 0};
    // The list has components only for rows in view; for another row the rectangle stays all
    // zeros.
    if (juce::Component *shown = list.getComponentForRowNumber(row)) {
        const juce::Rectangle<int> screen = shown->getScreenBounds();
        rect[0] = screen.getX();
        rect[1] = screen.getY();
        rect[2] = screen.getWidth();
        rect[3] = screen.getHeight();
    }
    // The rectangle is x, y, width and height, and lives only for this call, so the controller
    // must copy what it wants to keep.
    if (box->controller && message)
        object_method(box->controller, message, as_arg(row), rect);
}

void ResultsComponent::setActivePreviewRow(int row, char state)
{
    // Ends repeated calls early, also one the controller makes with the same values while it
    // handles "setpreviewstate".
    if (row == activePreviewRow && state == previewState)
        return;
    const int previous = activePreviewRow;
    // The new values are stored before the repaints and the message, so a controller that reads
    // them back sees the new state.
    activePreviewRow = row;
    previewState = state;
    list.repaintRow(previous);
    list.repaintRow(row);
    // Only a row in view is reported; with -1, no active row, nothing is sent.
    if (list.getComponentForRowNumber(row))
        model.ask("setpreviewstate", box, as_arg(row), as_arg(state));
}

void ResultsComponent::setActivePreviewProgress(double progress)
{
    previewProgress = progress;
    list.repaintRow(activePreviewRow);
}

// With row 3 playing, a click on row 3 sets (3, 0), which stops it; a click on row 5 sets (5, 1),
// which makes 5 the active row in place of 3.
void ResultsComponent::togglePreview(int row)
{
    const bool playing = row == activePreviewRow && previewState == 1;
    setActivePreviewRow(row, playing ? 0 : 1);
}

void ResultsComponent::selectRow(long row)
{
    if (row < 0)
        list.deselectAllRows();
    else
        list.selectRow(static_cast<int>(row));
}

void ResultsComponent::setSelectedRows(const juce::SparseSet<int> &rows) { list.setSelectedRows(rows); }

}  // namespace vorl::views
