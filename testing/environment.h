// Setting the process's environment from a test, as the C library of each system lets it.
#pragma once

#include <cstdlib>

/// Sets the variable `name` to `value`, or removes it for nullptr. On Windows an empty value
/// removes it as well: its C library keeps no variable set to nothing.
inline void setEnvironment(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}
