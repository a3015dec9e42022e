#pragma once

#include <filesystem>
#include <string>

#include "cloud/CloudBackend.h"

// The cloud copy kept as a file in a folder, such as one that the user's own sync client keeps
// in step across devices. Writes go to a temporary file that is flushed and renamed into place
// under a lock file, so that two devices writing at once never interleave and a reader sees the
// old or the new document, never part of one. A folder without write permission for anyone is
// read-only: it is read but never written.
class FolderBackend : public CloudBackend {
  public:
    // The document's file name and the lock file's, in the folder.
    static constexpr const char* DocumentName = "mimbrel-cloud.json";
    static constexpr const char* LockName = ".mimbrel-cloud.lock";

    explicit FolderBackend(std::filesystem::path folder) : folder(std::move(folder)) {}

    ReadResult Read() override;
    WriteResult Write(const std::string& text, const std::string& expectedTag) override;
    // Writes "mimbrel-cloud.json.damaged-<time stamp>" beside the document.
    bool KeepAside(const std::string& text, std::string& error) override;
    // Signed in whenever a folder is given.
    bool IsSignedIn() const override { return !folder.empty(); }
    std::string Describe() const override { return "folder " + folder.string(); }

    // The tag of a document's bytes.
    static std::string TagOf(const std::string& text);

  private:
    // Writes `text` to a temporary file, flushes it and renames it to `target`; false (with
    // `error`) when it cannot.
    static bool Replace(const std::filesystem::path& target, const std::string& text,
                        std::string& error);
    // True when the folder is there and may be written; else `error` says why.
    bool Writable(std::string& error) const;
    // Reads the document file; false (with `error`) when it cannot be read.
    bool ReadFile(std::string& text, bool& absent, std::string& error) const;

    std::filesystem::path folder;
};
