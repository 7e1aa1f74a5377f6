// The design link test program's application object: the main window and
// its commands read the program's switches from it.
#include "app/KapApp.h"

CKapApp theDesignLinkTestApp;
