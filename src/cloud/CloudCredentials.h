#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The user name and password of the user's own cloud server, read from a file that only the
// user may read: its first line is the user name, its second the password. They are kept in
// memory for the requests and are never logged or written anywhere.
class CloudCredentials {
  public:
    std::string user;
    std::string password;

    // The credentials in `file`; none (with `error` saying why, without the file's contents)
    // when the file is missing, is not a regular file owned by the user, can be read or written
    // by anyone else, or has no user name.
    static std::optional<CloudCredentials> Read(const std::filesystem::path& file,
                                                std::string& error);
};
