// startup_steps.cpp: the project layer's steps, under the names the application's start and shut-down run them by.
#include "project/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"

void vorl::project::contribute_startup_steps()
{
    vorl::startup::contribute("project_init", [] {
        project_init();
        project_categories();
    });
    vorl::startup::contribute("project_shutdown", project_removeemptydefaults);
}
