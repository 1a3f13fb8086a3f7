#pragma once

#include <filesystem>
#include <string>

// The folder where the program keeps its files, ending with "/"; set once at start-up by InitProgramFolder.
extern std::string g_strAppFolder;

struct ProgramFolderCandidates {
    std::filesystem::path executableFolder;
    // The user's data folder ($XDG_DATA_HOME); empty when there is none.
    std::filesystem::path dataHome;
    // The settings files delivered with the program, copied into a newly made data folder.
    std::filesystem::path shippedSettingsFolder;
};

// The executable's folder when it is writable; else dataHome/Halvoran/, which is created at first start and
// filled with the shipped settings files. Ends with "/".
std::string ChooseProgramFolder(const ProgramFolderCandidates& candidates);

// The candidates of the running program: its executable's folder, $XDG_DATA_HOME (else ~/.local/share) and
// the shipped settings in <executable folder>/../share/halvoran.
ProgramFolderCandidates CurrentProgramFolderCandidates();

// g_strAppFolder = ChooseProgramFolder(CurrentProgramFolderCandidates()).
void InitProgramFolder();
