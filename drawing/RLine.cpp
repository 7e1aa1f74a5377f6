#include "drawing/RLine.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/FieldRecord.h"
#include "core/GeomFunc.h"
#include "core/RDrawingObject.h"
#include "core/RSelAr.h"
#include "drawing/RLineDlg.h"
#include "drawing/RScaling.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/winrt/Json.h"
#include "project/RCommon.h"
#include "runtime/DebugTrace.h"
#include "runtime/DrawHelpers.h"
#include "runtime/TypeSelect.h"
#include "script/RScriptOut.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRLine, CRMeasObj, 1)
KV_IMPLEMENT_BLOCK_ALLOC(CRLine, 512)
IMPLEMENT_SERIAL(CRIDLine, CObject, 1)
IMPLEMENT_SERIAL(CRLineAr, CRObAr, 1)

namespace kvline
{
constexpr short nFormatStyle = 123;
constexpr short nFormatLayer = 158;
constexpr short nFormatColour = 313;
constexpr short nFormatViewMask = 468;
constexpr short nFormatArrow = 470;
// From this format on a reference names its line as an object.
constexpr short nFormatIdObject = 239;

constexpr int nCommonLineType = 21;
constexpr int nCommonThickness = 22;
constexpr int nCommonUseColour = 31;
constexpr int nCommonColour = 152;
constexpr int nCommonArrow = 331;
constexpr int nCommonArrowSize = 5;

constexpr int nModeSelected = 1;
constexpr int nModeDragged = 3;
constexpr int nModeSpecialFirst = 100;
constexpr short nDefaultColour = 16;
constexpr short nSpecialColour = 29;
// Ends closer than this to a split or trim point count as on the segment.
constexpr double dOnSegment = 0.05;
constexpr double dOnObject = 1.0;

// A number, truncated toward zero, when the key holds one.
bool bGetNumber(JsonObject* pProperties, const wchar_t* pszKey, int& nValue)
{
    if (!pProperties->HasKey(pszKey))
        return false;
    const JsonValue value = pProperties->GetNamedValue(pszKey);
    if (value.ValueType() != JsonValueType::Number)
        return false;
    nValue = (int)value.GetNumber();
    return true;
}
} // namespace kvline

CRLine::CRLine(const CGPoint& ptStart, const CGPoint& ptEnd) : m_ptStart(ptStart), m_ptEnd(ptEnd)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRCommon* pCommon = pDoc->pGetCommon();
    m_nLineType = pCommon->nGetInt(kvline::nCommonLineType);
    m_nThickness = pCommon->nGetInt(kvline::nCommonThickness);
    m_PrintColor.vSetUse(pCommon->bGetFlag(kvline::nCommonUseColour) != 0);
    m_PrintColor.vSet((COLORREF)pCommon->lGetRoundedReal(kvline::nCommonColour));
    m_nArrow = pCommon->nGetInt(kvline::nCommonArrow);
}

bool CRLine::bAllSame(int nSelector, const CRLineAr& aLines)
{
    if (nSelector != SAME_LINE_TYPE && nSelector != SAME_THICKNESS)
        return true;
    for (INT_PTR i = 1; i < aLines.GetSize(); ++i)
    {
        const CRLine* pFirst = aLines.pGetLine(0);
        const CRLine* pLine = aLines.pGetLine(i);
        const bool bSame = nSelector == SAME_LINE_TYPE ? pLine->m_nLineType == pFirst->m_nLineType
                                                       : pLine->m_nThickness == pFirst->m_nThickness;
        if (!bSame)
            return false;
    }
    return true;
}

