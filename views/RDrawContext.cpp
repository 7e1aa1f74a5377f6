#include "views/RDrawContext.h"

#include "drawing/RShowMode.h"
#include "views/KapView.h"
#include "views/RBBDC.h"
#include "views/RDC.h"

CRDrawContext::CRDrawContext(CDC* pDC, CKapView* pView, int nOutputKind, bool bBoundingBox)
    : m_pDevice(bBoundingBox ? new CRBBDC(pDC, pView) : new CRDC(pDC)), m_bRealDC(!bBoundingBox), m_pView(pView),
      m_pTransform(pView != nullptr ? pView->pCurTransform : nullptr),
      m_pShowMode(pView != nullptr ? &pView->showMode : nullptr), m_nOutputKind(nOutputKind)
{
}

CRDrawContext::CRDrawContext(CDC* pDC, const CRViewTransform* pTransform, const CRShowMode* pShowMode,
                             int nOutputKind)
    : m_pDevice(new CRDC(pDC)), m_bRealDC(true), m_pView(nullptr), m_pTransform(pTransform),
      m_pShowMode(pShowMode), m_nOutputKind(nOutputKind)
{
}

CRDrawContext::~CRDrawContext() { delete m_pDevice; }

CDC* CRDrawContext::pGetDC() const { return m_pDevice->pGetDC(); }

int CRDrawContext::iGetShowValue(int nIndex) const
{
    return m_pShowMode != nullptr ? m_pShowMode->nGetFlag(nIndex) : 0;
}

CGRect CRDrawContext::rcGetExtent() const
{
    return m_bRealDC ? CGRect() : static_cast<const CRBBDC*>(m_pDevice)->rcGetWorldExtent();
}
