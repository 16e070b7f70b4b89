// dataview_component_notify.cpp: the table view's reaction to each notification of its dataview, one
// entry of a table per name: its own step, then whether the list box updates its content (and
// repaints). Every notification is then passed on to the dataview's own observers, but for the two
// cell notifications that find nothing to refresh.
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/notify.h"
#include "vorl/post.h"

namespace vorl::views {

namespace {

using Then = DataViewComponent::Then;

// These helpers give a notification's untyped data its type. Nothing checks that the type is
// right: which one the pointer has depends on the notification's name alone, so a new entry must
// use the helper that matches what is sent. cell_of dereferences at once, which is why the entries
// that accept a null cell cast the pointer themselves.
t_jcolumn *column_of(void *data) { return static_cast<t_jcolumn *>(data); }
int id_of(void *data) { return static_cast<int>(jcolumn_getid(column_of(data))); }
t_celldesc &cell_of(void *data) { return *static_cast<t_celldesc *>(data); }
// Rounds to the nearest integer, halves away from zero: 17.5 gives 18, where a plain cast would
// give 17.
int rounded(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The table is built on the first call and then shared by all views. Its reactions therefore
// capture nothing and get the view to work on as an argument.
const DataViewComponent::Reactions &DataViewComponent::reactions()
{
    static const Reactions table = [] {
        using View = DataViewComponent;
        Reactions t;
        // Keys are interned symbols, so handleNotification can look up the symbol it is given
        // without comparing text. Registering a name twice keeps the last reaction.
        auto on = [&t](const char *name, Reaction reaction) { t[gensym(name)] = reaction; };
        on("update", [](View &v, t_jdataview *dv, void *) {
            for (long i = 0; v.listBox && i < jdataview_getnumcolumns(dv); ++i)
                if (t_jcolumn *each = jdataview_getnthcolumn(dv, i))
                    v.addColumn(each);  // a column the header has (hidden or not) is left as it is
            return Then::update;
        });
        // JUCE calls resized() by itself only when the component's bounds change. An inset changes
        // the layout inside the same bounds, so it is called by hand.
        on("insetchanged", [](View &v, t_jdataview *, void *) {
            v.resized();
            return Then::update;
        });
        // These can change what rows show while their number stays the same, so the list box is
        // repainted as well as updated.
        for (const char *name : {"numrowschanged", "rowchanged", "cellschanged", "rowcolorchanged"})
            on(name, [](View &, t_jdataview *, void *) { return Then::updateAndRepaint; });
        on("columnadded", [](View &v, t_jdataview *, void *data) {
            v.addColumn(column_of(data));
            return Then::update;
        });
        on("columnadded_hidden", [](View &v, t_jdataview *, void *data) {
            v.addColumn(column_of(data));
            return Then::nothing;
        });
        on("columndeleted", [](View &v, t_jdataview *, void *data) {
            v.removeColumn(column_of(data));
            return Then::update;
        });
        // The moved column names the one it is to stand before. JUCE's header wants a position
        // instead, hence the lookup by name.
        on("columnmoved", [](View &v, t_jdataview *, void *data) {
            if (v.listBox)
                v.listBox->getHeader().moveColumn(id_of(data), v.headerIndexOfName(jcolumn_getinsertbefore(column_of(data))));
            return Then::update;
        });
        on("columnnamechanged", [](View &v, t_jdataview *, void *data) {
            v.setColumnName(column_of(data), jcolumn_getlabel(column_of(data)));
            return Then::update;
        });
        // The view keeps the height as the dataview gives it, and only the list box gets whole
        // pixels. At 17.5 the list's rows are 18 high, while paintBackground still multiplies by
        // 17.5.
        on("rowheightchanged", [](View &v, t_jdataview *dv, void *) {
            v.rowHeight = dv->rowheight;
            if (v.listBox)
                v.listBox->setRowHeight(rounded(v.rowHeight));
            return Then::update;
        });
        on("columnwidthchanged", [](View &v, t_jdataview *, void *data) {
            if (v.listBox) {
                v.listBox->getHeader().setColumnWidth(id_of(data), jcolumn_getwidth(column_of(data)));
                // JUCE's header tells its listeners of a new width later, from the message loop.
                // Calling the list box's handler here lays the rows out before handleNotification
                // updates the content.
                v.listBox->tableColumnsResized(&v.listBox->getHeader());
            }
            return Then::update;
        });
        // The header takes a column's width limits only when the column is added. Removal must
        // come first, because addColumn leaves a column the header already has as it is.
        on("columnminmaxchanged", [](View &v, t_jdataview *, void *data) {
            v.removeColumn(column_of(data));
            v.addColumn(column_of(data));
            return Then::nothing;
        });
        for (const char *name : {"draggablechanged", "sortablechanged", "hideablechanged"})
            on(name, [](View &v, t_jdataview *, void *data) {
                v.remakeColumnInPlace(column_of(data));
                return Then::nothing;
            });
        on("visibilitychanged", [](View &v, t_jdataview *, void *data) {
            v.setColumnVisible(column_of(data), jcolumn_getvisible(column_of(data)) != 0);
            return Then::update;
        });
        on("fontnamechanged", [](View &v, t_jdataview *dv, void *) {
            v.fontName = jdataview_getfontname(dv);
            v.rebuildFont();
            return Then::update;
        });
        on("fontsizechanged", [](View &v, t_jdataview *dv, void *) {
            v.fontSize = static_cast<float>(jdataview_getfontsize(dv));
            v.rebuildFont();
            return Then::update;
        });
        on("canselectchanged", [](View &v, t_jdataview *dv, void *) {
            if (v.listBox)
                v.listBox->setMultipleSelectionEnabled(jdataview_getcanselectmultiple(dv) != 0);
            return Then::nothing;
        });
        // The data is a row identifier, not a cell. The lookup yields the row's section and its
        // index there; -1 means the dataview has no such row, and nothing scrolls.
        on("showrow", [](View &v, t_jdataview *dv, void *data) {
            t_jdv_section *section = nullptr;
            if (const long index = jdataview_row2id(dv, data, &section); index != -1 && v.listBox)
                v.listBox->scrollToEnsureSectionRowIsOnscreen(section, static_cast<int>(index));
            return Then::nothing;
        });
        // The flag says whether the other rows are deselected: true here, false for
        // "appendselectcell", which adds to the selection.
        on("selectcell", [](View &v, t_jdataview *, void *data) {
            v.selectCell(static_cast<t_celldesc *>(data), true);
            return Then::nothing;
        });
        on("appendselectcell", [](View &v, t_jdataview *, void *data) {
            v.selectCell(static_cast<t_celldesc *>(data), false);
            return Then::nothing;
        });
        // The pointer was sent as a DataViewView, so it must first be cast back to that type;
        // going from void straight to the component could give a wrong address. A view of another
        // kind, or this view itself, changes nothing.
        on("syncselected", [](View &v, t_jdataview *, void *data) {
            if (auto *other = dynamic_cast<View *>(static_cast<DataViewView *>(data)); other && other != &v)
                v.syncSelectionFrom(other);
            return Then::nothing;
        });
        // Repaints one cell's rectangle instead of the list. A null cell, or one that refreshCell
        // declines, ends in stop, so the observers don't hear of it either. Mind the argument
        // order: refreshCell takes the row before the column id, getSectionCellPosition the id
        // before the row, and both are integers, so a swap would compile.
        on("1cellchanged", [](View &v, t_jdataview *, void *data) {
            const t_celldesc *cell = static_cast<t_celldesc *>(data);
            const int row = cell ? static_cast<int>(cell->row) : 0, id = cell ? static_cast<int>(cell->column) : 0;
            if (!cell || !v.refreshCell(cell->section, row, id))
                return Then::stop;
            v.listBox->repaint(v.listBox->getSectionCellPosition(cell->section, id, row, true));
            return Then::nothing;
        });
        // Like "1cellchanged" for a whole column of one section. The rectangles of the refreshed
        // cells are joined and repainted once; JUCE's union ignores an empty rectangle, so the
        // first cell sets the start. A null cell gives 0 rows, so the loop never touches it and
        // the result is stop.
        on("columnchanged", [](View &v, t_jdataview *dv, void *data) {
            juce::Rectangle<int> covered;
            const t_celldesc *cell = static_cast<t_celldesc *>(data);
            const int rows = cell ? static_cast<int>(jdataview_section_getnumrows(dv, cell->section)) : 0;
            const int id = cell ? static_cast<int>(cell->column) : 0;
            for (int r = 0; r < rows; ++r)
                if (v.refreshCell(cell->section, r, id))
                    covered = covered.getUnion(v.listBox->getSectionCellPosition(cell->section, id, r, true));
            if (covered.isEmpty())
                return Then::stop;
            v.listBox->repaint(covered);
            return Then::nothing;
        });
        // Direction 1 is passed on as true, every other value as false.
        on("sortcolumn", [](View &v, t_jdataview *, void *data) {
            v.sortColumn(id_of(data), jcolumn_getsortdirection(column_of(data)) == 1);
            return Then::update;
        });
        on("resort", [](View &v, t_jdataview *, void *) {
            v.resort();
            return Then::update;
        });
        on("init", [](View &v, t_jdataview *, void *) {
            v.resort();
            return Then::updateAndRepaint;
        });
        on("rowenabled", [](View &v, t_jdataview *, void *data) {
            v.enableRowInSection(cell_of(data).section, static_cast<int>(cell_of(data).row), cell_of(data).data != 0);
            return Then::nothing;
        });
        on("cellenabled", [](View &v, t_jdataview *, void *data) {
            const t_celldesc &cell = cell_of(data);
            v.setSectionCellEnabled(cell.section, static_cast<int>(cell.row), static_cast<int>(cell.column), cell.data != 0);
            if (v.listBox)
                v.listBox->repaint();
            return Then::nothing;
        });
        // The cell is selected, alone, before its editor opens, so the selection is settled by the
        // time editing starts.
        on("editcell", [](View &v, t_jdataview *, void *data) {
            if (const t_celldesc *cell = static_cast<t_celldesc *>(data)) {
                v.selectCell(cell, true);
                v.editSectionCell(cell->section, static_cast<int>(cell->row), static_cast<int>(cell->column));
            }
            return Then::nothing;
        });
        // ignoreKeys is set even without a list box, so the view's own key handling follows the
        // dataview in either case.
        on("keyfocuschanged", [](View &v, t_jdataview *dv, void *) {
            if (v.listBox)
                v.listBox->setWantsKeyboardFocus(jdataview_getkeyfocusable(dv) != 0);
            v.ignoreKeys = jdataview_getkeyfocusable(dv) == 0;
            return Then::nothing;
        });
        on("borderchanged", [](View &v, t_jdataview *dv, void *) {
            if (!v.listBox)
                return Then::nothing;
            v.listBox->setOutlineThickness(static_cast<int>(jdataview_getborderthickness(dv)));
            // Without a border colour in the dataview, the outline keeps the colour it has.
            if (t_jrgba c; jdataview_getbordercolor(dv, &c))
                v.listBox->setColour(juce::ListBox::outlineColourId, juce_color_from_jrgba(&c));
            return Then::nothing;
        });
        // Only marks the view. Freeing it here would destroy it while handleNotification is still
        // using it: the list box check and the passing on come after the reaction.
        on("wantfree", [](View &v, t_jdataview *, void *) {
            v.freePending = true;
            return Then::nothing;
        });
        on("showallcolumns", [](View &v, t_jdataview *, void *) {
            v.showInvisibleColumns();
            return Then::nothing;
        });
        on("usecharheight", [](View &v, t_jdataview *, void *) {
            v.sizeIsFontHeight = false;
            return Then::nothing;
        });
        on("columnheaderheightchanged", [](View &v, t_jdataview *dv, void *) {
            if (v.listBox)
                v.listBox->setHeaderHeight(rounded(jdataview_getcolumnheaderheight(dv)));
            v.resized();
            return Then::update;
        });
        // The dataview's copy and paste flags concern its client's menus, not what the view shows.
        for (const char *name : {"cancopychanged", "canpastechanged"})
            on(name, [](View &, t_jdataview *, void *) { return Then::nothing; });
        return t;
    }();
    return table;
}

// Runs the reaction first, then refreshes the list box, then tells the dataview's observers, so
// they find the view already up to date. An unknown name is reported but still passed on, with no
// refresh. Stop skips both later steps.
void DataViewComponent::handleNotification(t_jdataview *dv, symbol *name, void *data)
{
    const Reactions &table = reactions();
    const auto found = table.find(name);
    Then then = Then::nothing;
    if (found != table.end())
        then = found->second(*this, dv, data);
    else
        object_bug(nullptr, "DataViewComponent::handleNotification: unknown notification [%s]", name->name);
    if (then == Then::stop)
        return;
    if (listBox && then != Then::nothing) {
        listBox->updateContent();
        if (then == Then::updateAndRepaint)
            listBox->repaint();
    }
    object_notify(dv, name, data);
}

void DataViewComponent::remakeColumnInPlace(t_jcolumn *column)
{
    // The toolkit's header takes a column's flags only when the column is added: it is added again
    // where it stands, as wide as it is.
    const int id = static_cast<int>(jcolumn_getid(column));
    // False makes the index count hidden columns too, so a hidden column is remade as well; only
    // one the header lacks is left out.
    if (!listBox || listBox->getHeader().getIndexOfColumnId(id, false) < 0)
        return;
    juce::TableHeaderComponent &header = listBox->getHeader();
    // Place and width must be read before the removal, after which the header no longer knows the
    // id. The place counts hidden columns, as JUCE's insert position does: with A shown, B hidden
    // and C shown, C goes back to 2, not 1.
    const int place = header.getIndexOfColumnId(id, false), width = header.getColumnWidth(id);
    symbol *label = jcolumn_getlabel(column);
    header.removeColumn(id);
    header.addColumn(label ? label->name : "", id, width, jcolumn_getminwidth(column), jcolumn_getmaxwidth(column),
                     determineColumnFlags(column), place);
}

}  // namespace vorl::views
