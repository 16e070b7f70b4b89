// api_init_steps.h: the steps of the patcher interface's set-up, in the order the log must show them.
#pragma once

namespace vorl::test {

// Holds the expected set-up log as plain names, one for each step, where the position carries the
// meaning: "jboxview_init" has to come first, "jpatcher_syms_init" second and
// "browserextension_initclass" last. A step that is added, removed or moved in the set-up needs
// the same change at the same place here. The array's length comes from its initialiser and there
// is no closing null, so loops must take the bound from the array itself. The elements are C
// string pointers: compare them as text, since == on two of them compares addresses. Being inline,
// the array is one object shared by all sources that include it.
inline constexpr const char *kApiInitSteps[] = {
    "jboxview_init", "jpatcher_syms_init", "mgraphics_initclass", "jgraphics_init", "patcherview_initjuce",
    "patcherview_initclass", "jwind_initclass", "jpatchline_initclass", "jpatchercontroller_initclass",
    "undomanager_initclass", "jsoundfile_initclass", "localize_init", "jnewobj_initclass", "fakeobject_init",
    "textfield_initclass", "jinlet_initclass", "joutlet_initclass", "clipboard_initclass", "vorlwindow_initclass",
    "jglbox_initclass", "qd_initclass", "jbpatcher_initclass", "jclue_initclass", "jpopupholder_initclass",
    "jgraphics_tester_initclass", "jdatatest_initclass", "indexmap_initclass", "jdataview_initclass",
    "jdatatree_initclass", "jinspector_initclass", "jdrag_initclass", "wiretap_initclass", "unibrowser_initclass",
    "unibrowser_search_initclass", "unibrowser_communicator_initclass", "refbarwindow_initclass",
    "snapshotwindow_initclass", "ced_web_editor_initclass", "cedproxy_initclass", "jed_initclass",
    "drawercontroller_initclass", "jpreset_initclass", "boxlayer_initclass", "zarnwind_initclass",
    "dependencylist_initclass", "dependency_initclass", "objdata_init", "querykind_initclass",
    "querylist_initclass", "refbar_initclass", "obc_initclass", "projectview_initclass",
    "jpluginwrapper_initclass", "jaudiowrapper_initclass", "jipcwrapper_initclass", "colorpanel_initclass",
    "markup_initclass", "dictionaryview_initclass", "helpover_initclass", "draglist_initclass",
    "toolbarmeterslider_initclass", "toolbarnoltstatus_initclass", "toolbarsearchbar_initclass",
    "toolbartitle_initclass", "viewzoommenu_initclass", "patcherbrowser_initclass", "toolbartransport_initclass",
    "toolbarcpumeter_initclass", "toolbarquickrecord_initclass", "toolbarcalendar_initclass",
    "browsermodel_initclass", "results_initclass", "browserbarholder_initclass", "browsercategories_initclass",
    "playcircle_initclass", "photogrid2_initclass", "colorwell_initclass", "favoritesave_initclass",
    "projectsave_initclass", "svgcolor_initclass", "palettepopup_initclass", "collection_initclass",
    "lesson_initclass", "lessonwindow_initclass", "lessonbrowser_initclass", "closebutton_initclass",
    "calendargrid_initclass", "calendar_init", "calendarstream_initclass", "coloreditor_initclass",
    "colorpopup_initclass", "objectsearch_initclass", "objectcollection_initclass", "caption_initclass",
    "rectbar_initclass", "toolbarautosavesnapshot_initclass", "toolbarsnapshotmenu_initclass",
    "toolbaraudiopower_initclass", "toolbardebug_initclass", "jpatcher_registerfileformats",
    "jboxgroup_initclass", "tourguide_initclass", "jmidifile_initclass", "chooser_initclass",
    "toolbarpatcherviewmode_initclass", "valuepopup_initclass", "topbarextension_initclass",
    "sidebarextension_initclass", "browserextension_initclass",
};

}  // namespace vorl::test
