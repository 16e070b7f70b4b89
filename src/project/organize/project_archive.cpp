// project_archive.cpp: archiving a project: a copy of its folder under the archive's base name in a
// staging folder of its own in the temporary folder, packed by the zip object, then deleted.
#include "project/organize/project_archive.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/file/project_file.h"
#include "project/organize/project_consolidate.h"
#include "project/searchpath/project_folderwalk.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

std::string project_archive_name(t_project *x)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool device = project_is_device(x) != 0;
    std::string name = project_has_name(x) ? x->name->name : "";
    if (device && name.size() > 5 && name.compare(name.size() - 5, 5, ".kvxd") == 0)
        name.resize(name.size() - 5);
    char text[VORL_PATH_CHARS];
    std::snprintf(text, sizeof text, "%s_%4d%02d%02d_%02d%02d%02d%s%s", name.c_str(), local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, device ? ".kvxd" : "",
                  device ? ".zip" : ".vorlzip");
    return text;
}

namespace {

constexpr size_t kDeviceHeaderBytes = 128;

// Packs the native folder into the archive through the zip object: 0 or -1.
long pack(const std::string &folder, const char *archive)
{
    object *zip = object_new_typed(_common_symbols->s_nobox, gensym("vorlzlib"), 0, nullptr);
    long result = -1;
    if (zip && !folder.empty()) {
        atom av[2];
        atom_setsym(av, gensym(folder.c_str()));
        atom_setsym(av + 1, gensym(archive));
        result = static_cast<long>(reinterpret_cast<intptr_t>(typedmess(zip, gensym("vorlzip"), 2, av)));
    }
    object_free(zip);
    return result == 0 ? 0 : -1;
}

void remove_folder(const std::string &folder)
{
    std::error_code failed;
    if (!folder.empty())
        std::filesystem::remove_all(folder, failed);
}

// The device file's bytes up to and with its patcher block, when its header blocks fit.
bool read_device(const std::string &file, std::string &out)
{
    std::ifstream in(file, std::ios::binary);
    std::string header;
    while (in) {
        char block[8];
        if (!in.read(block, 8))
            return false;
        uint32_t size = 0;
        std::memcpy(&size, block + 4, 4);  // in the machine's byte order
        if (!std::memcmp(block, "ptch", 4)) {
            std::string patcher(size, '\0');
            if (!in.read(patcher.data(), size))
                return false;
            out = header + std::string(block, 8) + patcher;
            return true;
        }
        if (header.size() + 8 + size > kDeviceHeaderBytes)
            return false;
        std::string data(size, '\0');
        if (!in.read(data.data(), size))
            return false;
        header += std::string(block, 8) + data;
    }
    return false;
}

// A folder of one archive's own in the temporary folder, removed with what it holds when done. Its name
// is made fresh (mkdtemp, entered by its owner alone), so two archives of one name at once, or another
// user of a shared temporary folder, never meet in it.
class staging_folder {
public:
    staging_folder()
    {
        const short temp = path_tempfolder();
        std::string pattern = temp ? project_native(temp) : std::string();
        if (pattern.empty())
            return;
        pattern += "/vorl-archive-XXXXXX";
        if (mkdtemp(pattern.data()))
            native_ = pattern;
    }
    ~staging_folder() { remove_folder(native_); }
    staging_folder(const staging_folder &) = delete;
    staging_folder &operator=(const staging_folder &) = delete;

    const std::string &native() const { return native_; }
    short folder() const
    {
        short id = 0;
        char file[VORL_PATH_CHARS] = "";
        return !native_.empty() && path_frompathname(native_.c_str(), &id, file) == VORL_ERR_NONE && !file[0] ? id : 0;
    }

private:
    std::string native_;
};

// A name of one folder in the staging folder, made and removed whole: never "." or "..", which would
// name the staging folder or the temporary folder, nor a path.
bool one_name(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

long project_freezedevice_and_ziptofile(t_project *x, const char *base, short folder, const char *archive)
{
    if (!x || !project_is_device(x) || !base || !one_name(base) || !archive || !archive[0])
        return -1;
    std::string name = project_has_name(x) ? x->name->name : "";
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".kvxd") != 0)
        name += ".kvxd";
    const std::string device = project_native(x->ownerpath, name.c_str());
    std::string bytes;
    if (device.empty() || project_is_link(device) || !read_device(device, bytes))
        return -1;
    const staging_folder staging;
    if (staging.native().empty())
        return -1;
    const std::string packed = staging.native() + "/" + base;
    std::error_code failed;
    std::filesystem::create_directory(packed, failed);
    std::string file = base;
    if (file.size() <= 5 || file.compare(file.size() - 5, 5, ".kvxd") != 0)
        file += ".kvxd";
    {
        std::ofstream out(packed + "/" + file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    char full[VORL_PATH_CHARS] = "";
    return path_toabsolutesystempath(folder, archive, full) == VORL_ERR_NONE ? pack(packed, full) : -1;
}

long project_archive_to(t_project *x, const char *archive)
{
    if (!project_has_path(x) || !archive || !archive[0])
        return -1;
    std::string base = std::filesystem::path(archive).filename().string();
    for (const char *suffix : {".vorlzip", ".zip"})
        if (base.size() > std::strlen(suffix) &&
            base.compare(base.size() - std::strlen(suffix), std::string::npos, suffix) == 0) {
            base.resize(base.size() - std::strlen(suffix));
            break;
        }
    if (!one_name(base))
        return -1;
    const staging_folder staging;
    const short temp = staging.folder();
    if (!temp)
        return -1;
    t_project *copy = project_clone(x, base.c_str(), temp);
    if (!copy)
        return -1;
    // The copy holds every item's file, wherever the project keeps it.
    project_consolidate(copy, 1);
    const std::string folder = project_native(project_getprojectpath(copy));
    object_free(copy);
    return pack(folder, archive);
}

long project_archive(t_project *x)
{
    if (!project_has_path(x))
        return 0;
    char name[VORL_PATH_CHARS];
    project_copyname(name, project_archive_name(x).c_str());
    short folder = project_getprojectpath(x);
    uint32_t type = vorl::fourcc(project_is_device(x) ? "zip " : "mZip");
    if (saveasdialog_extended(name, &folder, &type, &type, 1) != 0)
        return 0;
    std::string chosen = name;
    const std::string suffix = project_is_device(x) ? ".zip" : ".vorlzip";
    if (chosen.size() < suffix.size() || chosen.compare(chosen.size() - suffix.size(), std::string::npos, suffix) != 0)
        chosen += suffix;
    if (project_is_device(x)) {
        const std::string base = chosen.substr(0, chosen.size() - suffix.size());
        const long result = project_freezedevice_and_ziptofile(x, base.c_str(), folder, chosen.c_str());
        if (result != 0)
            object_error(&x->ob, "%s: could not create device project archive", x->name->name);
        return result;
    }
    char full[VORL_PATH_CHARS] = "";
    if (path_toabsolutesystempath(folder, chosen.c_str(), full) != VORL_ERR_NONE)
        return 0;
    if (project_archive_to(x, full) != 0)
        object_error(&x->ob, "%s: could not create project archive", x->name->name);
    return 0;
}
