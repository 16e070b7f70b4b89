// interface_watchpoints_impl.cpp: the view layer's answers to the wiretaps: a new tap joins the current
// viewer, and a change of the trace switch draws its rows again.
#include "views/watchpoints/interface_watchpoints_impl.h"

#include "views/watchpoints/tapviewer.h"

namespace vorl::views {

namespace {

class views_watchpoints final : public interface_watchpoints {
public:
    void addwiretap(object *tap) override { ::tapviewer_addwiretap(tap, nullptr); }
    void redraw_taps() override { ::tapviewer_redraw(); }
};

}  // namespace

interface_watchpoints &watchpoints_interface()
{
    static views_watchpoints table;
    return table;
}

}  // namespace vorl::views
