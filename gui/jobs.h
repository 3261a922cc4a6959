// The job dispatcher: every piece of compiler work runs as a numbered job.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Core;
