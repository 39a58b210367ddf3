// The benchmark program counts every call of the global operator new.
#pragma once

long AllocationCount();
