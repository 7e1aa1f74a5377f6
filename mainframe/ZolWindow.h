// The truss design program's window as the truss commands ask for it.
#pragma once

class CWnd;

// The same lookup as every other design command of the main frame: no
// window, so the copy commands write their design files and send nothing,
// even while a design program runs beside this one.
CWnd* vFindZolWindow(int nFlag1, int nFlag2, int nFlag3, int nFlag4);
