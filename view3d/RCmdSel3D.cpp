/*
 * Gives the 3D selection command its run-time class and prompt.
 */
#include "view3d/RCmdSel3D.h"

IMPLEMENT_DYNAMIC(CRCmdSel3D, CRCmdSel)

UINT CRCmdSel3D::nGetPromptId() { return 62232; }
