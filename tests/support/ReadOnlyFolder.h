#pragma once

#include <string>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Makes a folder (and optionally a file in it) read-only for this thread while it lives. The
// superuser writes through modes, so the calling thread also gives up its right to override
// them until the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder, std::string file = {})
        : m_folder(std::move(folder))
        , m_file(std::move(file))
    {
        m_overriding = capabilities(m_saved) && (m_saved[0].effective & kOverride) != 0;
        if (m_overriding) {
            __user_cap_data_struct reduced[2] = { m_saved[0], m_saved[1] };
            reduced[0].effective &= ~kOverride;
            setCapabilities(reduced);
        }
        if (!m_file.empty())
            ::chmod(m_file.c_str(), 0400);
        ::chmod(m_folder.c_str(), 0500);
    }
    ~ReadOnlyFolder()
    {
        ::chmod(m_folder.c_str(), 0700);
        if (!m_file.empty())
            ::chmod(m_file.c_str(), 0600);
        if (m_overriding)
            setCapabilities(m_saved);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

    static bool capabilities(__user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static void setCapabilities(__user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        ::syscall(SYS_capset, &header, data);
    }

    std::string m_folder;
    std::string m_file;
    __user_cap_data_struct m_saved[2] {};
    bool m_overriding { false };
};
