// vorlapp_interface.cpp: each operation of the kernel's interface table forwards to the application
// function of the same name.
#include "app/core/vorlapp_interface.h"

#include "app/console/object_poststring.h"
#include "app/core/nested_loop.h"
#include "files/path/appfolders.h"
#include "kernel/core/vorlcore_interface.h"
#include "vorl/dictobj.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/nametab.h"
#include "vorl/table.h"
#include "vorl/objectlist.h"

namespace {

class vorlapp_vorlcore_interface final : public vorlcore_interface {
public:
    void object_poststring(object *x, long kind, long flags, const char *text) override
    {
        ::object_poststring(x, kind, flags, text);
    }
    void path_initappname() override { ::path_initappname(); }
    void path_getappfileref() override { ::path_getappfileref(); }
    void jsonreader_initclass() override { ::jsonreader_initclass(); }
    void jsonwriter_initclass() override { ::jsonwriter_initclass(); }
    // The patcher layer supplies it.
    object *interface_jpatcher_get_toppatcher(object *) override { return nullptr; }
    // The patcher layer supplies these three; until then no object has a top patcher to disable.
    int8_t interface_jpatcher_get_outletsdisabled(object *) override { return 0; }
    void interface_jpatcher_set_outletsdisabled(object *, int8_t) override {}
    void interface_jpatcher_error_obtrusive_owner(object *, object *, const char *, object *, long, long) override {}
    int isnewex(object *x) override { return ::isnewex(x); }
    // The patcher layer supplies it.
    object *jbox_get_object(object *) override { return nullptr; }
    // The parameter subsystem supplies it.
    void class_parameter_init(vorlclass *) override {}
    // The attribute and prototype layer of the patcher subsystem supplies it.
    void class_buildprototype(vorlclass *) override {}
    // The reference pages of the learning subsystem supply it.
    void object_refpage_get_class_info_fromclassname(symbol *) override {}
    // The parameter subsystem supplies both.
    void object_parameter_alloc(object *) override {}
    void parameter_free() override {}
    // The console keeps no rows by source yet.
    void object_consolepurge(object *) override {}
    // The styles and defaults of the preferences subsystem supply these; until then no attribute
    // follows a style and no default is stored.
    long object_attr_isstyleattr(object *, symbol *) override { return 0; }
    long object_attr_getinherited(object *, symbol *) override { return 0; }
    long defaults_comparevalue(object *, symbol *) override { return 0; }
    // The colour themes of the preferences subsystem supply these; until then no colour is dynamic.
    void object_dynamiccolor_postprocess(object *, _dictionary *) override {}
    void dynamiccolor_process_saved_attr_attributes(object *, _dictionary *) override {}
    void class_attr_dynamiccolor_init(vorlclass *, symbol *, long) override {}
    object *tabfromhandle(char **h, long count) override { return ::tabfromhandle(h, count); }
    _dictionary *dictobj_register(_dictionary *d, symbol **name) override { return ::dictobj_register(d, name); }
    _dictionary *dictobj_findregistered_retain(symbol *name) override { return ::dictobj_findregistered_retain(name); }
    vorl_err dictobj_release(_dictionary *d) override { return ::dictobj_release(d); }
    symbol *dictobj_namefromptr(object *x) override { return ::dictobj_namefromptr(x); }
    void dictobj_unregister(object *x) override { ::dictobj_unregister(x); }
    object *objectlist_getfirst(object *list) override { return ::objectlist_getfirst(list); }
    // The styles of the preferences subsystem supply it; until then no attribute is a style attribute.
    long attribute_isstyleattr(object *) override { return 0; }
    void application_run() override { vorlapp_run_nested(); }
    void application_quit() override { vorlapp_quit_nested(); }
    // The patcher views supply both; until then there is no view to reveal nor probe to redraw.
    void object_reveal(object *, long) override {}
    void wiretap_redraw() override {}
};

vorlapp_vorlcore_interface s_vorlcore_interface;

}  // namespace

void register_vorlcore_interface() { vorlcore_set_interface(&s_vorlcore_interface); }
