#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// One copy of the cloud variables, as a device writes it and the backends store it: the JSON
// object {"format": 1, "variables": {key: value, ...}} with the variables sorted by key.
class CloudDocument {
  public:
    // The format this release writes and reads.
    static constexpr int Format = 1;
    // Largest document read: far beyond any real save.
    static constexpr size_t MaxTextBytes = size_t{64} << 20;

    // The stored value of `key`, or its declared default when none is stored (null for an
    // undeclared key).
    nlohmann::json Value(std::string_view key) const;
    // True when `key` holds a value.
    bool Has(std::string_view key) const { return variables.find(key) != variables.end(); }
    // Sets `key` to `value` (the caller gives a declared key and a value of its kind).
    void Set(const std::string& key, nlohmann::json value);
    // Every stored variable, sorted by key.
    const std::map<std::string, nlohmann::json, std::less<>>& Variables() const {
        return variables;
    }
    // The document's text.
    std::string ToText() const;
    // The document read from `text`; none (with `error` saying why) when it is not a document of
    // this format or any declared variable holds a value of the wrong kind. Undeclared keys are
    // left out with a warning.
    static std::optional<CloudDocument> Parse(std::string_view text, std::string& error);
    // What this device stores when it writes `local` over `stored`: each variable of `local`
    // merged with its stored value by its rule (`base`, the copy this device last saw stored,
    // gives the currencies their other side), plus the variables only `stored` has.
    static CloudDocument Merge(const CloudDocument& local, const CloudDocument& stored,
                               const CloudDocument* base);

    bool operator==(const CloudDocument&) const = default;

  private:
    std::map<std::string, nlohmann::json, std::less<>> variables;
};
