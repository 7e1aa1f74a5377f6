#include "core/RDrawingObject.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/RPrintColor.h"
#include "runtime/DrawHelpers.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace
{
constexpr int nDrawingObjectListKind = 2;
constexpr int nModeDragged = 3;
constexpr int nModePrintFirst = 100;
constexpr short nPrintDefaultColor = 29;
}

void vAddDrawingObject(CRObject* pObject, CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vAddObject(pObject, nDrawingObjectListKind);
}

void vRemoveDrawingObject(CRObject* pObject, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->vRemoveFromDrawingList(pObject);
    pDoc->vRemoveDrawingObject(pObject);
}

void vInsertDrawingObject(CRObject* pObject, CObList& list) { list.AddTail(pObject); }

CRDrawingObjectPass::CRDrawingObjectPass(CRDrawContext* pContext, CRObject*, const CRPrintColor& color,
                                         short nThickness, int nMode, short nDefaultColor, short nDrawType,
                                         bool bWhiteWhenDragged)
    : m_pContext(pContext), m_nMode(nMode), m_nDrawType(nDrawType),
      m_nPenWidth(iGetLineWidth(nThickness, (short)nMode))
{
    if (bWhiteWhenDragged && nMode == nModeDragged)
        m_crColor = RGB(255, 255, 255);
    else
        m_crColor = color.crGetEffective(nMode >= nModePrintFirst ? nPrintDefaultColor : nDefaultColor);
    m_pPen = new CPen(PS_SOLID, m_nPenWidth, m_crColor);
    m_pWhitePen = new CPen(PS_SOLID, m_nPenWidth, RGB(255, 255, 255));
}

CRDrawingObjectPass::~CRDrawingObjectPass()
{
    if (m_pOldPen != nullptr && m_pContext->pGetDevice() != nullptr)
        m_pContext->pGetDevice()->pSelectPenPlain(m_pOldPen);
    delete m_pPen;
    delete m_pWhitePen;
}

void CRDrawingObjectPass::vBeginSelectedUnderlay()
{
    m_bCollect = false;
    if (CRDC* pDevice = m_pContext->pGetDevice())
        m_pOldPen = pDevice->pSelectPen(m_pWhitePen);
}

void CRDrawingObjectPass::vEndSelectedUnderlay()
{
    m_bCollect = true;
    if (CRDC* pDevice = m_pContext->pGetDevice())
        pDevice->pSelectPen(m_pPen);
}

void CRDrawingObjectPass::vBeginNormal()
{
    if (CRDC* pDevice = m_pContext->pGetDevice())
        m_pOldPen = pDevice->pSelectPen(m_pPen);
    if (m_nMode == nModeDragged)
        m_bCollect = false;
}
