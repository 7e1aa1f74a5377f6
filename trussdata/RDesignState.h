// The design states shown in the open truss lists.
#pragma once

#include "platform/win32/WinTypes.h"

class CKapDoc;
class CObArray;
class CRTruss;
class CString;
class CStringArray;

// The member's design files that are on the disk, in their order: the
// files a design key goes into. Writing into a missing one would create a
// design file for a member never designed.
void vGetDesignFilesOnDisk(const CRTruss& truss, CKapDoc* pDoc, CStringArray& aFiles);
// The member's main design file as CRTruss::GetDesignFileName names it
// (empty without a document), with the design name it is made of.
CString strMainDesignFileOf(const CRTruss& truss, CKapDoc* pDoc, CString& strMainName);
// The files of the member's design names, in their order, its main file
// (named strMainName, at strMain) standing for itself: what
// CRTruss::GetDesignFileName lists, for a caller that has the main file.
void vGetDesignFilesOf(const CRTruss& truss, CKapDoc& doc, const CString& strMainName, const CString& strMain,
                       CStringArray& aFiles);
// The key into each of the files.
void vWriteDesignKeyInto(const CStringArray& aFiles, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue);

// While one lives on a thread, a truss reads its design state once for each
// list of design files: the trusses after it that name the same files, as a
// mark's trusses do, take what that read found, for as long as this process
// changes no file (another program's change is seen by the next burst). Only
// where the files stay as first found anyway: inside a profile read burst or
// a hold of the design files. A house's open reads every truss's state three
// times over a few hundred files, and its origin mode (nDesignOriginOf) as
// often.
class CRDesignStateBurst
{
public:
    CRDesignStateBurst();
    ~CRDesignStateBurst();
    CRDesignStateBurst(const CRDesignStateBurst&) = delete;
    CRDesignStateBurst& operator=(const CRDesignStateBurst&) = delete;
};

// While one lives on this thread inside a burst, CRTruss::bHasGeometry of a
// truss with no chords whose main design name and mark, in the same
// document, were found holding no member in either file, without a read of
// one, answers so again at once, for as long as this process changes no
// file. Only over a pass that leaves the document's folders where they are:
// the ceiling pass asks every truss of a house, a mark's after one another.
class CRMemberlessPass
{
public:
    CRMemberlessPass();
    ~CRMemberlessPass();
    CRMemberlessPass(const CRMemberlessPass&) = delete;
    CRMemberlessPass& operator=(const CRMemberlessPass&) = delete;
};
// Inside such a pass, whether a truss of these names was found so (pDoc the
// document the names are of).
bool bKnownWithoutMembers(const CRTruss& truss, CKapDoc* pDoc);
// Notes the truss found so, strMainName its main design name, ullBefore
// KvOwnFileChanges before its files were asked.
void vNoteWithoutMembers(const CRTruss& truss, CKapDoc* pDoc, const CString& strMainName, ULONGLONG ullBefore);

// Whether the main design file is there, as CRTruss::bIsDesignFileOnDisk
// tells; inside a burst as its design-state reads found it, until this
// process changes a file of its name.
bool bDesignFileOnDiskAsSeen(const CString& strFile);

// Every member of the array reads its design state as its own
// CRTruss::vReadDesignState would. Inside a burst, the members after the
// first that have the same main and own design names (a mark's) take what
// the first's read found, while this process changes no file.
void vReadDesignStatesOf(const CObArray& aTrusses, CKapDoc* pDoc);
// The same pass in a burst of its own (and a profile read burst), for a
// caller outside one: a design file another program changes during the pass
// is seen by the next pass, as by the open's.
void vReadDesignStatesAtOnce(const CObArray& aTrusses, CKapDoc* pDoc);

// Whether the design file's section holds members to read. Inside a burst
// a file found to hold none, or missing as bProfileMissingAsSeen saw it,
// says so again, unread and unlooked at, to every truss after the first
// that asks; outside a burst, and for a file that holds some, the caller
// reads.
enum class EPolygonsRead
{
    eRead,
    eNone,
    eNoneAgain,
    eMissing
};
EPolygonsRead eDesignFilePolygons(const CString& strFile, LPCTSTR pszSection);

// The design's origin mode ("Origin" of the file's section, 0 without it).
// Inside a burst each file is read once, until this program changes it:
// a mark's trusses share the file.
int nDesignOriginOf(const CString& strFile, LPCTSTR pszSection);

// Shows the current design state of the members with the marks in every
// truss list of the document; marks that differ only in case count once.
void vRefreshDesignStateInLists(CKapDoc* pDoc, const CStringArray& aMarks);
