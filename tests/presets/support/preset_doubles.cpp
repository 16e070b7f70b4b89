// preset_doubles.cpp: the doubles around the preset box and the fixture of text patchers.
#include "presets/support/preset_doubles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "kernel/base/method_cast.h"
#include "objects/outside/message_box.h"
#include "presets/preset/jpreset.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/every_message.h"
#include "support/objects/box_probe.h"
#include "vorl/atomformat.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/preset.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

using vorl::as_method;

std::string atoms_line(symbol *s, long argc, const atom *argv)
{
    return argc > 0 ? std::string(s->name) + " " + atoms_text(argc, argv) : std::string(s->name);
}

void hear(PresetDouble *x, const std::string &line) { x->heard->push_back(line); }

void *double_new(symbol *s, long argc, atom *argv, vorlclass *c)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<PresetDouble *>(object_alloc(c));
    if (!x || jbox_new(&x->box, BOXF_DRAWFIRSTIN, argc, argv) != 0)
        return nullptr;
    x->box.object = &x->box.b_ob;
    x->out = outlet_new(x, nullptr);
    x->heard = new std::vector<std::string>;
    x->used = new std::vector<long>;
    x->names = new std::vector<std::string>;
    x->valueof = new std::vector<double>;
    x->maxdynamicnodes = 8;
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    (void)s;
    return x;
}

void double_free(PresetDouble *x)
{
    delete x->heard;
    delete x->used;
    delete x->names;
    delete x->valueof;
    jbox_free(&x->box);
}

vorlclass *g_uimix = nullptr;
vorlclass *g_uitest = nullptr, *g_storage = nullptr, *g_nodes = nullptr, *g_umenu = nullptr;

void *uitest_new(symbol *s, long argc, atom *argv) { return double_new(s, argc, argv, g_uitest); }
void *uimix_new(symbol *s, long argc, atom *argv) { return double_new(s, argc, argv, g_uimix); }
void *storage_new(symbol *s, long argc, atom *argv) { return double_new(s, argc, argv, g_storage); }
void *nodes_new(symbol *s, long argc, atom *argv) { return double_new(s, argc, argv, g_nodes); }
void *umenu_new(symbol *s, long argc, atom *argv) { return double_new(s, argc, argv, g_umenu); }

// Every typed message is heard; "int" and "float" also set the user-interface double's values.
void double_anything(PresetDouble *x, symbol *s, long argc, atom *argv)
{
    hear(x, atoms_line(s, argc, argv));
    if (s == _common_symbols->s_int && argc > 0)
        x->value = atom_getlong(argv);
    if (s == _common_symbols->s_float && argc > 0)
        x->fvalue = atom_getfloat(argv);
}

void uitest_preset(PresetDouble *x)
{
    preset_int(&x->box.b_ob, x->value);
    if (x->pair)
        preset_store("ossf", &x->box.b_ob, object_classname(x), _common_symbols->s_float, x->fvalue);
}

// "uimix" mixes for itself: it hears the group sizes and the fraction, or the count and the norm.
void uimix_presetinterp(PresetDouble *x, _dictionary *a, _dictionary *b, double t)
{
    char line[128];
    std::snprintf(line, sizeof line, "presetinterp %s %s %g", a ? "a" : "-", b ? "b" : "-", t);
    hear(x, line);
}

void uimix_presetinterpmulti(PresetDouble *x, _dictionary **dicts, long count, atom *, double norm)
{
    std::string line = "presetinterpmulti";
    for (long i = 0; i < count; ++i)
        line += dicts[i] ? " d" : " -";
    char tail[32];
    std::snprintf(tail, sizeof tail, " %g", norm);
    hear(x, line + tail);
}

// The storage answers its direct calls from its tables ("int" n, called directly, is heard as any int).

void storage_usedslotlist(PresetDouble *x, long *count, atom **atoms)
{
    *count = static_cast<long>(x->used->size());
    *atoms = static_cast<atom *>(sysmem_newptr(static_cast<long>(sizeof(atom) * (x->used->size() + 1))));
    for (size_t i = 0; i < x->used->size(); ++i)
        atom_setlong(*atoms + i, (*x->used)[i]);
}

