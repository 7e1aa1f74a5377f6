#include "app/KapMDIChildFrame.h"

IMPLEMENT_DYNCREATE(CKapMDIChildFrame, CMDIChildWnd)
