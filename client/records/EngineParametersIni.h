#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <string>

class ZqvIniFile;

// The recognition engine's parameters in the unit's engine line-up text (three sections).

void InitEngineParameters(EngineParameters& out);

// Sets the 56 keys in a document that holds the unit's line-up text; keys and sections that the document
// lacks are added at its end.
bool EngineParametersToIni(const EngineParameters& record, ZqvIniFile& document);

// Keys missing from the text keep their defaults, so an empty text gives the defaults.
bool IniToEngineParameters(EngineParameters& out, const uint8_t* text, int32_t length);

// The line-up text with the record's keys overwritten; every other section and key stays as it was.
bool MergeEngineParameters(const EngineParameters& record, const uint8_t* lineup, int32_t length, std::string& text);
