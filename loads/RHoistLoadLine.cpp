#include "loads/RHoistLoadLine.h"

#include <cmath>
#include <cstdint>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "loads/RHoistLoadDlg.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RLoadLineCases.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "views/DegMath.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRHoistLoadLine, CRLine, 1)
IMPLEMENT_SERIAL(CRRovingLoadLine, CRHoistLoadLine, 1)

namespace kvhoistline
{
constexpr int nFormatFullFactors = 325;
constexpr int nFormatType = 366;
constexpr int nFormatSpacing = 384;
constexpr int nFormatCases = 537;
// The old files' line without a type was moving when either record
// carried a moving load.
constexpr double dMovingThreshold = 0.9;
constexpr double dSameTolerance = 0.01;
constexpr double dPathTolerance = 0.5;
// The pick record of a text's baseline.
constexpr short nTextBaselineKind = 7;

void vSerializeFlag(CArchive& ar, BYTE& b)
{
    if (ar.IsStoring())
    {
        ar << (int32_t)(b != 0 ? 1 : 0);
        return;
    }
    int32_t n = 0;
    ar >> n;
    b = n != 0 ? 1 : 0;
}

void vSerializeShort(CArchive& ar, short& n)
{
    if (ar.IsStoring())
        ar << n;
    else
        ar >> n;
}

void vSerializeDouble(CArchive& ar, double& d)
{
    if (ar.IsStoring())
        ar << d;
    else
        ar >> d;
}

bool bIsMoving(const CRMovingLoad& load)
{
    return std::fabs(load.m_dDead) > dMovingThreshold || std::fabs(load.m_dLive) > dMovingThreshold;
}

bool bNear(double a, double b) { return std::fabs(a - b) <= dSameTolerance; }

bool bEndsMeet(const CGPoint& a, const CGPoint& b)
{
    return std::fabs(a.x - b.x) <= dPathTolerance && std::fabs(a.y - b.y) <= dPathTolerance;
}
} // namespace kvhoistline

// ------------------------------------------------------------------ load case

double CRHoistInfo::dGetValue(int nIndex) const
{
    if (nIndex < 0 || nIndex > 1 || nIndex >= m_adValues.GetSize())
        return 0.0;
    return m_adValues[nIndex];
}

void CRHoistInfo::vSetValue(int nIndex, double dValue)
{
    if (nIndex < 0 || nIndex > 1)
        return;
    if (m_adValues.GetSize() < 2)
        m_adValues.SetSize(2);
    m_adValues[nIndex] = dValue;
}

// ------------------------------------------------------------------ load line

CRHoistLoadLine::CRHoistLoadLine(CKapDoc* pDoc, const CGPoint& ptFrom, const CGPoint& ptTo)
{
    m_ptStart = ptFrom;
    m_ptEnd = ptTo;
    if (pDoc == nullptr)
        return;
    const CRHoistLoadDefaults& d = *pDoc->pGetHoistLoadData();
    m_nLineType = (short)d.m_nLineType;
    m_nThickness = (short)d.m_nThickness;
    m_nMarkHorz = d.m_nMarkHorz;
    m_nMarkVert = d.m_nMarkVert;
    m_nType = d.m_nType;
    m_dShareFactor = d.m_dShareFactor;
    m_dParallelSpacing = d.m_dParallelSpacing;
    m_PrintColor = d.m_Color;
    m_Load.m_dDead = m_Load2.m_dDead = d.m_Load.m_dDead;
    m_Load.m_dLive = m_Load2.m_dLive = d.m_Load.m_dLive;
    m_Load.m_dThird = m_Load2.m_dThird = 0.0;
    m_nLevel = pDoc->bIsFloorMode() ? LEVEL_RAFTER : LEVEL_CEILING;
}

CRHoistLoadLine::~CRHoistLoadLine()
{
    vDeleteCases();
    vClearTrussLoads();
}

void CRHoistLoadLine::vDeleteCases()
{
    for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
        delete m_aCases[i];
    m_aCases.RemoveAll();
}

void CRHoistLoadLine::vMakeOldCase(CKapDoc* pDoc)
{
    CString strName;
    int nNumber = 0;
    // The process-wide list is filled from the design code of the project
    // being read when nothing filled it yet.
    if (!bGetFirstLoadCase(strName, nNumber) && pDoc != nullptr)
    {
        vClearLoadCases();
        nReadCodeLoadCases(pDoc->strGetCodeFile());
    }
    if (!bGetFirstLoadCase(strName, nNumber))
    {
        strName = "Dead load";
        nNumber = 1;
    }
    auto* pCase = new CRHoistInfo(strName, nNumber);
    pCase->vSetValue(0, m_Load.m_dThird);
    pCase->vSetValue(1, m_Load2.m_dThird);
    m_aCases.Add(pCase);
}