void CRLine::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    using namespace kvline;
    const short nFormat = pDoc->m_nFormatVersion;
    // An older format stays readable by the program that wrote it: what it
    // does not read is not written. The fields after the points go in one
    // piece: a project holds its lines by the hundred thousand.
    CRFieldRecord record;
    if (ar.IsStoring())
    {
        m_ptStart.vSerializeFormat(ar, nFormat);
        m_ptEnd.vSerializeFormat(ar, nFormat);
        if (nFormat >= nFormatStyle)
        {
            record.vPut(m_nLineType);
            record.vPut(m_nThickness);
        }
        if (nFormat >= nFormatLayer)
            record.vPut((WORD)nGetLayer());
        if (nFormat >= nFormatColour)
            m_PrintColor.vPut(record);
        if (nFormat >= nFormatViewMask)
            record.vPut((int32_t)m_nViewMask);
        if (nFormat >= nFormatArrow)
            record.vPut((short)m_nArrow);
        record.vStore(ar);
    }
    else
    {
        m_ptStart.vSerializeFormat(ar, nFormat);
        m_ptEnd.vSerializeFormat(ar, nFormat);
        const UINT nBytes = (nFormat >= nFormatStyle ? 4 : 0) + (nFormat >= nFormatLayer ? 2 : 0) +
                            (nFormat >= nFormatColour ? CRPrintColor::STORED_BYTES : 0) +
                            (nFormat >= nFormatViewMask ? 4 : 0) + (nFormat >= nFormatArrow ? 2 : 0);
        record.vLoad(ar, nBytes);
        if (nFormat >= nFormatStyle)
        {
            m_nLineType = record.tTake<short>();
            m_nThickness = record.tTake<short>();
        }
        if (nFormat >= nFormatLayer)
            vSetLayer(record.tTake<WORD>());
        if (nFormat >= nFormatColour)
            m_PrintColor.vTake(record);
        if (nFormat >= nFormatViewMask)
            m_nViewMask = record.tTake<int32_t>();
        if (nFormat >= nFormatArrow)
            m_nArrow = record.tTake<short>();
    }
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRLine::vRemove(CKapDoc* pDoc) { vRemoveDrawingObject(this, pDoc); }
void CRLine::vAdd(CKapDoc* pDoc) { vAddDrawingObject(this, pDoc); }
void CRLine::vInsert(CObList& list) { vInsertDrawingObject(this, list); }

int CRLine::bEditProperties(CRSelAr* pSelection)
{
    CRLineDlg dlg;
    if (pSelection != nullptr)
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pLine = dynamic_cast<CRLine*>(pSelection->GetAt(i)))
                dlg.m_aLines.Add(pLine);
    }
    else
        dlg.m_aLines.Add(this);
    return dlg.DoModal() == IDOK;
}

void CRLine::vMovePnt(int nPnt, double dx, double dy)
{
    if (nPnt != 0 && nPnt != 1)
        return;
    CGPoint& p = nPnt == 0 ? m_ptStart : m_ptEnd;
    p.x += dx;
    p.y += dy;
}

void CRLine::vMove(double dx, double dy)
{
    // With marked points only the ends on them move: a stretch.
    for (CGPoint* p : {&m_ptStart, &m_ptEnd})
    {
        bool bMoves = m_aMarkedPnts.GetSize() == 0;
        for (INT_PTR i = 0; !bMoves && i < m_aMarkedPnts.GetSize(); ++i)
            bMoves = p->bNear2D(m_aMarkedPnts[i]);
        if (!bMoves)
            continue;
        p->x += dx;
        p->y += dy;
    }
}

void CRLine::vMovePolar(double dAngle, double dDist)
{
    CGPoint p = m_ptStart;
    vPolarPnt(m_ptStart, dDist, dAngle, p);
    m_ptStart = p;
    p = m_ptEnd;
    vPolarPnt(m_ptEnd, dDist, dAngle, p);
    m_ptEnd = p;
}

void CRLine::vUpdateExtents(CRExtent& extent)
{
    extent.vConsider(m_ptStart);
    extent.vConsider(m_ptEnd);
}

void CRLine::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    if (nPnt == 0)
        m_ptStart = ptRotatedAbout(ptCentre, m_ptStart, dAngle);
    else if (nPnt == 1)
        m_ptEnd = ptRotatedAbout(ptCentre, m_ptEnd, dAngle);
}

void CRLine::vRotate(const CGPoint& ptCentre, double dAngle)
{
    m_ptStart = ptRotatedAbout(ptCentre, m_ptStart, dAngle);
    m_ptEnd = ptRotatedAbout(ptCentre, m_ptEnd, dAngle);
}

void CRLine::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    m_ptStart = ptMirroredInAxis(m_ptStart, ptAxis, dAxisAngle);
    m_ptEnd = ptMirroredInAxis(m_ptEnd, ptAxis, dAxisAngle);
}

CRObject* CRLine::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    // The caller places the copy on its layer.
    auto* pCopy = new CRLine(m_ptStart, m_ptEnd);
    pCopy->m_nLineType = m_nLineType;
    pCopy->m_nThickness = m_nThickness;
    pCopy->m_nArrow = m_nArrow;
    pCopy->m_nViewMask = m_nViewMask;
    pCopy->m_PrintColor = m_PrintColor;
    return pCopy;
}

