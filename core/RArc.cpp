/*
 * Keeps an arc as two end points and a signed radius, and works out its centre whenever it is
 * needed. The sign of the radius decides on which side of the chord the centre lies, so moving,
 * turning and mirroring change just the ends. Drawing first shortens a chord that is too long for
 * the radius, then finds the centre and draws. Properties go out as JSON with the values all
 * selected arcs share, and come back in the same keys. References to an arc hold the arc and the
 * number of an end, and read the point from it when asked.
 */
#include "core/RArc.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RArcDlg.h"
#include "core/RDrawingObject.h"
#include "core/RSelAr.h"
#include "drawing/RScaling.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/winrt/Json.h"
#include "runtime/DrawHelpers.h"
#include "script/RScriptOut.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRArc, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRIDArc, CObject, 1)

namespace
{
constexpr int nArcLayerFormat = 248;
constexpr int nArcPrintColorFormat = 313;
constexpr int nArcViewMaskFormat = 468;
// Compared differently from the other formats: references are stored in formats above this one, so
// from 321 on, while the others name the first format that has the field.
constexpr int nArcReferenceFormat = 320;
constexpr short nArcDrawType = 26;
constexpr short nArcDefaultColor = 22;

}

CRArc::CRArc(const CRArc& src)
    : CRMeasObj(src), m_ptStart(src.m_ptStart), m_ptEnd(src.m_ptEnd), m_dSignedRadius(src.m_dSignedRadius),
      m_nLineType(src.m_nLineType), m_nThickness(src.m_nThickness), m_PrintColor(src.m_PrintColor)
{
    m_nLayer = src.m_nLayer;
    m_nViewMask = src.m_nViewMask;
}

void CRArc::Serialize(CArchive& ar)
{
    // Without this kind of document the format is unknown, so nothing is read or written.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const short nFormat = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
    {
        // The closing zero is a reserved field that reading skips; it has to stay, or all that
        // follows would shift.
        ar << m_ptStart << m_ptEnd << m_dSignedRadius << m_nLineType << m_nThickness << (int)0;
        // An older format must stay readable by the program that wrote it,
        // so what it does not read is not written either.
        if (nFormat >= nArcLayerFormat)
            ar << (int)m_nLayer;
        if (nFormat >= nArcPrintColorFormat)
            m_PrintColor.Serialize(ar);
        if (nFormat >= nArcViewMaskFormat)
            ar << (int)m_nViewMask;
        return;
    }
    int nReserved = 0;
    ar >> m_ptStart >> m_ptEnd >> m_dSignedRadius >> m_nLineType >> m_nThickness >> nReserved;
    // The tests must match those of the storing branch in order and bounds. Format 320, for one,
    // holds the layer and the print colour but no view mask.
    if (nFormat >= nArcLayerFormat)
    {
        int nLayer = 0;
        ar >> nLayer;
        m_nLayer = nLayer;
    }
    if (nFormat >= nArcPrintColorFormat)
        m_PrintColor.Serialize(ar);
    if (nFormat >= nArcViewMaskFormat)
    {
        int nMask = 0;
        ar >> nMask;
        m_nViewMask = nMask;
    }
    // Saving leaves the list alone: the user already decided on the objects found at reading.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRArc::vRemove(CKapDoc* pDoc) { vRemoveDrawingObject(this, pDoc); }
void CRArc::vAdd(CKapDoc* pDoc) { vAddDrawingObject(this, pDoc); }
void CRArc::vInsert(CObList& list) { vInsertDrawingObject(this, list); }

int CRArc::bEditProperties(CRSelAr* pSelection)
{
    CRArcDlg dlg(pGetActiveDoc());
    // With a selection its arcs are edited and other objects passed over; this arc is among them
    // if it is selected itself. Without one, this arc alone is edited.
    if (pSelection != nullptr)
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pArc = dynamic_cast<CRArc*>(pSelection->GetAt(i)))
                dlg.m_aArcs.Add(pArc);
    }
    else
        dlg.m_aArcs.Add(this);
    return dlg.DoModal() == IDOK;
}

// Shifts in plan and leaves z as it is, while vMoveBy adds a whole point.
void CRArc::vMove(double dx, double dy)
{
    m_ptStart.x += dx;
    m_ptStart.y += dy;
    m_ptEnd.x += dx;
    m_ptEnd.y += dy;
}

void CRArc::vUpdateExtents(CRExtent& extent)
{
    for (const CGPoint& p : {m_ptStart, m_ptEnd})
    {
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
}

// Both ends turn by the same angle, so the chord keeps its length and the radius needs no change.
void CRArc::vRotate(const CGPoint& ptCentre, double dAngle)
{
    CGPoint p = m_ptStart;
    vRotateCGPoint(ptCentre, m_ptStart, dAngle, p);
    m_ptStart = p;
    p = m_ptEnd;
    vRotateCGPoint(ptCentre, m_ptEnd, dAngle, p);
    m_ptEnd = p;
}

void CRArc::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // A mirror image runs the other way round; exchanging the ends keeps it counter-clockwise.
    const CGPoint ptStart = ptMirroredInAxis(m_ptStart, ptAxis, dAxisAngle);
    m_ptStart = ptMirroredInAxis(m_ptEnd, ptAxis, dAxisAngle);
    m_ptEnd = ptStart;
}