void CRHoistLoadLine::Serialize(CArchive& ar)
{
    using namespace kvhoistline;
    CRLine::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int nFormat = pDoc->m_nFormatVersion;
    const bool bStoring = ar.IsStoring();
    m_Load.Serialize(ar, nFormat);
    m_Load2.Serialize(ar, nFormat);
    if (bStoring)
        ar << m_strMark;
    else
        ar >> m_strMark;
    vSerializeShort(ar, m_nMarkHorz);
    vSerializeShort(ar, m_nMarkVert);
    vSerializeShort(ar, m_nLevel);
    vSerializeDouble(ar, m_dShareFactor);
    if (nFormat >= nFormatType)
        vSerializeShort(ar, m_nType);
    else if (!bStoring)
        m_nType = bIsMoving(m_Load) || bIsMoving(m_Load2) ? TYPE_MOVING : TYPE_BOTH;
    if (nFormat >= nFormatSpacing)
        vSerializeDouble(ar, m_dParallelSpacing);
    else if (!bStoring)
        m_dParallelSpacing = 600.0;
    if (nFormat >= nFormatFullFactors)
    {
        vSerializeFlag(ar, m_bFullFirst);
        vSerializeFlag(ar, m_bFullLast);
    }
    else if (!bStoring)
        m_bFullFirst = m_bFullLast = 1;
    if (nFormat < nFormatCases)
    {
        if (!bStoring)
        {
            vDeleteCases();
            vMakeOldCase(pDoc);
        }
        return;
    }
    if (bStoring)
    {
        ar << (int32_t)m_aCases.GetSize();
        for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
            m_aCases[i]->Serialize(ar, nFormat);
        return;
    }
    int32_t nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    vDeleteCases();
    for (int32_t i = 0; i < nCount; ++i)
    {
        auto* pCase = new CRHoistInfo;
        m_aCases.Add(pCase);
        pCase->Serialize(ar, nFormat);
    }
}

void CRHoistLoadLine::vCopyInto(CRHoistLoadLine& copy) const
{
    copy.m_ptStart = m_ptStart;
    copy.m_ptEnd = m_ptEnd;
    copy.m_nLineType = m_nLineType;
    copy.m_nThickness = m_nThickness;
    copy.m_PrintColor = m_PrintColor;
    copy.m_Load = m_Load;
    copy.m_Load2 = m_Load2;
    copy.m_bFullFirst = m_bFullFirst;
    copy.m_bFullLast = m_bFullLast;
    copy.m_nMarkHorz = m_nMarkHorz;
    copy.m_nMarkVert = m_nMarkVert;
    copy.m_strMark = m_strMark;
    copy.m_nLevel = m_nLevel;
    copy.m_nType = m_nType;
    copy.m_dShareFactor = m_dShareFactor;
    copy.m_dParallelSpacing = m_dParallelSpacing;
    copy.vSetCases(m_aCases);
}

CRObject* CRHoistLoadLine::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRHoistLoadLine;
    vCopyInto(*pCopy);
    return pCopy;
}

int CRHoistLoadLine::bEditProperties(CRSelAr* pSelection)
{
    CRHoistLoadDlg dlg;
    if (pSelection != nullptr)
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pLine = dynamic_cast<CRHoistLoadLine*>(pSelection->GetAt(i)); pLine != nullptr)
                dlg.m_aLines.Add(pLine);
    if (dlg.m_aLines.GetSize() == 0)
        dlg.m_aLines.Add(this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr)
        pDoc->vUpdateModel(8);
    return TRUE;
}

double CRHoistLoadLine::dGetWidth() { return m_dParallelSpacing; }

