#include "drawing/REllipse.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RDrawingObject.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "script/RScriptOut.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

IMPLEMENT_SERIAL(CREllipse, CRCircle, 1)
IMPLEMENT_SERIAL(CRIDEllipse, CObject, 1)

namespace kvellipse
{
constexpr short nDrawType = 42;
constexpr short nDefaultColour = 39;
constexpr double dFullTurn = 2.0 * M_PI;

CGPoint vTurned(const CGPoint& v, double dDegrees)
{
    const double r = dDegrees * M_PI / 180.0;
    return CGPoint(v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r), v.z);
}

double dNormalized(double t)
{
    while (t < 0.0)
        t += dFullTurn;
    while (t >= dFullTurn)
        t -= dFullTurn;
    return t;
}
} // namespace kvellipse

CREllipse::CREllipse(const CGPoint& ptCentre, const CGPoint& vMajor, double dRatio, double dStart, double dEnd)
    : CRCircle(ptCentre, dRatio), m_dStart(dStart), m_dEnd(dEnd), m_vMajor(vMajor)
{
}

void CREllipse::Serialize(CArchive& ar)
{
    CGCircle::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc != nullptr && bHasSize())
        pDoc->vAddInvalidObject(this);
    if (ar.IsStoring())
    {
        ar << (int32_t)m_bFill << (int32_t)m_crFill << m_nLineType << m_nThickness << m_dStart << m_dEnd << m_vMajor;
    }
    else
    {
        int32_t nFill = 0, nColour = 0;
        ar >> nFill >> nColour >> m_nLineType >> m_nThickness >> m_dStart >> m_dEnd >> m_vMajor;
        m_bFill = nFill;
        m_crFill = (COLORREF)nColour;
    }
    m_PrintColor.Serialize(ar);
}

int CREllipse::bEditProperties(CRSelAr* pSelection) { return CRObject::bEditProperties(pSelection); }

CRObject* CREllipse::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    // The caller places the copy on its layer.
    auto* pCopy = new CREllipse(m_pntCentre, m_vMajor, m_dRadius, m_dStart, m_dEnd);
    pCopy->m_nLineType = m_nLineType;
    pCopy->m_nThickness = m_nThickness;
    pCopy->m_bFill = m_bFill;
    pCopy->m_crFill = m_crFill;
    pCopy->m_nViewMask = m_nViewMask;
    pCopy->m_PrintColor = *pGetColor();
    return pCopy;
}

// The major axis turns, mirrors and scales with the centre, so that the
// ellipse keeps its shape and place in the drawing.
void CREllipse::vRotate(const CGPoint& ptCentre, double dAngle)
{
    CGCircle::vRotate(ptCentre, dAngle);
    m_vMajor = kvellipse::vTurned(m_vMajor, dAngle);
}

void CREllipse::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    CGCircle::vRotate(ptAxis, 2.0 * (dAxisAngle - ::dGetAngle(ptAxis, m_pntCentre)));
    const double dMajor = std::atan2(m_vMajor.y, m_vMajor.x) * 180.0 / M_PI;
    m_vMajor = kvellipse::vTurned(m_vMajor, 2.0 * (dAxisAngle - dMajor));
    // A mirror image runs the other way round: the arc from s to e becomes
    // the one from -e to -s.
    if (m_dEnd - m_dStart < kvellipse::dFullTurn)
    {
        const double dStart = kvellipse::dNormalized(-m_dEnd);
        m_dEnd = kvellipse::dNormalized(-m_dStart);
        m_dStart = dStart;
        if (m_dEnd <= m_dStart)
            m_dEnd += kvellipse::dFullTurn;
    }
}

void CREllipse::vTransform(const CRScaling& scaling)
{
    m_pntCentre = scaling.Transform(m_pntCentre);
    m_vMajor = CGPoint(scaling.dScale(m_vMajor.x), scaling.dScale(m_vMajor.y), m_vMajor.z);
}

void CREllipse::vUpdateExtents(CRExtent& extent)
{
    // The semi-major axis bounds the ellipse in every direction.
    const double a = std::hypot(m_vMajor.x, m_vMajor.y);
    extent.vConsider(CGPoint(m_pntCentre.x - a, m_pntCentre.y - a));
    extent.vConsider(CGPoint(m_pntCentre.x + a, m_pntCentre.y + a));
}

void CREllipse::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CRDrawingObjectPass pass(pContext, this, m_PrintColor, m_nThickness, m_nLineType, nMode,
                             kvellipse::nDefaultColour, kvellipse::nDrawType, false);
    CBrush fill;
    if (m_bFill != 0)
        fill.CreateSolidBrush(m_crFill);
    else
        fill.CreateStockObject(HOLLOW_BRUSH);
    CBrush* pOldBrush = pContext->pSelectBrush(&fill);
    pass.vRun([&](bool) { pContext->vEllipse(m_pntCentre, m_vMajor, m_dRadius, m_dStart, m_dEnd); });
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
}

void CREllipse::vWriteScript(CRScriptOut& out)
{
    vWriteLineTypeScript(out, m_nLineType, m_nThickness);
    out.vWriteLine("ELLIPSE %f,%f,%f,%f,%f,%f,%f", m_pntCentre.x, m_pntCentre.y, m_vMajor.x, m_vMajor.y, m_dRadius,
                   m_dStart, m_dEnd);
}

CRID* CREllipse::pGetID(const CGPoint&) { return new CRIDEllipse(this); }

CRIDEllipse::CRIDEllipse(CREllipse* pEllipse) : CRID(pEllipse, 0)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRIDEllipse::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteObject(m_pObject);
        return;
    }
    ReadMeasObj(ar, m_pObject);
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

CGPoint& CRIDEllipse::GetPnt(CGPoint& ptResult)
{
    if (auto* pEllipse = dynamic_cast<CREllipse*>(m_pObject))
        ptResult = pEllipse->m_pntCentre;
    return ptResult;
}

CRID* CRIDEllipse::pClone() { return new CRIDEllipse(static_cast<CREllipse*>(m_pObject)); }
