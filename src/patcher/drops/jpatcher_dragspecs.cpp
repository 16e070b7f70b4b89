// jpatcher_dragspecs.cpp: the drop-action tables of the patcher.
#include "patcher/drops/jpatcher_dragspecs.h"

namespace {
// Ends a table.
constexpr jpspec kEnd{nullptr, nullptr, nullptr};
}  // namespace

// A const array at namespace scope is normally private to its file; the extern declarations in the
// included header are what let others link to these, so a new table needs a line there too. Those
// declarations give no length, so a reader elsewhere cannot use sizeof and has to walk to the null
// message: here past three actions to kEnd. A table without kEnd would let that walk run off the
// array.
const jpspec s_jpspec_attribute[] = {
    {"drag_attr_attrui", "Create an attrui object with this attribute", nullptr},
    {"drag_attr_dollarargs", "Create a message box with this attribute", nullptr},
    {"drag_attr_values", "Create a message box with this attribute's current values", nullptr},
    kEnd};
// Shares its default action with s_jpspec_attribute through the same handler message, but the
// message box here takes the attribute name alone and no action for current values is offered.
const jpspec s_jpspec_docattribute[] = {
    {"drag_attr_attrui", "Create an attrui object with this attribute", nullptr},
    {"drag_attr_noargs", "Create a message box with this attribute name", nullptr},
    kEnd};
const jpspec s_jpspec_nolt_attribute[] = {{"drag_nolt_attrset", "Create a set object with this attribute", nullptr},
                                          kEnd};
const jpspec s_jpspec_message[] = {{"drag_message", "Create a message box with this message name", nullptr}, kEnd};
// The order matters: moving an entry to the front changes what a plain drop does. With the item
// "voice", the default reads "Create an instance of voice as an abstraction".
const jpspec s_jpspec_patcher[] = {
    {"drag_patcher_abstraction", "Create an instance of %s as an abstraction", nullptr},
    {"drag_patcher_subpatcher", "Create a subpatcher with the contents of %s", nullptr},
    {"drag_patcher_insert", "Insert the contents of %s into the patcher", nullptr},
    {"drag_patcher_bpatcher", "Create a bpatcher with the contents of %s", nullptr},
    {"drag_patcher_open", "Open %s in a new window", nullptr},
    kEnd};
// The text has no "%s", so the item's name is not shown. Inserting goes through its own message,
// not the drag_patcher_insert of s_jpspec_patcher.
const jpspec s_jpspec_patcherdictionary[] = {
    {"drag_patcher_dictionary", "Insert the contents into the patcher", nullptr}, kEnd};
const jpspec s_jpspec_object[] = {{"drag_object_new", "Create a new instance of %s", nullptr}, kEnd};
const jpspec s_jpspec_prototype[] = {{"drag_prototype", "Create a new instance of the %s prototype", nullptr}, kEnd};
// Same wording as the snippet table below, yet the messages differ, so each kind of item reaches
// its own handler.
const jpspec s_jpspec_clipping[] = {{"drag_clipping_patcher", "Insert the contents of %s into the patcher", nullptr},
                                    kEnd};
const jpspec s_jpspec_snippet[] = {{"drag_snippet", "Insert the contents of %s into the patcher", nullptr}, kEnd};
// The last entry uses the general drag_file_message, which several tables share; the extra word
// tells its uses apart. It has to stay the same as the word quoted in the text, or the box would
// not hold what the action promised.
const jpspec s_jpspec_imagefile[] = {
    {"drag_image_fpic", "Create an fpic object that loads %s", nullptr},
    {"drag_image_embedded", "Create an embedded image from %s", nullptr},
    {"drag_file_message", "Create a message box with 'read %s'", "read"},
    kEnd};
// For "kick.wav" the default reads "Create a playlist~ object with kick.wav", while the last entry
// passes "open" and promises a box with 'open kick.wav'.
const jpspec s_jpspec_audiofile[] = {
    {"drag_audiofile_sound", "Create a playlist~ object with %s", nullptr},
    {"drag_audiofile_sfplay", "Create an sfplay~ object with %s", nullptr},
    {"drag_audiofile_buffer", "Create a buffer~ object with %s", nullptr},
    {"drag_file_message", "Create a message box with 'open %s'", "open"},
    kEnd};
// Offers only the buffer~ action, worded as in s_jpspec_audiofile but sent under a separate
// message.
const jpspec s_jpspec_nolt_audiofile[] = {{"drag_nolt_audiofile_buffer", "Create a buffer~ object with %s", nullptr},
                                          kEnd};
