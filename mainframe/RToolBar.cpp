#include "mainframe/RToolBar.h"

IMPLEMENT_DYNAMIC(CRToolBar, CToolBar)
