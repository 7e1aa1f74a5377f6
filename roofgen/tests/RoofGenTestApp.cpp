// The application object the command tests run under.
#include "app/KapApp.h"

CKapApp theRoofGenTestApp;
