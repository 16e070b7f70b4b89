// jdataview_appearance.cpp: the dataview's appearance settings. Each stores its value and, where the
// views draw from it, tells them by the notification named beside it.
#include "views/dataview/jdataview_record.h"

namespace {

namespace dvs = vorl::views::dataview;

// Flags set from a long are 0 or 1.
char as_flag(long way) { return way ? 1 : 0; }

// The field is written before the views are told, because they read the new value back from the
// dataview. Without a notification name the change is silent. The value is not compared with the
// old one, so setting the same value again notifies again. T is deduced from both the field and
// the value, so the two types must match exactly; hence the casts in some callers.
template <typename T>
void store(t_jdataview *dv, T &field, T value, const char *notification = nullptr)
{
    field = value;
    if (notification)
        dvs::notify(dv, notification);
}

}  // namespace

// Takes whole units but stores a double, so 20 becomes 20.0 and jdataview_getheight returns 20
// again.
void jdataview_setheight(t_jdataview *dv, long height)
{
    store(dv, dv->rowheight, static_cast<double>(height), "rowheightchanged");
}
void jdataview_setcolumnheaderheight(t_jdataview *dv, double height)
{
    store(dv, dv->columnheaderheight, height, "columnheaderheightchanged");
}
double jdataview_getcolumnheaderheight(t_jdataview *dv) { return dv->columnheaderheight; }

// Both row colours and the selection colour share one notification, so a view cannot tell from its
// name which of them changed. The colour is copied, so the caller's struct may go away afterwards;
// the pointer must not be null.
void jdataview_setrowcolor1(t_jdataview *dv, const t_jrgba *c) { store(dv, dv->rowcolor1, *c, "rowcolorchanged"); }
void jdataview_setrowcolor2(t_jdataview *dv, const t_jrgba *c) { store(dv, dv->rowcolor2, *c, "rowcolorchanged"); }
void jdataview_setselectcolor(t_jdataview *dv, const t_jrgba *c) { store(dv, dv->selectcolor, *c, "rowcolorchanged"); }
void jdataview_getselectcolor(t_jdataview *dv, t_jrgba *c) { *c = dv->selectcolor; }

// No view is told of this change, so a caller that wants it seen at once must cause the redraw
// itself.
void jdataview_setusegradient(t_jdataview *dv, long way) { store(dv, dv->usegradient, as_flag(way)); }
long jdataview_getusegradient(t_jdataview *dv) { return dv->usegradient; }
// A nonzero argument is stored as 1, so passing 5 reads back as 1. The notification is also among
// those a new view receives from initial_notifications.
void jdataview_setcanselectmultiple(t_jdataview *dv, long way)
{
    store(dv, dv->canselectmultiple, as_flag(way), "canselectchanged");
}
long jdataview_getcanselectmultiple(t_jdataview *dv) { return dv->canselectmultiple; }
// Copying and pasting are separate permissions with separate notifications; setting one leaves the
// other as it was.
void jdataview_setcancopy(t_jdataview *dv, long way) { store(dv, dv->cancopy, as_flag(way), "cancopychanged"); }
long jdataview_getcancopy(t_jdataview *dv) { return dv->cancopy; }
void jdataview_setcanpaste(t_jdataview *dv, long way) { store(dv, dv->canpaste, as_flag(way), "canpastechanged"); }
long jdataview_getcanpaste(t_jdataview *dv) { return dv->canpaste; }
long jdataview_getinset(t_jdataview *dv) { return static_cast<long>(dv->inset); }
// The autosize flags are stored silently: changing one does not make a shown view lay itself out
// again.
void jdataview_setautosizeright(t_jdataview *dv, long way) { store(dv, dv->autosizeright, as_flag(way)); }
void jdataview_setautosizebottom(t_jdataview *dv, long way) { store(dv, dv->autosizebottom, as_flag(way)); }
void jdataview_setautosizerightcolumn(t_jdataview *dv, long way) { store(dv, dv->autosizerightcolumn, as_flag(way)); }
long jdataview_getautosizerightcolumn(t_jdataview *dv) { return dv->autosizerightcolumn; }

// Shares "borderchanged" with the border colour, so a view must be ready to reread both. The cast
// matches the field's type, as store requires.
void jdataview_setborderthickness(t_jdataview *dv, long thickness)
{
    store(dv, dv->borderthickness, static_cast<int64_t>(thickness), "borderchanged");
}
long jdataview_getborderthickness(t_jdataview *dv) { return static_cast<long>(dv->borderthickness); }

void jdataview_setbordercolor(t_jdataview *dv, const t_jrgba *c)
{
    // Set before store sends the notification, so a view that answers it by calling
    // jdataview_getbordercolor already finds the custom colour. No setter here clears the flag
    // again.
    dv->custombordercolor = 1;
    store(dv, dv->bordercolor, *c, "borderchanged");
}

// Returns 0 and leaves *c untouched until a border colour has been set through
// jdataview_setbordercolor, so the caller needs its own default. After that it returns 1 with the
// colour filled in.
long jdataview_getbordercolor(t_jdataview *dv, t_jrgba *c)
{
    if (!dv->custombordercolor)
        return 0;
    *c = dv->bordercolor;
    return 1;
}

