#include "roofgen/RTralvekMacro.h"

bool CRTralvekMacro::s_bLinking = false;
