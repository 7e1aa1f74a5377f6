// The project's design-link record: how the trusses of one trussmark fall
// into design groups, each group designed from a design file of its own,
// and which load-combination variant is being written at the moment.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <map>
#include <vector>

class CArchive;
class CKapDoc;
class CObArray;
class CRTimeCase;
class CRTruss;
class CRTrussAr;
template <class T>
class CGCArray;

class CRDesignLinks
{
public:
    CRDesignLinks();
    CRDesignLinks(const CRDesignLinks&) = delete;
    CRDesignLinks& operator=(const CRDesignLinks&) = delete;

    // Regroups every mark, renames the trusses and their design data, keeps
    // section "Link" of "general.zqi" current and offers to update marks
    // whose trusses changed their suffix.
    void vRebuild(CKapDoc* pDoc);
    // The same grouping for one mark only, while link matching is on.
    void vRebuildMark(CKapDoc* pDoc, const CString& strMark);
    // The design files of the truss's mark: one truss per design group,
    // with the load-combination variants that lift time cases need. Flag
    // 0x10 looks for the other groups among the selected trusses only.
    void vWriteDesignFiles(CRTruss* pTruss, CKapDoc* pDoc, int nMode, UINT nFlags, int nExtra);
    // Writes the marks whose trusses no longer share one design file anew
    // and drops their stale variant files; the marks and the new design
    // names are appended to the list.
    bool bRewriteSplitMarks(CKapDoc* pDoc, CStringArray& aMarks);
    void vClearSplitMarks() { m_aSplitMarks.RemoveAll(); }
    // The design names whose design must be repeated (those of the split
    // marks, rewritten), handed over and forgotten; false when there are none.
    bool bTakePendingDesigns(CKapDoc* pDoc, CStringArray& aNames);

    // The name of the truss's design file for the groups and the variant of
    // the moment: the mark, the group's letter when the mark has more than
    // one group, and "_" with the variant while a variant is written. A
    // truss no group knows keeps the design name it was given.
    CString strGetDesignName(const CRTruss& truss) const;
    // The same for a truss no group knows, whichever groups this one is in:
    // the name a copy of it is given.
    CString strGetUngroupedDesignName(const CRTruss& truss) const;
    void vGetDesignNames(CKapDoc* pDoc, CRTruss* pTruss, CStringArray& aNames);

    void vSerialize(CArchive& ar);

    // Puts the truss into design group nGroup (0 for "a") of its mark; the
    // mark then has nGroups groups.
    void vSetGroup(CRTruss* pTruss, int nGroup, int nGroups);
    int nGetGroupCount(const CString& strMark) const;
    // The design group the truss is in, -1 when it is in none.
    int nGetGroupOf(const CRTruss* pTruss) const;
    void vRemoveAll();
    // The truss leaves its group; the mark's group count stays.
    void vRemoveTruss(CRTruss* pTruss) { m_mapGroupOfTruss.RemoveKey(pTruss); }

    // One truss per design group of the truss's mark, in the order the
    // candidates come: every truss of the document, or with bit 0x10 of the
    // flags the selected ones. The truss itself stands for its own group;
    // without groups the list holds the truss alone.
    void vGetLinkedTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aTrusses, UINT nFlags) const;

    const CStringArray& GetSplitMarks() const { return m_aSplitMarks; }
    const CStringArray& GetChangedMarks() const { return m_aChangedMarks; }

    // The time case of the variant being written (none for variant 0 and
    // outside variant writing), and its index, -1 outside.
    CRTimeCase* m_pCurTimeCase = nullptr;
    int m_nCurVariant = -1;
    // The design selected for a time case; negative while none is.
    int m_nDesignIndex = -1;
    BYTE m_bBusy = 0;

private:
    // Design groups by letter index; a null slot is a letter left out.
    using CGroupSlots = CGCArray<CRTrussAr>;

    void vResetDesignNames(const CObArray& aTrusses);
    // "_" and the variant appended while a variant is written.
    CString strWithVariant(const CString& strName) const;
    void vGetSuffixesOfMark(const CStringArray& aAllMarks, const CString& strMark, CStringArray& aSuffixes) const;
    void vSkipUsedLetters(const CStringArray& aAllMarks, const CString& strMark, CGroupSlots& slots,
                          int& nNextSlot) const;
    int nFindMatchingGroup(CKapDoc* pDoc, const std::map<int, CRTruss*>& representatives, const CRTruss& truss) const;
    void vBuildGroups(CKapDoc* pDoc, const CStringArray& aAllMarks, const CObArray& aTrusses, CGroupSlots& slots) const;
    int nOrderGroups(CGroupSlots& slots) const;
    void vAssignLinkIds(CGroupSlots& slots, std::vector<UINT>& anIds);
    void vAssignGroupLinkId(CRTrussAr& group, std::vector<UINT>& anIds);
    void vSplitSharedLinkId(CGroupSlots& slots, UINT nId, std::vector<UINT>& anIds);
    void vSetGroupLinkId(CRTrussAr& group, UINT nId);
    void vAssignDesignNames(const CObArray& aTrusses);
    void vRebuildMarkGroups(CKapDoc* pDoc, const CStringArray& aAllMarks, CObArray& aTrusses);
    void vGetGroupCounts(CKapDoc* pDoc, const CObArray& aTrusses, CArray<int, int>& anCounts) const;
    void vGetChangedMarks(CKapDoc* pDoc, const CObArray& aTrusses, const CArray<int, int>& anOld,
                          const CArray<int, int>& anNew, CStringArray& aMarks) const;
    void vWriteLinkSection(CKapDoc* pDoc, const CObArray& aTrusses);
    void vAskUpdateChangedMarks(CKapDoc* pDoc);

    CMap<CRTruss*, CRTruss*, int, int> m_mapGroupOfTruss;
    CMap<CString, LPCTSTR, int, int> m_mapGroupCount;
    CStringArray m_aSplitMarks;
    CStringArray m_aChangedMarks;
};
