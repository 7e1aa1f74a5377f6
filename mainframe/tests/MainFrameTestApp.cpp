// The main-frame test program's application object: the sheets the frame
// opens read and keep the program's drawing switches in it.
#include "app/KapApp.h"

CKapApp theMainFrameTestApp;
