// The design-code file a document holds in the profile cache while it is
// open, so that the many reads of its pages and generators come from memory.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

// Holds the file for the document (read only), in place of one it held
// before; a file already held by another opener is that opener's to let go,
// unless another document holds it too.
void vHoldDesignCodeFile(const CKapDoc* pDoc, const CString& strFile);
// Lets go what the document holds, where no other open document holds the
// same file.
void vLetGoDesignCodeFile(const CKapDoc* pDoc);