bool CRHoistLoadLine::bSameValue(int nAttribute, const CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines)
{
    using kvhoistline::bNear;
    if (aLines.GetSize() == 0)
        return true;
    CRHoistLoadLine* pFirst = aLines[0];
    for (INT_PTR i = 1; i < aLines.GetSize(); ++i)
    {
        CRHoistLoadLine* p = aLines[i];
        bool bSame = true;
        switch (nAttribute)
        {
        case SAME_LINE_TYPE: bSame = p->m_nLineType == pFirst->m_nLineType; break;
        case SAME_THICKNESS: bSame = p->m_nThickness == pFirst->m_nThickness; break;
        case SAME_FROM_X: bSame = bNear(p->m_ptStart.x, pFirst->m_ptStart.x); break;
        case SAME_TO_X: bSame = bNear(p->m_ptEnd.x, pFirst->m_ptEnd.x); break;
        case SAME_FROM_Y: bSame = bNear(p->m_ptStart.y, pFirst->m_ptStart.y); break;
        case SAME_TO_Y: bSame = bNear(p->m_ptEnd.y, pFirst->m_ptEnd.y); break;
        case SAME_DEAD: bSame = bNear(p->m_Load.m_dDead, pFirst->m_Load.m_dDead); break;
        case SAME_MARK: bSame = p->m_strMark == pFirst->m_strMark; break;
        case SAME_MARK_HORZ: bSame = p->m_nMarkHorz == pFirst->m_nMarkHorz; break;
        case SAME_MARK_VERT: bSame = p->m_nMarkVert == pFirst->m_nMarkVert; break;
        case SAME_LEVEL: bSame = p->m_nLevel == pFirst->m_nLevel; break;
        case SAME_LIVE: bSame = bNear(p->m_Load.m_dLive, pFirst->m_Load.m_dLive); break;
        case SAME_FULL_FIRST: bSame = (p->m_bFullFirst != 0) == (pFirst->m_bFullFirst != 0); break;
        case SAME_FULL_LAST: bSame = (p->m_bFullLast != 0) == (pFirst->m_bFullLast != 0); break;
        case SAME_SHARE_FACTOR: bSame = bNear(p->m_dShareFactor, pFirst->m_dShareFactor); break;
        case SAME_THIRD: bSame = bNear(p->m_Load.m_dThird, pFirst->m_Load.m_dThird); break;
        case SAME_THIRD2: bSame = bNear(p->m_Load2.m_dThird, pFirst->m_Load2.m_dThird); break;
        case SAME_TYPE: bSame = p->m_nType == pFirst->m_nType; break;
        case SAME_WIDTH: bSame = bNear(p->dGetWidth(), pFirst->dGetWidth()); break;
        default: break;
        }
        if (!bSame)
            return false;
    }
    return true;
}

void CRHoistLoadLine::vFillCaseValues(CArray<CRHoistInfo*, CRHoistInfo*>& aCases) const
{
    for (INT_PTR i = 0; i < aCases.GetSize(); ++i)
        for (INT_PTR k = 0; k < m_aCases.GetSize(); ++k)
            if (m_aCases[k]->m_strName == aCases[i]->m_strName)
            {
                aCases[i]->m_adValues.Copy(m_aCases[k]->m_adValues);
                break;
            }
}

void CRHoistLoadLine::vSetCases(const CArray<CRHoistInfo*, CRHoistInfo*>& aCases)
{
    // The list may be the line's own.
    CArray<CRHoistInfo*, CRHoistInfo*> aCopies;
    for (INT_PTR i = 0; i < aCases.GetSize(); ++i)
        aCopies.Add(new CRHoistInfo(*aCases[i]));
    vDeleteCases();
    m_aCases.Copy(aCopies);
}

void CRHoistLoadLine::nGetCaseIds(CArray<int, int>& aIds) const
{
    aIds.RemoveAll();
    for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
        aIds.Add(m_aCases[i]->m_nNumber);
}

bool CRHoistLoadLine::bHasCase(int nNumber) const
{
    for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
        if (m_aCases[i]->m_nNumber == nNumber)
            return true;
    return false;
}

void CRHoistLoadLine::vSetCaseCount(int nCount)
{
    if (nCount < 0)
        AfxThrowInvalidArgException();
    while (m_aCases.GetSize() > nCount)
    {
        delete m_aCases[m_aCases.GetSize() - 1];
        m_aCases.RemoveAt(m_aCases.GetSize() - 1);
    }
    for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
    {
        m_aCases[i]->m_adValues.RemoveAll();
        m_aCases[i]->m_adValues.Add(0.0);
        m_aCases[i]->m_adValues.Add(0.0);
    }
    while (m_aCases.GetSize() < nCount)
        m_aCases.Add(new CRHoistInfo(CString(), 0));
}

CRHoistInfo* CRHoistLoadLine::pGetCase(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_aCases.GetSize())
        AfxThrowInvalidArgException();
    return m_aCases[nIndex];
}

