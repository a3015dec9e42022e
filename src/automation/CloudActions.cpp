// Debug actions for automation scripts that act on the cloud folder behind the game's back, as
// another device or the user's sync client would:
//   "cloud-read-only 0|1"    takes the write permission of the cloud folder away (1) or gives
//                            it back (0), so that uploads fail while the copy stays readable
//   "cloud-set KEY JSON"     stores the JSON value JSON under the variable KEY of the folder's
//                            copy (made when there is none), as an older or damaged device
//                            would have written it

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "cloud/CloudDocument.h"
#include "cloud/CloudService.h"
#include "cloud/FolderBackend.h"

namespace {

using Args = std::vector<std::string>;

// The cloud folder, or false with an error when the copy is not kept in one.
bool CloudFolder(std::filesystem::path& folder, std::string& error) {
    folder = CloudService::Get().Folder();
    if (!folder.empty()) return true;
    error = "the cloud copy is not kept in a folder (--cloud-dir)";
    return false;
}

bool CloudReadOnly(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    bool readOnly = false;
    std::filesystem::path folder;
    if (!in.Count(1, 1, "cloud-read-only takes 0 or 1") || !in.ReadSwitch(0, readOnly) ||
        !CloudFolder(folder, error))
        return false;
    CloudService::Get().WaitIdle();
    std::error_code failure;
    using std::filesystem::perms;
    std::filesystem::permissions(
        folder, perms::owner_write | perms::group_write | perms::others_write,
        readOnly ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
        failure);
    if (!failure) return true;
    error = "cloud-read-only: " + failure.message();
    return false;
}

bool CloudSet(const std::string& text, std::string& error) {
    const size_t keyEnd = text.find_first_of(" \t");
    const size_t valueStart =
        keyEnd == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", keyEnd);
    std::filesystem::path folder;
    if (valueStart == std::string::npos) {
        error = "cloud-set takes a key and a JSON value";
        return false;
    }
    if (!CloudFolder(folder, error)) return false;
    const nlohmann::json value = nlohmann::json::parse(text.substr(valueStart), nullptr, false);
    if (value.is_discarded()) {
        error = "cloud-set: the value is not JSON";
        return false;
    }
    CloudService::Get().WaitIdle();
    FolderBackend backend(folder);
    const CloudBackend::ReadResult read = backend.Read();
    nlohmann::json document = {{"format", CloudDocument::Format},
                               {"variables", nlohmann::json::object()}};
    if (read.status == CloudBackend::ReadResult::Status::Found) {
        document = nlohmann::json::parse(read.text, nullptr, false);
        if (!document.is_object() || !document["variables"].is_object()) {
            error = "cloud-set: the folder's copy is not a document";
            return false;
        }
    }
    document["variables"][text.substr(0, keyEnd)] = value;
    const CloudBackend::WriteResult written = backend.Write(document.dump(1, '\t'), read.tag);
    if (written.status == CloudBackend::WriteResult::Status::Written) return true;
    error = "cloud-set: the folder's copy could not be written: " + written.error;
    return false;
}

const bool registered = [] {
    DebugActions::Register("cloud-read-only", CloudReadOnly);
    DebugActions::RegisterText("cloud-set", CloudSet);
    return true;
}();

}  // namespace
