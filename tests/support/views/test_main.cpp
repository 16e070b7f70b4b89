// test_main.cpp: the main of the test programs of the view layer and of the layers above it: as the
// file layer's, with the views answering what boxes ask of them and the preferences' theme colours in
// use, as in the application.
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