symbol *storage_slotname_get(PresetDouble *x, long n)
{
    return n >= 1 && static_cast<size_t>(n) <= x->names->size() ? gensym((*x->names)[static_cast<size_t>(n - 1)].c_str())
                                                                 : nullptr;
}

long storage_getvalueof(PresetDouble *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc_array(static_cast<long>(x->valueof->size()), ac, av, &alloc) != 0)
        return -4;
    *ac = static_cast<long>(x->valueof->size());
    for (size_t i = 0; i < x->valueof->size(); ++i) {
        const double v = (*x->valueof)[i];
        if (i < 2)
            atom_setlong(*av + i, static_cast<long>(v));
        else
            atom_setfloat(*av + i, v);
    }
    return 0;
}

// "choose n": the menu sends the chosen item out; "weights w...": the nodes object sends its weights
// while it names itself the source.
void umenu_choose(PresetDouble *x, int64_t n) { outlet_int(x->out, n); }

void nodes_weights(PresetDouble *x, symbol *, long argc, atom *argv)
{
    symbol *source = gensym("__nodesrc__");
    void *outer = source->thing;
    source->thing = x;
    outlet_list(x->out, nullptr, static_cast<short>(argc), argv);
    source->thing = outer;
}

void long_attribute(vorlclass *c, const char *name, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, 0, nullptr, nullptr,
                                                           static_cast<long>(offset))));
}

vorlclass *make(const char *name, method maker)
{
    vorlclass *c = class_new(name, maker, as_method(double_free), sizeof(PresetDouble), nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_hear_every_message<PresetDouble, double_anything>(c);
    return c;
}

}  // namespace

void preset_doubles_up()
{
    static const bool up = [] {
        builtin_classes_up();
        vorl::objects::message_box_initclass();
        jpreset_initclass();
        g_uitest = make("uitest", as_method(uitest_new));
        class_addmethod(g_uitest, as_method(uitest_preset), "preset", 0);
        class_addattr(g_uitest, static_cast<object *>(attr_offset_new("pair", _common_symbols->s_char, 0, nullptr,
                                                                      nullptr, offsetof(PresetDouble, pair))));
        long_attribute(g_uitest, "value", offsetof(PresetDouble, value));
        class_register(_common_symbols->s_box, g_uitest);

        g_uimix = make("uimix", as_method(uimix_new));
        class_addmethod(g_uimix, as_method(uitest_preset), "preset", 0);
        class_addmethod(g_uimix, as_method(uimix_presetinterp), "presetinterp", AT_DIRECT, 0);
        class_addmethod(g_uimix, as_method(uimix_presetinterpmulti), "presetinterpmulti", AT_DIRECT, 0);
        class_addattr(g_uimix, static_cast<object *>(attr_offset_new("pair", _common_symbols->s_char, 0, nullptr,
                                                                     nullptr, offsetof(PresetDouble, pair))));
        class_register(_common_symbols->s_box, g_uimix);

        g_storage = make("pattrstorage", as_method(storage_new));
        class_addmethod(g_storage, as_method(storage_usedslotlist), "usedslotlist", AT_DIRECT, 0);
        class_addmethod(g_storage, as_method(storage_slotname_get), "slotname_get", AT_DIRECT, 0);
        class_addmethod(g_storage, as_method(storage_getvalueof), "getvalueof", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, g_storage);

        g_nodes = make("nodes", as_method(nodes_new));
        for (auto [name, offset] : {std::pair{"maxdynamicnodes", offsetof(PresetDouble, maxdynamicnodes)},
                                    std::pair{"nodenumber", offsetof(PresetDouble, nodenumber)},
                                    std::pair{"filternodeschanges", offsetof(PresetDouble, filternodeschanges)},
                                    std::pair{"silent", offsetof(PresetDouble, silent)},
                                    std::pair{"displayknob", offsetof(PresetDouble, displayknob)},
                                    std::pair{"candycane", offsetof(PresetDouble, candycane)}})
            long_attribute(g_nodes, name, offset);
        class_addattr(g_nodes, static_cast<object *>(attr_offset_new("dynamic", _common_symbols->s_char, 0, nullptr,
                                                                     nullptr, offsetof(PresetDouble, dynamic))));
        class_addmethod(g_nodes, as_method(nodes_weights), "weights", AT_VARARGS, 0);
        class_register(_common_symbols->s_box, g_nodes);

        g_umenu = make("umenu", as_method(umenu_new));
        class_addmethod(g_umenu, as_method(umenu_choose), "choose", AT_LONG, 0);
        class_register(_common_symbols->s_box, g_umenu);
        return true;
    }();
    (void)up;
}

