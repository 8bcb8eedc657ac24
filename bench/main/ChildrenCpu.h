// The processor time of the child processes a benchmark has ended and
// waited for so far (their own children's included), in milliseconds: a
// figure a loaded machine changes less than the wall time.
#pragma once

#include <sys/resource.h>

inline double ChildrenCpuMs()
{
    rusage used{};
    getrusage(RUSAGE_CHILDREN, &used);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(used.ru_utime) + ms(used.ru_stime);
}
