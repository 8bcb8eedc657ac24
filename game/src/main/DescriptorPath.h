// The system's loader opens a library by name only. The name of one of this
// process's open descriptors reads the very file that descriptor holds,
// whatever has since been put at the path it was opened by, so a library
// checked through a descriptor is loaded from the same bytes. The name
// carries the process's number, not "self": a child process loads the same
// file through it, and so can a symbolizer that a sanitizer starts to name
// the library's functions.
#pragma once

#include <string>

// "/proc/<this process>/fd/<descriptor>".
std::string PathOfDescriptor(int descriptor);

// `text` with every `path` in it written as `named`: the loader's messages
// name the file by the name it was given.
std::string WithPathNamed(std::string text, const std::string& path, const std::string& named);
