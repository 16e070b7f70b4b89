// jbox_transforms.cpp: the transforms of boxes and the object box's two standard ones, and their
// application through the controller's text-setting and replacing edits.
#include "patcher/editing/jbox_transforms.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/editing/jpatchercontroller_typing.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/jsonreader.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/binbuf.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Counted in bytes, without a terminator: object_transform_changedattrs accepts a text of exactly
// 2047 and gives no dictionary at 2048. It tests the box's present text as well as the rewritten
// one.
constexpr size_t kMaxTransformText = 2047;

using transform_fn = long (*)(object *, symbol *, _dictionary **);
using enabler_fn = void (*)(object *, symbol *, char *);

// The transforms of a class: entries of its method list carrying a label, each asked to its enabler.
void collect(object *target, std::vector<symbol *> &selectors, std::vector<symbol *> &labels)
{
    static symbol *const transformlabel = gensym("transformlabel");
    static symbol *const transformenabler = gensym("transformenabler");
    vorlclass *c = target ? object_class(target) : nullptr;
    if (!c || !c->method_list)
        return;
    for (int64_t i = 0; i < c->method_count; ++i) {
        symbol *selector = c->method_list[i].sym;
        object *entry = selector ? class_getmethod_object(c, selector) : nullptr;
        symbol *label = entry ? object_attr_getsym(entry, transformlabel) : nullptr;
        if (!label || label == _common_symbols->s_empty)
            continue;
        // Starts at 1, so a transform with no enabler, or one naming an enabler the target has no
        // method for, is still offered.
        char enabled = 1;
        symbol *enabler = object_attr_getsym(entry, transformenabler);
        if (method m = enabler && enabler != _common_symbols->s_empty ? zgetfn(target, enabler) : nullptr)
            vorl::as_fn<enabler_fn>(m)(target, selector, &enabled);
        if (enabled) {
            // Both vectors grow together, so index i names the same transform in each;
            // jbox_transform_enumerate pairs them by that index.
            selectors.push_back(selector);
            labels.push_back(label);
        }
    }
}

// Copies the symbols into a block that the caller releases with sysmem_freeptr. An empty list
// gives null, so the count has to be checked before the block is read.
symbol **block_of(const std::vector<symbol *> &symbols)
{
    if (symbols.empty())
        return nullptr;
    auto *out = static_cast<symbol **>(sysmem_newptr(static_cast<long>(symbols.size() * sizeof(symbol *))));
    std::copy(symbols.begin(), symbols.end(), out);
    return out;
}

void changedattrs_enable(object *, symbol *, char *enabled) { *enabled = 1; }

void convertmfi_enable(object *x, symbol *, char *enabled)
{
    // An object without this method counts as unable to substitute, so the lookup comes first and
    // the transform isn't offered for it.
    static symbol *const cansubstitute = gensym("cansubstitute");
    symbol *name = nullptr;
    *enabled = zgetfn(x, cansubstitute) && object_method(x, cansubstitute, &name, nullptr) != nullptr;
}