CRObject* CRArc::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRArc(*this); }

void CRArc::vTransform(const CRScaling& scaling)
{
    m_ptStart = scaling.Transform(m_ptStart);
    m_ptEnd = scaling.Transform(m_ptEnd);
    // The radius is scaled along with the ends; otherwise the chord would no longer fit it and the
    // arc would change its shape.
    m_dSignedRadius = scaling.dScale(m_dSignedRadius);
}

void CRArc::vMoveBy(const CGPoint& vMove)
{
    m_ptStart = m_ptStart + vMove;
    m_ptEnd = m_ptEnd + vMove;
}

void CRArc::vSetCentrePnt(const CGPoint& p)
{
    CGPoint ptCentre;
    // An arc without a centre, such as one of radius 0, stays where it is.
    if (!bGetCentre(ptCentre))
        return;
    vMove(p.x - ptCentre.x, p.y - ptCentre.y);
}

void CRArc::GetCentrePnt(CGPoint& ptResult)
{
    // The caller's point keeps its value when there is no centre.
    CGPoint ptCentre = ptResult;
    if (bGetCentre(ptCentre))
        ptResult = ptCentre;
}

// Takes the end as an argument so that vDraw can pass a shortened one. The two points and the
// radius allow a centre on either side of the chord; a negative radius hands the points over in
// exchanged order, with the radius made positive, to get the other one. False means no centre, and
// ptCentre should then not be used.
bool CRArc::bGetCentreFor(const CGPoint& ptEnd, CGPoint& ptCentre) const
{
    if (m_dSignedRadius == 0.0)
        return false;
    if (m_dSignedRadius > 0.0)
        return iCircleCutPnt(m_ptStart, ptEnd, m_dSignedRadius, ptCentre) != 0;
    return iCircleCutPnt(ptEnd, m_ptStart, -m_dSignedRadius, ptCentre) != 0;
}

bool CRArc::bGetCentre(CGPoint& ptCentre) const { return bGetCentreFor(m_ptEnd, ptCentre); }

// No circle can span a chord longer than its diameter. Ends farther apart are brought to that
// distance along the line between them: from (0, 0) to (300, 0) with radius 100 the drawing ends
// at (200, 0), a half circle. The stored end stays as it is.
CGPoint CRArc::ptGetDrawEnd() const
{
    const double dChord = 2.0 * std::fabs(m_dSignedRadius);
    if (dDistXY(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y) <= dChord)
        return m_ptEnd;
    CGPoint q = m_ptEnd;
    vPolarPnt(m_ptStart, dChord, ::dGetAngle(m_ptStart, m_ptEnd), q);
    return q;
}

void CRArc::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CRDrawingObjectPass pass(pContext, this, m_PrintColor, m_nThickness, m_nLineType, nMode, nArcDefaultColor,
                             nArcDrawType, true);
    // The same shortened end serves for the centre and for the arc itself, so that both belong to
    // one circle.
    const CGPoint q = ptGetDrawEnd();
    CGPoint ptCentre;
    if (!bGetCentreFor(q, ptCentre))
        return;
    const double dRadius = std::fabs(m_dSignedRadius);
    pass.vRun([&](bool) { pContext->vArc(ptCentre, dRadius, q, m_ptStart, false); });
}

void CRArc::vWriteScript(CRScriptOut& out)
{
    out.vWriteLine("LineType %i, %i", (int)m_nLineType, nLineWidthToScript(m_nThickness));
    // The end is written before the start, the order in which vDraw hands them over, and the
    // radius keeps its sign.
    out.vWriteLine("Arc %.2f,%.2f,%.2f,%.2f,%.2f", m_ptEnd.x, m_ptEnd.y, m_ptStart.x, m_ptStart.y,
                   m_dSignedRadius);
}

