#include "gui/jobs.h"
