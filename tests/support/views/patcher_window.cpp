// patcher_window.cpp: a patcher's first view and its window, read through the view's holder.
#include "support/views/patcher_window.h"

#include "views/windows/jwind.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {

_patcherview *first_view(object *patcher)
{
    return reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher));
}

views::VorlTopLevelWindow *window_of(const _patcherview *view)
{
    return view && view->holder ? reinterpret_cast<_jwind *>(view->holder)->component : nullptr;
}

}  // namespace vorl::test
