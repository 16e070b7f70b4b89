// startup_steps.cpp: the project layer's step, under the name the application's start runs it by.
#include "project/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"

void vorl::project::contribute_startup_steps()
{
    vorl::startup::contribute("project_init", [] {
        project_init();
        project_categories();
    });
}
