// interface_help_impl.cpp: the help subsystem's filling of the patcher windows' help table.
#include "app/reference/interface_help_impl.h"

#include "app/reference/help_openers.h"
#include "app/reference/refpage.h"
#include "app/reference/refpage_names.h"
#include "app/reference/tabmenu.h"
#include "app/reference/topics.h"

namespace vorl::app {

namespace {

class help_table final : public interface_help {
public:
    void makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso, symbol **helpname, symbol **helpname2,
                          symbol **refname) override
    {
        ::tabmenu_makehelpfilemenu(view, menu, seealso, helpname, helpname2, refname);
    }
    void makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp, t_jpopupmenu **menu,
                        _linklist **seealso) override
    {
        ::tabmenu_makeobjectmenu(name_space, header, refname, withhelp, menu, seealso);
    }
    void menuresult(t_jpopupmenu *menu, symbol *classname, symbol *helpname, symbol *refname, long item,
                    _linklist *seealso) override
    {
        ::tabmenu_result(menu, classname, helpname, refname, item, seealso);
    }
    void moreassistance(symbol *name_space, symbol *objname, long outlet, long index, symbol **text) override
    {
        ::topics_getmoreassistance(name_space, objname, outlet, index, text);
    }
    void refpagefilename(object *x, char *name) override { ::object_getrefpagefilename(x, name); }
    void helpfilename(object *x, char *name) override { ::object_gethelpfilename(x, name); }
    void openhelp(object *x, const char *helpname) override { ::object_openhelp(x, helpname); }
    long openrefpage(symbol *name_space, const char *classname) override
    {
        return ::classname_openrefpage_ex(name_space, classname);
    }
    _dictionary *classinfo(symbol *name_space, symbol *classname) override
    {
        return ::object_refpage_get_class_info_fromclassname_ex(name_space, classname);
    }
};

}  // namespace

interface_help &help_interface()
{
    static help_table table;
    return table;
}

}  // namespace vorl::app
