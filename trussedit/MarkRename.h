// Renaming trussmarks together with everything named after them: the
// trusses, their design, result and data files and the [VERSION] entries of
// "general.zqi"; and closing the gaps that matching leaves in a run of marks.
#pragma once

#include "trussedit/MarkText.h"

class CKapDoc;
class CStringArray;

bool bIsMarkInUse(const CString& strMark);
int nCountMarkInPairs(const CString& strMark, const CRMarkPairs& aPairs);
int nCountMarkInList(const CString& strMark, const CStringArray& aList);
// Every old mark once, and every new mark either free in the active
// document or one of the old marks given only once.
bool bIsRenamingValid(const CRMarkPairs& aPairs, const CStringArray& aNewMarks);
// The marks of the project's trusses that share the mark's prefix, from the
// mark's number on, moved by nStep (the increase and decrease commands);
// false when the moved marks would meet another truss's mark.
bool bShiftMarksFrom(CKapDoc* pDoc, const CString& strMark, int nStep, CRMarkPairs& aPairs,
                     CStringArray& aNewMarks);
// The old mark of pair i becomes new mark i, on the active document; false
// with nothing changed when the user declines one of the questions.
bool bRenameMarks(const CRMarkPairs& aPairs, const CStringArray& aNewMarks);

// The file moves of a renamed truss, from the names it had before.
void vMoveDesignFile(CKapDoc* pDoc, CRTruss* pTruss, const CString& strOldPath);
void vMoveResultFile(CKapDoc* pDoc, CRTruss* pTruss, const CString& strOldPath);
void vMoveDesignFiles(CKapDoc* pDoc, CRTruss* pTruss, const CStringArray& aOldNames, const CStringArray& aOldDataFiles);

void vRenameQuantityChanges(CKapDoc* pDoc, const CRMarkPairs& aPairs, const CStringArray& aNewMarks);

// After matching released the marks (in natural order).
void vAskDeleteUnusedMarkFiles(CKapDoc* pDoc, const CStringArray& aReleased);
void vCloseMarkGaps(CKapDoc* pDoc, const CStringArray& aReleased);
