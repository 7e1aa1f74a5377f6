// The design states shown in the open truss lists.
#pragma once

#include "platform/win32/WinTypes.h"

class CKapDoc;
class CRTruss;
class CStringArray;

// The member's design files that are on the disk, in their order: the
// files a design key goes into. Writing into a missing one would create a
// design file for a member never designed.
void vGetDesignFilesOnDisk(const CRTruss& truss, CKapDoc* pDoc, CStringArray& aFiles);
// The key into each of the files.
void vWriteDesignKeyInto(const CStringArray& aFiles, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue);

// Shows the current design state of the members with the marks in every
// truss list of the document; marks that differ only in case count once.
void vRefreshDesignStateInLists(CKapDoc* pDoc, const CStringArray& aMarks);