// The object definition applied to the box's text buffer; the result's atoms are posted.
long transform_convertmfi(t_jbox *box, symbol *, _dictionary **out)
{
    static symbol *const substitute = gensym("substitute");
    *out = nullptr;
    // Starts null so that a zero return that delivers no buffer can be told from a real result.
    // Either failure leaves *out null, which jbox_make_transform_dictionary passes on as "no
    // result".
    binbuf *result = nullptr;
    if (!box->text || reinterpret_cast<long>(object_method(&box->b_ob, substitute, box->text, &result)) != 0 ||
        !result)
        return 0;
    std::vector<atom> atoms;
    // The two cursors carry the reading position from one binbuf_getatom call to the next, so they
    // start at 0 and must not be reset inside the loop. A non-zero return ends the buffer.
    long type_index = 0, value_offset = 0;
    for (atom a{}; binbuf_getatom(result, &type_index, &value_offset, &a) == 0;) {
        postatom(&a);
        atoms.push_back(a);
    }
    *out = dictionary_new();
    dictionary_appendsym(*out, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
    char *text = nullptr;
    long size = 0;
    // With no atoms the dictionary is still returned, holding only its class entry and no text.
    if (!atoms.empty() && atom_gettext(static_cast<long>(atoms.size()), atoms.data(), &size, &text, 0) == 0 && text)
        dictionary_appendstring(*out, _common_symbols->s_text, text);
    sysmem_freeptr(text);
    // The object may hand back the box's own buffer as the result. That one still belongs to the
    // box and must stay; only a separate buffer is freed.
    if (result != box->text)
        freeobject(reinterpret_cast<object *>(result));
    return 0;
}

// The atoms as text; empty for no atoms or the empty symbol alone.
std::string atoms_text(long count, atom *values)
{
    std::string text;
    if (count > 0 && values &&
        !(count == 1 && atom_gettype(values) == AT_SYMBOL && atom_getsym(values) == _common_symbols->s_empty)) {
        long size = 0;
        char *printed = nullptr;
        if (atom_gettext(count, values, &size, &printed, 0) == 0 && printed)
            text = printed;
        // The printed block is released on success and failure alike; the returned string holds
        // its own copy.
        sysmem_freeptr(printed);
    }
    return text;
}

// The attribute's current value as text.
std::string value_text(object *x, symbol *name)
{
    // Empty means either that the value couldn't be read or that it prints as nothing. The caller
    // treats both the same way and skips the attribute.
    long count = 0;
    atom *values = nullptr;
    std::string text;
    if (object_attr_getvalueof(x, name, &count, &values) == 0)
        text = atoms_text(count, values);
    sysmem_freeptr(values);
    return text;
}

// Whether the box's text, laid out at the box's current size, takes two lines or more.
bool wraps(t_jbox *box)
{
    object *textfield = jbox_get_textfield(box);
    t_rect r{};
    jbox_get_patching_rect(box, &r);
    // A box without a text field keeps this 1 and so counts as not wrapping.
    long lines = 1;
    if (textfield)
        interface_textfield_getlayoutinfo(textfield, 1, &r.width, &r.height, &lines, nullptr, nullptr);
    return lines >= 2;
}

}  // namespace

// Each enabler is registered under the very name given to class_addtransform, because collect
// finds it by that name. If the two strings differed, the lookup would fail and the transform
// would be offered without being asked. The enablers are AT_DIRECT to suit collect's direct call
// with a char pointer.
void jnewobj_addstandardtransforms(vorlclass *c)
{
    using vorl::as_method;
    class_addtransform(c, as_method(object_transform_changedattrs), "transform_changedattrs",
                       "transform_changedattrs_enable", "Changed Attributes to Arguments", nullptr);
    class_addmethod(c, as_method(changedattrs_enable), "transform_changedattrs_enable", AT_DIRECT, 0);
    class_addtransform(c, as_method(transform_convertmfi), "transform_convertmfi", "transform_convertmfi_enable",
                       "Convert Define to Arguments", nullptr);
    class_addmethod(c, as_method(convertmfi_enable), "transform_convertmfi_enable", AT_DIRECT, 0);
}

void jbox_get_transforms(t_jbox *box, long *count, symbol ***selectors, symbol ***labels)
{
    static symbol *const hideobjecttransforms = gensym("hideobjecttransforms");
    std::vector<symbol *> found, named;
    object *wrapped = box ? jbox_get_object(box) : nullptr;
    if (wrapped) {
        const bool hidden = zgetfn(&box->b_ob, hideobjecttransforms) &&
                            object_method(&box->b_ob, hideobjecttransforms, nullptr) != nullptr;
        if (!hidden)
            collect(wrapped, found, named);
        // When the box is its own object the first pass has already covered it, and a second would
        // list every transform twice.
        if (wrapped != &box->b_ob)
            collect(&box->b_ob, found, named);
    }
    if (count)
        *count = static_cast<long>(found.size());
    if (selectors)
        *selectors = block_of(found);
    if (labels)
        *labels = block_of(named);
}

