#pragma once

#include "client/records/RecordFields.h"
#include "foundation/ZqvIniFile.h"

#include <memory>

// Typed entry points over the field tables, shared by the record families.

// Parses a reply text; a null text reads as empty.
inline bool ParseReplyText(ZqvIniFile& document, const uint8_t* text, int32_t length)
{
    return document.ParseFromMemory(reinterpret_cast<const char*>(text), text != nullptr ? length : 0);
}

template <class Record> void InitRecord(IniLayout layout, Record& out)
{
    ApplyDefaults(layout, CurrentClientSettings(), &out, sizeof(Record));
}

template <class Record> bool RecordToIni(IniLayout layout, const Record& record, std::string& text)
{
    ZqvIniFile document;
    return WriteFields(layout, CurrentClientSettings(), &record, document) && DocumentToText(document, text);
}

// The record gets the defaults first; a text that does not parse leaves them there.
template <class Record> bool IniToRecord(IniLayout layout, Record& out, const uint8_t* text, int32_t length)
{
    const auto settings = CurrentClientSettings();
    const auto defaults = std::make_unique<Record>(); // some records are tens of kilobytes
    ApplyDefaults(layout, settings, defaults.get(), sizeof(Record));
    out = *defaults;
    ZqvIniFile document;
    if (!ParseReplyText(document, text, length))
        return false;
    ReadFields(layout, settings, defaults.get(), &out, document);
    return true;
}