void CRLine::vTransform(const CRScaling& scaling)
{
    m_ptStart = scaling.Transform(m_ptStart);
    m_ptEnd = scaling.Transform(m_ptEnd);
}

void CRLine::vSelectPntsInRect(const CGRect& rc) { vSelectEndsInRect(this, m_ptStart, m_ptEnd, rc); }

void CRLine::vSelectNearestPnt(const CGPoint& p) { vSelectNearerEnd(this, m_ptStart, m_ptEnd, p); }

void CRLine::vGetPntAt(int nPnt, CGPoint& ptResult)
{
    if (nPnt == 0)
        ptResult = m_ptStart;
    else if (nPnt == 1)
        ptResult = m_ptEnd;
}

void CRLine::vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide)
{
    CGPoint ptCut;
    if (iIntersectDirsPnt(m_ptStart, ::dGetAngle(m_ptStart, m_ptEnd), ptRay, dRayAngle, ptCut) == 0)
        return;
    if (bPntOnSegment(m_ptStart, m_ptEnd, ptCut, kvline::dOnSegment))
    {
        if ((bIsLeftOfLine(ptRay, dRayAngle, m_ptStart) ? 1 : 0) == nSide)
            m_ptEnd = ptCut;
        else
            m_ptStart = ptCut;
        return;
    }
    // Beyond the segment the end nearer the ray is drawn out to it.
    CGPoint ptRay2(ptRay.x + 10000.0, ptRay.y, ptRay.z);
    ptRay2 = ptRotatedAbout(ptRay, ptRay2, dRayAngle);
    if (dDistPntSegment(m_ptEnd, ptRay, ptRay2) > dDistPntSegment(m_ptStart, ptRay, ptRay2))
        m_ptStart = ptCut;
    else
        m_ptEnd = ptCut;
}

void CRLine::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvline;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    const int nWidth = iGetLineWidth(m_nThickness, (short)nMode);
    const COLORREF crLine = m_PrintColor.crGetEffective(nMode >= nModeSpecialFirst ? nSpecialColour : nDefaultColour);
    // The context's own pens: a plan draws thousands of lines with few pens.
    // Only the selected and the dragged line draw in white first.
    const COLORREF crErase = RGB(255, 255, 255);
    pContext->nSetType(nGetCacheLayer());
    pContext->bSetCollectSnap(nMode == 0 || nMode == nModeSelected || nMode == nModeSpecialFirst);
    pContext->pSetObject(this, nMode);

    CPen* pOldPen = nullptr;
    if (nMode == nModeSelected)
    {
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->bSetCollectSnap(false);
        pOldPen = pContext->pSelectSolidPen(nWidth, crErase);
        pContext->vLine(m_ptStart, m_ptEnd);
        pContext->bSetCollectSnap(true);
        pContext->pSelectSolidPen(nWidth, crLine);
        const double dLength = m_ptStart.dDist(m_ptEnd);
        const double dDash = dLength > 200.0 ? 100.0 : dLength > 20.0 ? 10.0 : 1.0;
        pContext->iSetLineType(1, dDash, dDash, 0.0, false);
    }
    else if (nMode == nModeDragged)
    {
        pOldPen = pContext->pSelectSolidPen(nWidth, crErase);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    }
    else
    {
        pOldPen = pContext->pSelectSolidPen(nWidth, crLine);
        pContext->vUseLineType(m_nLineType);
    }
    pContext->vLine(m_ptStart, m_ptEnd);

    CKapDoc* pDoc = pGetActiveDoc();
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pTransform != nullptr && pDoc != nullptr && m_nArrow != ARROW_NONE)
    {
        const double dHead =
            dWorldToPaper(pDoc->pGetCommon()->dGetReal(nCommonArrowSize) / std::cos(30.0 * M_PI / 180.0) * 0.5,
                          *pTransform);
        const double dAngle = CGLine(m_ptStart, m_ptEnd).dGetAngle();
        auto vHead = [&](const CGPoint& ptTip, double dDist) {
            for (double dSide : {30.0, -30.0})
            {
                CGPoint q = ptTip;
                vPolarPnt(ptTip, dDist, dAngle + dSide, q);
                pContext->vLine(ptTip, q);
            }
        };
        if (m_nArrow == ARROW_START || m_nArrow == ARROW_BOTH)
            vHead(m_ptStart, dHead);
        if (m_nArrow == ARROW_END || m_nArrow == ARROW_BOTH)
            vHead(m_ptEnd, -dHead);
    }
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
}

