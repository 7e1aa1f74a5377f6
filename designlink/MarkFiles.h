// The files the truss design program keeps under a trussmark's name in the
// job folder: its design file, its result file and its temporary data.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

void vDeleteMarkFiles(CKapDoc* pDoc, const CString& strMark);