long jbox_transform_enumerate(t_jbox *box, t_jmenu *menu, t_jcommand *command, _hashtab **table)
{
    // The old table goes first, even if this box turns out to have no transforms, so labels of an
    // earlier box can't stay behind in it.
    if (table && *table) {
        object_free(*table);
        *table = nullptr;
    }
    long count = 0;
    symbol **selectors = nullptr, **labels = nullptr;
    jbox_get_transforms(box, &count, &selectors, &labels);
    if (count > 0 && table) {
        *table = hashtab_new(9);
        for (long i = 0; i < count; ++i) {
            jmenu_addenum(menu, command, labels[i]->name);
            // Keyed by label, so the text of a chosen menu item leads back to the selector to run.
            hashtab_storesym(*table, labels[i], selectors[i]);
        }
    }
    // Only the blocks are freed; the symbols in them stay valid for the table.
    sysmem_freeptr(selectors);
    sysmem_freeptr(labels);
    return count > 0 ? 0 : -1;
}

_dictionary *jbox_make_transform_dictionary(t_jbox *box, symbol *selector)
{
    object *wrapped = box ? jbox_get_object(box) : nullptr;
    if (!wrapped || !selector)
        return nullptr;
    // The object is asked before the box, the same order as in jbox_get_transforms, so a selector
    // both answer runs on the object.
    object *target = zgetfn(wrapped, selector) ? wrapped : &box->b_ob;
    method m = zgetfn(target, selector);
    _dictionary *result = nullptr;
    if (m)
        vorl::as_fn<transform_fn>(m)(target, selector, &result);
    if (!result)
        return nullptr;
    // The result is nested in the shape jpatcher_replace reads: the "box" of the first element of
    // "boxes".
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, _common_symbols->s_box, &result->ob);
    atom entry;
    atom_setobj(&entry, holder);
    // The array owns the box's entry, as a read patcher's arrays own theirs.
    _atomarray *boxes = atomarray_new(1, &entry);
    atomarray_flags(boxes, ATOMARRAY_FLAG_FREECHILDREN);
    _dictionary *d = dictionary_new();
    dictionary_appendatomarray(d, gensym("boxes"), reinterpret_cast<object *>(boxes));
    return d;
}

