// obex_plq.h: the video extension's functions. The extension binds an interface object to "pallox";
// its methods of the names below are fetched once and kept for the run.
#pragma once

#include "vorl/object.h"

namespace vorl::plq {

struct function_table {
    method object_getmethod;            // method lookup on the extension's objects
    method object_findregistered;       // finding the extension's registered objects
    method obex_plqob_get;              // the extension object held inside a wrapper object
    method method_is_attr;              // whether a method is an attribute accessor
    method method_is_undocumented;      // whether a method is undocumented
    method method_is_groupreference;    // whether a method is a group reference
    method obex_attrlist_get;           // the attribute list of a wrapper object
    method mop_ioproc_tosym;            // the name of a matrix operator's input/output procedure
    method classex_get;                 // the class extension record of a wrapper class
    method defer_method;                // the extension's deferred method call
    method usurp_method;                // the extension's usurping method call
};

// The table; complete once obex_plq_init has answered 1, empty before.
const function_table &functions();

}  // namespace vorl::plq
