// Texts of the print frames that a project's language file may replace.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

// The key of section "Frame" of the document's language file, at most 79
// characters; false when the file does not set it.
bool bGetFrameFormat(CKapDoc* pDoc, const CString& strKey, CString& strFormat);
