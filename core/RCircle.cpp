/*
 * Stores, draws, edits and exports a circle, adding the line and fill attributes to the geometry
 * kept by CGCircle. Joining and leaving the document goes through the shared drawing object
 * functions, and drawing runs inside a CRDrawingObjectPass that sets up pen, colour and line type.
 * CRIDCircle lets other objects refer to the circle and obtain its centre.
 */
#include "core/RCircle.h"

#include "app/KapDoc.h"
#include "core/RCircleDlg.h"
#include "core/RDrawingObject.h"
#include "core/RSelAr.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "script/RScriptOut.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRCircle, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRIDCircle, CObject, 1)

namespace
{
constexpr int nCircleFillFormat = 237;
constexpr int nCircleLineFormat = 238;
constexpr int nCirclePrintColorFormat = 313;
constexpr short nCircleDrawType = 18;
constexpr short nCircleDefaultColor = 17;
}

// The base copy takes over just centre and radius, so layer and view mask are set here; without
// these lines a duplicate would lose both.
CRCircle::CRCircle(const CRCircle& src)
    : CGCircle(src), m_nLineType(src.m_nLineType), m_nThickness(src.m_nThickness), m_bFill(src.m_bFill),
      m_crFill(src.m_crFill), m_PrintColor(src.m_PrintColor)
{
    m_nLayer = src.m_nLayer;
    m_nViewMask = src.m_nViewMask;
}

void CRCircle::Serialize(CArchive& ar)
{
    CGCircle::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const short nFormat = pDoc->m_nFormatVersion;
    // Each field is written only into the formats that read it, so a project
    // saved for an older program stays readable there.
    if (ar.IsStoring())
    {
        if (nFormat >= nCircleFillFormat)
            ar << m_bFill << (int)m_crFill;
        if (nFormat >= nCircleLineFormat)
            ar << m_nLineType << m_nThickness;
    }
    else
    {
        // Reading has to repeat the order and the format tests of the writing branch, or all later
        // data in the archive shifts. A format 237 project holds the fill but no line type, so the
        // circle keeps the line type and thickness it was constructed with.
        if (nFormat >= nCircleFillFormat)
        {
            int nFill = 0;
            ar >> m_bFill >> nFill;
            m_crFill = (COLORREF)nFill;
        }
        if (nFormat >= nCircleLineFormat)
            ar >> m_nLineType >> m_nThickness;
    }
    if (nFormat >= nCirclePrintColorFormat)
        m_PrintColor.Serialize(ar);
}

void CRCircle::vRemove(CKapDoc* pDoc) { vRemoveDrawingObject(this, pDoc); }
void CRCircle::vAdd(CKapDoc* pDoc) { vAddDrawingObject(this, pDoc); }
void CRCircle::vInsert(CObList& list) { vInsertDrawingObject(this, list); }

// With a selection the dialog edits the circles found in it and skips other objects; without one
// it edits this circle alone. Returns nonzero when the user confirmed.
int CRCircle::bEditProperties(CRSelAr* pSelection)
{
    CRCircleDlg dlg(pGetActiveDoc());
    if (pSelection != nullptr)
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pCircle = dynamic_cast<CRCircle*>(pSelection->GetAt(i)))
                dlg.m_aCircles.Add(pCircle);
    }
    else
        dlg.m_aCircles.Add(this);
    return dlg.DoModal() == IDOK;
}

CRObject* CRCircle::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRCircle(*this); }

void CRCircle::vTransform(const CRScaling& scaling)
{
    m_pntCentre = scaling.Transform(m_pntCentre);
    m_dRadius = scaling.dScale(m_dRadius);
}

void CRCircle::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CRDrawingObjectPass pass(pContext, this, m_PrintColor, m_nThickness, m_nLineType, nMode, nCircleDefaultColor,
                             nCircleDrawType, false);
    // The brush is created even for an unfilled circle, as a hollow one, so that whatever brush
    // was selected before cannot fill it.
    CBrush fill;
    if (m_bFill == 1)
        fill.CreateSolidBrush(m_crFill);
    else
        fill.CreateStockObject(HOLLOW_BRUSH);
    CBrush* pOldBrush = pContext->pSelectBrush(&fill);
    // The white underlay of a selected circle is drawn unfilled.
    pass.vRun([&](bool bUnderlay) { pContext->vCircle(m_pntCentre, m_dRadius, m_bFill == 1 && !bUnderlay); });
    // Has to come before the end of the function, where the local brush is destroyed.
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
}

// The line type goes out first, as its own script line, followed by the circle with two decimals:
// centre (1.5, 2) and radius 0.75 give "Circle 1.50,2.00,0.75".
void CRCircle::vWriteScript(CRScriptOut& out)
{
    vWriteLineTypeScript(out, m_nLineType, m_nThickness);
    out.vWriteLine("Circle %.2f,%.2f,%.2f", m_pntCentre.x, m_pntCentre.y, m_dRadius);
}

CRID* CRCircle::pGetID(const CGPoint&) { return new CRIDCircle(this); }

void CRIDCircle::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar.WriteObject(m_pObject);
    else
        ReadMeasObj(ar, m_pObject);
}

// When the reference holds no circle, ptResult keeps the value the caller put in.
CGPoint& CRIDCircle::GetPnt(CGPoint& ptResult)
{
    if (auto* pCircle = dynamic_cast<CRCircle*>(m_pObject))
        ptResult = pCircle->m_pntCentre;
    return ptResult;
}
