// The command test program's application object: commands read the
// program's switches (the snap cross) from it.
#include "app/KapApp.h"

CKapApp theCommandsTestApp;
