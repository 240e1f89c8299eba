#pragma once

#include <fstream>
#include <string>

// The process's own memory figures, read from /proc/self/status ("VmRSS:", "VmHWM:"), in kilobytes.
inline double statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size()));
    return 0;
}

// Resets the peak resident size to the current one.
inline void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
