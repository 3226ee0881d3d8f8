#include "RunInfo.h"