void CRHoistLoadLine::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    CRLine::vDraw(pDC, pContext, nMode, nPass);
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext) || nMode == 3)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetHoistLoadData()->m_dTextHeight == 0.0 || pContext->pGetView() == nullptr)
        return;
    vDrawMark(pDC, pContext, nMode);
}

void CRHoistLoadLine::vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    const CRHoistLoadDefaults& d = *pGetActiveDoc()->pGetHoistLoadData();
    const CRViewTransform* pTransform = pContext->pGetTransform();
    CKapView* pView = pContext->pGetView();
    if (pDC == nullptr)
        pDC = pContext->pGetDC();
    if (pTransform == nullptr || pDC == nullptr)
        return;

    // The text reads left to right: a line pointing leftwards is read from
    // its To end.
    const double dAngle = dGetLineAngle180(m_ptStart, m_ptEnd);
    double dDiff = std::fabs(dAngle - ::dGetAngle(m_ptStart, m_ptEnd));
    if (dDiff > 180.0)
        dDiff = 360.0 - dDiff;
    const bool bTurned = dDiff > 90.0;
    const CGPoint& ptFrom = bTurned ? m_ptEnd : m_ptStart;
    const CGPoint& ptTo = bTurned ? m_ptStart : m_ptEnd;

    const double h = dWorldToPaper(d.m_dTextHeight * 1.5, *pTransform);
    const double g = dWorldToPaper(d.m_dTextHeight * 0.3, *pTransform);
    CFont font;
    vCreateDrawFont(pDC, *pTransform, h, dAngle, 0, FW_NORMAL, 0, d.m_strFont.IsEmpty() ? CString("Arial") : d.m_strFont,
                    font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize extent = pDC->GetTextExtent(m_strMark);
    const double w = dDeviceToWorldLength(extent.cx, *pTransform);
    const double t = dDeviceToWorldLength(extent.cy, *pTransform);

    const bool bSheet = nMode == 4;
    CGPoint P;
    double dAlong = 0.0;
    UINT nAlign = TA_LEFT;
    switch (m_nMarkHorz)
    {
    case MARK_CENTRE:
        P = CGPoint((ptFrom.x + ptTo.x) / 2.0, (ptFrom.y + ptTo.y) / 2.0, (ptFrom.z + ptTo.z) / 2.0);
        dAlong = bSheet ? 0.0 : -w / 2.0;
        nAlign = bSheet ? TA_CENTER : TA_LEFT;
        break;
    case MARK_RIGHT:
        P = ptTo;
        dAlong = m_nMarkVert == MARK_MIDDLE ? g : (bSheet ? -g : -(w + g));
        nAlign = TA_LEFT;
        break;
    default:
        P = ptFrom;
        dAlong = m_nMarkVert == MARK_MIDDLE ? (bSheet ? -g : -(w + g)) : g;
        nAlign = bSheet ? TA_RIGHT : TA_LEFT;
        break;
    }
    vPolarPnt(P, dAlong, dAngle, P);
    const double dAcross = m_nMarkVert == MARK_ABOVE ? t : (m_nMarkVert == MARK_MIDDLE ? t / 2.0 : 0.0);
    vPolarPnt(P, dAcross, dAngle + 90.0, P);

    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(nAlign | TA_TOP);
    pContext->vText(P, h, dAngle, m_strMark, -1);
    pDC->SetTextAlign(nOldAlign);
    pView->iSetBkMode(pDC, nOldBk);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);

    CGPoint ptBase, ptBaseEnd;
    vPolarPnt(P, 0.3 * t, dAngle - 90.0, ptBase);
    vPolarPnt(ptBase, w, dAngle, ptBaseEnd);
    pView->pointBuffer.vAddSegment(kvhoistline::nTextBaselineKind, this, ptBase, ptBaseEnd);
}

// ---------------------------------------------------------- roving load line

CRRovingLoadLine::CRRovingLoadLine(CKapDoc* pDoc, CRTruss* pOwner, const CGLine& span)
    : CRHoistLoadLine(pDoc, span.m_ptStart, span.m_ptEnd), m_pDoc(pDoc), m_pOwner(pOwner)
{
    if (pDoc == nullptr)
        return;
    const CRRovingLoadDefaults& d = *pDoc->pGetRovingLoadData();
    m_Load = d.m_Load;
    m_Load2 = d.m_Load;
    m_strMark = d.m_strMark;
}

