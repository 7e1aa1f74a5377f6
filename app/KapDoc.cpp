#include "app/KapDoc.h"

IMPLEMENT_DYNCREATE(CKapDoc, CDocument)
