// The read of a truss list resolves every truss's links in turn; each asks
// for the first truss of its number in the document's combined list and for
// the first mark record of its mark. A scan of the house per truss made
// reading a large house quadratic: while a pass lives those answers come
// from an index of the lists as they stood when it began.
#pragma once

class CKapDoc;
class CRTruss;
class CRTrussAr;

class CRTrussLinkPass
{
public:
    CRTrussLinkPass(CKapDoc* pDoc, const CRTrussAr* pMarkSettings);
    ~CRTrussLinkPass();
    CRTrussLinkPass(const CRTrussLinkPass&) = delete;
    CRTrussLinkPass& operator=(const CRTrussLinkPass&) = delete;

    struct SIndex;
    // The live pass of this thread for the document and mark records, or
    // none while the document's lists differ from the ones it indexed.
    static SIndex* pFor(const CKapDoc* pDoc, const CRTrussAr* pMarkSettings);
    // The first truss of the number in the combined list, as a scan would
    // find it.
    static CRTruss* pFirstOfNumber(SIndex& index, int nNumber);
    // The truss's number changed from the old one.
    static void vRenumbered(SIndex& index, CRTruss* pTruss, int nOld);
    // The first mark record of the mark, or null.
    static CRTruss* pFirstOfMark(SIndex& index, const char* pszMark);

private:
    SIndex* m_pIndex;
    SIndex* m_pOuter;
};
