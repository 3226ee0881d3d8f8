// Sections of a JSON parameter document and the member lookup they share.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "converter/ConverterSettings.h"

// True when the value is an object with a member of exactly that name; the
// member's position (or the end position) is written only for an object.
bool FindJsonMember(const rapidjson::Value& value, const std::string& name,
                    rapidjson::Value::ConstMemberIterator& member);

void ApplyJsonGeneral(CONVERTER_SETTINGS& settings, const rapidjson::Value& section);
void ApplyJsonLayers(CONVERTER_SETTINGS& settings, const rapidjson::Value& section);
void ApplyJsonBlocks(CONVERTER_SETTINGS& settings, const rapidjson::Value& section);
void ApplyJsonVariables(const rapidjson::Value& section);
