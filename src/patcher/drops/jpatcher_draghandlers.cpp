// jpatcher_draghandlers.cpp: the drop handlers of the patcher, one message per action: most make one box
// at the drop point for the dragged item, a few paste a patcher file or dictionary, open a file or set
// a patcher colour. Names and file names reach boxes as typed values or as one quoted argument of the
// box text, never spliced into attribute text, so that a name holding quotes or "@" stays one name.
#include "patcher/drops/jpatcher_draghandlers.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "kernel/atoms/atom_values.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/post/post.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/document/jpatcher_collect.h"
#include "patcher/drops/jpatcher_snippet.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sndfile.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Room for a whole path name of this system.
constexpr size_t kPathBytes = 4096;

using vorl::long_atom;
using vorl::obj_atom;
using vorl::sym_atom;

symbol *sym(const char *name) { return gensym(name); }

// The item's text as its source gives it, whole.
std::string plain(t_jdrag *drag, long index)
{
    symbol *name = vorl::graphics::dragitem_name(drag, index);
    return name ? name->name : "";
}

// The text as one argument of box text: in double quotes, with its quotes and backslashes escaped,
// when it holds anything the box text would split or read otherwise.
std::string quoted(const std::string &text)
{
    const bool plain_word = !text.empty() && text.find_first_of(" \t\n\"\\,;$") == std::string::npos &&
                            text.front() != '@';
    if (plain_word)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string quoted_item(t_jdrag *drag, long index) { return quoted(plain(drag, index)); }

symbol *class_namespace(_jpatcher *p)
{
    symbol *space = object_attr_getsym(p, sym("classnamespace"));
    return space && space != _common_symbols->s_empty ? space : _common_symbols->s_box;
}

bool in_box_namespace(_jpatcher *p) { return class_namespace(p) == _common_symbols->s_box; }

// A box of the class (its fixed attributes as "@name value" pairs of constant text) with one attribute
// set to a typed symbol.
t_jbox *vorlclass_box(t_jdrag *drag, object *view, long index, const char *head, const char *attribute,
                      const std::string &value)
{
    _dictionary *d = dictionary_sprintf("%s", head);
    if (!d)
        return nullptr;
    if (attribute)
        dictionary_appendsym(d, sym(attribute), sym(value.c_str()));
    return jdrag_createobject(drag, view, d, index);
}

t_jbox *newobj_with_text(t_jdrag *drag, object *view, long index, const std::string &text)
{
    return vorlclass_box(drag, view, index, "@vorlclass newobj", "text", text);
}

// Object boxes whose text is a fixed head and the quoted item.
struct HeadedBox {
    const char *message;
    const char *head;        // in the "box" namespace
    const char *other_head;  // in any other namespace; null: the same
};

constexpr HeadedBox kHeadedBoxes[] = {
    {"drag_patcher_pfft", "pfft~", nullptr},
    {"drag_patcher_poly", "poly~", nullptr},
    {"drag_audioplugin_vst", "vst~", nullptr},
    {"drag_movie_qtmovie", "plq.movie @moviefile", nullptr},
    {"drag_javascript_js", "js", nullptr},
    {"drag_text_text", "text", nullptr},
    {"drag_folder_folder", "folder", nullptr},
    {"drag_shader_shader", "plq.gl.shader @name new_shader @file", nullptr},
    {"drag_shader_slab", "plq.gl.slab @file", nullptr},
    {"drag_pass", "plq.gl.pass @file", nullptr},
    {"drag_model", "plq.gl.model @file", nullptr},
    {"drag_material", "plq.gl.material @matfile", nullptr},
    {"drag_joxadsp", "joxa~ @joxa", "joxa @joxa"},
    {"drag_joxaplq", "plq.joxa @joxa", "joxa @joxa"},
    {"drag_plqglpix", "plq.gl.pix @joxa", "joxa @joxa"},
    {"drag_nolt", "nolt~ @patchername", "p @file"},
    {"drag_nolt_attrset", "set", nullptr},
    {"drag_vorlforzarn", "kvxd~", nullptr},
    {"drag_vorlforzarn_kvxd", "kvxd~", nullptr},
};

// Instantiated by index: a reference to an element of the table is no template argument every
// compiler takes.
template <size_t I>
void headed_box(_jpatcher *p, t_jdrag *drag, long index, object *view, symbol *)
{
    constexpr const HeadedBox &B = kHeadedBoxes[I];
    const char *head = !in_box_namespace(p) && B.other_head ? B.other_head : B.head;
    newobj_with_text(drag, view, index, std::string(head) + " " + quoted_item(drag, index));
}

// Boxes of a class whose one attribute takes the item as it is.
struct AttributeBox {
    const char *message;
    const char *head;
    const char *attribute;
};

constexpr AttributeBox kAttributeBoxes[] = {
    {"drag_patcher_bpatcher", "@vorlclass bpatcher @embed 1", "name"},
    {"drag_clipping_bpatcher", "@vorlclass bpatcher @embed 1", "name"},
    {"drag_image_fpic", "@vorlclass fpic @autofit 1 @forceaspect 1", "pic"},
    {"drag_image_embedded", "@vorlclass fpic @embed 1 @autofit 1 @forceaspect 1", "pic"},
    {"drag_movie_imovie", "@vorlclass imovie", "name"},
    {"drag_javascript_jsui", "@vorlclass jsui", "filename"},
    {"drag_webpage_jweb", "@vorlclass jweb", "url"},
    {"drag_folder_umenu", "@vorlclass umenu @autopopulate 1 @depth 1", "prefix"},
    {"drag_patcher_abstraction", "@vorlclass newobj", "text"},
};

template <size_t I>
void attribute_box(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    constexpr const AttributeBox &B = kAttributeBoxes[I];
    const std::string value = B.attribute == std::string("text") ? quoted_item(drag, index) : plain(drag, index);
    vorlclass_box(drag, view, index, B.head, B.attribute, value);
}

// The item's object's answer to a message taking an out symbol.
symbol *item_name(t_jdrag *drag, long index, const char *message)
{
    symbol *name = nullptr;
    if (object *item = jdrag_getobject(drag, index))
        object_method(item, sym(message), &name);
    return name ? name : _common_symbols->s_empty;
}

long item_long(t_jdrag *drag, long index, const char *message)
{
    object *item = jdrag_getobject(drag, index);
    return item ? reinterpret_cast<long>(object_method(item, sym(message))) : 0;
}

void attr_attrui(_jpatcher *p, t_jdrag *drag, long index, object *view, symbol *)
{
    symbol *name = item_name(drag, index, "getname");
    t_jbox *box = newobj_with_text(drag, view, index, "attrui");
    if (!box)
        return;
    std::vector<atom> args{sym_atom(sym("attr")), long_atom(0), long_atom(1), sym_atom(name), obj_atom(box)};
    jpatchercontroller_setattr_imp(p->controller, nullptr, static_cast<long>(args.size()), args.data());
}

// A message box of the attribute's message name after "sendbox" when the attribute asks for it, then
// the atoms.
void attribute_message(t_jdrag *drag, long index, object *view, symbol *name, std::vector<atom> atoms)
{
    if (item_long(drag, index, "sendboxattr")) {
        atoms.insert(atoms.begin(), sym_atom(name));
        jdrag_createmessage(drag, view, sym("sendbox"), static_cast<long>(atoms.size()), atoms.data(), index);
    } else {
        jdrag_createmessage(drag, view, name, static_cast<long>(atoms.size()), atoms.data(), index);
    }
}

void attr_dollarargs(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    constexpr long kMostArguments = 16;
    std::vector<atom> format(kMostArguments);
    long count = kMostArguments;
    if (object *item = jdrag_getobject(drag, index))
        object_method(item, sym("getformat"), &count, format.data());
    format.resize(static_cast<size_t>(std::max(0L, std::min(count, kMostArguments))));
    attribute_message(drag, index, view, item_name(drag, index, "getmsgname"), format);
}

void attr_noargs(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    attribute_message(drag, index, view, item_name(drag, index, "getmsgname"), {});
}

void attr_values(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    object *item = jdrag_getobject(drag, index);
    long count = 0;
    atom *values = nullptr;
    if (item)
        object_method(item, sym("getcurrentvalue"), &count, &values);
    if (count > 0 && values)
        attribute_message(drag, index, view, item_name(drag, index, "getname"),
                          std::vector<atom>(values, values + count));
    sysmem_freeptr(values);
}

void message_box(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    const std::string name = item_name(drag, index, "getname")->name;
    if (name == "int" || name == "float" || name == "bang") {
        const char *head = name == "int" ? "@vorlclass number" : name == "float" ? "@vorlclass flonum" : "@vorlclass button";
        vorlclass_box(drag, view, index, head, nullptr, "");
        return;
    }
    const std::string text = name == "list" || name == "anything" ? "$1 $2" : name;
    vorlclass_box(drag, view, index, "@vorlclass message", "text", text);
}

void patcher_subpatcher(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    t_jbox *box = newobj_with_text(drag, view, index, "p " + quoted_item(drag, index));
    object *obj = box ? jbox_get_object(box) : nullptr;
    const std::string file = plain(drag, index);
    long at = 0;
    while (object *sub = obj ? object_subpatcher(obj, &at, nullptr) : nullptr)
        jpatchercontroller_pastefileat(jpatcher_get_controller(sub), file.c_str(), 0, 0);
}

// Pastes the item's patcher file at the drop point, 15 units further right and down per item.
void insert_index(_jpatcher *p, t_jdrag *drag, long index)
{
    double x = 0, y = 0;
    jdrag_getlocation(drag, 0, &x, &y);
    const double step = 15.0 * static_cast<double>(index);
    jpatchercontroller_pastefileat(p->controller, plain(drag, index).c_str(), x + step, y + step);
}

void patcher_insert(_jpatcher *p, t_jdrag *drag, long index, object *, symbol *) { insert_index(p, drag, index); }

void snippet_insert(_jpatcher *p, t_jdrag *drag, long index, object *view, symbol *)
{
    jpatcher_snippet_drop(p, drag, index, view, plain(drag, index).c_str());
}

void patcher_open(_jpatcher *, t_jdrag *drag, long index, object *, symbol *)
{
    if (auto *global = static_cast<object *>(_common_symbols->s_vorl->thing)) {
        atom args[2] = {sym_atom(symbol_unique()), sym_atom(sym(plain(drag, index).c_str()))};
        object_method_typed(global, sym("openfile"), 2, args, nullptr);
    }
}

// A class name (with arguments): a user-interface class makes its box at once; the object, message and
// comment boxes themselves come empty and open for typing; anything else becomes the text of an empty
// object box that the view puts in for the user to finish.
void object_new(_jpatcher *p, t_jdrag *drag, long index, object *view, symbol *)
{
    const std::string text = plain(drag, index);
    const std::string word = text.substr(0, std::min(text.find(' '), static_cast<size_t>(256)));
    if (word == "newobj" || word == "message" || word == "comment") {
        t_jbox *box = vorlclass_box(drag, view, index, ("@vorlclass " + word).c_str(), nullptr, "");
        if (box && view)
            object_method(view, sym("begineditbox"), box);
        return;
    }
    vorlclass *c = class_findbyname(class_namespace(p), sym(word.c_str()));
    if (c && class_is_ui(c)) {
        newobj_with_text(drag, view, index, text);
        return;
    }
    t_jbox *box = vorlclass_box(drag, view, index, "@vorlclass newobj", nullptr, "");
    if (box && view)
        object_method(view, sym("insertboxtext"), box, text.c_str());
}

void prototype_box(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    symbol *name = jdrag_getitemsymbol(drag, index);
    _dictionary *prototype = nullptr;
    if (!name || prototype_getdictionary(nullptr, name, &prototype) != 0 || !prototype)
        return;
    long count = 0;
    atom *boxes = nullptr;
    _dictionary *first = nullptr;
    _dictionary *box = nullptr;
    if (dictionary_getatoms(prototype, sym("boxes"), &count, &boxes) == 0 && count > 0 &&
        atom_gettype(boxes) == AT_OBJECT) {
        first = static_cast<_dictionary *>(atom_getobj(boxes));
        dictionary_getdictionary(first, sym("box"), reinterpret_cast<object **>(&box));
    }
    if (box) {
        _dictionary *made = dictionary_clone(box);
        dictionary_appendsym(made, sym("prototypename"), name);
        jdrag_createobject(drag, view, made, index);
    }
    object_free(prototype);
}

void clipping_patcher(_jpatcher *p, t_jdrag *drag, long index, object *view, symbol *)
{
    const std::string file = plain(drag, index);
    if (jpatcher_file_contains_bpatcher(file.c_str()))
        vorlclass_box(drag, view, index, "@vorlclass bpatcher @extract 1", "name", file);
    else
        insert_index(p, drag, index);
}

void file_message(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *extra)
{
    atom file = sym_atom(sym(plain(drag, index).c_str()));
    jdrag_createmessage(drag, view, extra ? extra : _common_symbols->s_empty, 1, &file, index);
}

// Every item's file after the prefix, each followed by a space and quoted when it holds one; folder
// separators conformed to this system's form.
std::string format_args(t_jdrag *drag, const char *prefix)
{
    std::string text = std::string(prefix) + " ";
    for (long i = 0; i < jdrag_itemcount(drag); ++i) {
        std::string name = plain(drag, i);
        if (name.find_first_of("/\\") != std::string::npos) {
            std::vector<char> conformed(name.size() + 4096);
            if (path_nameconform(name.c_str(), conformed.data(), PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE) == 0)
                name = conformed.data();
        }
        text += (name.find(' ') != std::string::npos ? quoted(name) : name) + " ";
    }
    return text;
}

template <const char *Class, const char *Prefix>
void playlist(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    if (index == 0)
        newobj_with_text(drag, view, 0, std::string(Class) + " " + format_args(drag, Prefix));
}

constexpr char kPlaylistSound[] = "playlist~";
constexpr char kPlaylistMovie[] = "plq.playlist";
constexpr char kPlaylistDict[] = "playlist";
constexpr char kAutochanSources[] = "@autochan 1 @sources";
constexpr char kSources[] = "@sources";

void audiofile_sfplay(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    t_jbox *box = newobj_with_text(drag, view, index, "sfplay~ 2 @audiofile " + quoted_item(drag, index));
    if (object *obj = box ? jbox_get_object(box) : nullptr) {
        atom file = sym_atom(sym(plain(drag, index).c_str()));
        object_method_typed(obj, sym("open"), 1, &file, nullptr);
    }
}

// The file's channel count in decimal, when it is found and its header read; else the fallback.
std::string channels_of(const std::string &file, const std::string &fallback)
{
    std::vector<char> name(file.begin(), file.end());
    name.resize(std::max<size_t>(name.size() + 1, kPathBytes));
    short folder = 0;
    uint32_t type = 0;
    t_sndfile_info info{};
    if (locatefile_extended(name.data(), &folder, &type, nullptr, 0) != 0 ||
        vorlcore_sndfile_info(name.data(), folder, type, &info) != 0)
        return fallback;
    return std::to_string(info.channels);
}

void audiofile_buffer(_jpatcher *, t_jdrag *drag, long index, object *view, symbol *)
{
    const std::string q = quoted_item(drag, index);
    newobj_with_text(drag, view, index, "buffer~ " + q + " " + q + " -1 " + channels_of(plain(drag, index), ""));
}

// "b_" and the file's last name with every character but ASCII letters and digits made "_".
std::string buffer_name(const std::string &file)
{
    std::vector<char> last(file.size() + kPathBytes);
    path_lastname(file.c_str(), last.data());
    std::string name = "b_";
    for (const char *c = last.data(); *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        name += (u < 128 && std::isalnum(u)) ? *c : '_';
    }
    return name;
}

// One buffer box per file, and with two or more files a multibuffer~ box naming them all.
void nolt_audiofile_buffer(_jpatcher *, t_jdrag *drag, long, object *view, symbol *)
{
    const long count = jdrag_itemcount(drag);
    std::string names;
    for (long i = 0; i < count; ++i) {
        const std::string file = plain(drag, i);
        const std::string name = buffer_name(file);
        newobj_with_text(drag, view, i,
                         "buffer~ " + name + " @file " + quoted(file) + " @channels " + channels_of(file, "1"));
        names += name + " ";
    }
    if (count >= 2)
        newobj_with_text(drag, view, count, "multibuffer~ change_me @buffers " + names);
}

// The colour of the swatch's "color" attribute as the patcher's colour attribute, as one undoable edit.
void set_drag_color(_jpatcher *p, t_jdrag *drag, const char *attribute)
{
    object *item = jdrag_getobject(drag, 0);
    long count = 0;
    atom *values = nullptr;
    if (item && object_attr_getvalueof(item, sym("color"), &count, &values) == 0 && count > 0) {
        std::vector<atom> args{sym_atom(sym(attribute)), long_atom(count)};
        args.insert(args.end(), values, values + count);
        jpatchercontroller_setpatcherattr_imp(p->controller, nullptr, static_cast<long>(args.size()), args.data());
    }
    sysmem_freeptr(values);
}

void color_bg(_jpatcher *p, t_jdrag *drag, long, object *, symbol *) { set_drag_color(p, drag, "locked_bgcolor"); }
void color_editingbg(_jpatcher *p, t_jdrag *drag, long, object *, symbol *)
{
    set_drag_color(p, drag, "editing_bgcolor");
}

// URLs, and the module drops a locked patcher offers, which need a module mode this program does not
// have: taken and ignored.
void ignore(_jpatcher *, t_jdrag *, long, object *, symbol *) {}

void patcherdictionary(_jpatcher *p, t_jdrag *drag, long index, object *, symbol *)
{
    const std::string name = plain(drag, index);
    _dictionary *d = dictobj_findregistered_retain(sym(name.c_str()));
    if (!d) {
        bug("no dict for %s", name.c_str());
        return;
    }
    auto *c = reinterpret_cast<_jpatchercontroller *>(p->controller);
    double x = 0, y = 0;
    jdrag_getlocation(drag, 0, &x, &y);
    p->pasteoffset[0] = x;
    p->pasteoffset[1] = y;
    const char disabled = c->offsetdisabled;
    c->offsetdisabled = 1;
    jpatchercontroller_pastefromdictionary(p->controller, d, PASTE_AT_FLAGS);
    c->offsetdisabled = disabled;
    p->pasteoffset[0] = p->pasteoffset[1] = 0;
    dictobj_release(d);
}

using Handler = void (*)(_jpatcher *, t_jdrag *, long, object *, symbol *);

struct Named {
    const char *message;
    Handler handler;
};

template <size_t... I>
void add_headed(vorlclass *c, std::index_sequence<I...>)
{
    (class_addmethod(c, vorl::as_method(headed_box<I>), kHeadedBoxes[I].message, AT_DIRECT, 0), ...);
}

template <size_t... I>
void add_attribute_boxes(vorlclass *c, std::index_sequence<I...>)
{
    (class_addmethod(c, vorl::as_method(attribute_box<I>), kAttributeBoxes[I].message, AT_DIRECT, 0), ...);
}

}  // namespace