void CRLine::vSplitAt(CKapDoc* pDoc, const CGPoint& p)
{
    CRObAr aOld, aNew;
    CRLine* pNew = static_cast<CRLine*>(pDuplicate(*pDoc, aOld, aNew));
    CGPoint ptFoot = p;
    bGetFootPntOnSegment(m_ptStart, m_ptEnd, p, ptFoot);
    pNew->m_ptStart = ptFoot;
    pNew->m_ptEnd = m_ptEnd;
    m_ptEnd = ptFoot;
    pNew->vSetLayer(nGetLayer());
    pNew->vAdd(pDoc);
}

bool CRLine::bIntersect(const CGLine& line, CGPoint& ptResult)
{
    CGPoint ptCut;
    if (!line.bIntersect(CGLine(m_ptStart, m_ptEnd), ptCut) || !bIsOnObject(ptCut))
        return false;
    ptResult = ptCut;
    return true;
}

bool CRLine::bIsOnObject(const CGPoint& p)
{
    CGPoint ptFoot;
    if (!bGetFootPntOnSegment(m_ptStart, m_ptEnd, p, ptFoot))
        return false;
    return p.dDist(ptFoot) <= kvline::dOnObject && !ptFoot.bNear2D(m_ptStart) && !ptFoot.bNear2D(m_ptEnd);
}

void CRLine::vMoveBy(const CGPoint& vMove)
{
    m_ptStart = m_ptStart + vMove;
    m_ptEnd = m_ptEnd + vMove;
}

void CRLine::GetCentrePnt(CGPoint& ptResult)
{
    ptResult = CGPoint((m_ptStart.x + m_ptEnd.x) / 2.0, (m_ptStart.y + m_ptEnd.y) / 2.0, 0.0);
}

double CRLine::dGetAngle()
{
    if (std::fabs(m_ptStart.x - m_ptEnd.x) < 1e-4 && std::fabs(m_ptStart.y - m_ptEnd.y) < 1e-4)
        return 0.0;
    return ::dGetAngle(m_ptStart, m_ptEnd);
}

void CRLine::vWriteScript(CRScriptOut& out)
{
    out.vWriteLine("LineType %i, %i", (int)m_nLineType, nLineWidthToScript(m_nThickness));
    out.vWriteLine("Line %.2f,%.2f,%.2f,%.2f", m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y);
}

JsonObject* CRLine::GetProperties(CRSelAr* pSelection)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSelection == nullptr || pSelection->GetSize() == 0 || pDoc == nullptr)
        return nullptr;
    CRLineAr aLines;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRLine*>(pSelection->GetAt(i)))
            aLines.Add(pLine);
    if (aLines.GetSize() == 0)
        return nullptr;
    JsonObject* pProperties = CRObject::GetProperties(pSelection);
    if (pProperties == nullptr)
        pProperties = new JsonObject;

    vAddLineTypeArray(*pProperties, pDoc);

    const CRLine* pFirst = aLines.pGetLine(0);
    if (bAllSame(SAME_LINE_TYPE, aLines))
        pProperties->SetNamedValue(L"$VAR_LINE_LINETYPE", JsonValue::CreateNumberValue(pFirst->m_nLineType));
    if (bAllSame(SAME_THICKNESS, aLines))
        pProperties->SetNamedValue(L"$VAR_LINE_THICKNESS", JsonValue::CreateNumberValue(pFirst->m_nThickness));

    bool bSameUse = true, bSameColor = true, bSameArrow = true;
    for (INT_PTR i = 1; i < aLines.GetSize(); ++i)
    {
        const CRLine* pLine = aLines.pGetLine(i);
        bSameUse = bSameUse && pLine->m_PrintColor.bUse == pFirst->m_PrintColor.bUse;
        bSameColor = bSameColor && pLine->m_PrintColor.crColor == pFirst->m_PrintColor.crColor;
        bSameArrow = bSameArrow && pLine->m_nArrow == pFirst->m_nArrow;
    }
    if (bSameUse)
        pProperties->SetNamedValue(L"$VAR_PC_USE_COLOR", JsonValue::CreateBooleanValue(pFirst->m_PrintColor.bUse));
    if (bSameColor)
        vAddColorArray(*pProperties, pFirst->m_PrintColor.crColor);
    if (bSameArrow)
        pProperties->SetNamedValue(L"$VAR_ARROW", JsonValue::CreateNumberValue(pFirst->m_nArrow));
    return pProperties;
}

