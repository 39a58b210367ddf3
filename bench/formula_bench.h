// The length formula's `calculate`, repeated without the benchmark library around it, so that an
// instruction count of two runs of different lengths gives the cost of one call.
#pragma once

void SendCalculateCalls(long calls);
