#include "script/tests/TestRunnerTestSupport.h"

IMPLEMENT_DYNCREATE(CKvRunnerTestDoc, CKapDoc)
