// The files the truss design program keeps under a trussmark's name in the
// job folder: its design file, its result file and its temporary data; and
// the questions asked before a trussmark's files are thrown away.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;
class CObArray;
class CRTruss;
class CStringArray;

void vDeleteMarkFiles(CKapDoc* pDoc, const CString& strMark);

// Deletes every file of the list; a file that cannot go is skipped.
void vRemoveFiles(const CStringArray& aPaths);
// The result files that belong to the truss's trussmark: the mark's own,
// those of every design file the mark's trusses use, and their variants'.
void vGetZqiFilesOfMark(CKapDoc* pDoc, const CRTruss* pTruss, CStringArray& aFiles);
// The design program's temporary data files of the trussmark's trusses.
void vGetTmpFilesOfMark(CKapDoc* pDoc, const CRTruss* pTruss, CStringArray& aFiles);
// The result and data files of a design name (and of every name it
// begins) that no truss uses any more, and the name's design file.
void vDeleteUnusedDesignFiles(CKapDoc* pDoc, const CString& strName);
// Asks before the files of the truss's mark are removed.
void vAskDeleteFilesOfTruss(CKapDoc* pDoc, CRTruss* pTruss);
// For each mark of the trusses that no other truss of the active document
// carries and whose files exist: asks whether they are removed, with All
// and None for the marks that follow.
void vAskRemoveMarkFiles(const CObArray& aTrusses);
void vAskRemoveMarkFilesOfTruss(CRTruss* pTruss);
// The design, result and data files of one name copied under another in
// the active document's job folder, replacing what is there.
void vCopyDesignFiles(const CString& strSource, const CString& strTarget);
// The design and result files of a folder, the project's common file left out.
void vListDesignFiles(const CString& strFolder, CStringArray& aFiles);
// When the folder holds design or result files: asks whether all of them
// go, and deletes them on Yes.
void vAskDeleteTrussFiles(const CString& strFolder);
// Every "tmp" folder below the folder that holds data files, in lower case.
void vFindTmpFolders(const CString& strFolder, CStringArray& aFolders);
// Trusses designed under another trussmark's file get a mark and files of
// their own; trusses sharing one design file share the new mark.
void vGiveTrussesOwnMarks(CKapDoc* pDoc, const CObArray& aTrusses);
