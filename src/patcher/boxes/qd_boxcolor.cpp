// qd_boxcolor.cpp: the legacy drawing state's foreground from a legacy box-colour index, here because
// the box colours' palette belongs to the boxes.
#include "vorl/jpatcher_api.h"
#include "vorl/qd.h"

void qd_BoxcolorIndexForeColor(t_qd *x, long index)
{
    t_jrgba colour{};
    set_jrgba_from_boxcolor_index(index, &colour);
    qd_SetForeJColor(x, &colour);
}
