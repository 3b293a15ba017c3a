#pragma once

// While it lives, the calling thread obeys file permissions even when it
// runs as root (CI does): the capabilities that override them are dropped
// from the effective set and raised again afterwards. Without them a file
// of mode 0444 is read-only for root as for anyone.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FilePermissionsRespected
{
  public:
    FilePermissionsRespected()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_saved = syscall(SYS_capget, &m_header, m_data) == 0;
        if (!m_saved)
            return;
        __user_cap_data_struct reduced[2] = {m_data[0], m_data[1]};
        const unsigned mask = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;
        reduced[0].effective &= ~mask;
        syscall(SYS_capset, &m_header, reduced);
    }
    ~FilePermissionsRespected()
    {
        if (m_saved)
            syscall(SYS_capset, &m_header, m_data);
    }
    FilePermissionsRespected(const FilePermissionsRespected &) = delete;
    FilePermissionsRespected &operator=(const FilePermissionsRespected &) = delete;

  private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_data[2]{};
    bool m_saved = false;
};
