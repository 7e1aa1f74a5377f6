#include "platform/afx/AfxDoc.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)
