#pragma once

#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// Runs a shell line with bash in a fresh folder where nmcli, mmcli and the unit's WireGuard script are
// functions: each records its arguments, one call per line as "tool <arg1> <arg2> ...", prints the output
// given for it and returns the status given for it. Shows which arguments a line hands to the tools and
// whether anything else ran (a file left in the folder).
class ShellStubs {
public:
    struct Tool {
        std::string output;
        int status = 0;
    };
    struct Result {
        std::string output; // what the line printed
        std::string calls; // one line per call (an argument may hold a line feed itself)
        std::vector<std::string> strayFiles;
    };

    std::map<std::string, Tool> tools; // by name: "nmcli", "mmcli", "start-wireguard.sh"

    Result Run(const std::string& line) const
    {
        TempFolder folder;
        const std::filesystem::path script = folder / ".script";
        const std::filesystem::path calls = folder / ".calls";
        {
            std::ofstream out(script, std::ios::binary);
            out << "cd " << Quote(folder.Path().string()) << " || exit 99\n";
            for (const char* name : { "nmcli", "mmcli", "start-wireguard.sh" }) {
                const Tool tool = tools.count(name) != 0 ? tools.at(name) : Tool {};
                const std::string function
                    = std::string(name) == "start-wireguard.sh" ? "/opt/Hollenvire/App/start-wireguard.sh" : name;
                out << "function " << function << " { { printf '%s' " << Quote(name) << "; printf ' <%s>' \"$@\"; "
                    << "printf '\\n'; } >> " << Quote(calls.string()) << "; printf '%s' " << Quote(tool.output)
                    << "; return " << tool.status << "; }\n";
            }
            out << line << "\n";
        }
        Result result;
        const std::string command = "bash " + Quote(script.string()) + " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n = 0;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                result.output.append(buffer, n);
            pclose(pipe);
        }
        std::ifstream in(calls, std::ios::binary);
        result.calls.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != ".script" && name != ".calls")
                result.strayFiles.push_back(name);
        }
        return result;
    }

    // How a call is recorded.
    static std::string Call(const std::string& tool, const std::vector<std::string>& arguments)
    {
        std::string call = tool;
        for (const std::string& argument : arguments)
            call += " <" + argument + ">";
        return call + "\n";
    }

    static std::string Quote(const std::string& text)
    {
        std::string quoted = "'";
        for (const char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
};

// Values that would end a quoted word, start a command or expand if the quoting failed.
inline const std::vector<std::string> kHostileValues = {
    "'; touch x #",
    "it's",
    "a b",
    "$(touch y)",
    "`touch z`",
    "\"quoted\"",
    "back\\slash",
    "semi;colon && touch w",
    "new\nline",
};
