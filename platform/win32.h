// The Windows headers as the library uses them: wide functions called by name, no min/max
// macros. Only platform/*.cpp and the Windows tests include this.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
