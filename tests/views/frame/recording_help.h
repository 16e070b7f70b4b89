// recording_help.h: a help table for the frame's tests that stands where the help subsystem would: it
// records what the tabs and the info strip ask and hand on, makes a small menu of given items, names a
// reference page for any object and lists further assistance for one inlet and one outlet of "metro".
// Installed for its lifetime.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "views/glue/interface_help.h"

namespace vorl::test {

class RecordingHelp final : public interface_help {
public:
    RecordingHelp();
    ~RecordingHelp() override;

    struct MenuAsked {
        object *view = nullptr;  // the "?" tab's menu
        symbol *name_space = nullptr, *header = nullptr, *refname = nullptr;  // an object menu
        long withhelp = -1;
    };
    struct Result {
        t_jpopupmenu *menu;
        symbol *classname, *helpname, *refname;
        long item;
        _linklist *seealso;
    };
    // The items of the menus made (none: no menu), and the names a "?" tab's menu hands back.
    std::vector<std::pair<int, std::string>> items{{2, "Reference"}};
    symbol *helpname = nullptr, *refname = nullptr;

    std::vector<MenuAsked> menus;
    std::vector<Result> results;
    std::vector<std::pair<long, long>> assistanceAsked;  // outlet flag, index
    t_jpopupmenu *lastMenu = nullptr;

    void makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso, symbol **help, symbol **help2,
                          symbol **ref) override;
    void makeobjectmenu(symbol *name_space, symbol *header, symbol *ref, long withhelp, t_jpopupmenu **menu,
                        _linklist **seealso) override;
    void menuresult(t_jpopupmenu *menu, symbol *classname, symbol *help, symbol *ref, long item,
                    _linklist *seealso) override;
    void moreassistance(symbol *name_space, symbol *objname, long outlet, long index, symbol **text) override;
    void refpagefilename(object *x, char *name) override;

private:
    t_jpopupmenu *makeMenu(const char *header);
    interface_help *previous = nullptr;
};

}  // namespace vorl::test
