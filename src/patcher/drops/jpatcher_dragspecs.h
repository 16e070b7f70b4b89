// jpatcher_dragspecs.h: the drop actions a patcher offers, as tables of entries in the order offered
// (the first is the default): the handler message, the action text (at most one "%s" for the item
// text) and an extra word for the handler, or none. An entry without a message ends a table.
#pragma once

struct jpspec {
    const char *message;
    const char *text;
    const char *extra;
};

extern const jpspec s_jpspec_attribute[];
extern const jpspec s_jpspec_docattribute[];
extern const jpspec s_jpspec_nolt_attribute[];
extern const jpspec s_jpspec_message[];
extern const jpspec s_jpspec_patcher[];
extern const jpspec s_jpspec_patcherdictionary[];
extern const jpspec s_jpspec_object[];
extern const jpspec s_jpspec_prototype[];
extern const jpspec s_jpspec_clipping[];
extern const jpspec s_jpspec_snippet[];
extern const jpspec s_jpspec_imagefile[];
extern const jpspec s_jpspec_audiofile[];
extern const jpspec s_jpspec_nolt_audiofile[];
extern const jpspec s_jpspec_pfft_patcher[];
extern const jpspec s_jpspec_poly_patcher[];
extern const jpspec s_jpspec_audioplugin[];
extern const jpspec s_jpspec_vorlforzarn[];
extern const jpspec s_jpspec_moviefile[];
extern const jpspec s_jpspec_dict[];
extern const jpspec s_jpspec_javascript[];
extern const jpspec s_jpspec_textfile[];
extern const jpspec s_jpspec_shader[];
extern const jpspec s_jpspec_pass[];
extern const jpspec s_jpspec_model[];
extern const jpspec s_jpspec_material[];
extern const jpspec s_jpspec_joxadsp[];
extern const jpspec s_jpspec_joxaplq[];
extern const jpspec s_jpspec_nolt[];
extern const jpspec s_jpspec_webpage[];
extern const jpspec s_jpspec_folder[];
extern const jpspec s_jpspec_file[];
extern const jpspec s_jpspec_color[];
extern const jpspec s_jpspec_url[];
extern const jpspec s_jpspec_module[];
extern const jpspec s_jpspec_patchermodule[];
