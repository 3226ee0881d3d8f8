#include "converter/RunInfo.h"
