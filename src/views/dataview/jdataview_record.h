// jdataview_record.h: the records of the table widget's model (the dataview, its columns and
// sections) and the helpers its files share: notifying the views, finding a view, building a cell
// description and handing out row arrays.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "views/dataview/dataview_view.h"
#include "views/dataview/row_list.h"
#include "vorl/dataview.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

struct _jdv_section {
    symbol *name;
    char open;
    char headervisible;
    vorl::views::RowList rows;
    void *assoc;
    void *icon;
};

struct _jcolumn {
    object ob;
    symbol *name;
    t_jdataview *dataview;
    int32_t id;
    int64_t width;
    int64_t maxwidth;
    int64_t minwidth;
    char autosize;
    symbol *label;
    symbol *customsort;
    char overridesort;
    symbol *custompaint;
    symbol *valuemsg;
    symbol *beginchangemsg;
    symbol *endchangemsg;
    symbol *rowcomponentmsg;
    symbol *custommenu_setmsg;
    symbol *custommenu_resultmsg;
    char sortable;
    int64_t initiallysorted;
    int64_t sortdirection;
    int64_t component;
    char hideable;
    char hidden;
    char numeric;
    char draggable;
    char showinfobutton;
    void *reference;
    double indentspacing;
    t_jgraphics_text_justification justification;
    symbol *insertbefore;
    symbol *cellcluemsg;
    symbol *celltextcolormsg;
    symbol *celltextstylemsg;
    symbol *cellentermsg;
    symbol *cellexitmsg;
    symbol *cellmovedmsg;
    symbol *cellclickmsg;
};

namespace vorl::views {

// One entry of the type-ahead cache: the cell text cut to 31 bytes and upper-cased, and its row.
struct NavEntry {
    char text[32];
    void *row;
};

// The type-ahead cache: the entries in the rows' order until a search needs them sorted. Emptied, it
// keeps its room for the next one.
struct NavCache {
    std::vector<NavEntry> entries;
    bool built = false;
    bool sorted = false;
};

// What the dataview holds beyond plain values: its views (in order of attachment), its columns in
// order and by name and id, its sections and the type-ahead cache.
struct DataViewParts {
    std::vector<DataViewView *> views;
    std::vector<t_jcolumn *> columns;
    std::unordered_map<symbol *, t_jcolumn *> columns_by_name;
    std::unordered_map<long, t_jcolumn *> columns_by_id;
    std::vector<std::unique_ptr<t_jdv_section>> sections;
    NavCache navigation;
};

}  // namespace vorl::views

struct _jdataview {
    object ob;
    vorl::views::DataViewParts *parts;
    object *client;
    int64_t numcolumns;
    double rowheight;
    t_jrgba rowcolor1;
    t_jrgba rowcolor2;
    t_jrgba selectcolor;
    t_jrgba bordercolor;
    char custombordercolor;
    char canselectmultiple;
    char cancopy;
    char canpaste;
    int64_t inset;
    char autosizeright;
    char autosizebottom;
    char dragenabled;
    symbol *fontname;
    double fontsize;
    symbol *columnheadercluemsg;
    char autosizerightcolumn;
    char customselectcolor;
    qelem *redraw;
    double columnheaderheight;
    char drawgrid;
    int64_t rowinsettop;
    int64_t rowinsetbottom;
    int64_t borderthickness;
    char keyfocusable;
    char enabledeletekey;
    char usegradient;
    char inchange;
    char horizscrollvisible;
    char vertscrollvisible;
    char scrollvisibilityset;
    char overridefocus;
    char usesystemfont;
    t_jcolumn *searchcolumn;
    t_jcolumn *returnkeycolumn;
    symbol *returnkeymsg;
    char usecharheightfont;
    char paintcellseparator;
    t_jcolumn *pendingsortcolumn;
    char headersolidcolor;
    t_jrgba headerbgcolor;
    t_jrgba headertextcolor;
    void *context;
    char drawheadertopline;
    char drawheaderbottomline;
    t_jrgba headerlinecolor;
    char showcolumnheadercaptions;
    char suspended;
    char syncing;
    int64_t activeview;
    int32_t enablebatch;   // open batches of enabling (enable_batch_begin)
    char enablepending;    // a row or cell was enabled inside them
};

namespace vorl::views::dataview {

// The view at the active view index (the first when the index is past the end), the first view and
// the view made for a patcher view (null: the first); null when there is none.
DataViewView *active_view(t_jdataview *dv);
DataViewView *first_view(t_jdataview *dv);
DataViewView *view_for(t_jdataview *dv, object *patcherview);
// Hands a notification to every view unless notifications are suspended.
void notify(t_jdataview *dv, const char *name, void *data = nullptr);
// Whether the row is in a section: its section and index there; index 0 of the first section when not.
bool find_row(t_jdataview *dv, void *row, t_jdv_section **section, long *index);
// The row's index and section (index 0 of the first section for an unknown row) with a column id.
t_celldesc cell_of(t_jdataview *dv, void *row, long columnid, int64_t data = 0);
// The id of the named column, -1 for an unknown or null name.
long column_id(t_jdataview *dv, symbol *name);
// A new null-ended block of the rows, or null for none.
void **row_array(const std::vector<void *> &rows);
// The entries of a null-ended row array.
std::vector<void *> rows_of(void **rows);
// Whether the client has a method of that name.
bool client_has(t_jdataview *dv, symbol *message);
// The module-wide sort records forget a column that goes.
void forget_sorted_column(t_jcolumn *column);
// Makes the class "jcolumn".
void jcolumn_initclass();
// Frees the type-ahead cache.
void forget_navigation(t_jdataview *dv);
// Rows and cells enabled in bulk: inside a batch each enabling still sets the shown cells' state, but
// the views update their rows once, when the outermost batch ends, instead of at every enabling.
void enable_batch_begin(t_jdataview *dv);
void enable_batch_end(t_jdataview *dv);

}  // namespace vorl::views::dataview
