// The plan-view command tests need the application object.
#include "app/KapApp.h"

CKapApp theTrussEditTestApp;
