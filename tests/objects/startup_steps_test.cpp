// The built-in objects' steps in the kernel's start: once contributed, the dictionary classes bring the
// box class "dict.compare" with them.
#include <gtest/gtest.h>

#include "kernel/containers/container_classes.h"
#include "kernel/core/init.h"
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

}  // namespace
