// The floor test program's application object: the drawing commands read
// the program's switches from it and hang their main window on it.
#include "app/KapApp.h"

CKapApp theFloorTestApp;
