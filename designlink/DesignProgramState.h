// What the program knows of the installed truss design program and the
// files it leaves behind: whether it designs in several threads, its local
// client files, the metalwork it saved, and the joist web types.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;

bool bZolMultiThreadDesign();
// With bAsk the user confirms first; missing files are no error.
bool bDeleteClientFiles(bool bAsk);
// Whether the project's job folder holds one of the client files.
bool bAnyLocalClientFile(CKapDoc* pDoc);
// The number of result files of the document that had saved metalwork.
int nClearSavedMetalwork(CKapDoc* pDoc);
bool bClearSavedMetalwork(const CString& strFile);
// The web type of a joist design file; 0 for a type the product lacks.
// Without a type of its own the file's joist height picks one, with the
// active project's default web type to fall back on.
int nGetLMWebType(const CString& strSection, const CString& strFile);
// The same with the default web type of the given project (none: no
// fallback, a file without a type gives 0).
int nGetLMWebType(const CString& strSection, const CString& strFile, CKapDoc* pDoc);

// Copies the load transfer of a mark's result file into the design files
// of its other design names that have none yet; true when a file changed.
bool bCopyMissingLoadTransfer(CKapDoc* pDoc);
// Under the 2021 hoist design the file a design name is designed in: its
// first variant when a lift time case loads one of its trusses.
CString strGetHoistZqpName(const CString& strName, CKapDoc* pDoc);
void vMapHoistZqpNames(CStringArray& aNames, CKapDoc* pDoc);
// The design name a variant file name belongs to; other names stay.
CString strGetZqpBaseName(const CString& strName, CKapDoc* pDoc);