// A value is put in when all selected arcs agree on it: with thicknesses 2 and 3 the thickness key
// is absent, and vSetProperties then leaves each arc's own thickness alone. The result is null
// without a document or without an arc in the selection.
JsonObject* CRArc::GetProperties(CRSelAr* pSelection)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSelection == nullptr || pSelection->GetSize() == 0 || pDoc == nullptr)
        return nullptr;
    CArray<CRArc*, CRArc*> aArcs;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pArc = dynamic_cast<CRArc*>(pSelection->GetAt(i)))
            aArcs.Add(pArc);
    if (aArcs.GetSize() == 0)
        return nullptr;
    JsonObject* pProperties = CRObject::GetProperties(pSelection);
    if (pProperties == nullptr)
        return nullptr;

    vAddLineTypeArray(*pProperties, pDoc);

    bool bSameType = true, bSameThickness = true, bSameUse = true, bSameColor = true;
    const CRArc* pFirst = aArcs[0];
    // Starts at the second arc, so with a single one the flags stay true and its values are all
    // given.
    for (INT_PTR i = 1; i < aArcs.GetSize(); ++i)
    {
        bSameType = bSameType && aArcs[i]->m_nLineType == pFirst->m_nLineType;
        bSameThickness = bSameThickness && aArcs[i]->m_nThickness == pFirst->m_nThickness;
        bSameUse = bSameUse && aArcs[i]->m_PrintColor.bUse == pFirst->m_PrintColor.bUse;
        bSameColor = bSameColor && aArcs[i]->m_PrintColor.crColor == pFirst->m_PrintColor.crColor;
    }
    if (bSameType)
        pProperties->SetNamedValue(L"$VAR_LINE_LINETYPE", JsonValue::CreateNumberValue(pFirst->m_nLineType));
    if (bSameThickness)
        pProperties->SetNamedValue(L"$VAR_LINE_THICKNESS", JsonValue::CreateNumberValue(pFirst->m_nThickness));
    if (bSameUse)
        pProperties->SetNamedValue(L"$VAR_PC_USE_COLOR", JsonValue::CreateBooleanValue(pFirst->m_PrintColor.bUse));
    if (bSameColor)
        vAddColorArray(*pProperties, pFirst->m_PrintColor.crColor);
    return pProperties;
}

void CRArc::vSetProperties(JsonObject* pProperties)
{
    if (pProperties == nullptr)
        return;
    // Checks the type as well as the key, so that an absent value or one of another type leaves
    // the member unchanged.
    auto bNumber = [&](const wchar_t* pszKey) {
        return pProperties->HasKey(pszKey)
               && pProperties->GetNamedValue(pszKey).ValueType() == JsonValueType::Number;
    };
    if (bNumber(L"$VAR_LINE_LINETYPE"))
        m_nLineType = (short)pProperties->GetNamedNumber(L"$VAR_LINE_LINETYPE");
    if (bNumber(L"$VAR_LINE_THICKNESS"))
        m_nThickness = (short)pProperties->GetNamedNumber(L"$VAR_LINE_THICKNESS");
    if (pProperties->HasKey(L"$VAR_PC_USE_COLOR"))
    {
        const JsonValue use = pProperties->GetNamedValue(L"$VAR_PC_USE_COLOR");
        if (use.ValueType() == JsonValueType::Boolean)
            m_PrintColor.vSetUse(use.GetBoolean());
    }
    COLORREF cr = 0;
    if (bGetColorArray(*pProperties, cr))
        m_PrintColor.vSet(cr);
}

CRID* CRArc::pGetID(const CGPoint& p)
{
    // The start is tested first and so wins when both ends lie near p. The caller receives a new
    // reference, or null when p is near neither end.
    if (m_ptStart.bNear2D(p))
        return new CRIDArc(0, this);
    if (m_ptEnd.bNear2D(p))
        return new CRIDArc(1, this);
    return nullptr;
}

// Tests for an oversized radius, whatever the name suggests: Serialize lists an arc as invalid
// when this is true. With a unit of 1, a radius of 1001 or -1001 gives true and 1000 gives false.
bool CRArc::bHasSize() { return std::fabs(m_dSignedRadius) > 1000.0 * g_dObjectSizeUnit; }

CRIDArc::CRIDArc(int nPart, CRArc* pArc) : CRID(pArc, nPart)
{
    // The arc is told of each reference made here; a reference without an arc is allowed and skips
    // this.
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRIDArc::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // In format 320 and below references take no space in the stream, and the object keeps the
    // values it had.
    if (pDoc == nullptr || pDoc->m_nFormatVersion <= nArcReferenceFormat)
        return;
    if (ar.IsStoring())
    {
        ar << (short)m_nPart;
        ar.WriteObject(m_pObject);
        return;
    }
    short nPart = 0;
    ar >> nPart;
    m_nPart = nPart;
    ReadMeasObj(ar, m_pObject);
    // A reference being loaded has no arc until now, so it is registered here and not by the
    // constructor above.
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

// Reads the arc's present end, so a reference follows when the arc is moved. If the object is not
// an arc, the caller's point comes back unchanged.
CGPoint& CRIDArc::GetPnt(CGPoint& ptResult)
{
    // A damaged file may hold another part: it counts as the end point.
    if (auto* pArc = dynamic_cast<CRArc*>(m_pObject))
        ptResult = m_nPart == 0 ? pArc->m_ptStart : pArc->m_ptEnd;
    return ptResult;
}

CRID* CRIDArc::pClone()
{
    // The members are copied directly, so the clone shares the arc and the part but does not pass
    // through the constructor that registers it.
    auto* pClone = new CRIDArc;
    pClone->m_pObject = m_pObject;
    pClone->m_nPart = m_nPart;
    return pClone;
}
