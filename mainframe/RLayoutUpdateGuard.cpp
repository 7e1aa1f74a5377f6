#include "mainframe/RLayoutUpdateGuard.h"

#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"

namespace kvlayoutguard
{
CMainFrame* pFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }
} // namespace kvlayoutguard

CRLayoutUpdateGuard::CRLayoutUpdateGuard()
{
    if (CMainFrame* pFrame = kvlayoutguard::pFrame()) {
        m_bSaved = pFrame->m_bLayoutAutoUpdate;
        pFrame->m_bLayoutAutoUpdate = 1;
    }
}

CRLayoutUpdateGuard::~CRLayoutUpdateGuard()
{
    if (CMainFrame* pFrame = kvlayoutguard::pFrame())
        pFrame->m_bLayoutAutoUpdate = m_bSaved;
}

const CRDesignDeletedKey& pGetDesignDeletedKey()
{
    static const CRDesignDeletedKey s_key{"Version", "DesignWasDeleted"};
    return s_key;
}
