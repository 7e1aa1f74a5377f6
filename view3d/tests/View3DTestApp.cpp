// The 3D test program's application object: the renderer reads the 3D
// selection mode from it, and the views need a main window to live in.
#include "app/KapApp.h"

CKapApp theView3DTestApp;