double CRRovingLoadLine::dGetWidth()
{
    return m_pDoc != nullptr ? m_pDoc->pGetRovingLoadData()->m_dMaxSpacing : CRHoistLoadLine::dGetWidth();
}

bool CRRovingLoadLine::bOwnerIsFree(const CRTrussAr& aTrusses) const
{
    return m_pOwner != nullptr && m_pOwner->bIsFreeOfTransferTies(aTrusses);
}

bool CRRovingLoadLine::bSameAs(const CRRovingLoadLine& other, const CRTrussAr& aTrusses) const
{
    if (m_pOwner == other.m_pOwner)
        return true;
    return m_pOwner != nullptr && other.m_pOwner != nullptr && m_pOwner->m_strDesignName == other.m_pOwner->m_strDesignName &&
           bOwnerIsFree(aTrusses) && other.bOwnerIsFree(aTrusses);
}

// ------------------------------------------------------------ runs and paths

void vRemoveLines(CRHoistLoadLineAr& aList, const CRHoistLoadLineAr& aLines)
{
    for (INT_PTR i = aList.GetSize() - 1; i >= 0; --i)
        if (aLines.nFind(aList.GetAt(i)) >= 0)
            aList.RemoveAt(i);
}

void vGroupByMark(const CRHoistLoadLineAr& aLines, CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*>& aRuns)
{
    CRHoistLoadLineAr aRest;
    aRest.Append(aLines);
    while (aRest.GetSize() > 0)
    {
        auto* pRun = new CRHoistLoadLineAr;
        aRuns.Add(pRun);
        pRun->Add(aRest.GetAt(0));
        aRest.RemoveAt(0);
        // A line joins when its mark matches any line already in the run.
        bool bFound = true;
        while (bFound)
        {
            bFound = false;
            for (INT_PTR i = aRest.GetSize() - 1; i >= 0; --i)
            {
                const CString& strMark = aRest.pGetAt(i)->m_strMark;
                for (INT_PTR k = 0; k < pRun->GetSize(); ++k)
                    if (pRun->pGetAt(k)->m_strMark.CompareNoCase(strMark) == 0)
                    {
                        pRun->Add(aRest.GetAt(i));
                        aRest.RemoveAt(i);
                        bFound = true;
                        break;
                    }
            }
        }
    }
}

void vSortIntoPaths(const CRHoistLoadLineAr& aRun, CArray<CRChainPath*, CRChainPath*>& aPaths)
{
    using kvhoistline::bEndsMeet;
    CRHoistLoadLineAr aRest;
    aRest.Append(aRun);
    while (aRest.GetSize() > 0)
    {
        auto* pPath = new CRChainPath;
        aPaths.Add(pPath);
        CRHoistLoadLine* pFirst = aRest.pGetAt(0);
        aRest.RemoveAt(0);
        pPath->Add(CRChainSortData{pFirst, false});

        // Forward from To: a line met at its To end is run backwards.
        CGPoint ptAt = pFirst->m_ptEnd;
        for (bool bFound = true; bFound;)
        {
            bFound = false;
            for (INT_PTR i = 0; i < aRest.GetSize(); ++i)
            {
                CRHoistLoadLine* p = aRest.pGetAt(i);
                const bool bAtFrom = bEndsMeet(p->m_ptStart, ptAt);
                if (!bAtFrom && !bEndsMeet(p->m_ptEnd, ptAt))
                    continue;
                pPath->Add(CRChainSortData{p, !bAtFrom});
                ptAt = bAtFrom ? p->m_ptEnd : p->m_ptStart;
                aRest.RemoveAt(i);
                bFound = true;
                break;
            }
        }
        // Backward from the first line's From: a line met at its From end
        // is run backwards.
        ptAt = pFirst->m_ptStart;
        for (bool bFound = true; bFound;)
        {
            bFound = false;
            for (INT_PTR i = 0; i < aRest.GetSize(); ++i)
            {
                CRHoistLoadLine* p = aRest.pGetAt(i);
                const bool bAtTo = bEndsMeet(p->m_ptEnd, ptAt);
                if (!bAtTo && !bEndsMeet(p->m_ptStart, ptAt))
                    continue;
                pPath->InsertAt(0, CRChainSortData{p, !bAtTo});
                ptAt = bAtTo ? p->m_ptStart : p->m_ptEnd;
                aRest.RemoveAt(i);
                bFound = true;
                break;
            }
        }
    }
}
