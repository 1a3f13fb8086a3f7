#pragma once

#include "platform/ProgramFolder.h"
#include "tests/support/TempFolder.h"

#include <string>

// A fresh temporary folder that is the program folder (g_strAppFolder) for the life of the object; the program
// folder goes back to where it was before the folder is removed.
class TempProgramFolder : public TempFolder {
public:
    TempProgramFolder()
        : m_saved(g_strAppFolder)
    {
        g_strAppFolder = Path().string() + "/";
    }
    ~TempProgramFolder() { g_strAppFolder = m_saved; }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

private:
    std::string m_saved;
};
