// dictionary_yaml.cpp: the hook through which dictionaries are read from and written to YAML files.
// The reader and writer belong to the "yaml" class that an extension registers; it is looked for on
// every call until it is found, so a class registered after start-up still serves.
#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/yaml.h"

namespace {

using yaml_read_fn = vorl_err (*)(object *yaml, const char *filename, short path, _dictionary **dictionary);
using yaml_write_fn = vorl_err (*)(object *yaml, const _dictionary *dictionary, const char *filename, short path);

// Made and used on the main thread only.
struct YamlHook {
    object *yaml = nullptr;
    yaml_read_fn read = nullptr;
    yaml_write_fn write = nullptr;
};

YamlHook &hook()
{
    static YamlHook instance;
    return instance;
}

}  // namespace

void dictionary_yaml_init(void)
{
    YamlHook &h = hook();
    if (h.yaml)
        return;
    h.yaml = object_new_typed(_common_symbols->s_nobox, gensym("yaml"), 0, nullptr);
    if (!h.yaml)
        return;
    h.read = vorl::as_fn<yaml_read_fn>(zgetfn(h.yaml, gensym("dictionary_yamlread")));
    h.write = vorl::as_fn<yaml_write_fn>(zgetfn(h.yaml, gensym("dictionary_yamlwrite")));
}

vorl_err dictionary_read_yaml(const char *filename, short path, _dictionary **dictionary)
{
    dictionary_yaml_init();
    const YamlHook &h = hook();
    return h.read ? h.read(h.yaml, filename, path, dictionary) : vorl_err{VORL_ERR_GENERIC};
}

vorl_err dictionary_write_yaml(const _dictionary *dictionary, const char *filename, short path)
{
    dictionary_yaml_init();
    const YamlHook &h = hook();
    return h.write ? h.write(h.yaml, dictionary, filename, path) : vorl_err{VORL_ERR_GENERIC};
}
