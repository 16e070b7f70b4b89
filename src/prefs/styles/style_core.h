// style_core.h: the style operations of the kernel's table, answered by the styles. The application's
// table is made from it, and programs that run boxes without the application (the views' tests)
// install it over their own table, so that boxes and patchers take their look from styles in both.
#pragma once

#include "kernel/interface/interface_vorlcore.h"
#include "prefs/styles/jpatcher_stylecolors.h"
#include "prefs/styles/style_values.h"
#include "vorl/dynamiccolor.h"
#include "vorl/style.h"

namespace vorl::prefs {

// Answers each style call by forwarding it to a free function of the styles, and keeps no state of
// its own: all state lives in the objects, patchers and records passed in. The base must declare
// every one of these methods virtual with the same signature, or override does not compile; its
// other methods stay as the base has them. The leading :: makes the call reach the global function
// and not a member or a name in vorl::prefs.
template <class Table>
class StyleCalls : public Table {
public:
    long attribute_is_style(object *attr) override { return ::attribute_isstyleattr(attr); }
    long is_style_attr(object *x, symbol *name) override { return ::object_attr_isstyleattr(x, name); }
    long inherited_attr(object *x, symbol *name) override { return ::object_attr_getinherited(x, name); }
    // An inherited value of 1 clears the object's own flag and 0 sets it. The final 1 asks for a
    // notice, which an object with a flag table sends even when the flag already stood that way.
    void set_inherited_attr(object *x, symbol *name, long inherited) override
    {
        ::object_attr_setinherited(x, name, inherited, 1);
    }
    // Empties the patcher's style name, so a name stored before this call is lost.
    void init_patcher_style(object *patcher) override { ::jpatcher_initstyle(patcher); }
    void read_patcher_style_colors(object *patcher, _dictionary *d) override
    {
        ::jpatcher_stylecolors_fromdictionary(patcher, d);
    }
    void write_patcher_styles(object *patcher, _dictionary *d) override
    {
        ::jpatcher_stylecolors_appendtodictionary(patcher, d);
        vorl::prefs::jpatcher_styles_appendtodictionary(patcher, d);
    }
    long merge_style(object *patcher, _dictionary *style) override
    {
        // Starts at 0, so a merge that reports nothing counts as no conflict.
        long conflict = 0;
        ::style_mergetopatcher(patcher, style, &conflict);
        return conflict;
    }
    void apply_style_differences(object *patcher, object *box, symbol *name, _dictionary *style) override
    {
        ::style_applydifferences(patcher, box, name, style);
    }
    void begin_style_paste(object *patcher) override { ::jpatcher_prepastestyles(patcher); }
    void end_style_paste(object *patcher) override { ::jpatcher_postpastestyles(patcher); }
    void make_style_attr(vorlclass *c, const char *name) override { ::class_attr_setstyle(c, name); }
    void map_style_attr(vorlclass *c, const char *name, const char *stylename) override
    {
        ::class_attr_stylemap(c, name, stylename);
    }
    void init_class_dynamiccolors(vorlclass *c, symbol *attr_name, long flags) override
    {
        ::class_attr_dynamiccolor_init(c, attr_name, flags);
    }
    void postprocess_dynamiccolors(object *x, _dictionary *d) override { ::object_dynamiccolor_postprocess(x, d); }
    void process_saved_dynamiccolors(object *x, _dictionary *d) override
    {
        ::dynamiccolor_process_saved_attr_attributes(x, d);
    }
    void make_fill_attr(vorlclass *c, const char *name, long flags) override { ::class_attr_setfill(c, name, flags); }
    void init_object_style(object *x) override { ::object_style_init(x); }
    void process_object_style(object *x, _dictionary *d) override { ::object_attr_style_process(x, d); }
    void tell_style_attr_changed(object *patcher, symbol *attribute) override
    {
        // The call behind this redraws every box of the patcher, so attributes that are not style
        // attributes stop here.
        if (::object_attr_isstyleattr(patcher, attribute))
            ::jpatcher_style_attrchanged(patcher, attribute);
    }
};

}  // namespace vorl::prefs
