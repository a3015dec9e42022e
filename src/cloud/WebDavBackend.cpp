/*
 * Turns reads, conditional writes and keep-aside copies into HTTP requests through libcurl. Each
 * request goes through Perform, which builds a fresh handle and returns a Response by value, so no
 * connection state is kept between calls. The constructor settles the address and the credentials,
 * and the public calls check IsSignedIn before they dereference the credentials. The tag that Read
 * hands out goes back to the server in Write's If-Match header, so a caller reads first and then
 * writes with that tag.
 */
#include "cloud/WebDavBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "cloud/CloudDocument.h"
#include "engine/core/Log.h"

namespace {

using Response = WebDavBackend::Response;

// Appends received bytes to the body, refusing a body beyond the largest document.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<Response*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than were offered makes libcurl abort the transfer, so an oversized
    // body ends as a failed request, not a cut-off document. A body of exactly MaxTextBytes still
    // passes.
    if (response->body.size() + bytes > CloudDocument::MaxTextBytes) return 0;
    response->body.append(data, bytes);
    return bytes;
}

// Picks the ETag out of the response headers.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<Response*>(user);
    const size_t bytes = size * count;
    // libcurl passes one header line per call, without a terminating null. The status line and the
    // closing blank line come here too; lines without a colon are skipped.
    std::string line(data, bytes);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // Header names are case-insensitive: "ETag" and "etag" must both match.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "etag") {
            std::string value = line.substr(colon + 1);
            const auto first = value.find_first_not_of(" \t");
            // The line still ends in CR LF, which must not reach a later If-Match header. The
            // tag's own quotes stay: `ETag: "a1"` gives `"a1"`.
            const auto last = value.find_last_not_of(" \t\r\n");
            response->etag =
                first == std::string::npos ? "" : value.substr(first, last - first + 1);
        }
    }
    return bytes;
}

// Runs one request of `method` on `url` with the credentials and `headers`; `body` is sent when
// given.
Response Perform(const std::string& url, const CloudCredentials& credentials, const char* method,
                 const std::string* body, std::vector<std::string> headers) {
    static std::once_flag curlReady;
    // libcurl's global setup must come before the first handle, and call_once keeps it to one run
    // when several threads make requests.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Response response;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "the HTTP client cannot start";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed, so the credentials go only to the address that was checked; a
    // 3xx status comes back to the caller as it is.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, WebDavBackend::ConnectTimeoutSeconds);
    // Fewer than 1 byte a second for StallSeconds ends the request. There is no limit on the total
    // time, so a slow transfer that keeps moving can finish.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, WebDavBackend::StallSeconds);
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    curl_easy_setopt(c, CURLOPT_USERNAME, credentials.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, credentials.password.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);
    // Setting POSTFIELDS makes the request a POST, and CUSTOMREQUEST puts `method` in its place.
    // Without a body, `method` is not applied and libcurl sends its default GET.
    if (body) {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method);
        // libcurl does not copy these bytes, so `body` must live until the transfer ends. The
        // explicit size keeps a null byte from ending the text early.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        // An empty "Expect:" removes the header with which libcurl may hold back a body until the
        // server agrees to take it.
        headers.push_back("Expect:");
    }
    curl_slist* list = nullptr;
    for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
    // libcurl only borrows the list, so it is freed on return, after the transfer has run.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(list, curl_slist_free_all);
    if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return response;
    }
    // Set for whatever HTTP status came, 404 and 500 included; callers judge the status
    // themselves.
    response.transferred = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

// The getetag property of a PROPFIND answer; empty when it has none.
std::string EtagOf(const std::string& multistatus) {
    // Searching without the opening bracket accepts any namespace prefix:
    // `<D:getetag>&quot;a1&quot;</D:getetag>` gives `"a1"`. The 8 added below is the length of
    // "getetag>".
    const size_t start = multistatus.find("getetag>");
    if (start == std::string::npos) return "";
    const size_t from = start + 8;
    const size_t end = multistatus.find('<', from);
    if (end == std::string::npos) return "";
    std::string etag = multistatus.substr(from, end - from);
    for (size_t at; (at = etag.find("&quot;")) != std::string::npos;) etag.replace(at, 6, "\"");
    const auto first = etag.find_first_not_of(" \t\r\n");
    const auto last = etag.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : etag.substr(first, last - first + 1);
}

// The body of a PROPFIND that asks for the ETag alone.
constexpr const char* EtagQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>";

}  // namespace

WebDavBackend::WebDavBackend(std::string address, const std::filesystem::path& credentialsFile)
    : url(std::move(address)) {
    std::string why;
    urlAccepted = IsAcceptedUrl(url, why);
    // Logs the reason but not the address, which may hold a password.
    if (!urlAccepted) engine::Log::ErrorF("Cloud: the server address is not used: {}", why);
    credentials = CloudCredentials::Read(credentialsFile, why);
    if (!credentials) engine::Log::ErrorF("Cloud: {}; signed out", why);
}

