#include "platform/afx/ui/AfxDoc.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
