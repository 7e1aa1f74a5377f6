/*
 * Lends the menu and accelerator handles for this object's lifetime and clears them in the
 * destructor, so the sharing template must still exist at that point.
 */
#include "view3d/RTemplateMenuShare.h"

#include "platform/afx/ui/AfxDocTemplate.h"

CRTemplateMenuShare::CRTemplateMenuShare(CDocTemplate* pOwner, CDocTemplate* pSharer)
    : m_pOwner(pOwner), m_pSharer(pSharer)
{
    if (m_pOwner == nullptr || m_pSharer == nullptr)
        return;
    m_pSharer->m_hMenuShared = m_pOwner->m_hMenuShared;
    m_pSharer->m_hAccelTable = m_pOwner->m_hAccelTable;
}

CRTemplateMenuShare::~CRTemplateMenuShare()
{
    if (m_pSharer == nullptr)
        return;
    m_pSharer->m_hMenuShared = nullptr;
    m_pSharer->m_hAccelTable = nullptr;
}