// On by default from jdataview_new; clearing it tells the attached views at once.
void jdataview_setkeyfocusable(t_jdataview *dv, long way)
{
    store(dv, dv->keyfocusable, as_flag(way), "keyfocuschanged");
}
long jdataview_getkeyfocusable(t_jdataview *dv) { return dv->keyfocusable; }
long jdataview_getenabledeletekey(t_jdataview *dv) { return dv->enabledeletekey; }
// jdataview_patchervis passes this mode to a view as the view is made. This setter tells no one,
// so set it before the dataview is shown if the view is to hear of it.
void jdataview_setusecharheightfont(t_jdataview *dv, long way) { store(dv, dv->usecharheightfont, as_flag(way)); }
// Takes a char and stores it unchanged, unlike the setters that go through as_flag: a 2 stays 2
// and is read back as 2.
void jdataview_setdrawgrid(t_jdataview *dv, char way) { store(dv, dv->drawgrid, way); }
char jdataview_getdrawgrid(t_jdataview *dv) { return dv->drawgrid; }

// Both insets are replaced together and no view is told. To change one, read the pair with
// jdataview_getrowinset first and pass the other back.
void jdataview_setrowinset(t_jdataview *dv, long top, long bottom)
{
    dv->rowinsettop = top;
    dv->rowinsetbottom = bottom;
}

void jdataview_getrowinset(t_jdataview *dv, long *top, long *bottom)
{
    *top = static_cast<long>(dv->rowinsettop);
    *bottom = static_cast<long>(dv->rowinsetbottom);
}

// Keeps the symbol pointer itself. It does not touch usesystemfont, which starts at 1, so a caller
// that wants its own font to count must look after that flag separately.
void jdataview_setfontname(t_jdataview *dv, symbol *name) { store(dv, dv->fontname, name, "fontnamechanged"); }
symbol *jdataview_getfontname(t_jdataview *dv) { return dv->fontname; }
void jdataview_setfontsize(t_jdataview *dv, double size) { store(dv, dv->fontsize, size, "fontsizechanged"); }
double jdataview_getfontsize(t_jdataview *dv) { return dv->fontsize; }
void jdataview_setusesystemfont(t_jdataview *dv, long way) { store(dv, dv->usesystemfont, as_flag(way)); }
long jdataview_getusesystemfont(t_jdataview *dv) { return dv->usesystemfont; }

// Silent, unlike the row colours: the header shows the new colour when it is next drawn for some
// other reason.
void jdataview_setheadertextcolor(t_jdataview *dv, const t_jrgba *c) { store(dv, dv->headertextcolor, *c); }
void jdataview_getheadertextcolor(t_jdataview *dv, t_jrgba *c) { *c = dv->headertextcolor; }
void jdataview_getheaderbgcolor(t_jdataview *dv, t_jrgba *c) { *c = dv->headerbgcolor; }
void jdataview_setheadersolidcolor(t_jdataview *dv, char way) { store(dv, dv->headersolidcolor, way); }
char jdataview_getheadersolidcolor(t_jdataview *dv) { return dv->headersolidcolor; }
void jdataview_setdrawheadertopline(t_jdataview *dv, char way) { store(dv, dv->drawheadertopline, way); }
char jdataview_getdrawheadertopline(t_jdataview *dv) { return dv->drawheadertopline; }
void jdataview_setdrawheaderbottomline(t_jdataview *dv, char way) { store(dv, dv->drawheaderbottomline, way); }
char jdataview_getdrawheaderbottomline(t_jdataview *dv) { return dv->drawheaderbottomline; }
void jdataview_setpaintcellseparator(t_jdataview *dv, char way) { store(dv, dv->paintcellseparator, way); }
char jdataview_getpaintcellseparator(t_jdataview *dv) { return dv->paintcellseparator; }
// Independent of jdataview_setselectcolor, which does not set this flag. The border colour
// differs: its setter marks the colour as custom by itself.
void jdataview_setcustomselectcolor(t_jdataview *dv, char way) { store(dv, dv->customselectcolor, way); }
char jdataview_getcustomselectcolor(t_jdataview *dv) { return dv->customselectcolor; }
void jdataview_setshowcolumnheadercaptions(t_jdataview *dv, char way) { store(dv, dv->showcolumnheadercaptions, way); }
char jdataview_getshowcolumnheadercaptions(t_jdataview *dv) { return dv->showcolumnheadercaptions; }
// Names the message that jdataview_getcolumnheaderclue sends to the client. With null, or a
// message the client lacks, headers have no clue.
void jdataview_setcolumnheadercluemsg(t_jdataview *dv, symbol *msg) { store(dv, dv->columnheadercluemsg, msg); }
// A nonzero value becomes 1, and the views are not notified.
void jdataview_setdragenabled(t_jdataview *dv, long way) { store(dv, dv->dragenabled, as_flag(way)); }
long jdataview_getdragenabled(t_jdataview *dv) { return dv->dragenabled; }
void jdataview_setoverridefocus(t_jdataview *dv, long way) { store(dv, dv->overridefocus, as_flag(way)); }