const jpspec s_jpspec_pfft_patcher[] = {{"drag_patcher_pfft", "Create a pfft~ object with %s", nullptr}, kEnd};
const jpspec s_jpspec_poly_patcher[] = {{"drag_patcher_poly", "Create a poly~ object with %s", nullptr}, kEnd};
// The shared file message again, this time with "plug" as its word.
const jpspec s_jpspec_audioplugin[] = {
    {"drag_audioplugin_vst", "Create a vst~ object with %s", nullptr},
    {"drag_file_message", "Create a message box with 'plug %s'", "plug"},
    kEnd};
const jpspec s_jpspec_vorlforzarn[] = {{"drag_vorlforzarn", "Create an kvxd~ object with %s", nullptr}, kEnd};
// Message and text are independent: drag_movie_qtmovie is described as creating plq.movie. The
// message selects the handler, so rewording a text leaves the dispatch alone, while renaming a
// message must be matched where its handler is registered.
const jpspec s_jpspec_moviefile[] = {
    {"drag_movie_playlist", "Create a plq.playlist object with %s", nullptr},
    {"drag_movie_qtmovie", "Create an plq.movie object that loads %s", nullptr},
    {"drag_movie_imovie", "Create an imovie object with %s", nullptr},
    {"drag_file_message", "Create a message box with 'read %s'", "read"},
    kEnd};
const jpspec s_jpspec_dict[] = {{"drag_dict_playlist", "Create a playlist object with %s", nullptr}, kEnd};
const jpspec s_jpspec_javascript[] = {
    {"drag_javascript_jsui", "Create a jsui object that loads %s", nullptr},
    {"drag_javascript_js", "Create a js object that loads %s", nullptr},
    kEnd};
const jpspec s_jpspec_textfile[] = {
    {"drag_text_text", "Create a text object that loads %s", nullptr},
    {"drag_file_message", "Create a message box with 'read %s'", "read"},
    kEnd};
const jpspec s_jpspec_shader[] = {
    {"drag_shader_slab", "Create a plq.gl.slab object that loads %s", nullptr},
    {"drag_shader_shader", "Create a plq.gl.shader object that loads %s", nullptr},
    kEnd};
const jpspec s_jpspec_pass[] = {{"drag_pass", "Create a plq.gl.pass object that loads %s", nullptr}, kEnd};
const jpspec s_jpspec_model[] = {{"drag_model", "Create a plq.gl.model object that loads %s", nullptr}, kEnd};
const jpspec s_jpspec_material[] = {{"drag_material", "Create a plq.gl.material object that loads %s", nullptr}, kEnd};
const jpspec s_jpspec_joxadsp[] = {{"drag_joxadsp", "Create a joxa~ object with %s", nullptr}, kEnd};
// Both entries take the same kind of item but create different objects; plq.joxa comes first and
// so is the default.
const jpspec s_jpspec_joxaplq[] = {
    {"drag_joxaplq", "Create a plq.joxa object with %s", nullptr},
    {"drag_plqglpix", "Create a plq.gl.pix object with %s", nullptr},
    kEnd};
const jpspec s_jpspec_nolt[] = {{"drag_nolt", "Create a nolt~ object with %s", nullptr}, kEnd};
const jpspec s_jpspec_webpage[] = {{"drag_webpage_jweb", "Create a web browser object that loads %s", nullptr}, kEnd};
const jpspec s_jpspec_folder[] = {
    {"drag_folder_umenu", "Create a umenu object populated with the contents of %s", nullptr},
    {"drag_folder_folder", "Create a folder object that loads %s", nullptr},
    kEnd};
// The entry that closes the image, movie and text tables stands alone here, which makes the 'read'
// box the default.
const jpspec s_jpspec_file[] = {{"drag_file_message", "Create a message box with 'read %s'", "read"}, kEnd};
// These actions set a color of the patcher and create no object, so their texts need no "%s".
const jpspec s_jpspec_color[] = {
    {"drag_color_bg", "Set the background color", nullptr},
    {"drag_color_editingbg", "Set the editing background color", nullptr},
    kEnd};
const jpspec s_jpspec_url[] = {{"drag_url", "Do something with this URL", nullptr}, kEnd};
const jpspec s_jpspec_module[] = {{"drag_module", "Insert the contents of %s in module mode", nullptr}, kEnd};
const jpspec s_jpspec_patchermodule[] = {{"drag_patchermodule", "Create a bpatcher with %s in module mode", nullptr},
                                         kEnd};
