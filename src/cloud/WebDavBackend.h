#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cloud/CloudBackend.h"
#include "cloud/CloudCredentials.h"

// The cloud copy kept as one document on a WebDAV server that the user runs: read with GET, and
// written with PUT on the condition If-Match on the ETag read (If-None-Match: * while none is
// stored), so that a write over a copy another device stored meanwhile is refused with 412 and
// merged again. Addresses are https, whose certificates are verified; plain http is taken only
// for the machine itself (loopback), so that credentials never cross a network in the clear.
class WebDavBackend : public CloudBackend {
  public:
    // How long a connection may take and how long a request may stall before it fails.
    static constexpr long ConnectTimeoutSeconds = 10;
    static constexpr long StallSeconds = 20;
    // How often a read is tried again while the document changes under it.
    static constexpr int MaxReadAttempts = 5;

    // What one request brought back.
    struct Response {
        // False when the transfer failed before an HTTP status came (the reason in `error`).
        bool transferred = false;
        long status = 0;
        std::string body;
        std::string etag;
        std::string error;
    };

    // The document at `url`, with the credentials of `credentialsFile` (read now; refused
    // credentials leave the backend signed out, logged without their contents).
    WebDavBackend(std::string url, const std::filesystem::path& credentialsFile);

    ReadResult Read() override;
    WriteResult Write(const std::string& text, const std::string& expectedTag) override;
    // Stores `text` as a new document at the address plus ".damaged-<time stamp>".
    bool KeepAside(const std::string& text, std::string& error) override;
    bool IsSignedIn() const override { return credentials.has_value() && urlAccepted; }
    // The address only once it is known to hold no user or password.
    std::string Describe() const override {
        return urlAccepted ? "WebDAV document " + url : "WebDAV document at a refused address";
    }

    // True when `url` may be used: https, or http to a loopback host; no user or password in it.
    static bool IsAcceptedUrl(const std::string& url, std::string& why);

  private:
    // True when `response` came with a status that is not a refusal; else `result` says why.
    bool Answered(const Response& response, ReadResult& result) const;
    // The document's ETag by PROPFIND (empty when there is none); false (with `result` set)
    // when the server could not be asked or refused.
    bool EtagNow(std::string& etag, ReadResult& result) const;

    std::string url;
    std::optional<CloudCredentials> credentials;
    bool urlAccepted = false;
};
