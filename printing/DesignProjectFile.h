// The truss design program's project file of a project, "general.zqi" in
// the project's design folder.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

CString strGetDesignProjectFile(const CKapDoc* pDoc);

// The project's loose timber pieces into its design project file, every
// production set; without pieces only their count there becomes "0".
void vWritePiecesToDesign(CKapDoc* pDoc, bool bHasPieces);
