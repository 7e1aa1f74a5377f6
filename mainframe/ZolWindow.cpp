/*
 * Passes the lookup to pGetZolWnd with a null window, ignoring the first flag.
 */
#include "mainframe/ZolWindow.h"

#include "mainframe/MainFrame.h"

CWnd* vFindZolWindow(int, int nFlag2, int nFlag3, int nFlag4) { return pGetZolWnd(nullptr, nFlag2, nFlag3, nFlag4); }
