#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"

// Reads the fields of saved records from JSON objects. Each reader leaves `out` unchanged and
// succeeds when the field is absent (the record keeps its initial value), and fails when the
// field is present with a value of another kind or out of range: such a record does not parse.
class JsonFields {
  public:
    // A JSON number that is a whole number within 32 bits.
    static bool ToInt32(const nlohmann::json& value, int32_t& out);
    // A JSON number (whole or not) as a 32-bit float; fails for values beyond float range.
    static bool ToFloat(const nlohmann::json& value, float& out);

    static bool ReadInt(const nlohmann::json& object, const char* key, int32_t& out);
    static bool ReadBool(const nlohmann::json& object, const char* key, bool& out);
    static bool ReadFloat(const nlohmann::json& object, const char* key, float& out);
    static bool ReadString(const nlohmann::json& object, const char* key, std::string& out);
    // A JSON array of 32-bit integers.
    static bool ReadIntList(const nlohmann::json& object, const char* key,
                            std::vector<int32_t>& out);
    // A colour written as {"r":..,"g":..,"b":..,"a":..}; a missing channel reads as 0.
    static bool ReadRgba(const nlohmann::json& object, const char* key, engine::Color& out);
    // The compact text of a record to store. Bytes of its texts that are not UTF-8 are written
    // as U+FFFD, so that no text can make a save fail.
    static std::string Dump(const nlohmann::ordered_json& value);
    // The {"r","g","b","a"} form of a colour.
    static nlohmann::ordered_json Rgba(const engine::Color& color);
};
