#include "mainframe/RGdiSelectGuard.h"

#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"
#include "views/RDC.h"

CRGdiSelectGuard::~CRGdiSelectGuard()
{
    if (m_pPrevious == nullptr)
        return;
    if (m_bDevice)
    {
        if (m_pDevice == nullptr)
            return;
        // Pens go through the device, which knows its no-pen stand-ins.
        if (auto* pPen = dynamic_cast<CPen*>(m_pPrevious))
            m_pDevice->pSelectPen(pPen);
        else if (CDC* pDC = m_pDevice->pGetDC())
            pDC->SelectObject(m_pPrevious->GetSafeHandle());
        return;
    }
    if (m_pView != nullptr)
        m_pView->vCacheSelectObject(m_pPrevious);
    if (m_pDC != nullptr)
        CDC::SelectGdiObject(m_pDC->GetSafeHdc(), m_pPrevious->GetSafeHandle());
}
