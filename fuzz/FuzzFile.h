#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

// The input as a file of its own, for the readers' paths that start from a
// file name, as the program's commands do. Removed when it goes.
class FuzzFile final {
public:
    FuzzFile(const std::uint8_t *data, std::size_t size)
    {
        char name[] = "/tmp/kelvox-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            return;
        m_path = name;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    ~FuzzFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    FuzzFile(const FuzzFile &) = delete;
    FuzzFile &operator=(const FuzzFile &) = delete;
    const std::string &Path() const { return m_path; }

private:
    std::string m_path;
};
