#include "views/RDrawContext.h"

#include "drawing/RShowMode.h"

CRDrawContext::CRDrawContext(CDC* pDC, const CRViewTransform* pTransform, const CRShowMode* pShowMode,
                             int nOutputKind)
    : m_pDC(pDC), m_pTransform(pTransform), m_pShowMode(pShowMode), m_nOutputKind(nOutputKind)
{
}

int CRDrawContext::iGetShowValue(int nIndex) const
{
    return m_pShowMode != nullptr ? m_pShowMode->nGetFlag(nIndex) : 0;
}

namespace rdrawcontext
{
CRDrawContext* g_pActiveEraseContext = nullptr;
}

CRDrawContext* pGetActiveEraseContext() { return rdrawcontext::g_pActiveEraseContext; }
void vSetActiveEraseContext(CRDrawContext* pContext) { rdrawcontext::g_pActiveEraseContext = pContext; }
