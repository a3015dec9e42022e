/*
 * Holds the cloud variables as a sorted map and converts them to and from JSON text.
 * CloudVariables decides which keys are known, which values fit them and how two values merge;
 * this class applies those rules key by key. Parse refuses a document as a whole, while Merge
 * combines two documents already in memory and cannot fail by a return value.
 */
#include "cloud/CloudDocument.h"

#include "cloud/CloudVariables.h"
#include "engine/core/Log.h"

nlohmann::json CloudDocument::Value(std::string_view key) const {
    if (auto it = variables.find(key); it != variables.end()) return it->second;
    if (auto variable = CloudVariables::Find(key)) return variable->defaultValue;
    return nullptr;
}

void CloudDocument::Set(const std::string& key, nlohmann::json value) {
    variables[key] = std::move(value);
}

std::string CloudDocument::ToText() const {
    nlohmann::ordered_json out;
    out["format"] = Format;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The map gives the keys in sorted order and ordered_json keeps it, so equal documents give
    // equal text.
    for (const auto& [key, value] : variables) values[key] = value;
    out["variables"] = std::move(values);
    // The replace handler puts a replacement character where a string is not valid UTF-8; the
    // default handler would throw.
    return out.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<CloudDocument> CloudDocument::Parse(std::string_view text, std::string& error) {
    if (text.size() > MaxTextBytes) {
        error = "the copy is larger than " + std::to_string(MaxTextBytes) + " bytes";
        return std::nullopt;
    }
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        error = "the copy is not a JSON object";
        return std::nullopt;
    }
    auto format = parsed.find("format");
    // The type test comes first, so "1" as a string or 1.0 is refused too.
    if (format == parsed.end() || !format->is_number_integer() || *format != Format) {
        error = "the copy is not of format " + std::to_string(Format);
        return std::nullopt;
    }
    auto values = parsed.find("variables");
    if (values == parsed.end() || !values->is_object()) {
        error = "the copy has no variables";
        return std::nullopt;
    }
    CloudDocument document;
    for (const auto& [key, value] : values->items()) {
        std::optional<CloudVariable> variable = CloudVariables::Find(key);
        if (!variable) {
            engine::Log::WarningF("Cloud: the copy's variable '{}' is not known; it is left out",
                                  key);
            continue;
        }
        if (!CloudVariables::Fits(*variable, value)) {
            error = "the variable '" + key + "' does not hold a value of its kind";
            return std::nullopt;
        }
        document.variables[key] = value;
    }
    return document;
}

CloudDocument CloudDocument::Merge(const CloudDocument& local, const CloudDocument& stored,
                                   const CloudDocument* base) {
    // Starting from the stored copy keeps the variables that only it has.
    CloudDocument merged = stored;
    for (const auto& [key, value] : local.variables) {
        std::optional<CloudVariable> variable = CloudVariables::Find(key);
        auto there = stored.variables.find(key);
        // With no rule or no stored value there is nothing to merge, so the local value is taken
        // as it is.
        if (!variable || there == stored.variables.end()) {
            merged.variables[key] = value;
            continue;
        }
        // Stays null when there is no base or the base lacks this key, and the merge rule is then
        // told so.
        const nlohmann::json* seen = nullptr;
        if (base)
            if (auto it = base->variables.find(key); it != base->variables.end())
                seen = &it->second;
        merged.variables[key] = CloudVariables::Merge(*variable, value, there->second, seen);
    }
    return merged;
}
