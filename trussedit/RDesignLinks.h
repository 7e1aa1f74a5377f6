// The project's design-link record: how the trusses of one trussmark fall
// into design groups, each group designed from a design file of its own,
// and which load-combination variant is being written at the moment.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CObArray;
class CRTimeCase;
class CRTruss;

class CRDesignLinks
{
public:
    CRDesignLinks();
    CRDesignLinks(const CRDesignLinks&) = delete;
    CRDesignLinks& operator=(const CRDesignLinks&) = delete;

    // The name of the truss's design file for the groups and the variant of
    // the moment: the mark, the group's letter when the mark has more than
    // one group, and "_" with the variant while a variant is written. A
    // truss no group knows keeps the design name it was given.
    CString strGetDesignName(const CRTruss& truss) const;

    // Puts the truss into design group nGroup (0 for "a") of its mark; the
    // mark then has nGroups groups.
    void vSetGroup(CRTruss* pTruss, int nGroup, int nGroups);
    int nGetGroupCount(const CString& strMark) const;
    void vRemoveAll();
    // The truss leaves its group; the mark's group count stays.
    void vRemoveTruss(CRTruss* pTruss) { m_mapGroupOfTruss.RemoveKey(pTruss); }

    // One truss per design group of the truss's mark, in the order the
    // candidates come: every truss of the document, or with bit 0x10 of the
    // flags the selected ones. The truss itself stands for its own group;
    // without groups the list holds the truss alone.
    void vGetLinkedTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aTrusses, UINT nFlags) const;

    // The time case of the variant being written (none for variant 0 and
    // outside variant writing), and its index, -1 outside.
    CRTimeCase* m_pCurTimeCase = nullptr;
    int m_nCurVariant = -1;
    // The design selected for a time case; negative while none is.
    int m_nDesignIndex = -1;
    BYTE m_bBusy = 0;

private:
    CMap<CRTruss*, CRTruss*, int, int> m_mapGroupOfTruss;
    CMap<CString, LPCTSTR, int, int> m_mapGroupCount;
};
