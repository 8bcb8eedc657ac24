/*
 * Names a descriptor through /proc and renames a path throughout a message.
 */
#include "main/DescriptorPath.h"

#include <unistd.h>

std::string PathOfDescriptor(int descriptor)
{
    return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(descriptor);
}

std::string WithPathNamed(std::string text, const std::string& path, const std::string& named)
{
    // Searching resumes past each inserted name, so a name that contains the path is not rewritten
    // again.
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + named.size()))
        text.replace(at, path.size(), named);
    return text;
}
