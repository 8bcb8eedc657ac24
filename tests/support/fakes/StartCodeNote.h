// What the start code of the test libraries below tells a test: lines added
// to the file named by START_CODE_NOTE, each written whole at once, so a
// test that sees a line sees all of it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace startcode {

inline void Note(const std::string& line)
{
    const char* note = std::getenv("START_CODE_NOTE");
    if (note == nullptr)
        return;
    const int file = open(note, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    const std::string whole = line + "\n";
    [[maybe_unused]] const ssize_t written = write(file, whole.data(), whole.size());
    close(file);
}

} // namespace startcode
