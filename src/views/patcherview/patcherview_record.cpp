// patcherview_record.cpp: the fields of a view's record that its patcher component reads
// (views/canvas/canvas_view.h), which lies below the record.
#include "views/canvas/canvas_view.h"

#include "views/patcherview/patcherview.h"

namespace vorl::views {

namespace {

const _patcherview &recordOf(object *view) { return *reinterpret_cast<const _patcherview *>(view); }

}  // namespace

unsigned char patcherview_get_ismappingenabled(object *view) { return recordOf(view).ismappingenabled; }

object *patcherview_get_keydelegate(object *view) { return recordOf(view).keydelegate; }

bool patcherview_get_enablehscroll(object *view) { return recordOf(view).enablehscroll != 0; }

bool patcherview_get_enablevscroll(object *view) { return recordOf(view).enablevscroll != 0; }

}  // namespace vorl::views
