// plugin_fixture.cpp: the host object tests' fixture.
#include "plugin_fixture.h"

#include <algorithm>

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/kernel/core_double.h"
#include "vorl/path.h"

namespace vorl::test {

// Order matters: XDG_CONFIG_HOME points into the scratch folder before the class is set up, and
// the posted lines are cleared last so that errors() starts without those from the setup.
void PluginHost::SetUp()
{
    obex_init();
    qnew_init();
    config_ = std::make_unique<FolderVariable>("XDG_CONFIG_HOME", scratch.make_folder("config"));
    jpluginwrapper_initclass();
    core_double().clear();
}

void PluginHost::TearDown()
{
    // Objects are freed while the scratch configuration folder is still in force; only then is the
    // variable's holder dropped.
    for (object *x : made_)
        object_free(x);
    made_.clear();
    config_.reset();
}

_jpluginwrapper *PluginHost::make_named(const char *formatname, const char *name, short path,
                                        const char *identifier, long uniqueid)
{
    auto *x = reinterpret_cast<_jpluginwrapper *>(
        engine.make("jpluginwrapper", gensym(formatname), name, static_cast<long>(path), engine.global(), identifier,
                    uniqueid));
    // An object that could not be made is not recorded, and the caller gets the null pointer.
    if (x)
        made_.push_back(&x->header);
    return x;
}

_jpluginwrapper *PluginHost::make(const char *formatname, const TestPluginFormat &plugin, long uniqueid)
{
    // The bundle's path is split: its parent becomes the folder identifier and its last part the
    // name.
    const std::filesystem::path bundle(plugin.bundle);
    short folder = 0;
    char file[VORL_PATH_CHARS];
    path_frompathname(bundle.parent_path().c_str(), &folder, file);
    return make_named(formatname, bundle.filename().c_str(), folder, plugin.identifier.c_str(), uniqueid);
}

void PluginHost::free_made(_jpluginwrapper *x)
{
    // The object leaves the list before it is freed, otherwise TearDown would free it a second
    // time.
    made_.erase(std::remove(made_.begin(), made_.end(), &x->header), made_.end());
    object_free(x);
}

std::filesystem::path PluginHost::cache_file(const char *format) const
{
    // For the format "VST3" this gives config/Vorl/VST3_Scanned_64.xml in the scratch folder.
    return scratch.path() / "config" / "Vorl" / (std::string(format) + "_Scanned_64.xml");
}

long PluginHost::gain_index(_jpluginwrapper *x)
{
    return static_cast<long>(EngineDouble::call(&x->header, "getparameterindex", gensym("Gain")));
}

double PluginHost::gain_of(_jpluginwrapper *x)
{
    // The -1 remains if the method stores nothing.
    double value = -1;
    EngineDouble::call(&x->header, "getparameter", gain_index(x), &value);
    return value;
}

void PluginHost::set_gain(_jpluginwrapper *x, double value)
{
    EngineDouble::call(&x->header, "setparameter", gain_index(x), &value);
}

std::vector<std::string> PluginHost::errors() const
{
    std::vector<std::string> texts;
    // Lines are not filtered by kind.
    for (const PostedLine &line : core_double().lines())
        texts.push_back(line.text);
    return texts;
}

}  // namespace vorl::test
