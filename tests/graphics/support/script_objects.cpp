// script_objects.cpp: the script-object tests' fixture.
#include "graphics/support/script_objects.h"

#include <cstdlib>
#include <sstream>

#include "graphics/support/fake_plq_extension.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/bitwrap.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"

namespace vorl::test {

// Lets tests write objects and messages as text and read results as plain numbers. atoms() tries
// each word as a whole integer, then as a float, and else makes it a symbol, so "10 0.5 red" gives
// one of each. make() and send() pass such lists on; send() keeps the last answer, which floats()
// unpacks. Objects made or returned gather in one list that TearDown() frees.
std::vector<atom> atoms(const std::string &text)
{
    std::vector<atom> out;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        atom a;
        char *end = nullptr;
        const long integer = std::strtol(word.c_str(), &end, 10);
        if (*end == '\0') {
            atom_setlong(&a, integer);
        } else if (const double real = std::strtod(word.c_str(), &end); *end == '\0') {
            atom_setfloat(&a, real);
        } else {
            atom_setsym(&a, gensym(word.c_str()));
        }
        out.push_back(a);
    }
    return out;
}

void ScriptObjects::SetUp()
{
    install_fake_extension();
    mgraphics_initclass();
    sketch_image_init();
    bitwrap_init();  // the start-up makes the resampling tables that "scale" uses
    core_double().clear();
}

// Frees the newest first, so an object made from an earlier one goes before it. A test must not
// free what make() or send() recorded, or it would be freed twice.
void ScriptObjects::TearDown()
{
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        object_free(*it);
}

object *ScriptObjects::make(const char *class_name, const std::string &args)
{
    auto list = atoms(args);
    object *x = object_new_typed(_common_symbols->s_nobox, gensym(class_name), static_cast<long>(list.size()),
                                 list.data());
    if (x)
        made_.push_back(x);
    return x;
}

// The extra atoms go ahead of the text: copypixels with "1 0" and a source sends source, 1, 0. The
// answer is emptied first, so floats() does not read one from an earlier message.
long ScriptObjects::send(object *x, const char *selector, const std::string &args, std::vector<atom> extra)
{
    auto list = atoms(args);
    extra.insert(extra.end(), list.begin(), list.end());
    answer_ = atom{};
    const long result = object_method_typed(x, gensym(selector), static_cast<long>(extra.size()), extra.data(), &answer_);
    // A returned object becomes the fixture's to free, and is kept for floats() until tear-down.
    if (atom_gettype(&answer_) == AT_OBJECT && atom_getobj(&answer_))
        made_.push_back(static_cast<object *>(atom_getobj(&answer_)));
    return result;
}

std::vector<double> ScriptObjects::floats() const
{
    std::vector<double> out;
    if (!atomisatomarray(&answer_))
        return out;
    long count = 0;
    atom *list = nullptr;
    atomarray_getatoms(static_cast<_atomarray *>(atom_getobj(&answer_)), &count, &list);
    for (long i = 0; i < count; ++i)
        out.push_back(atom_getfloat(list + i));
    return out;
}

// Reads raw surface memory in the order blue, green, red, alpha, with no bounds check: the image
// needs a surface, and x and y must lie inside it.
std::vector<int> ScriptObjects::bytes_at(object *image, long x, long y)
{
    t_jsurface *s = reinterpret_cast<t_sketch_image *>(image)->surface;
    const juce::Image::BitmapData data(s->image, juce::Image::BitmapData::readOnly);
    const unsigned char *p = data.getPixelPointer(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2], p[3]};
}

void ScriptObjects::set_bytes(object *image, long x, long y, std::vector<int> bgra)
{
    t_jsurface *s = reinterpret_cast<t_sketch_image *>(image)->surface;
    const juce::Image::BitmapData data(s->image, juce::Image::BitmapData::writeOnly);
    unsigned char *p = data.getPixelPointer(static_cast<int>(x), static_cast<int>(y));
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(bgra[static_cast<size_t>(i)]);
}

}  // namespace vorl::test