void send_text(object *x, const char *message)
{
    long argc = 0;
    atom *argv = nullptr;
    if (atom_setparse(&argc, &argv, message) != 0 || argc < 1)
        return;
    // A message beginning with a number is an "int", "float" or "list".
    if (atom_gettype(argv) == AT_SYMBOL)
        typedmess(x, atom_getsym(argv), argc - 1, argv + 1);
    else if (argc > 1)
        typedmess(x, _common_symbols->s_list, argc, argv);
    else
        typedmess(x, atom_gettype(argv) == AT_LONG ? _common_symbols->s_int : _common_symbols->s_float, 1, argv);
    sysmem_freeptr(argv);
}

std::vector<std::string> heard(object *x)
{
    auto *d = reinterpret_cast<PresetDouble *>(x);
    std::vector<std::string> lines;
    if (d && d->heard)
        lines.swap(*d->heard);
    return lines;
}

void PresetPatcherRun::SetUp()
{
    preset_doubles_up();
    BuiltinPatcherRun::SetUp();
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::string(VORL_BINARY_DIR) + "/test-presets/" + info->test_suite_name() + "." + info->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

void PresetPatcherRun::TearDown()
{
    for (object *p : loaded_)
        object_free(p);
    loaded_.clear();
    BuiltinPatcherRun::TearDown();
}

object *PresetPatcherRun::load_text(const std::string &json)
{
    const std::string file = folder_ + "/patcher" + std::to_string(++files_) + ".vorlpat";
    std::ofstream(file) << json;
    short path = 0;
    char name[VORL_PATH_CHARS];
    if (path_frompathname(file.c_str(), &path, name) != 0)
        return nullptr;
    object *p = fileload(name, path);
    if (p)
        loaded_.push_back(p);
    return p;
}

object *PresetPatcherRun::load_boxes(const std::vector<TextBox> &boxes, const std::vector<std::string> &cords)
{
    std::ostringstream json;
    json << "{\"patcher\": {\"fileversion\": 1, \"rect\": [100, 100, 640, 480], \"boxes\": [";
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TextBox &b = boxes[i];
        json << (i ? "," : "") << "{\"box\": {\"id\": \"obj-" << i + 1 << "\", \"vorlclass\": \"" << b.vorlclass << "\"";
        if (b.vorlclass == "newobj")
            json << ", \"text\": \"" << b.text << "\"";
        else
            json << b.text;
        if (!b.varname.empty())
            json << ", \"varname\": \"" << b.varname << "\"";
        json << ", \"patching_rect\": [" << b.rect[0] << ", " << b.rect[1] << ", " << b.rect[2] << ", " << b.rect[3]
             << "]}}";
    }
    json << "], \"lines\": [";
    for (size_t i = 0; i < cords.size(); ++i) {
        // "obj-1:0>obj-2:0"
        const std::string &c = cords[i];
        const size_t colon1 = c.find(':'), arrow = c.find('>'), colon2 = c.rfind(':');
        json << (i ? "," : "") << "{\"patchline\": {\"source\": [\"" << c.substr(0, colon1) << "\", "
             << c.substr(colon1 + 1, arrow - colon1 - 1) << "], \"destination\": [\""
             << c.substr(arrow + 1, colon2 - arrow - 1) << "\", " << c.substr(colon2 + 1) << "]}}";
    }
    json << "]}}";
    return load_text(json.str());
}

}  // namespace vorl::test
