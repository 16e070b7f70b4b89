// box_table.cpp: the tables that fill their boxes.
#include "views/dataview/box_table.h"

#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"

namespace {

// Attribute flags: not settable, by the user or otherwise.
constexpr long kReadOnly = 0x202;

}  // namespace

namespace vorl::views::dataview {

// Registers the table class before making the table, which needs it. Returns null when the table
// cannot be made, so the caller must test the result; otherwise the caller receives the new table.
t_jdataview *box_table_new(t_jbox *box, double rowheight)
{
    jdataview_initclass();
    t_jdataview *dv = jdataview_new();
    if (!dv)
        return nullptr;
    jdataview_setclient(dv, &box->b_ob);
    jdataview_setautosizeright(dv, 1);
    jdataview_setautosizebottom(dv, 1);
    // The fraction of the row height is dropped: 18.7 becomes 18.
    jdataview_setheight(dv, static_cast<long>(rowheight));
    jdataview_setfontname(dv, jbox_get_fontname(box));
    jdataview_setfontsize(dv, jbox_get_fontsize(box));
    jdataview_setdragenabled(dv, 0);
    // Each pair is a table attribute and the theme colour it follows. The call below takes them
    // the other way round, theme colour first.
    static const char *const links[][2] = {
        {"selectcolor", "inspector_selectedrow"},         {"rowcolor1", "inspector_background"},
        {"rowcolor2", "refbar_stripe2"},                  {"headertextcolor", "vorlwindow_posttext"},
        {"headerbgcolor", "inspector_header_background"}, {"headerlinecolor", "inspector_headerline"}};
    for (const auto &[attribute, theme] : links)
        jcolor_linkcolor(reinterpret_cast<object *>(dv), gensym(theme), gensym(attribute));
    return dv;
}

// The offset must be that of the field holding the table's pointer in the box record, since the
// attribute reads an object from there.
void box_table_addattribute(vorlclass *c, long offset)
{
    object *attr = static_cast<object *>(
        attr_offset_new("dv", _common_symbols->s_object, kReadOnly, nullptr, nullptr, offset));
    class_addattr(c, attr);
}

}  // namespace vorl::views::dataview