long object_transform_changedattrs(t_jbox *box, symbol *, _dictionary **out)
{
    *out = nullptr;
    object *wrapped = jbox_get_object(box);
    object *textfield = jbox_get_textfield(box);
    const char *text = textfield ? interface_textfield_gettext(textfield) : nullptr;
    if (!wrapped || !text || !*text)
        return 0;
    // D: the attributes typed in the text, in their order, then every attribute a user can set and see
    // that is typed or frozen, with its current value.
    long argc = 0;
    atom *argv = nullptr;
    // The whole text is split into atoms, and attr_args_dictionary picks the "@name value" groups
    // out of them.
    atom_setparse(&argc, &argv, text);
    _dictionary *typed = dictionary_new();
    attr_args_dictionary(typed, static_cast<short>(argc), argv);
    sysmem_freeptr(argv);
    std::vector<std::pair<symbol *, std::string>> written;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(typed, &count, &keys);
    for (long i = 0; i < count; ++i) {
        long n = 0;
        atom *values = nullptr;
        dictionary_getatoms(typed, keys[i], &n, &values);
        written.emplace_back(keys[i], atoms_text(n, values));
    }
    // Must come before object_attr_getnames, which overwrites the count this call needs.
    dictionary_freekeys(typed, count, keys);
    symbol **names = nullptr;
    object_attr_getnames(wrapped, &count, &names);
    for (long i = 0; i < count; ++i) {
        symbol *name = names[i];
        // An attribute skipped here but typed in the text isn't lost: it keeps the typed value
        // already stored in written.
        if (!object_attr_usercanset(wrapped, name) || object_attr_getinvisible(wrapped, name))
            continue;
        // A typed attribute keeps its place and only its value is replaced; a frozen one that
        // wasn't typed goes to the end. An empty current value changes nothing, so typed values
        // stay.
        auto entry = std::find_if(written.begin(), written.end(), [name](const auto &w) { return w.first == name; });
        if (entry == written.end() && !object_attr_frozen(wrapped, name))
            continue;
        std::string value = value_text(wrapped, name);
        if (value.empty())
            continue;
        if (entry != written.end())
            entry->second = std::move(value);
        else
            written.emplace_back(name, std::move(value));
    }
    sysmem_freeptr(names);
    object_free(typed);
    std::string rewritten(text);
    // Tests the full text before the cut at "@", so a long attribute list alone is enough to give
    // up.
    if (rewritten.size() > kMaxTransformText)
        return 0;
    rewritten = rewritten.substr(0, rewritten.find('@'));
    // With "foo 1 @a 2 @b 3", a now 5, b still 3 and an untyped frozen c of 7, the cut leaves "foo
    // 1 " and the result is "foo 1 @a 5 @b 3 @c 7". The space before the first "@" is reused when
    // present; "foo" alone becomes "foo @c 7".
    for (size_t i = 0; i < written.size(); ++i) {
        rewritten += i == 0 && !rewritten.empty() && rewritten.back() == ' ' ? "@" : " @";
        rewritten += written[i].first->name;
        rewritten += ' ';
        rewritten += written[i].second;
    }
    if (rewritten.size() > kMaxTransformText)
        return 0;
    *out = dictionary_new();
    dictionary_appendsym(*out, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
    dictionary_appendstring(*out, _common_symbols->s_text, rewritten.c_str());
    return 0;
}

// The dictionary is made before the transaction opens, so a transform that gives nothing leaves no
// edit behind. Once it is open, no path returns before the end call.
long jpatchercontroller_transformobject(object *controller, t_jbox *box, symbol *selector)
{
    static symbol *const changedattrs = gensym("transform_changedattrs");
    static symbol *const autofixwidth = gensym("autofixwidth");
    _dictionary *d = jbox_make_transform_dictionary(box, selector);
    if (!d)
        return -1;
    jpatchercontroller_begintransaction_localized(controller, gensym("Transform"));
    // Stays -1 if no entry carries a text, since then no edit is made.
    long result = -1;
    if (selector == changedattrs) {
        object *array = nullptr;
        long count = 0;
        atom *holders = nullptr;
        if (dictionary_getatomarray(d, gensym("boxes"), &array) == 0 && array)
            atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &holders);
        for (long i = 0; i < count; ++i) {
            object *holder = atom_getobjclass(holders + i, _common_symbols->s_dictionary);
            object *inner = nullptr;
            const char *text = nullptr;
            if (!holder || dictionary_getdictionary(reinterpret_cast<_dictionary *>(holder), _common_symbols->s_box,
                                                    &inner) != 0 ||
                dictionary_getstring(reinterpret_cast<_dictionary *>(inner), _common_symbols->s_text, &text) != 0)
                continue;
            long fixwidth = interface_preferences_getlong(autofixwidth);
            // A text that already takes two lines or more is passed 0 whatever the preference
            // says; a one-line text passes the preference on.
            if (fixwidth && wraps(box))
                fixwidth = 0;
            atom args[4];
            atom_setobj(args, box);
            atom_setlong(args + 1, fixwidth);
            // The whole text travels as one symbol, so its spaces and "@" signs aren't split into
            // separate arguments.
            atom_setsym(args + 2, gensym(text));
            atom_setlong(args + 3, 1);
            result = jpatchercontroller_settext_imp(controller, gensym("settext"), 4, args);
        }
    } else {
        atom target;
        atom_setobj(&target, box);
        result = jpatchercontroller_replaceboxes(controller, d, 1, &target, 0x12);
    }
    // Freed only after the edit, because the replacing edit reads d and the text pointers in the
    // loop point into it.
    object_free(d);
    jpatchercontroller_endtransaction(controller);
    return result;
}
