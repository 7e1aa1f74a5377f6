// The files the truss design program keeps under a trussmark's name in the
// job folder: its design file, its result file and its temporary data.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

void vDeleteMarkFiles(CKapDoc* pDoc, const CString& strMark);


class CObArray;
class CRTruss;

// Before trusses take over marks: for each mark of the trusses that no
// other truss of the project carries and whose design file exists, the user
// is asked whether its old result and design files go (Yes, No, All, None).
void vAskRemoveMarkFiles(const CObArray& aTrusses);
void vAskRemoveMarkFilesOfTruss(CRTruss* pTruss);
