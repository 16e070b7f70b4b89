// vorldb_interface.cpp: the file database's side of the table through which the path code below it
// reaches it. The operations the later parts of the database fill keep the file layer's answers.
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "files/interface/interface_vorldb.h"

namespace {

class vorlapp_vorldb final : public interface_vorldb {
public:
    void vorldb_update_setready(long ready) override { ::vorldb_update_setready(ready); }
    void vorldb_enablenotifications(long on) override { vorl::database::vorldb_enablenotifications(on); }
};

}  // namespace

interface_vorldb &vorl::database::vorldb_interface()
{
    static vorlapp_vorldb table;
    return table;
}
