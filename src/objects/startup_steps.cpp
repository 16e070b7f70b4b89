// startup_steps.cpp: the built-in objects' steps, under the names the start runs them by.
#include "objects/startup_steps.h"

#include "kernel/core/init.h"
#include "kernel/startup/startup_table.h"
#include "logging/vorllog.h"
#include "objects/dictcompare/dictcompare.h"
#include "objects/vorlzlib/vorlzlib.h"

void vorl::objects::contribute_startup_steps()
{
    vorl::startup::contribute("dict_compare_init", dict_compare_init);
    vorl::startup::contribute("vorlzlib_initclass", vorlzlib_initclass);
}

void vorl_patcher_early_init()
{
    if (g_vorl_safemode)
        vorllogger_log(nullptr, VORLLOG_INFO, "Vorl: safemode enabled");
    vorl::startup::run("parameter_init");
}