bool WebDavBackend::IsAcceptedUrl(const std::string& address, std::string& why) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) {
        why = "it is not an address";
        return false;
    }
    // Gives an empty string for a part the address lacks, and frees libcurl's copy of the text.
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(parsed.get(), which, &text, 0) == CURLUE_OK && text) value = text;
        curl_free(text);
        return value;
    };
    if (!part(CURLUPART_USER).empty() || !part(CURLUPART_PASSWORD).empty()) {
        why = "it holds a user or password; give them in the credentials file instead";
        return false;
    }
    const std::string scheme = part(CURLUPART_SCHEME);
    const std::string host = part(CURLUPART_HOST);
    if (scheme == "https") return true;
    // libcurl returns an IPv6 host with its brackets, hence "[::1]".
    if (scheme == "http" && (host == "localhost" || host == "[::1]" || host.starts_with("127.")))
        return true;
    why = "only https is used (plain http only on this machine's own address)";
    return false;
}

bool WebDavBackend::Answered(const Response& response, ReadResult& result) const {
    if (!response.transferred) {
        result.status = ReadResult::Status::Failed;
        result.error = response.error;
        return false;
    }
    if (response.status == 401 || response.status == 403) {
        result.status = ReadResult::Status::Refused;
        return false;
    }
    return true;
}

bool WebDavBackend::EtagNow(std::string& etag, ReadResult& result) const {
    const std::string query = EtagQuery;
    const Response response = Perform(url, *credentials, "PROPFIND", &query,
                                      {"Depth: 0", "Content-Type: application/xml"});
    if (!Answered(response, result)) return false;
    // 207 is the Multi-Status answer to PROPFIND. Another status, such as 404, gives an empty tag
    // but still counts as answered.
    etag = response.status == 207 ? EtagOf(response.body) : "";
    return true;
}

CloudBackend::ReadResult WebDavBackend::Read() {
    ReadResult result;
    if (!IsSignedIn()) {
        result.status = ReadResult::Status::Refused;
        return result;
    }
    for (int attempt = 0; attempt < MaxReadAttempts; ++attempt) {
        Response response = Perform(url, *credentials, "GET", nullptr, {});
        if (!Answered(response, result)) return result;
        if (response.status == 404) {
            result.status = ReadResult::Status::Absent;
            return result;
        }
        if (response.status != 200) {
            result.error = "the server answered " + std::to_string(response.status);
            return result;
        }
        if (response.etag.empty()) {
            // A server that sends no ETag with GET (lighttpd's WebDAV) is asked for it by
            // PROPFIND before and after a second GET: the body is the document of that tag
            // only when both answers agree.
            std::string before, after;
            if (!EtagNow(before, result)) return result;
            response = Perform(url, *credentials, "GET", nullptr, {});
            if (!Answered(response, result)) return result;
            if (!EtagNow(after, result)) return result;
            // With "a1" before and "a2" after, the body could belong to either, so the round
            // starts again. If the second GET met a 404, the next round's first GET can report the
            // document as absent.
            if (response.status != 200 || before.empty() || before != after) continue;
            response.etag = before;
        }
        result.status = ReadResult::Status::Found;
        result.text = std::move(response.body);
        result.tag = response.etag;
        return result;
    }
    result.error = "the document kept changing while it was read";
    return result;
}

CloudBackend::WriteResult WebDavBackend::Write(const std::string& text,
                                               const std::string& expectedTag) {
    WriteResult result;
    if (!IsSignedIn()) {
        result.status = WriteResult::Status::Refused;
        return result;
    }
    // "If-None-Match: *" lets the PUT succeed only while no document exists; a tag `"a1"` sends
    // `If-Match: "a1"`, which holds only while that version is stored.
    const std::string condition =
        expectedTag.empty() ? "If-None-Match: *" : "If-Match: " + expectedTag;
    Response response =
        Perform(url, *credentials, "PUT", &text, {condition, "Content-Type: application/json"});
    if (!response.transferred) {
        result.error = response.error;
        return result;
    }
    if (response.status == 200 || response.status == 201 || response.status == 204) {
        result.status = WriteResult::Status::Written;
        // Empty when the server sends no ETag with its answer. Asking for one afterwards could
        // return the tag of another device's later write.
        result.tag = response.etag;
    } else if (response.status == 412) {
        result.status = WriteResult::Status::Conflict;
    } else if (response.status == 401 || response.status == 403) {
        result.status = WriteResult::Status::Refused;
    } else {
        result.error = "the server answered " + std::to_string(response.status);
    }
    return result;
}

bool WebDavBackend::KeepAside(const std::string& text, std::string& error) {
    if (!IsSignedIn()) {
        error = "signed out";
        return false;
    }
    // The condition keeps an earlier copy with the same time stamp from being overwritten; the
    // server then answers 412 and the call returns false.
    const Response response = Perform(url + ".damaged-" + TimeStamp(), *credentials, "PUT", &text,
                                      {"If-None-Match: *", "Content-Type: application/json"});
    if (response.transferred && (response.status == 201 || response.status == 204)) return true;
    error = response.transferred ? "the server answered " + std::to_string(response.status)
                                 : response.error;
    return false;
}
