// jpatcher_defaults.cpp: the initial values of a patcher's fields: what a new patcher starts with, what
// reading a patcher dictionary resets, and what writing one compares with to leave defaults out.
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

// The initial values of the fields that reading a dictionary resets and writing one compares with.
void set_initial_fields(_jpatcher *p)
{
    symbol *const empty = _common_symbols->s_empty;
    p->defrect = {100.0, 100.0, 640.0, 480.0};
    p->title = p->name = p->filename = empty;
    p->nextboxid = 1;
    p->locked_bgcolor = {1.0, 1.0, 1.0, 1.0};
    p->editing_bgcolor = {1.0, 1.0, 1.0, 1.0};
    p->cansave = p->collective ? 0 : 1;
    p->gridsize[0] = p->gridsize[1] = 15.0;
    p->scale = p->fontscale = 1.0;
    p->inlettargetwidth = 7.0;
    p->inletscaleratio = 0.85;
    p->ioletextra = 3.0;
    p->inletheight = p->outletheight = 8.0;
    p->borderthickness = 1.0;
    p->bordercolor = {146.0 / 255.0, 146.0 / 255.0, 146.0 / 255.0, 1.0};
    p->boxfillcolor = {1.0, 1.0, 1.0, 0.0};
    p->boxanimatetime = 200;
    p->toolbarid = gensym("patchereditor");
    p->fontname = interface_preferences_getdefaultfontname();
    p->fontsize = interface_preferences_getdefaultfontsize();
    p->globalpatchername = empty;
    p->defaultfocusbox = empty;
    p->save_frozen_text = 1;
    p->inletinset = 6.0;
    p->originalfilename = empty;
    p->fileversion = 1;
    p->zoomfactor = 1.0;
    p->showrootpatcherontab = 1;
    p->statusbarvisible = 2;
    p->cordoutline = 1;
    p->cordcontrast = 0.4;
    p->cordcurvature = 0.3;
    p->cordthickness = 3.0;
    p->cordoutlinewidth = 0.5;
    p->description = p->digest = p->tags = empty;
    p->subpatcher_template = empty;
    p->lesson = empty;
    p->objectsnaponopen = 1;
    p->boxidprefix = empty;
    p->enablehscroll = p->enablevscroll = p->toolbarvisible = 1;
    p->default_plcolor = {0.8, 0.8, 0.8, 0.9};
    p->default_sigplcolor = {0.854, 1.0, 0.514, 1.0};
    p->default_matrixplcolor = {0.5, 0.9, 0.5, 1.0};
    p->default_multichannelplcolor = {0.43, 0.85, 1.0, 1.0};
}

}  // namespace

namespace vorl::patcher {

const _jpatcher &initial_fields()
{
    static const _jpatcher record = [] {
        _jpatcher p{};
        set_initial_fields(&p);
        return p;
    }();
    return record;
}

}  // namespace vorl::patcher

void jpatcher_initdefaults(_jpatcher *p)
{
    set_initial_fields(p);
    // A patcher made inside another (bound to "#P" when it began) numbers its boxes as its parent does.
    if (object *parent = p->savedpatcherbinding; jpatcher_is_patcher(parent) && parent != &p->p_ob)
        p->boxidprefix = reinterpret_cast<_jpatcher *>(parent)->boxidprefix;
    if (!p->originid)
        jpatcher_assignoriginid(p);
}
