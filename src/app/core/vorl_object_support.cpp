// vorl_object_support.cpp: the support information users copy when they ask for help: one dictionary,
// bound to "#vorl:supportinfo", with what the build is and runs on (set once) and the settings that
// change how patchers run (refreshed each time it is read), copied to the clipboard as JSON or handed
// to an object as a named dictionary. Also the report of externals that did not come with the build.
#include "app/core/vorl_object_support.h"

#include <string>

#include "app/core/overdrive.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/system/sysinfo.h"
#include "prefs/preferences/preferences.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysqelem.h"
#include "vorl/version.h"
#include "vorl/systemclip.h"

namespace {

// The symbol is looked up on the first call and kept in the static, so later calls cost no lookup.
// Its thing field is the only place this code keeps the dictionary.
symbol *s_supportinfo_name()
{
    static symbol *const s = gensym("#vorl:supportinfo");
    return s;
}

// Null as long as nothing is bound to the name, so each caller tests the result. The cast checks
// nothing: whatever is bound to the name has to be a dictionary.
_dictionary *support_dictionary() { return static_cast<_dictionary *>(s_supportinfo_name()->thing); }

symbol *on_off(long on) { return gensym(on ? "on" : "off"); }

void vorl_copysupportinfotoclipboard(t_vorl *x)
{
    _dictionary *d = support_dictionary();
    if (!d)
        return;
    // The refresh comes before the writing, or the clipboard would get the settings of the last
    // read.
    vorl_makesupportinfo(x);
    t_jsonwriter *writer = jsonwriter_new();
    char **text = nullptr;
    // The tests run left to right, so the output is asked for only after the dictionary was
    // written without error. The text comes back as a handle: *text is the characters, measured up
    // to their closing zero.
    if (writer && jsonwriter_writedictionary(writer, reinterpret_cast<object *>(d)) == VORL_ERR_NONE &&
        jsonwriter_getoutput(writer, &text) == VORL_ERR_NONE && text)
        systemclip_puttext_open(*text, static_cast<long>(std::char_traits<char>::length(*text)));
    object_free(writer);
}

// The name is that of the receiving object, not of the dictionary. With no object bound to it
// nothing is refreshed or sent.
void vorl_getsupportinfo(t_vorl *x, symbol *name)
{
    _dictionary *d = support_dictionary();
    object *target = vorl::symbol_boundobject(name);
    if (!d || !target)
        return;
    vorl_makesupportinfo(x);
    symbol *registered = dictobj_namefromptr(reinterpret_cast<object *>(d));
    // Registered only when it has no name yet, so later requests send the name the first one got.
    // The call starts from a null symbol and leaves the name in it.
    if (!registered)
        dictobj_register(d, &registered);
    atom a;
    atom_setsym(&a, registered);
    // Only the name travels, as one symbol, not a copy of the contents. If registering left no
    // name, nothing is sent.
    if (registered)
        typedmess(target, gensym("dictionary"), 1, &a);
}

// Posts each external of the support folder and its subfolders whose class file does not say it came
// with the build.
void report_folder(short path)
{
    folderstate *folder = path_openfolder(path);
    if (!folder)
        return;
    // typelist_make is not told the array's size, so 16 places must be enough for all the types
    // its mask selects.
    uint32_t externals[16];
    short external_count = 0;
    typelist_make(externals, 0x2, &external_count);
    char name[VORL_PATH_CHARS] = {};
    uint32_t type = 0;
    while (path_foldernextfile(folder, &type, name, 1)) {
        // Folders are dealt with before the type test and never reported themselves. Each level
        // keeps its own folder open while it descends, so a folder three levels down means three
        // more open above it.
        if (type == vorl::fourcc("fold")) {
            short inner = 0;
            if (path_getpath(path, name, &inner) == 0)
                report_folder(inner);
            continue;
        }
        bool external = false;
        for (short i = 0; i < external_count; ++i)
            external = external || externals[i] == type;
        symbol *factory = external ? classfilename_getproperty(name, gensym("q38factoryexternal")) : nullptr;
        // Symbols are unique per text, so comparing pointers compares the words. Anything but
        // "yes" is reported, a null answer included.
        if (external && factory != gensym("yes"))
            post("%s: non-factory external\n", name);
    }
    path_closefolder(folder);
}

void vorl_reportnonfactoryexternals(t_vorl *)
{
    // A support path of 0 counts as no folder, and nothing is posted.
    if (const short support = path_getsupportpath())
        report_folder(support);
}

}  // namespace

