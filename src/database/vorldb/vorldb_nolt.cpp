// vorldb_nolt.cpp: the objects of the export target, which the export target describes in a dictionary
// of its own instead of files on the search path. Each becomes a row of kind "noltobject" (the rows of the
// last description are replaced whole), and the documentation folder of its package is indexed in the
// background, with the package's placeholder objects made present again.
#include <atomic>
#include <string>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_worker.h"
#include "kernel/base/object_valid.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/packages.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::database {
namespace {

using ready_fn = long (*)(long);

// The keys of the entry's "tags" dictionary, in order, as a tag text.
std::string tags_of(_dictionary *entry)
{
    object *tags = nullptr;
    std::string text;
    if (dictionary_getdictionary(entry, gensym("tags"), &tags) != VORL_ERR_NONE || !tags)
        return text;
    long count = 0;
    symbol **keys = nullptr;
    auto *d = reinterpret_cast<_dictionary *>(tags);
    if (dictionary_getkeys_ordered(d, &count, &keys) != VORL_ERR_NONE)
        return text;
    for (long i = 0; i < count; ++i)
        text += (text.empty() ? "" : ",") + std::string(keys[i]->name);
    dictionary_freekeys(d, count, keys);
    return text;
}

}  // namespace

std::string vorldb_helpname_meta(const char *helpname, const char *refpagename)
{
    // A name is written as a JSON string: its quotes and backslashes escaped.
    const auto quoted = [](const char *text) {
        std::string out = "\"";
        for (const char *c = text; *c; ++c) {
            if (*c == '"' || *c == '\\')
                out += '\\';
            out += *c;
        }
        return out + "\"";
    };
    std::string meta = "{ \"helpname\" : " + quoted(helpname);
    if (refpagename)
        meta += ", \"refpagename\" : " + quoted(refpagename);
    return meta + " }";
}

}  // namespace vorl::database

using namespace vorl::database;

void vorldb_addnoltobjects(_dictionary *refdict)
{
    if (!s_vorldb_canwrite.load())
        return;
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    db_query(db, nullptr, "DELETE from _things WHERE _kind = 'noltobject';");
    long count = 0;
    symbol **keys = nullptr;
    if (!refdict || dictionary_getkeys_ordered(refdict, &count, &keys) != VORL_ERR_NONE) {
        vorldb_getdb_stop(0);
        return;
    }
    vorldb_update_datetime_now();
    const ApplicationDates &dates = application_dates();
    db_transaction_start(db);
    for (long i = 0; i < count; ++i) {
        object *value = nullptr;
        if (dictionary_getdictionary(refdict, keys[i], &value) != VORL_ERR_NONE || !value)
            continue;
        auto *entry = reinterpret_cast<_dictionary *>(value);
        const std::string helpname = vorldb_dictionary_text(entry, "helpname");
        db_query_bound(db, nullptr,
                       "INSERT INTO _things ('_name', '_filename', '_kind', '_typedesc', '_created', '_modified', "
                       "'_added', '_used', '_desc', '_tags', '_package', '_status', '_meta') SELECT ?1, ?2, "
                       "'noltobject', 'Nolt Object', ?3, ?4, ?5, 0, ?6, ?7, 'Nolt', '', ?8",
                       {keys[i], vorldb_dictionary_text(entry, "classname", keys[i]->name), dates.created,
                        dates.modified, vorldb_update_datetime(), vorldb_dictionary_text(entry, "digest"),
                        tags_of(entry),
                        helpname.empty() ? std::string() : vorldb_helpname_meta(helpname.c_str(), nullptr)});
    }
    db_transaction_end(db);
    dictionary_freekeys(refdict, count, keys);
    vorldb_getdb_stop(0);

    symbol *nolt = gensym("Nolt");
    short docs = 0;
    if (const short package = packages_getpackagepath(nolt->name);
        package && path_getpath(package, "docs", &docs) == VORL_ERR_NONE && docs) {
        vorldb_addpackage(nolt);
        folder_request request;
        request.path = docs;
        request.flags = FOLDER_REQUEST_SUBFOLDERS;
        request.package = nolt;
        vorldb_addfolder_ext(request);
    }
}

void vorldb_acquirenoltobjects()
{
    auto ready = reinterpret_cast<ready_fn>(std::atomic_ref<void *>(gensym("##noltbuildserver_ready##")->thing).load());
    auto *refdict = static_cast<object *>(std::atomic_ref<void *>(gensym("##nolt_refdict##")->thing).load());
    if (ready && ready(0) && vorl::object_isvalid(refdict) && object_classname(refdict) == gensym("dictionary"))
        vorldb_addnoltobjects(reinterpret_cast<_dictionary *>(refdict));
}

void vorldb_bind_noltobjects()
{
    // Only the private name: plain names are bound to objects alone, and whoever takes one as an object
    // would read the function's code as an object's header.
    std::atomic_ref<void *>(gensym("##vorldb_addnoltobjects##")->thing)
        .store(reinterpret_cast<void *>(&vorldb_addnoltobjects));
}
