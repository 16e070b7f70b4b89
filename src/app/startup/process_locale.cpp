// process_locale.cpp: the application's one process locale, and the user's LANG kept for the calendar.
#include "app/startup/process_locale.h"

#include <clocale>
#include <cstdlib>

#include "platform/time_locale.h"

namespace vorl::app {

bool set_process_locale()
{
    vorl::platform::remember_user_language(std::getenv("LANG"));
    unsetenv("LANG");
    if (std::setlocale(LC_ALL, "en_US.UTF-8"))
        return false;
    std::setlocale(LC_ALL, "C.UTF-8");
    return true;
}

}  // namespace vorl::app
