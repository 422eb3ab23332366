#include "search/searchwindowparts.h"
