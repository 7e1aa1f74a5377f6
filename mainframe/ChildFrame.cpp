#include "mainframe/ChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, CKapMDIChildFrame)
