// vorlapp_interface.cpp: each operation of the kernel's interface table forwards to the application
// function of the same name.
#include "app/core/vorlapp_interface.h"

#include <juce_core/juce_core.h>

#include "app/console/object_poststring.h"
#include "app/core/file_dialogs.h"
#include "app/core/nested_loop.h"
#include "files/filetypes/filetypes.h"
#include "kernel/core/vorlcore_interface.h"
#include "patcher/class_prototype.h"
#include "patcher/jpatcher_errors.h"
#include "patcher/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/external.h"
#include "vorl/path.h"
#include "vorl/jfont.h"
#include "vorl/symbol.h"
#include "vorl/table.h"

namespace {

// The operations the application and the layers it links supply; the rest keep the kernel's default
// until their subsystems land (parameters, styles, themes, views).
class vorlapp_vorlcore_interface final : public vorlcore_interface {
public:
    void object_poststring(object *x, long kind, long flags, const char *text) override
    {
        ::object_poststring(x, kind, flags, text);
    }
    object *interface_jpatcher_get_toppatcher(object *patcher) override
    {
        return patcher && ispatcher(patcher)
                   ? &jpatcher_gettoppatcher(reinterpret_cast<_jpatcher *>(patcher))->p_ob
                   : nullptr;
    }
    // The kernel's overflow listener and the loader's security refusal reach the patcher's window here:
    // the listener is the error's owner and the first value its param.
    void interface_jpatcher_error_obtrusive_owner(object *patcher, object *x, const char *text, object *listener,
                                                  long param, long) override
    {
        if (patcher && ispatcher(patcher))
            jpatcher_error_obtrusive_owner(reinterpret_cast<_jpatcher *>(patcher), x, text, listener, param,
                                           nullptr, nullptr, nullptr);
    }
    object *tabfromhandle(char **h, long count) override { return ::tabfromhandle(h, count); }
    void application_run() override { vorlapp_run_nested(); }
    void application_quit() override { vorlapp_quit_nested(); }
    void class_buildprototype(vorlclass *c) override { ::class_buildprototype(c); }
    _dictionary *class_cloneprototype(vorlclass *c) override { return ::class_cloneprototype(c); }
    void dictionary_copyunique_defaults(_dictionary *d, vorlclass *c) override
    {
        ::dictionary_copyunique_defaults(d, c);
    }
    short locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              short count) override
    {
        return ::locatefile_extended(name, outpath, outtype, types, count);
    }
    short external_load(const char *name, short path, symbol *class_name) override
    {
        return ::external_load(name, path, class_name);
    }
    _dictionary *external_getinfo(const char *name, short path) override { return ::external_getinfo(name, path); }
    short external_preload(const char *name, short path) override
    {
        char native[VORL_PATH_CHARS];
        return ::external_bundleload_preload(name, path, native, nullptr);
    }
    short open_dialog_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override
    {
        return vorl::app::open_dialog(name, path, type, types, count);
    }
    short saveasdialog_extended_impl(char *name, short *path, uint32_t *type, const uint32_t *types,
                                     short count) override
    {
        return vorl::app::save_dialog(name, path, type, types, count);
    }
    void dialog_setkey(uint32_t key) override { vorl::app::dialog_setkey(key); }
    short interface_getfolder(short *path) override { return vorl::app::folder_dialog(path); }
    long wind_advise_explain(object *, const char *message, const char *explanation, const char *first,
                             const char *second, const char *third, long) override
    {
        return vorl::app::wind_advise_explain(message, explanation, first, second, third);
    }
    long application_isfront() override { return juce::Process::isForegroundProcess() ? 1 : 0; }
    void application_activate() override { juce::Process::makeForegroundProcess(); }
    symbol *interface_fontinfo_getname(short number) override { return fontinfo_getname(number); }
    double interface_fontinfo_getsize(long size) override { return fontinfo_getsize(size); }
    double interface_jfont_heighttocharheightratio(symbol *fontname, double size) override
    {
        t_jfont *font = jfont_create(fontname ? fontname->name : nullptr, JGRAPHICS_FONT_SLANT_NORMAL,
                                     JGRAPHICS_FONT_WEIGHT_NORMAL, size);
        if (!font)
            return 0.0;
        const double ratio = jfont_get_heighttocharheightratio(font);
        jfont_destroy(font);
        return ratio;
    }
};

vorlapp_vorlcore_interface s_vorlcore_interface;

}  // namespace

void register_vorlcore_interface() { vorlcore_set_interface(&s_vorlcore_interface); }
