// The construction command test program's application object: commands and
// their dialogs read the program's settings and switches from it.
#include "app/KapApp.h"

CKapApp theConstructionTestApp;
