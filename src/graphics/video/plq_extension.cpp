// plq_extension.cpp: the drawing interface's side of the video extension: its matrices driven by their
// messages, and a movie frame read through its movie object for files the toolkit cannot decode.
#include "graphics/video/plq_extension.h"

#include <array>

#include "graphics/context/jsurface.h"
#include "kernel/obex/obex_plq.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace vorl::graphics::plq {

object *find_matrix(symbol *name) { return plq_object_findregistered(name); }

t_jsurface *matrix_image_surface(object *matrix)
{
    return static_cast<t_jsurface *>(object_method(matrix, gensym("get_image_surface")));
}

long matrix_lock(object *matrix, long state)
{
    return reinterpret_cast<long>(object_method(matrix, gensym("lock"), reinterpret_cast<void *>(state)));
}

void matrix_getinfo(object *matrix, t_plq_matrix_info *info) { object_method(matrix, gensym("getinfo"), info); }

void matrix_setinfo(object *matrix, t_plq_matrix_info *info) { object_method(matrix, gensym("setinfo"), info); }

unsigned char *matrix_getdata(object *matrix)
{
    return static_cast<unsigned char *>(object_method(matrix, gensym("getdata")));
}

}  // namespace vorl::graphics::plq

namespace {

// Set while a frame is being read: a movie that asks for an image surface of a file meanwhile gets
// nothing instead of another movie. Main thread only.
bool s_reading_frame = false;

// The frame the movie's inner object gives of the file, which it is asked to load with its engine.
t_jsurface *frame_of(object *movie, const char *native_name)
{
    auto *inner = static_cast<object *>(vorl::plq::functions().obex_plqob_get(movie));
    if (!inner)
        return nullptr;
    object_attr_setlong(inner, gensym("forceloadwithengine"), 1);
    std::array<atom, 4> args{};
    atom_setsym(&args[0], gensym(native_name));
    atom_setfloat(&args[1], 0.0);
    atom_setlong(&args[2], 0);
    atom_setlong(&args[3], 0);
    atom result{};
    t_jsurface *frame = nullptr;
    // The surface comes back as the pointer word of the result atom.
    if (object_method_typed(inner, gensym("frameasjsurface"), static_cast<long>(args.size()), args.data(), &result) ==
        VORL_ERR_NONE)
        frame = reinterpret_cast<t_jsurface *>(result.value.sym);
    object_method(inner, gensym("dispose"));
    return frame;
}

}  // namespace

t_jsurface *jgraphics_image_surface_create_from_plq_movie(const char *native_name)
{
    if (s_reading_frame || !native_name)
        return nullptr;
    s_reading_frame = true;
    t_jsurface *frame = nullptr;
    if (object *movie = object_new_typed(gensym("box"), gensym("plq.movie"), 0, nullptr)) {
        if (obex_plq_init())
            frame = frame_of(movie, native_name);
        object_free(movie);
    }
    s_reading_frame = false;
    return frame;
}
