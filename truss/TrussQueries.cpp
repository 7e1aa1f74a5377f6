// The read-only questions the rest of the program asks a truss about where
// it is: its size, the point a stored reference names, and whether two
// trusses lie on or beside each other.
#include "truss/Truss.h"

#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"

bool CRTruss::bHasSize() { return dGetPlanLength() > 8000.0 * g_dObjectSizeUnit; }
