// The cassette's record in the project file, at every format it was
// written in.
#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "truss/TrussAr.h"
#include "views/CassettePaperSpace.h"
#include "views/KapView.h"

namespace kvcassettefile
{
// Project format numbers from which a field or layout applies. They decide which bytes are read,
// so changing one makes existing files unreadable.
constexpr int nPresentLayout = 516;
// Formats 520 to 553 hold the symbol setting as a single byte; from 554 on, mode, size and colour
// are stored in full.
constexpr int nSymbolByteFirst = 520;
constexpr int nSymbolByteLast = 553;
constexpr int nSymbolFields = 554;
constexpr int nBraceLinks = 413;
constexpr int nMacroDetails = 529;
constexpr int nDimBO = 540;
// Formats 541 to 569 hold exactly one sheet without a count; from 570 on, a count comes first and
// any number of sheets follows.
constexpr int nFirstSheetFirst = 541;
constexpr int nFirstSheetLast = 569;
constexpr int nSheetList = 570;
constexpr int nLayerFormat = 249;
constexpr int nOversailFormat = 387;
constexpr int nViewMaskFormat = 468;
constexpr int nShowSymbol = 74;

// Display flag 74 of the project's first view; -1 without a view.
int nFirstViewSymbolFlag(CKapDoc* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* pView = dynamic_cast<CKapView*>(pDoc->GetNextView(pos)))
            return pView->showMode.uGetFlag(nShowSymbol) != 0 ? 1 : 0;
    return -1;
}

// The value is an int in memory but 16 bits in the file, so it must stay within -32768 to 32767 to
// come back unchanged.
void vSerializeDetail(CArchive& ar, int& n)
{
    if (ar.IsStoring())
        ar << short(n);
    else
    {
        short s = 0;
        ar >> s;
        n = s;
    }
}

// A 16-bit count followed by the values, which limits the list to 65535 entries. Reading replaces
// what the array held.
void vSerializeOversail(CArchive& ar, CArray<double, double>& a)
{
    if (ar.IsStoring())
    {
        ar << WORD(a.GetSize());
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            ar << a[i];
        return;
    }
    WORD nCount = 0;
    ar >> nCount;
    a.RemoveAll();
    for (WORD i = 0; i < nCount; ++i)
    {
        double d = 0.0;
        ar >> d;
        a.Add(d);
    }
}
} // namespace kvcassettefile

// Members and braces are stored as positions in the project's own arrays: the third truss is
// written as 2. On reading, those arrays must therefore already be filled, and in the order they
// had when saved.
void vSerializeCassetteLinks(CArchive& ar, CRTrussAr& aMembers, CRObAr& aBraces)
{
    using namespace kvcassettefile;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int v = pDoc->m_nFormatVersion;
    CRTrussAr* pTrusses = pDoc->pGetAllTrussAr();
    CRObAr* pBraces = pDoc->pGetBraceAr();
    if (ar.IsStoring())
    {
        ar << int(aMembers.GetSize());
        for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
            ar << int(iFindInArray(*pTrusses, aMembers.GetAt(i)));
        if (v >= nBraceLinks)
        {
            ar << int(aBraces.GetSize());
            for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
                ar << int(iFindInArray(*pBraces, aBraces.GetAt(i)));
        }
        return;
    }
    auto readLinks = [&ar](CObArray& aList, const CObArray& aAll) {
        aList.RemoveAll();
        int nCount = 0;
        ar >> nCount;
        // A negative count can only come from a damaged record, so reading stops with an
        // exception.
        if (nCount < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < nCount; ++i)
        {
            int nIndex = -1;
            ar >> nIndex;
            // An index out of range or at an empty entry is skipped, so the list may end up
            // shorter than its count.
            if (nIndex >= 0 && nIndex < aAll.GetSize() && aAll.GetAt(nIndex) != nullptr)
                aList.Add(aAll.GetAt(nIndex));
        }
    };
    readLinks(aMembers, *pTrusses);
    // Records below format 413 have no brace list; trying to read one would take the bytes of the
    // next field.
    if (v >= nBraceLinks)
        readLinks(aBraces, *pBraces);
    else
        aBraces.RemoveAll();
}

// The document's format picks the layout: 516 and above use vSerializeBody both ways, lower ones
// can only be read. An archive without a CKapDoc transfers nothing.
void CRCassette::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int v = pDoc->m_nFormatVersion;
    if (v < kvcassettefile::nPresentLayout)
    {
        if (ar.IsStoring())
            // No format below the present layout can be chosen for saving.
            AfxThrowArchiveException(CArchiveException::badSchema);
        vReadOldLayout(ar, pDoc, v);
        return;
    }
    vSerializeBody(ar, pDoc, v);
}

