// interface_parameters.cpp: the patcher layer's own answers for the parameters (nothing is found and
// nothing changes) and the table in use.
#include "patcher/interface/interface_parameters.h"

#include "kernel/interface/installed_table.h"

namespace {

vorl::installed_table<interface_parameters> s_table;

}  // namespace

object *interface_parameters::object_parameter_get_param_object(object *, symbol *) { return nullptr; }
long interface_parameters::param_banks_getbankcount(object *) { return 0; }
symbol *interface_parameters::param_banks_getbankname(object *, long) { return nullptr; }
long interface_parameters::param_banks_getbankparamnames(object *, long, long, atom *) { return 0; }
long interface_parameters::param_banks_newbank_fromcontroller(object *, object *, long, symbol *, long, atom *)
{
    return -1;
}
long interface_parameters::param_banks_editbank_fromcontroller(object *, object *, long, symbol *, long, atom *)
{
    return -1;
}
long interface_parameters::param_banks_deletebank_fromcontroller(object *, object *, long) { return -1; }
long interface_parameters::parameter_map_appendtodictionary(object *, _dictionary *) { return -1; }
long interface_parameters::parameter_map_fromdictionary_direct(object *, _dictionary *) { return -1; }
long interface_parameters::parameter_map_doupdate_direct(object *, _dictionary *, _dictionary *) { return -1; }
long interface_parameters::parameter_map_docreate_direct(object *, _dictionary *) { return -1; }
long interface_parameters::parameter_map_dodelete_direct(object *, _dictionary *) { return -1; }

interface_parameters *set_parameters_interface(interface_parameters *table) { return s_table.set(table); }

interface_parameters *parameters_interface() { return s_table.get(); }
