#pragma once

#include <string>

#include "cloud/CloudBackend.h"
#include "cloud/CloudDocument.h"

// One device's upload to a backend: read the stored copy, merge this device's copy into it by
// the variables' rules, and write it on the condition that the stored copy is still the one
// read; when another device wrote in between, read and merge again. A stored copy that does not
// parse is kept aside before it is written over, or the upload fails.
class CloudSync {
  public:
    // How an upload ended.
    enum class Result {
        // Stored; `written` holds what was stored.
        Written,
        // The backend refused the user.
        Refused,
        // The store could not be reached, read or written (`error` says why), or the copy kept
        // changing under the upload.
        Failed,
    };

    // How often an upload reads and merges again after another device wrote in between.
    static constexpr int MaxWriteAttempts = 12;
    // The longest pause before the first retry; later retries wait up to that many times more.
    static constexpr int BackoffMilliseconds = 20;

    // Uploads `local`; `base` is the copy this device last saw stored (null when none), which
    // gives the currencies the other side of their merge.
    static Result Upload(CloudBackend& backend, const CloudDocument& local,
                         const CloudDocument* base, CloudDocument& written, std::string& error);
};
