// Finding the running truss design program's main window.
#pragma once

class CWnd;

// The design program's main window (class "ZolWClass"); none when it does
// not run. The callers' flags do not change how it is found.
CWnd* vFindZolWindow(int nFlag1, int nFlag2, int nFlag3, int nFlag4);
