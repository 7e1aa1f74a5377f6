// The truss design program's project file of a project, "general.zqi" in
// the project's design folder.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

CString strGetDesignProjectFile(const CKapDoc* pDoc);
