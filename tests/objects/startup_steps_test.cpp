// The built-in objects' steps in the start: once contributed, the dictionary classes bring the box class
// "dict.compare" with them, and the zip object's step registers "vorlzlib".
#include <gtest/gtest.h>

#include "kernel/containers/container_classes.h"
#include "kernel/core/init.h"
#include "kernel/startup/startup_table.h"
#include "objects/startup_steps.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

TEST(ObjectsStartupSteps, TheDictionaryClassesBringTheCompareBox)
{
    vorl::objects::contribute_startup_steps();
    obex_init();
    dictionary_initclass();
    EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym("dict.compare")), nullptr);
}

TEST(ObjectsStartupSteps, TheZipStepRegistersTheZipObject)
{
    vorl::objects::contribute_startup_steps();
    obex_init();
    vorl::startup::step("vorlzlib_initclass")();
    EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym("vorlzlib")), nullptr);
}

}  // namespace