void CRLine::vSetProperties(JsonObject* pProperties)
{
    if (pProperties == nullptr)
        return;
    int n = 0;
    if (kvline::bGetNumber(pProperties, L"$VAR_LINE_LINETYPE", n))
        m_nLineType = (short)n;
    if (kvline::bGetNumber(pProperties, L"$VAR_LINE_THICKNESS", n))
        m_nThickness = (short)n;
    if (pProperties->HasKey(L"$VAR_PC_USE_COLOR"))
    {
        const JsonValue use = pProperties->GetNamedValue(L"$VAR_PC_USE_COLOR");
        if (use.ValueType() == JsonValueType::Boolean)
            m_PrintColor.vSetUse(use.GetBoolean());
    }
    COLORREF cr = 0;
    if (bGetColorArray(*pProperties, cr))
        m_PrintColor.vSet(cr);
    if (kvline::bGetNumber(pProperties, L"$VAR_ARROW", n))
        m_nArrow = n;
}

CRID* CRLine::pGetID(const CGPoint& p)
{
    if (m_ptStart.bNear2D(p))
        return new CRIDLine(1, this);
    if (m_ptEnd.bNear2D(p))
        return new CRIDLine(2, this);
    return nullptr;
}

bool CRLine::bGetSegmentAt(const CGPoint& p, CGLine& result)
{
    if (!bPntOnSegment(m_ptStart, m_ptEnd, p, kvline::dOnSegment))
        return false;
    result = CGLine(m_ptStart, m_ptEnd);
    return true;
}

bool CRLine::bHasSize()
{
    // Every line is asked as it is read or written; nearly all are far
    // shorter than the limit, which their sides alone show without the
    // square root.
    const double dLimit = 10000.0 * g_dObjectSizeUnit;
    const double dx = std::fabs(m_ptEnd.x - m_ptStart.x), dy = std::fabs(m_ptEnd.y - m_ptStart.y);
    if (dx + dy <= 0.5 * dLimit)
        return false;
    return m_ptStart.dDist(m_ptEnd) > dLimit;
}

CRIDLine::CRIDLine(int nPart, CRLine* pLine) : CRID(pLine, nPart)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRIDLine::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (ar.IsStoring())
    {
        ar << (short)m_nPart;
        ar.WriteObject(m_pObject);
        return;
    }
    short nPart = 0;
    ar >> nPart;
    m_nPart = nPart;
    m_pObject = nullptr;
    if (pDoc != nullptr && pDoc->m_nFormatVersion < kvline::nFormatIdObject)
    {
        WORD nIndex = 0;
        ar >> nIndex;
        const CRLineAr* pTable = pDoc->m_pOldLineTable;
        if (nIndex != 0xFFFF && pTable != nullptr && nIndex < pTable->GetSize())
            m_pObject = pTable->pGetLine(nIndex);
    }
    else
    {
        m_pObject = static_cast<CRMeasObj*>(ar.ReadObject(RUNTIME_CLASS(CRLine)));
        // The line belongs to a drawing list, not to the measure.
        ar.KvNoteHeldByReference(m_pObject);
    }
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

CGPoint& CRIDLine::GetPnt(CGPoint& ptResult)
{
    if (auto* pLine = dynamic_cast<CRLine*>(m_pObject))
        ptResult = m_nPart == 1 ? pLine->m_ptStart : pLine->m_ptEnd;
    return ptResult;
}

bool CRIDLine::bIsValid()
{
    const bool bValid = m_pObject != nullptr;
    vTrace(1, bValid ? "TRUE" : "FALSE");
    return bValid;
}

CRID* CRIDLine::pClone()
{
    return new CRIDLine(m_nPart, static_cast<CRLine*>(m_pObject));
}

CRLine* CRLineAr::pGetLine(INT_PTR i) const
{
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return static_cast<CRLine*>(GetAt(i));
}

void CRLineAr::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (short)GetSize();
        for (INT_PTR i = 0; i < GetSize(); ++i)
            pGetLine(i)->Serialize(ar);
        return;
    }
    short nCount = 0;
    ar >> nCount;
    for (short i = 0; i < nCount; ++i)
    {
        auto* pLine = new CRLine;
        Add(pLine);
        pLine->Serialize(ar);
    }
}
