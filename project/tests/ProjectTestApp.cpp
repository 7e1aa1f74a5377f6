// The project test program's application object: the dialogs and the
// project readers find the program's INI files and templates through it.
#include "app/KapApp.h"

CKapApp theProjectTestApp;