void jpatcher_register_draghandlers(vorlclass *c)
{
    const Named handlers[] = {
        {"drag_attr_attrui", attr_attrui},
        {"drag_attr_dollarargs", attr_dollarargs},
        {"drag_attr_noargs", attr_noargs},
        {"drag_attr_values", attr_values},
        {"drag_message", message_box},
        {"drag_patcher_subpatcher", patcher_subpatcher},
        {"drag_patcher_insert", patcher_insert},
        {"drag_snippet", snippet_insert},
        {"drag_patcher_open", patcher_open},
        {"drag_clipping_open", patcher_open},
        {"drag_object_new", object_new},
        {"drag_prototype", prototype_box},
        {"drag_clipping_patcher", clipping_patcher},
        {"drag_file_message", file_message},
        {"drag_audiofile_sound", playlist<kPlaylistSound, kAutochanSources>},
        {"drag_movie_playlist", playlist<kPlaylistMovie, kSources>},
        {"drag_dict_playlist", playlist<kPlaylistDict, kSources>},
        {"drag_audiofile_sfplay", audiofile_sfplay},
        {"drag_audiofile_buffer", audiofile_buffer},
        {"drag_nolt_audiofile_buffer", nolt_audiofile_buffer},
        {"drag_color_bg", color_bg},
        {"drag_color_editingbg", color_editingbg},
        {"drag_url", ignore},
        {"drag_module", ignore},
        {"drag_patchermodule", ignore},
        {"drag_patcher_dictionary", patcherdictionary},
    };
    for (const Named &h : handlers)
        class_addmethod(c, vorl::as_method(h.handler), h.message, AT_DIRECT, 0);
    add_headed(c, std::make_index_sequence<std::size(kHeadedBoxes)>());
    add_attribute_boxes(c, std::make_index_sequence<std::size(kAttributeBoxes)>());
}
