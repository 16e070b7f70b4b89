// test_main.cpp: the main of the application's test programs: as the file layer's, with the views
// answering what boxes ask of them and the preferences' theme colours in use, as in the application;
// the tests make the global object themselves, as the application does.
#include "support/files/files_double.h"
#include "graphics/interface_themes.h"
#include "prefs/interface/themes_interface.h"
#include "views/patcherview/jboxview_interface.h"

int main(int argc, char **argv)
{
    set_jboxview_interface(&vorl::views::jboxview_interface());
    set_themes_interface(&vorl::prefs::themes_interface());
    static vorl::test::FilesDouble double_;
    return vorl::test::run_tests(argc, argv, double_);
}