// The record has no field tags, so storing and loading must pass the same fields in the same order
// under the same format tests. A new field needs a format number of its own.
void CRCassette::vSerializeBody(CArchive& ar, CKapDoc* pDoc, int v)
{
    using namespace kvcassettefile;
    const bool bStoring = ar.IsStoring();
    if (!bStoring)
        m_aPnts.RemoveAll();
    CRPolygon::Serialize(ar);
    if (bStoring)
        ar << m_csMark;
    else
        ar >> m_csMark;
    if (v >= nSymbolByteFirst && v <= nSymbolByteLast)
    {
        // Mode 0 follows the view's flag, 1 is on and 2 is off, but the byte knows only on and
        // off. Storing resolves mode 0 through the first view. Loading turns a byte that agrees
        // with the view back into 0: with the flag on, byte 1 gives mode 0 and byte 0 gives mode
        // 2. Without a view the mode stays 1 or 2.
        const int nViewFlag = nFirstViewSymbolFlag(pDoc);
        if (bStoring)
            ar << BYTE(m_nSymbolMode == 1 || (m_nSymbolMode == 0 && nViewFlag == 1) ? 1 : 0);
        else
        {
            BYTE by = 0;
            ar >> by;
            m_nSymbolMode = by != 0 ? 1 : 2;
            if (nViewFlag >= 0 && nViewFlag == (by != 0 ? 1 : 0))
                m_nSymbolMode = 0;
        }
    }
    if (v >= nSymbolFields)
    {
        if (bStoring)
            ar << m_nSymbolMode << m_nSymbolSize << int(m_crSymbolColor);
        else
        {
            int nColor = 0;
            ar >> m_nSymbolMode >> m_nSymbolSize >> nColor;
            m_crSymbolColor = COLORREF(nColor);
        }
    }
    vSerializeCassetteLinks(ar, m_arMembers, m_arBraces);
    vSerializeOversail(ar, m_arOversail);
    // The inset of side 3 and the flag byte stand between the details of sides 3 and 4; this order
    // is part of the format. Older records hold none of this, so loading them resets the values
    // instead.
    if (v >= nMacroDetails)
    {
        if (bStoring)
        {
            ar << m_dDimA << m_dDimB << m_dDimZ;
            if (v >= nDimBO)
                ar << m_dDimBO;
        }
        else
        {
            ar >> m_dDimA >> m_dDimB >> m_dDimZ;
            if (v >= nDimBO)
                ar >> m_dDimBO;
        }
        vSerializeDetail(ar, m_nEndDetail1);
        vSerializeDetail(ar, m_nEndDetail2);
        vSerializeDetail(ar, m_nSideDetail3);
        if (bStoring)
            ar << m_dSideInset3 << BYTE(m_bMacroDetails ? 1 : 0);
        else
        {
            BYTE by = 0;
            ar >> m_dSideInset3 >> by;
            m_bMacroDetails = by != 0;
        }
        vSerializeDetail(ar, m_nSideDetail4);
        // Written as zero and ignored on reading, but it must be passed both ways to keep the
        // fields after it in place.
        BYTE byReserved = 0;
        if (bStoring)
            ar << m_dSideInset4 << byReserved;
        else
            ar >> m_dSideInset4 >> byReserved;
    }
    else if (!bStoring)
        vResetMacroDetails();
    if (v >= nFirstSheetFirst && v <= nFirstSheetLast)
    {
        // These formats always hold one sheet, so a cassette without any gets one first, when
        // storing as well as when loading; front() needs it.
        if (m_arPaperSpaces.empty())
            pAddPaperSpace();
        m_arPaperSpaces.front()->Serialize(ar);
    }
    else if (v >= nSheetList)
    {
        if (bStoring)
        {
            ar << int(m_arPaperSpaces.size());
            for (CCassettePaperSpace* pSheet : m_arPaperSpaces)
                pSheet->Serialize(ar);
            return;
        }
        int nCount = 0;
        ar >> nCount;
        // Checked before the present sheets are deleted, so a bad count leaves them as they were.
        if (nCount < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        vDeletePaperSpaces();
        for (int i = 0; i < nCount; ++i)
            pAddPaperSpace()->Serialize(ar);
    }
}

// Only reads, as Serialize refuses to store such formats. Layer and view mask keep their present
// values where the format lacks them, while oversail and macro details are reset.
void CRCassette::vReadOldLayout(CArchive& ar, CKapDoc* /*pDoc*/, int v)
{
    using namespace kvcassettefile;
    ar >> m_csMark >> m_nLineType >> m_nThickness;
    if (v >= nLayerFormat)
    {
        int nLayer = 0;
        ar >> nLayer;
        m_nLayer = nLayer;
    }
    m_BorderColor.Serialize(ar);
    m_aPnts.RemoveAll();
    m_aPnts.Serialize(ar);
    vSerializeCassetteLinks(ar, m_arMembers, m_arBraces);
    if (v >= nOversailFormat)
        vSerializeOversail(ar, m_arOversail);
    else
        vResetOversail();
    if (v >= nViewMaskFormat)
    {
        int nMask = 3;
        ar >> nMask;
        m_nViewMask = nMask;
    }
    vResetMacroDetails();
}