std::string vorl_version_text() { return VORL_VERSION_TEXT; }

void vorl_makesupportinfo(t_vorl *x)
{
    _dictionary *d = support_dictionary();
    if (!d || !x)
        return;
    long old = 0;
    dictionary_appendlong(d, gensym("eventinterval"), static_cast<long>(x->eventinterval));
    dictionary_appendsym(d, gensym("overdrive"), on_off(vorl_overdrive_wanted()));
    dictionary_appendlong(d, gensym("pollthrottle"), sched_setpollthrottle(-1, nullptr));
    dictionary_appendlong(d, gensym("queuethrottle"), sched_setqueuethrottle(-1, nullptr));
    // This setter gives its value back through the pointer, unlike the two above, whose results
    // are stored directly. old stays 0 if the call leaves it alone.
    sysqelem_setthrottle(-1, &old);
    dictionary_appendlong(d, gensym("sysqelemthrottle"), old);
    // Read from the global flush rate, not from a field of x like its neighbours.
    dictionary_appendfloat(d, gensym("refreshrate"), static_cast<float>(g_vorl_flushrate));
    dictionary_appendfloat(d, gensym("schedslop"), static_cast<float>(sched_setslop(-1, nullptr)));
    dictionary_appendlong(d, gensym("eventprobing"), preferences_getlong("eventprobing"));
    dictionary_appendsym(d, gensym("mixerparallel"), on_off(x->mixerparallel));
    // The key and the field differ in name: "mixercrossfade" is filled from mixergbitmode.
    dictionary_appendlong(d, gensym("mixercrossfade"), x->mixergbitmode);
    dictionary_appendfloat(d, gensym("mixerlatency"), x->mixerlatency);
    dictionary_appendfloat(d, gensym("mixerramptime"), x->mixerramptime);
    dictionary_appendsym(d, gensym("videoengine"), x->videoengine);
    dictionary_appendsym(d, gensym("gfxengine"), x->gfxengine);
    // No package information is kept in this build: an empty dictionary stands for it.
    dictionary_appenddictionary(d, gensym("packages"), reinterpret_cast<object *>(dictionary_new()));
}

void vorl_add_support_messages(vorlclass *c)
{
    using vorl::as_method;
    // A dictionary that is already bound is kept, along with any name it was registered under, so
    // running this again does not replace it.
    if (!support_dictionary()) {
        _dictionary *d = dictionary_new();
        dictionary_appendstring(d, gensym("version"), vorl_version_text().c_str());
        // Platform and architecture are fixed texts; of these entries only the system version is
        // asked for at run time. vorl_makesupportinfo does not write these four keys, so a refresh
        // leaves them as they are.
        dictionary_appendstring(d, gensym("platform"), "linux");
        dictionary_appendstring(d, gensym("arch"), "x64");
        dictionary_appendstring(d, gensym("osversion"), sysinfo_getosversionstring());
        s_supportinfo_name()->thing = d;
    }
    class_addmethod(c, as_method(vorl_copysupportinfotoclipboard), "copysupportinfotoclipboard", 0);
    class_addmethod(c, as_method(vorl_getsupportinfo), "getsupportinfo", AT_SYMBOL, 0);
    vorl_method_listed(c, "getsupportinfo");
    class_addmethod(c, as_method(vorl_reportnonfactoryexternals), "reportnonfactoryexternals", 0);
}
