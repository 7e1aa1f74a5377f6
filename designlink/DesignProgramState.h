// What the program knows of the installed truss design program and the
// files it leaves behind: whether it designs in several threads, its local
// client files, the metalwork it saved, and the joist web types.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

bool bZolMultiThreadDesign();
// With bAsk the user confirms first; missing files are no error.
bool bDeleteClientFiles(bool bAsk);
// The number of result files of the document that had saved metalwork.
int nClearSavedMetalwork(CKapDoc* pDoc);
bool bClearSavedMetalwork(const CString& strFile);
// The web type of a joist design file; 0 for a type the product lacks.
int nGetLMWebType(const CString& strSection, const CString& strFile);
